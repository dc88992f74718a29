/*
 * Draws the toolbar and login pictures with QPainter on a 48-unit square, so no image files are
 * needed. Each drawing function paints one picture into the painter it is handed, and they share
 * the outline pen helper and the roof path. icon() paints on a double-density pixmap and picks the
 * drawing by button index. loginPicture() scales the painter so that the padlock fills any
 * requested size.
 */
#include "app/ui/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace {

// This is the logical side of every picture; all coordinates in the drawing functions assume a
// square from 0 to 48.
constexpr int Size = 48;

const QColor Outline(60, 60, 70);

// Round caps and joins keep the short strokes from ending in square corners. The default width is
// 2 units in the 48-unit space.
void pen(QPainter& p, const QColor& c = Outline, qreal width = 2) {
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Builds a closed triangle from the two eaves corners up to an apex above their midpoint; for
// example, roof(4, 17, 44, 5) peaks at (24, 5).
QPainterPath roof(qreal left, qreal eaves, qreal right, qreal top) {
    QPainterPath path;
    path.moveTo(left, eaves);
    path.lineTo((left + right) / 2, top);
    path.lineTo(right, eaves);
    path.closeSubpath();
    return path;
}

void information(QPainter& p) {
    pen(p, QColor(20, 70, 150));
    p.setBrush(QColor(60, 130, 220));
    p.drawEllipse(QRectF(5, 5, 38, 38));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(21, 11, 6, 6));
    p.drawRoundedRect(QRectF(21, 20, 6, 17), 2, 2);
}

// The coins are drawn from the bottom one (i = 3, body top at 35) upward, so each higher coin's
// top ellipse paints over the coin below and the result reads as a stack.
void coins(QPainter& p) {
    pen(p, QColor(140, 100, 10));
    for (int i = 3; i >= 0; --i) {
        p.setBrush(QColor(240, 200, 60));
        p.drawRect(QRectF(10, 14 + i * 7, 28, 7));
        p.drawEllipse(QRectF(10, 10 + i * 7, 28, 8));
    }
}

void banknote(QPainter& p, const QColor& paper = QColor(120, 190, 110)) {
    pen(p, QColor(40, 100, 40));
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(4, 12, 40, 24), 3, 3);
    p.setBrush(QColor(230, 245, 225));
    p.drawEllipse(QRectF(17, 16, 14, 16));
    p.setFont(QFont(QStringLiteral("Sans"), 8, QFont::Bold));
    p.drawText(QRectF(17, 16, 14, 16), Qt::AlignCenter, QStringLiteral("Rs"));
}

void safe(QPainter& p) {
    pen(p);
    p.setBrush(QColor(150, 155, 165));
    p.drawRoundedRect(QRectF(6, 6, 36, 34), 3, 3);
    p.setBrush(QColor(190, 195, 205));
    p.drawRect(QRectF(10, 10, 28, 26));
    p.setBrush(QColor(90, 95, 105));
    p.drawEllipse(QRectF(17, 16, 14, 14));
    p.drawLine(QPointF(24, 18), QPointF(24, 23));
    p.drawRect(QRectF(9, 40, 6, 3));
    p.drawRect(QRectF(33, 40, 6, 3));
}

void bank(QPainter& p) {
    pen(p, QColor(90, 70, 40));
    p.setBrush(QColor(225, 205, 160));
    p.drawPath(roof(4, 17, 44, 5));
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(9 + i * 9, 19, 4, 17));
    p.drawRect(QRectF(5, 37, 38, 5));
}

// The sheet's top-right corner is cut from (31,4) to (39,12) to look folded. Grey rules are drawn
// at y 14, 18 and 22, and then the mark is centred in the lower part in its colour.
void document(QPainter& p, const QString& mark, const QColor& markColour) {
    pen(p);
    p.setBrush(Qt::white);
    QPainterPath sheet;
    sheet.moveTo(10, 4);
    sheet.lineTo(31, 4);
    sheet.lineTo(39, 12);
    sheet.lineTo(39, 44);
    sheet.lineTo(10, 44);
    sheet.closeSubpath();
    p.drawPath(sheet);
    pen(p, QColor(170, 170, 180), 1.5);
    for (int y = 14; y <= 22; y += 4)
        p.drawLine(QPointF(14, y), QPointF(34, y));
    pen(p, markColour);
    p.setFont(QFont(QStringLiteral("Sans"), 14, QFont::Bold));
    p.drawText(QRectF(10, 24, 29, 20), Qt::AlignCenter, mark);
}

void loan(QPainter& p) {
    banknote(p, QColor(200, 210, 120));
    pen(p, QColor(150, 20, 20));
    p.setBrush(QColor(220, 50, 50));
    p.drawEllipse(QRectF(28, 26, 17, 17));
    pen(p, Qt::white, 3);
    p.drawLine(QPointF(32, 34.5), QPointF(41, 34.5));
}

// Two cubic curves, mirrored about the rect's vertical centre, run from the bottom point up to a
// dip at a quarter of the height. Their control points reach 10% beyond the sides, which rounds
// out the lobes.
QPainterPath heartPath(const QRectF& r) {
    QPainterPath h;
    const qreal x = r.x(), y = r.y(), w = r.width(), hh = r.height();
    h.moveTo(x + w / 2, y + hh);
    h.cubicTo(x - w * 0.1, y + hh * 0.55, x + w * 0.05, y - hh * 0.1, x + w / 2, y + hh * 0.25);
    h.cubicTo(x + w * 0.95, y - hh * 0.1, x + w * 1.1, y + hh * 0.55, x + w / 2, y + hh);
    return h;
}

