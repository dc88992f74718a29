/*
 * Two test doubles. MapTaxForm stands for the calculator's form: it keeps text and check boxes in
 * maps seeded from the TaxBoxes design values, and records focus, refused boxes, disabled boxes
 * and messages in public fields for tests to read. MapTaxTarget stands for the register: it keeps
 * its list as a grid of strings, along with the parts and captions handed to it. Every box access
 * checks the name against TaxBoxes, so a rule naming an unknown box ends the run.
 */
#pragma once

#include "platform/NumberText.h"
#include "staff/StaffTaxTarget.h"
#include "tax/TaxForm.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// The calculator's boxes as plain values, starting from their design values.
// An unknown box name is a fault of the rules and stops the test.
class MapTaxForm : public TaxForm {
public:
    MapTaxForm() {
        // Each text box starts at its design text and each check box at its design value as an
        // integer. A design that is no number gives 0.
        for (int i = 0; i < TaxBoxes::TextBoxCount; ++i)
            m_texts.insert(QLatin1String(TaxBoxes::TextBoxes[i].name),
                           QLatin1String(TaxBoxes::TextBoxes[i].design));
        for (int i = 0; i < TaxBoxes::CheckBoxCount; ++i)
            m_checks.insert(QLatin1String(TaxBoxes::CheckBoxes[i].name),
                            QString::fromLatin1(TaxBoxes::CheckBoxes[i].design).toInt());
    }

    QString text(const QString& box) const override { return m_texts.value(known(box, true)); }
    void setText(const QString& box, const QString& text) override {
        m_texts[known(box, true)] = text;
    }
    int checkValue(const QString& box) const override { return m_checks.value(known(box, false)); }
    void setCheckValue(const QString& box, int value) override {
        m_checks[known(box, false)] = value;
    }
    void setEnabled(const QString& box, bool enabled) override {
        // The disabled boxes form a set, so disabling twice leaves one entry, and enabling a box
        // that is not disabled changes nothing.
        if (enabled)
            disabled.remove(box);
        else
            disabled.insert(box);
    }
    void setFocus(const QString& box) override { focus = box; }
    void markRefused(const QString& box) override { refused.insert(box); }
    // The bool argument is not used. Every message is kept in order, so tests compare the whole
    // list.
    void message(const QString& text, bool) override { messages << text; }
    // Sets without running any rule.
    void preset(const QString& box, const QString& text) { setText(box, text); }

    QSet<QString> disabled;
    QSet<QString> refused;
    QString focus;
    QStringList messages;

private:
    // Text and check boxes are checked against their own lists, so a check box's name used as a
    // text box also stops the run. The name comes back unchanged and serves as the map key.
    static const QString& known(const QString& box, bool textBox) {
        if (textBox ? !TaxBoxes::isTextBox(box) : !TaxBoxes::isCheckBox(box))
            qFatal("No such calculator box: %s", qPrintable(box));
        return box;
    }
    QMap<QString, QString> m_texts;
    QMap<QString, int> m_checks;
};

// The register's list and captions as plain values.
class MapTaxTarget : public StaffTaxTarget {
public:
    // Each row holds 31 empty columns. rows is the number of list rows.
    explicit MapTaxTarget(int rows = 0) : cells(rows, QStringList(31)) {}
    void setSlabCaptions(const QString& second, const QString& third) override {
        secondCaption = second;
        thirdCaption = third;
    }
    void takeTaxParts(const HandedTaxParts& p) override {
        // Parts are written with NumberText, so 262.5 shows as "262.5" and 0 as "0". The third
        // part is added only when it is present, which gives "one/fifteen/third".
        parts = QStringLiteral("%1/%2").arg(NumberText(p.onePercent), NumberText(p.fifteenPercent));
        if (p.twentyFivePercent)
            parts += QLatin1Char('/') + NumberText(*p.twentyFivePercent);
    }
    int listRows() const override { return int(cells.size()); }
    QString listText(int row, int col) const override { return cells.at(row).at(col); }
    void setListText(int row, int col, const QString& text) override { cells[row][col] = text; }

    QVector<QStringList> cells;
    QString parts; // the monthly tax parts handed on, "one/fifteen"
    QString secondCaption;
    QString thirdCaption;
};
