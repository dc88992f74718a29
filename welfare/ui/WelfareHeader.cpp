/*
 * Builds the header block shared by the welfare statement windows and keeps the bank list and its
 * code box in step. build() creates each control once and arranges them in rows that depend on the
 * form. Deposit and special loan put the year, month and fetch button on a centred row of their
 * own; the two other forms place them in the bank row. Choosing a bank writes its code, and on the
 * deposit form its account number, through ApplyBankSelection. Windows add their own widgets
 * through addOwnField, addBesideSearch and addAtTopLeft, which rely on the rows build() created.
 */
#include "welfare/ui/WelfareHeader.h"

#include "controls/VbColor.h"
#include "controls/XPButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Twips.h"
#include "welfare/WelfareSettings.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString TimesNewRoman = QStringLiteral("Times New Roman");

QString titleText(WelfareHeader::Form form) {
    // Only the home-loan form inserts an extra piece between the two halves of the title; every
    // other form gets the same text.
    const QString home = form == WelfareHeader::Form::HomeLoan ? QStringLiteral("#/ ") : QString();
    return QStringLiteral("ljz]if sNof)fsf/L sfo{s|ddf ") + home +
           QStringLiteral("ls:tfaGbL c;\"nLsf] df:s]af/L");
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, const QString& family,
              double points, bool bold = false) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    LegacyFont::setLabel(l, caption, family, points, bold);
    return l;
}

// The width is given in twips and fixed, so the layout never stretches the box.
QLineEdit* box(QWidget* parent, const char* name, int widthTwips, const QFont& font) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setFont(font);
    b->setFixedWidth(Twips::toPixels(widthTwips));
    return b;
}

void setBaseColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Button, colour); // a closed list is drawn as a button
    w->setPalette(p);
}

} // namespace

WelfareHeader::WelfareHeader(Form form, QWidget* parent) : QWidget(parent), m_form(form) {
    setObjectName(QStringLiteral("WelfareHeader"));
    build();
}

void WelfareHeader::build() {
    const QString fontasy = LegacyFont::fontasy();
    const bool deposit = m_form == Form::Deposit;
    // Deposit and special loan differ from the others in three ways: the year row's place, the
    // code box's font, and the codes bankCode writes.
    const bool yearRowOwn = deposit || m_form == Form::SpecialLoan;

    m_fundName = label(this, "Label2", WelfareSettings::fundName(), fontasy, 12, true);
    m_title = label(this, "Label1", titleText(m_form), fontasy, 12, true);
    QFont underlined = m_title->font();
    underlined.setUnderline(true);
    m_title->setFont(underlined);
    for (QLabel* l : {m_fundName, m_title})
        l->setAlignment(Qt::AlignCenter);

    auto* bankLabel = label(this, "Label8", QStringLiteral("a}+s "), fontasy, 11.25);
    m_bankName = new QComboBox(this);
    m_bankName->setObjectName(QStringLiteral("cmbBankName"));
    m_bankName->setEditable(false);
    LegacyFont::setListFont(m_bankName, fontasy, 9.75);
    for (const WelfareSettings::BankEntry& bank : WelfareSettings::bankEntries())
        LegacyFont::addItem(m_bankName, bank.displayText);
    // Nothing is selected at first, so the code box stays empty until a bank is picked. The change
    // signals are connected only at the end of build(), so this reset writes nothing.
    m_bankName->setCurrentIndex(-1);
    m_bankName->setMinimumWidth(Twips::toPixels(3675));
    setBaseColour(m_bankName, vbColor(0x8000000E));

    const bool legacyCode = yearRowOwn;
    // The legacy font is used for deposit and special loan, Times New Roman for the others. The
    // box is read-only: it is filled only by ApplyBankSelection or by a restored value.
    m_bankCode = box(this, "txtBankCode", 435,
                     LegacyFont::font(legacyCode ? fontasy : TimesNewRoman, 11.25, true));
    m_bankCode->setReadOnly(true);
    m_bankCode->setMinimumWidth(Twips::toPixels(435));
    m_bankCode->setMaximumWidth(Twips::toPixels(600));
    // Only the deposit form has the account label. m_acNo stays null on other forms, and both the
    // bank row and ApplyBankSelection test for that.
    if (deposit) {
        m_acNo = new QLabel(this);
        m_acNo->setObjectName(QStringLiteral("lblAcNo"));
        m_acNo->setFont(LegacyFont::font(TimesNewRoman, 11.25, true));
    }

    YearMonthBoxes::Design period;
    // The year box's design text differs by form; the welfare-loan form starts with it empty.
    period.year = m_form == Form::Deposit       ? QStringLiteral("2079")
                  : m_form == Form::SpecialLoan ? QStringLiteral("2075")
                  : m_form == Form::HomeLoan    ? QStringLiteral("2067")
                                                : QString();
    period.tipColour = true;
    period.yearTwips = 900;
    period.monthTwips = 1500;
    // m_period and m_date are optionals, so they are built in place here with this widget as
    // parent. The accessors that dereference them need build() to have run.
    m_period.emplace(this, period);

    m_fetch = new XPButton(this);
    m_fetch->setObjectName(QStringLiteral("cmdjGetEmp"));
    // The deposit form's fetch caption is bold at 12 points; the others are plain at 14.25.
    LegacyFont::setCaption(m_fetch, QStringLiteral("lgsfn"), fontasy, deposit ? 12 : 14.25,
                           deposit);
    m_fetch->setMinimumSize(Twips::toPixels(1320), Twips::toPixels(450));
    m_fetch->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* voucherLabel = label(this, "Label6", QStringLiteral("e}fr/ g+="), fontasy, 11.25, true);
    m_voucherNo = box(this, "txtVoucherNo", 1650, LegacyFont::font(fontasy, 11.25, true));
    m_date.emplace(this, QStringLiteral("txtStartDate_%1"), m_fetch,
                   DepositDateBoxes::Habits::Full);
    auto* officeLabel = label(this, "Label7", QStringLiteral("sfof{no sf]*"), fontasy, 11.25, true);
    m_officeCode = box(this, "txtKaryalayaCode", 1515, LegacyFont::font(fontasy, 11.25, true));
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("txtFind"));
    // The search box uses Times New Roman on the deposit form and the legacy font elsewhere.
    m_find->setFont(LegacyFont::font(deposit ? TimesNewRoman : fontasy, 11.25, true));

    // Arrangement.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(Twips::toPixels(90));

    auto* top = new QHBoxLayout;
    // m_topLeft sits left of the titles, which take the stretch, so added widgets keep their own
    // width.
    m_topLeft = new QVBoxLayout;
    top->addLayout(m_topLeft);
    auto* titles = new QVBoxLayout;
    titles->addWidget(m_fundName);
    titles->addWidget(m_title);
    top->addLayout(titles, 1);
    outer->addLayout(top);

    // One helper keeps the period boxes and fetch button together in whichever row holds them.
    auto addYearMonthFetch = [&](QHBoxLayout* row) {
        m_period->addTo(row);
        row->addWidget(m_fetch);
    };
    if (yearRowOwn) {
        auto* yearRow = new QHBoxLayout;
        yearRow->addStretch(1);
        addYearMonthFetch(yearRow);
        yearRow->addStretch(1);
        outer->addLayout(yearRow);
    }

    auto* bankRow = new QHBoxLayout;
    bankRow->addWidget(bankLabel);
    bankRow->addWidget(m_bankName);
    bankRow->addWidget(m_bankCode);
    if (m_acNo)
        bankRow->addWidget(m_acNo);
    // On the loan forms, the period and fetch button follow the bank code after a 300-twip gap.
    if (!yearRowOwn) {
        bankRow->addSpacing(Twips::toPixels(300));
        addYearMonthFetch(bankRow);
    }
    bankRow->addStretch(1);
    // The deposit date sits at the right end of the bank row, after the stretch.
    m_date->addTo(bankRow);
    outer->addLayout(bankRow);

    // The voucher label starts this row. addOwnField inserts before it, so a form's own fields
    // stand at the left.
    m_ownRow = new QHBoxLayout;
    m_ownRow->addWidget(voucherLabel);
    m_ownRow->addWidget(m_voucherNo);
    m_ownRow->addStretch(1);
    m_ownRow->addWidget(officeLabel);
    m_ownRow->addWidget(m_officeCode);
    outer->addLayout(m_ownRow);

    m_searchRow = new QHBoxLayout;
    m_searchRow->addWidget(m_find, 1);
    outer->addLayout(m_searchRow);

    // Reactions.
    connect(m_bankName, &QComboBox::currentIndexChanged, this,
            [this] { guarded([this] { ApplyBankSelection(); }); });
    connect(m_bankName, &QComboBox::activated, this,
            [this] { guarded([this] { ApplyBankSelection(); }); });
    // Only the deposit form re-applies the selection on key presses and when the list loses focus.
    if (deposit)
        m_bankName->installEventFilter(this);
}

