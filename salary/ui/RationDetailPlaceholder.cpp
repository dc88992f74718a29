/*
 * Builds the frmDisplayMultipleRationInfo window: a note, a read-only year box and a month combo,
 * one per form row; showMonth fills the two boxes.
 */
#include "salary/ui/RationDetailPlaceholder.h"

#include "platform/ui/LegacyFont.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

RationDetailPlaceholder::RationDetailPlaceholder() {
    setObjectName(QStringLiteral("frmDisplayMultipleRationInfo"));
    setWindowTitle(QStringLiteral("Ration Detail"));
    auto* layout = new QFormLayout(this);
    auto* note = new QLabel(QStringLiteral("The ration detail is not available yet."), this);
    note->setObjectName(QStringLiteral("lblPlaceholder"));
    layout->addRow(note);
    txt_Year = new QLineEdit(this);
    txt_Year->setObjectName(QStringLiteral("txt_Year"));
    txt_Year->setReadOnly(true);
    cmbEngMonth = new QComboBox(this);
    cmbEngMonth->setObjectName(QStringLiteral("cmbEngMonth"));
    // Editable with no items added, so setEditText can show any month name passed in.
    cmbEngMonth->setEditable(true);
    LegacyFont::setListFont(cmbEngMonth, LegacyFont::fontasy(), 11.25);
    layout->addRow(txt_Year);
    layout->addRow(cmbEngMonth);
}

void RationDetailPlaceholder::showMonth(const QString& year, const QString& monthName) {
    // The texts are shown as given, with no check.
    txt_Year->setText(year);
    cmbEngMonth->setEditText(monthName);
}
