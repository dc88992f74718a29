/*
 * Lays out the split as a grid. The top row holds captions; the next four rows hold rate, days and
 * amount boxes, and the first three of these also have an editable place list. The office label
 * sits in the fourth row, and the grand totals come last. Each user edit becomes a signal carrying
 * its row index. show and setPlaceNames raise m_showing while they write, so the change signals
 * their own writes cause are dropped and only typing is reported. setLocked turns the whole widget
 * read-only.
 */
#include "ration/ui/RationSplitRows.h"

#include "platform/ui/LegacyFont.h"
#include "ration/RationSplit.h"
#include "ration/ui/RationControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The name carries the index, as "txtRationScale(2)", and the width fits nine digits in the box's
// font.
QLineEdit* indexedBox(QWidget* parent, const char* name, int index) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index));
    b->setFont(LegacyFont::font(LegacyFont::fontasy(), 12));
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("000000000")));
    return b;
}

// setText moves the cursor to the end and clears undo history, so an unchanged box is left alone
// and a box being typed in keeps its cursor.
void setQuietly(QLineEdit* box, const QString& text) {
    if (box->text() != text)
        box->setText(text);
}

} // namespace

RationSplitRows::RationSplitRows(QWidget* parent) : QWidget(parent) {
    const QString fy = LegacyFont::fontasy();
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(RationControls::label(this, "lblPlace", QStringLiteral(":Yffg"), fy, 12, true),
                    0, 0);
    grid->addWidget(
        RationControls::label(this, "lblRationScale", QStringLiteral("b}lgs /fzg"), fy, 12, true),
        0, 1);
    grid->addWidget(
        RationControls::label(this, "lblRationDays", QStringLiteral("lbg"), fy, 12, true), 0, 2);
    grid->addWidget(RationControls::label(this, "lblTotalRation", QStringLiteral("hDdf /fzg /sd"),
                                          fy, 12, true),
                    0, 3);
    // Rows 0 to 2 get a place list; row 3 has none, because the office label fills its place
    // column.
    for (int i = 0; i < 4; ++i) {
        if (i < 3) {
            auto* places = new QComboBox(this);
            places->setObjectName(QStringLiteral("cmbPlaces(%1)").arg(i));
            places->setEditable(true);
            // Typing a name that is not in the list does not add it to the list.
            places->setInsertPolicy(QComboBox::NoInsert);
            places->setFont(LegacyFont::font(QStringLiteral("Times New Roman"), 10));
            // Wide enough for the sample name in this font plus 40 pixels for the list's arrow.
            places->setMinimumWidth(
                places->fontMetrics().horizontalAdvance(QStringLiteral("SANKHUWASABHA")) + 40);
            cmbPlaces[size_t(i)] = places;
            grid->addWidget(places, i + 1, 0);
            // editTextChanged fires both for typing and for picking an item, so either reaches
            // placeEdited.
            connect(places, &QComboBox::editTextChanged, this, [this, i](const QString& text) {
                if (!m_showing)
                    emit placeEdited(i, text);
            });
        }
        txtRationScale[size_t(i)] = indexedBox(this, "txtRationScale", i);
        txtRationDays[size_t(i)] = indexedBox(this, "txtRationDays", i);
        txtTotalRation[size_t(i)] = indexedBox(this, "txtTotalRation", i);
        grid->addWidget(txtRationScale[size_t(i)], i + 1, 1);
        grid->addWidget(txtRationDays[size_t(i)], i + 1, 2);
        grid->addWidget(txtTotalRation[size_t(i)], i + 1, 3);
        connect(txtRationScale[size_t(i)], &QLineEdit::textChanged, this,
                [this, i](const QString& t) {
                    if (!m_showing)
                        emit rateEdited(i, t);
                });
        connect(txtRationDays[size_t(i)], &QLineEdit::textChanged, this,
                [this, i](const QString& t) {
                    if (!m_showing)
                        emit daysEdited(i, t);
                });
        // Not gated by m_showing, because it comes from the user leaving the box or pressing
        // Enter.
        connect(txtRationDays[size_t(i)], &QLineEdit::editingFinished, this,
                [this, i] { emit daysLeft(i); });
        connect(txtTotalRation[size_t(i)], &QLineEdit::textChanged, this,
                [this, i](const QString& t) {
                    if (!m_showing)
                        emit amountEdited(i, t);
                });
    }
    // Placed at grid row 4, column 0: the place column of the fourth box row, which makes that row
    // the office's.
    lblRationOfficeName4 = new QLabel(this);
    lblRationOfficeName4->setObjectName(QStringLiteral("lblRationOfficeName(4)"));
    lblRationOfficeName4->setWordWrap(true);
    grid->addWidget(lblRationOfficeName4, 4, 0);

    txtGrandDays = RationControls::box(this, "txtGrandDays", fy, 12, true);
    txtGrandTotal4 = RationControls::box(this, "txtGrandTotal(4)", fy, 12, true);
    grid->addWidget(
        RationControls::label(this, "lblGrandDays", QStringLiteral("hDdf lbg"), fy, 12, true), 5, 1,
        Qt::AlignRight);
    grid->addWidget(txtGrandDays, 5, 2);
    grid->addWidget(txtGrandTotal4, 5, 3);
    grid->addWidget(
        RationControls::label(this, "lblGrandTotal", QStringLiteral("hDdf /fzg /sd"), fy, 12, true),
        6, 3);
    // The place column takes twice the spare width of each box column.
    grid->setColumnStretch(0, 2);
    for (int c = 1; c < 4; ++c)
        grid->setColumnStretch(c, 1);
    connect(txtGrandDays, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_showing)
            emit grandDaysEdited(t);
    });
    connect(txtGrandTotal4, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_showing)
            emit grandTotalEdited(t);
    });
}

