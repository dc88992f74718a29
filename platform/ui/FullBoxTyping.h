#pragma once

#include <QObject>

class QLineEdit;

// Typing into a box that already holds a whole part (a four-digit year, a
// two-digit month or day) replaces its text instead of appending to it or
// being refused, however the box got the focus: by Tab, by Enter, by a click
// that put the cursor after the text.
class FullBoxTyping : public QObject {
    Q_OBJECT
public:
    // `fullLength` characters make the box full. The filter lives as long as
    // the box.
    static void install(QLineEdit* box, int fullLength);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    FullBoxTyping(QLineEdit* box, int fullLength);

    int m_fullLength;
};
