/*
 * Draws the check-box indicator for each state once, with the application style, into a 14-pixel
 * transparent pixmap kept in a function-local static, so every call returns the same object.
 */
#include "platform/ui/TickMarks.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace TickMarks {

namespace {

QPixmap draw(bool on) {
    const int side = 14;
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    QStyleOptionButton option;
    option.rect = QRect(0, 0, side, side);
    option.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &p);
    return picture;
}

} // namespace

const QPixmap& ticked() {
    static const QPixmap picture = draw(true);
    return picture;
}

const QPixmap& unticked() {
    static const QPixmap picture = draw(false);
    return picture;
}

bool isTicked(const QPixmap& picture) {
    // A null pixmap is never ticked; copies of the ticked picture share its cache key while
    // unmodified.
    return !picture.isNull() && picture.cacheKey() == ticked().cacheKey();
}

QLabel* pictureBox(QWidget* parent, const char* name, const QPixmap& picture) {
    auto* box = new QLabel(parent);
    box->setObjectName(QLatin1String(name));
    box->setPixmap(picture);
    // The box is 4 pixels larger than the picture each way, e.g. 18 by 18 for the 14-pixel marks.
    box->setFixedSize(picture.size() + QSize(4, 4));
    box->setAlignment(Qt::AlignCenter);
    return box;
}

} // namespace TickMarks
