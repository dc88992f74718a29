#pragma once

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

// Stands in for a window that the staff register opens but that another part
// of the program provides: it carries that window's name and caption and says
// that the window is not available yet. Each Tag gives name and caption.
template <class Tag> class PendingWindow : public QWidget {
public:
    PendingWindow() {
        setObjectName(QLatin1String(Tag::name));
        setWindowTitle(QLatin1String(Tag::caption));
        auto* layout = new QVBoxLayout(this);
        auto* note = new QLabel(QStringLiteral("This window is not available yet."), this);
        note->setObjectName(QStringLiteral("lblPending"));
        layout->addWidget(note);
        resize(360, 120);
    }
};

struct TaxCalculatorTag {
    static constexpr const char* name = "frmTax";
    static constexpr const char* caption = "Tax Calculator";
};
struct RationSplitTag {
    static constexpr const char* name = "frmRationInformat";
    static constexpr const char* caption = " ";
};
