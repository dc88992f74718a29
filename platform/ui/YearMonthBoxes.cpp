/*
 * Sets up the year line edit and the month list of a list window, either creating both under a
 * parent or taking them from a form, following the Design's names, font, widths, month names and
 * optional tooltip colours. The getters read the boxes only when called. year goes through
 * TypedInput, so a bad year shows its message and throws like any other typed value.
 */
#include "platform/ui/YearMonthBoxes.h"

#include "controls/VbColor.h"
#include "platform/MonthTable.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypedInput.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>

YearMonthBoxes::YearMonthBoxes(QWidget* parent, const Design& design)
    : YearMonthBoxes(new QLineEdit(parent), new QComboBox(parent), design) {}

YearMonthBoxes::YearMonthBoxes(QLineEdit* year, QComboBox* month, const Design& design)
    : m_year(year), m_month(month) {
    const QString fontasy = LegacyFont::fontasy();
    m_year->setObjectName(design.yearName);
    m_year->setMaxLength(4);
    m_year->setFont(LegacyFont::font(fontasy, 12, true));
    m_year->setText(design.year);
    // A four-digit year shows whole in whatever font draws it.
    const int width = qMax(m_year->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 14,
                           Twips::toPixels(design.yearTwips));
    // With yearTwips 1200 the twips side is (1200 + 7) / 15 = 80 pixels. That value is kept unless
    // five zeros plus 14 pixels are wider. A stretching box takes the result as its least width;
    // any other box is held at exactly that width.
    if (design.yearStretches)
        m_year->setMinimumWidth(width);
    else
        m_year->setFixedWidth(width);

    m_month->setObjectName(design.monthName);
    m_month->setEditable(design.typedMonth);
    LegacyFont::setListFont(m_month, fontasy, 11.25);
    for (const MonthEntry& m : MonthTable())
        LegacyFont::addItem(m_month, QString::fromLatin1(m.nepName));
    // Index -1 leaves no month chosen, so monthText is empty until a month is picked.
    m_month->setCurrentIndex(-1);
    if (design.typedMonth)
        m_month->setEditText(QString());
    if (design.monthTwips > 0)
        m_month->setMinimumWidth(Twips::toPixels(design.monthTwips));

    if (design.tipColour) {
        const QColor tip = vbColor(0x80000018);
        QPalette p = m_year->palette();
        p.setColor(QPalette::Base, tip);
        m_year->setPalette(p);
        p = m_month->palette();
        p.setColor(QPalette::Base, tip);
        p.setColor(QPalette::Button, tip); // a closed list is drawn as a button
        m_month->setPalette(p);
    }
}

void YearMonthBoxes::addTo(QBoxLayout* row) const {
    row->addWidget(m_year);
    row->addWidget(m_month);
}

void YearMonthBoxes::showYear(const std::optional<QString>& stored) const {
    if (stored)
        m_year->setText(*stored);
}

int YearMonthBoxes::year() const {
    return TypedInput::year(m_year, QStringLiteral("the year"));
}

std::optional<int> YearMonthBoxes::yearIfTyped() const {
    // A box holding only spaces counts as empty and gives no year instead of a refusal.
    if (m_year->text().trimmed().isEmpty())
        return std::nullopt;
    return year();
}

QString YearMonthBoxes::monthText() const {
    // For a typed month this is the text as typed, whether or not it names a month.
    return m_month->currentText();
}