// m_showing stays true for every write below, so none of them is reported as typed.
void RationSplitRows::show(const RationSplit& split) {
    m_showing = true;
    for (int i = 0; i < 4; ++i) {
        const RationSplit::Row& r = split.row(i);
        // The edit text is replaced only when it differs, so a place being typed keeps its cursor.
        if (i < 3 && cmbPlaces[size_t(i)]->currentText() != r.place)
            cmbPlaces[size_t(i)]->setEditText(r.place);
        setQuietly(txtRationScale[size_t(i)], r.rate);
        setQuietly(txtRationDays[size_t(i)], r.days);
        setQuietly(txtTotalRation[size_t(i)], r.amount);
    }
    setQuietly(txtGrandDays, split.grandDays());
    setQuietly(txtGrandTotal4, split.grandTotal());
    m_showing = false;
}

// Each list is refilled with no item chosen and empty edit text; under m_showing, clearing the
// lists raises no placeEdited.
void RationSplitRows::setPlaceNames(const QStringList& names) {
    m_showing = true;
    for (QComboBox* list : cmbPlaces) {
        list->clear();
        list->addItems(names);
        list->setCurrentIndex(-1);
        list->setEditText(QString());
    }
    m_showing = false;
}

void RationSplitRows::setOfficeName(const QString& name) {
    LegacyFont::setLabel(lblRationOfficeName4, name, LegacyFont::fontasy(), 12, true);
}

// Lists are disabled, but boxes are only made read-only, so their text can still be selected.
void RationSplitRows::setLocked(bool locked) {
    for (QComboBox* list : cmbPlaces) {
        list->setEnabled(!locked);
    }
    for (auto* boxes : {&txtRationScale, &txtRationDays, &txtTotalRation})
        for (QLineEdit* b : *boxes)
            b->setReadOnly(locked);
    txtGrandDays->setReadOnly(locked);
    txtGrandTotal4->setReadOnly(locked);
}
