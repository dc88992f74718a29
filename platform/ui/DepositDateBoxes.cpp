/*
 * Builds a label and three date boxes on `parent` and wires each box to hand the focus on once its
 * text reaches its length. With Habits::Full it also adds a FieldChain for Enter moves and focus
 * colours. addTo only places the widgets in a row. date() reads the boxes through TypedInput only
 * when a handler calls it, so nothing is checked while typing.
 */
#include "platform/ui/DepositDateBoxes.h"

#include "platform/ui/FieldChain.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypedInput.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {

// Characters per box (year, month, day); a box whose text reaches its count hands the focus on.
constexpr int Lengths[3] = {4, 2, 2};
// The width from these twips is a floor; the sample digits in the box's font, plus 14 pixels, win
// when they are wider.
constexpr int WidthsTwips[3] = {675, 420, 405};
const char* const Samples[3] = {"0000", "00", "00"};

} // namespace

DepositDateBoxes::DepositDateBoxes(QWidget* parent, const QString& names, QWidget* then,
                                   Habits habits) {
    m_label = new QLabel(parent);
    m_label->setObjectName(QStringLiteral("Label4"));
    LegacyFont::setLabel(m_label, QStringLiteral("l*kf]lh^ ldlt"), LegacyFont::fontasy(), 11.25);
    for (int i = 0; i < 3; ++i) {
        auto* box = new QLineEdit(parent);
        box->setObjectName(names.arg(i));
        box->setFont(LegacyFont::font(LegacyFont::fontasy(), 11.25));
        // Wide enough for its digits in whatever font draws them.
        box->setFixedWidth(
            qMax(box->fontMetrics().horizontalAdvance(QLatin1String(Samples[i])) + 14,
                 Twips::toPixels(WidthsTwips[i])));
        m_boxes[size_t(i)] = box;
    }
    // Box i moves to next[i]: the year to the month, the month to the day, the day to `then`.
    // QPointer makes a deleted `then` read as null, which stops the move.
    const QPointer<QWidget> next[3] = {m_boxes[1], m_boxes[2], then};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* box = m_boxes[size_t(i)];
        QObject::connect(box, &QLineEdit::textChanged, box, [box, to = next[i], i] {
            // Moves on by the length as typed; the text is neither checked nor
            // changed here.
            if (box->text().size() == Lengths[i] && to && to->isEnabled() && to->isVisible())
                to->setFocus(Qt::OtherFocusReason);
        });
    }
    // The chain is owned by `parent`. Enter on the day moves on only when `then` was given.
    if (habits == Habits::Full) {
        auto* chain = new FieldChain(parent);
        chain->colourOnFocus({m_boxes[0], m_boxes[1], m_boxes[2]});
        chain->enter(m_boxes[0], m_boxes[1]);
        chain->enter(m_boxes[1], m_boxes[2]);
        if (then)
            chain->enter(m_boxes[2], then);
    }
}

void DepositDateBoxes::addTo(QBoxLayout* row) const {
    row->addWidget(m_label);
    for (QLineEdit* box : m_boxes)
        row->addWidget(box);
}

// The role text names the date in any refusal. Empty::Zero is how all-empty boxes are read.
TypedValue::BsDate DepositDateBoxes::date() const {
    return TypedInput::bsDate(m_boxes[0], m_boxes[1], m_boxes[2],
                              QStringLiteral("the deposit date"), TypedInput::Empty::Zero);
}
