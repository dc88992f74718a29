#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class FlexGrid;
class QLineEdit;

// An editor of one pay table: the list of its rows, and boxes above it that a
// click on a row fills and whose change goes to the rows holding that row's
// stored post.
class PayTableEditor : public QWidget {
    Q_OBJECT
public:
    FlexGrid* MSFlexGrid1;

protected:
    PayTableEditor(const char* name, const QString& caption);

    // The list: the header row, then one row per table row, each given as its
    // stored key followed by the texts shown after the serial number. A table
    // without rows leaves one empty row.
    void fillList(const QStringList& headers, const QList<QStringList>& rows);
    // Takes the current row as the chosen one; returns its number.
    int chooseCurrentRow();
    const QString& chosenKey() const { return m_chosenKey; }

    // The change: `post` and then `value` must hold text (the second refusal
    // says `emptyValue`), then `change` runs on the chosen key and gives the
    // rows changed, or nothing when it stopped with a message of its own (a
    // typed value it refused included).
    // True when rows changed and "Successful" was said; the caller then opens
    // the window afresh.
    bool changeChosen(const QLineEdit* post, const QLineEdit* value, const QString& emptyValue,
                      const std::function<std::optional<int>(const QString& key)>& change);

private:
    QStringList m_keys;  // each listed row's key as stored
    QString m_chosenKey; // the key of the row clicked last
};
