/*
 * Measures the width each control's caption needs, then widens a fixed-position window by one
 * common factor or shrinks fonts until captions fit. Two walks share the work: forEachCaptioned
 * visits every visible, uncovered descendant with a caption to find the needs, while forEachPlaced
 * visits only widgets positioned by hand, stopping at layouts and composite controls, to move
 * them. keepWhole reruns its fit on each text change of one box.
 */
#include "platform/ui/TextFit.h"

#include "controls/XPButton.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <algorithm>
#include <cmath>

namespace TextFit {

namespace {

// The lower bound for a wrapped label's width: its widest whitespace-separated word, 0 for blank
// text.
int widestWord(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    for (const QString& word :
         text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, fm.horizontalAdvance(word));
    return widest;
}

// The style's indicator width plus its label spacing, with radio metrics for QRadioButton and
// check-box ones otherwise.
int indicatorWidth(const QAbstractButton* b) {
    const bool radio = qobject_cast<const QRadioButton*>(b) != nullptr;
    const QStyle* s = b->style();
    return s->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth,
                          nullptr, b) +
           s->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                : QStyle::PM_CheckBoxLabelSpacing,
                          nullptr, b);
}

// Controls whose children are their own parts, never placed by a window.
bool composite(const QWidget* w) {
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const XPButton*>(w) ||
           w->inherits("FlexGrid") || w->inherits("QLineEdit");
}

template <class F> void forEachPlaced(QWidget* parent, F&& f) {
    // A widget with a layout leaves its children to that layout, so nothing below it is moved.
    if (parent->layout())
        return;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow())
            continue;
        f(w);
        // Recursion reaches controls inside frames and plain containers but not the inner parts of
        // composite controls.
        if (!composite(w))
            forEachPlaced(w, f);
    }
}

// A control that a sibling lies on entirely (a cancel button under a visible
// one) shows nothing.
bool covered(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    if (!parent)
        return false;
    const QRect r = w->geometry();
    // Probes three points; if the widget or a descendant is topmost at any, it counts as showing.
    for (const QPoint& p : {r.topLeft(), r.bottomRight(), r.center()}) {
        const QWidget* top = parent->childAt(p);
        if (top == w || (top && w->isAncestorOf(top)))
            return false;
    }
    return true;
}

template <class F> void forEachCaptioned(QWidget* window, F&& f) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A need of 0 skips controls without a caption; covered ones are skipped so a hidden
        // button cannot force a widening.
        if (w->isWindow() || !w->isVisibleTo(window) || neededWidth(w) == 0 || covered(w))
            continue;
        f(w);
    }
}

} // namespace

QString withoutMnemonic(const QString& caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Each lone & is dropped and a doubled && becomes one &, e.g. "Save &As && Exit" gives
        // "Save As & Exit".
        if (caption.at(i) != QLatin1Char('&'))
            out += caption.at(i);
        else if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
            out += QLatin1Char('&'), ++i;
    }
    return out;
}