// Index 0 gives the first code and any other index the second. For example, deposit index 1 gives
// "2", and welfare-loan index 0 gives "R". ApplyBankSelection passes only 0 or 1.
QString WelfareHeader::bankCode(int index) const {
    const bool digits = m_form == Form::Deposit || m_form == Form::SpecialLoan;
    if (index == 0)
        return digits ? QStringLiteral("1") : QStringLiteral("R");
    return digits ? QStringLiteral("2") : QStringLiteral("N");
}

void WelfareHeader::readBoxes() const {
    // The results are discarded; the calls are made for their checks. The home-loan year must hold
    // a value, while other forms accept an empty year box.
    if (m_form == Form::HomeLoan)
        m_period->year();
    else
        m_period->yearIfTyped();
    m_date->date();
}

void WelfareHeader::ApplyBankSelection() {
    const int index = m_bankName->currentIndex();
    // Index -1 (no selection), or any index past the two banks, leaves both boxes as they are.
    if (index != 0 && index != 1)
        return;
    m_bankCode->setText(bankCode(index));
    if (m_acNo)
        m_acNo->setText(QStringLiteral("Current A/C No: ") +
                        WelfareSettings::bankEntries()[size_t(index)].accountNo);
}

bool WelfareHeader::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_bankName && (e->type() == QEvent::KeyPress || e->type() == QEvent::FocusOut)) {
        // Every key and leaving the list apply the entry selected at that
        // moment again; the key itself goes on to the list.
        guarded([this] { ApplyBankSelection(); });
    }
    return QWidget::eventFilter(watched, e);
}

void WelfareHeader::addOwnField(QWidget* field) {
    // m_ownFields counts the insertions, so fields appear in the order they were added. For
    // example, the third call inserts at index 2, still before the voucher label.
    m_ownRow->insertWidget(m_ownFields++, field);
}

void WelfareHeader::addBesideSearch(QWidget* widget) {
    // Appended after the search box; the box keeps the row's stretch.
    m_searchRow->addWidget(widget);
}

void WelfareHeader::addAtTopLeft(QWidget* widget) {
    m_topLeft->addWidget(widget);
}

void WelfareHeader::searchIn(FlexGrid* grid, int nameColumn) {
    // The connection lives on the grid, so it ends when the grid is destroyed. Each call adds one
    // more connection.
    connect(m_find, &QLineEdit::textChanged, grid, [grid, nameColumn](const QString& text) {
        guarded([&] { grid->selectPrefixMatch(nameColumn, text); });
    });
}