void heart(QPainter& p, bool star) {
    pen(p, QColor(150, 20, 50));
    p.setBrush(QColor(225, 60, 90));
    p.drawPath(heartPath(QRectF(6, 9, 36, 32)));
    if (!star)
        return;
    QPainterPath s;
    // Ten points alternate between outer radius 10 and inner radius 4.5, 36 degrees apart,
    // starting straight up at -90 degrees around (36, 12), the heart's upper right. At i = 0 the
    // path is started rather than extended.
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 ? 4.5 : 10;
        const qreal a = qDegreesToRadians(-90.0 + i * 36);
        const QPointF pt(36 + r * qCos(a), 12 + r * qSin(a));
        i ? s.lineTo(pt) : s.moveTo(pt);
    }
    s.closeSubpath();
    pen(p, QColor(150, 110, 0), 1.5);
    p.setBrush(QColor(255, 210, 40));
    p.drawPath(s);
}

void house(QPainter& p) {
    pen(p, QColor(110, 50, 30));
    p.setBrush(QColor(200, 80, 50));
    p.drawPath(roof(3, 24, 45, 5));
    pen(p);
    p.setBrush(QColor(240, 225, 190));
    p.drawRect(QRectF(9, 24, 30, 19));
    p.setBrush(QColor(130, 80, 40));
    p.drawRect(QRectF(20, 30, 8, 13));
}

void gear(QPainter& p) {
    pen(p);
    p.setBrush(QColor(150, 160, 175));
    QPainterPath g;
    // Sixteen points are placed 22.5 degrees apart, and (i / 2) % 2 switches the radius every two
    // points. Pairs at radius 20 form eight teeth, and pairs at 15 form the gaps. The -11.25
    // offset centres a tooth on 0 degrees (i = 0 and 1 sit at -11.25 and 11.25).
    for (int i = 0; i < 16; ++i) {
        const qreal r = (i / 2) % 2 ? 15 : 20;
        const qreal a = qDegreesToRadians(i * 22.5 - 11.25);
        const QPointF pt(24 + r * qCos(a), 24 + r * qSin(a));
        i ? g.lineTo(pt) : g.moveTo(pt);
    }
    g.closeSubpath();
    p.drawPath(g);
    p.setBrush(QColor(235, 235, 240));
    p.drawEllipse(QRectF(18, 18, 12, 12));
}

void padlock(QPainter& p) {
    pen(p, QColor(90, 90, 100), 4);
    p.setBrush(Qt::NoBrush);
    // Arc angles are given in sixteenths of a degree, so 0 to 180*16 is the upper half circle, the
    // shackle. The two lines carry its legs down into the body.
    p.drawArc(QRectF(14, 5, 20, 24), 0, 180 * 16);
    p.drawLine(QPointF(14, 17), QPointF(14, 22));
    p.drawLine(QPointF(34, 17), QPointF(34, 22));
    pen(p, QColor(130, 90, 10));
    p.setBrush(QColor(235, 180, 40));
    p.drawRoundedRect(QRectF(8, 21, 32, 23), 3, 3);
    p.setBrush(QColor(90, 60, 10));
    p.drawEllipse(QRectF(21, 27, 6, 6));
    p.drawRect(QRectF(23, 31, 2, 7));
}

void door(QPainter& p) {
    pen(p);
    p.setBrush(QColor(150, 100, 60));
    p.drawRect(QRectF(8, 4, 22, 40));
    p.setBrush(QColor(240, 220, 120));
    p.drawEllipse(QRectF(24, 23, 4, 4));
    pen(p, QColor(200, 30, 30), 4);
    p.drawLine(QPointF(26, 14), QPointF(43, 14));
    p.drawLine(QPointF(37, 8), QPointF(43, 14));
    p.drawLine(QPointF(37, 20), QPointF(43, 14));
}

} // namespace

namespace ToolbarIcons {

QIcon icon(int index) {
    QPixmap pm(Size * 2, Size * 2);
    // The pixmap is 96 pixels square but reports ratio 2, so the painter works in 48 logical units
    // and dense screens get sharp edges.
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 1:
        information(p);
        break;
    case 2:
        coins(p);
        break;
    case 3:
        banknote(p);
        break;
    case 4:
        safe(p);
        break;
    case 5:
        bank(p);
        break;
    case 6:
        document(p, QStringLiteral("%"), QColor(180, 30, 30));
        break;
    case 7:
        loan(p);
        break;
    case 8:
        heart(p, false);
        break;
    case 9:
        heart(p, true);
        break;
    case 10:
        house(p);
        break;
    case 11:
        gear(p);
        break;
    case 12:
        padlock(p);
        break;
    case 13:
        door(p);
        break;
    // Any index outside 1 to 13 yields an icon of a blank, transparent pixmap.
    default:
        break;
    }
    p.end();
    return QIcon(pm);
}

QPixmap loginPicture(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The scale maps the 48-unit drawing onto size pixels; for example, size 70 gives a factor of
    // about 1.46.
    p.scale(size / qreal(Size), size / qreal(Size));
    padlock(p);
    p.end();
    return pm;
}

} // namespace ToolbarIcons