int neededWidth(const QWidget* control) {
    const QFontMetrics fm(control->font());
    if (auto* l = qobject_cast<const QLabel*>(control)) {
        if (l->text().isEmpty())
            return 0;
        // Plain-text labels show & literally, so only other formats lose mnemonics; frame is the
        // label's width outside its contents rect.
        const QString shown =
            l->textFormat() == Qt::PlainText ? l->text() : withoutMnemonic(l->text());
        const int frame = l->width() - l->contentsRect().width();
        const int line = fm.horizontalAdvance(shown);
        if (!l->wordWrap())
            return line + frame + 1;
        // Wrapped: the narrowest width whose lines fit the label's height.
        const int height = l->contentsRect().height() + 2;
        // Tries widths in steps of 2 pixels from the longest word up to the one-line width and
        // returns the first whose wrapped text is no taller than the contents height plus 2.
        for (int w = widestWord(fm, shown); w < line; w += 2) {
            if (fm.boundingRect(QRect(0, 0, w, 10000), Qt::TextWordWrap, shown).height() <= height)
                return w + frame + 1;
        }
        return line + frame + 1;
    }
    if (auto* b = qobject_cast<const XPButton*>(control)) {
        const QString shown = withoutMnemonic(b->caption());
        return shown.isEmpty() ? 0 : fm.horizontalAdvance(shown) + 6;
    }
    if (auto* b = qobject_cast<const QAbstractButton*>(control)) {
        const QString shown = withoutMnemonic(b->text());
        if (shown.isEmpty())
            return 0;
        // The style's own size for the box, where it asks more than the text.
        if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b))
            return std::max(fm.horizontalAdvance(shown) + indicatorWidth(b) + 2,
                            b->sizeHint().width());
        return fm.horizontalAdvance(shown) + 8;
    }
    if (auto* e = qobject_cast<const QLineEdit*>(control)) {
        // A box's design text (a year, a count) shows whole: the text, the
        // box's margin of 2 on each side and the caret, inside its frame.
        if (e->text().isEmpty())
            return 0;
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        const QRect inside = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
        const QMargins m = e->textMargins();
        // around is all the box's width beside the text area: frame and style padding outside the
        // contents rect plus the text margins.
        const int around = e->width() - inside.width() + m.left() + m.right();
        return fm.horizontalAdvance(e->text()) + 5 + around;
    }
    if (auto* g = qobject_cast<const QGroupBox*>(control)) {
        const QString shown = withoutMnemonic(g->title());
        return shown.isEmpty() ? 0 : fm.horizontalAdvance(shown) + 16;
    }
    return 0;
}

int availableWidth(const QWidget* control) {
    return control->width();
}

void widenToFit(QWidget* window, int maxWidth) {
    // factor is the largest need-to-width ratio, never below 1, then capped so the window ends at
    // most maxWidth wide; e.g. a 60 px caption in a 50 px label gives 1.2, and a 1200 px window
    // with maxWidth 1366 caps it at about 1.138.
    double factor = 1;
    forEachCaptioned(window, [&](QWidget* w) {
        if (w->width() > 0)
            factor = std::max(factor, double(neededWidth(w)) / w->width());
    });
    if (window->width() > 0)
        factor = std::min(factor, double(maxWidth) / window->width());
    if (factor <= 1)
        return;
    // Rounds up both edges of each control and takes the width as their difference, e.g. x 10,
    // width 20 at 1.5: left 15, right 45, width 30.
    const auto scaled = [factor](int v) { return int(std::ceil(v * factor)); };
    // Both edges scale alike, so that controls side by side never come to lie
    // on each other; a width still gets at least its share of the factor.
    forEachPlaced(window, [&](QWidget* w) {
        const QRect g = w->geometry();
        const int left = scaled(g.x());
        w->setGeometry(left, g.y(), scaled(g.x() + g.width()) - left, g.height());
    });
    // A window whose minimum equals its maximum width cannot be resized, so its fixed width is set
    // anew.
    const bool fixed = window->minimumWidth() == window->maximumWidth();
    const int width = scaled(window->width());
    if (fixed)
        window->setFixedWidth(width);
    else
        window->resize(width, window->height());
}

void shrinkToFit(QWidget* window, double minPoints) {
    forEachCaptioned(window, [&](QWidget* w) {
        QFont f = w->font();
        // Half-point steps; each setFont changes what neededWidth measures, and the loop never
        // goes below minPoints.
        while (neededWidth(w) > availableWidth(w) && f.pointSizeF() - 0.5 >= minPoints) {
            f.setPointSizeF(f.pointSizeF() - 0.5);
            w->setFont(f);
        }
    });
}

void keepWhole(QLineEdit* box, double minPoints) {
    // own is captured once, so each text change restarts from the box's original font and can grow
    // back to it.
    const QFont own = box->font();
    const auto fit = [box, own, minPoints] {
        QFont f = own;
        if (box->font() != f)
            box->setFont(f);
        while (neededWidth(box) > availableWidth(box) && f.pointSizeF() - 0.5 >= minPoints) {
            f.setPointSizeF(f.pointSizeF() - 0.5);
            box->setFont(f);
        }
    };
    QObject::connect(box, &QLineEdit::textChanged, box, fit);
    fit();
}

} // namespace TextFit
