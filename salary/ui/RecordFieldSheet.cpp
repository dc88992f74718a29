#include "salary/ui/RecordFieldSheet.h"

#include "platform/DbError.h"
#include "platform/ui/LegacyFont.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

namespace {
constexpr int LeftCaption = RecordFieldSheet::LeftColumn;
constexpr int LeftBox = LeftCaption + 1;
constexpr int RightCaption = RecordFieldSheet::RightColumn;
constexpr int RightBox = RightCaption + 1;
} // namespace

RecordFieldSheet::RecordFieldSheet(QWidget* window, QGridLayout* grid, int firstRow,
                                   const std::vector<Field>& fields) {
    int top = firstRow;
    int left = 0;
    int right = 0;
    for (const Field& f : fields) {
        auto* caption = new QLabel(window);
        caption->setObjectName(f.label);
        LegacyFont::setLabel(caption, f.caption, LegacyFont::fontasy(), f.captionPoints,
                             f.captionBold);

        auto* box = new QLineEdit(window);
        box->setObjectName(f.box);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::ClickFocus);
        box->setFont(LegacyFont::font(f.boxFamily.isEmpty() ? LegacyFont::fontasy() : f.boxFamily,
                                      f.boxPoints, f.boxBold));
        box->setMinimumWidth(130);

        switch (f.place) {
        case Place::Top:
            grid->addWidget(caption, top, LeftCaption);
            grid->addWidget(box, top, LeftBox, 1, RightBox - LeftBox + 1);
            ++top;
            break;
        case Place::Left:
            grid->addWidget(caption, top + left, LeftCaption);
            grid->addWidget(box, top + left, LeftBox);
            ++left;
            break;
        case Place::Right:
            grid->addWidget(caption, top + right, RightCaption);
            grid->addWidget(box, top + right, RightBox);
            ++right;
            break;
        }
        m_boxes.insert(f.box, box);
        m_labels.insert(f.label, caption);
    }
    grid->setColumnMinimumWidth(GapColumn, 24);
    m_endRow = top + std::max(left, right);
}

QLineEdit* RecordFieldSheet::box(const QString& name) const {
    QLineEdit* b = m_boxes.value(name);
    if (!b)
        throw DbError(DbError::General, QStringLiteral("Object required: ") + name);
    return b;
}

QLabel* RecordFieldSheet::label(const QString& name) const {
    return m_labels.value(name);
}

void RecordFieldSheet::set(const QString& name, const QString& text) {
    QLineEdit* b = box(name);
    b->setText(LegacyFont::displayText(text));
    b->setCursorPosition(0);
}

void RecordFieldSheet::clear() {
    for (QLineEdit* b : std::as_const(m_boxes))
        b->clear();
}

QToolButton* RecordFieldSheet::printButton(QWidget* window) {
    // A small printer: paper in, body, paper out.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 9));
    p.setBrush(QColor(0x70, 0x70, 0x70));
    p.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 19, 14, 10));
    p.drawLine(QPointF(12, 23), QPointF(20, 23));
    p.drawLine(QPointF(12, 26), QPointF(20, 26));
    p.end();

    auto* button = new QToolButton(window);
    button->setObjectName(QStringLiteral("cmdPrint"));
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
    button->setFixedSize(44, 40);
    return button;
}

QLabel* RecordFieldSheet::signature(QWidget* window, const QString& name, const QString& caption) {
    auto* label = new QLabel(window);
    label->setObjectName(name);
    LegacyFont::setLabel(label, caption, LegacyFont::fontasy(), 9.75, true);
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
    return label;
}
