#include "app/ui/frm_DateConvert.h"

#include "platform/DateConvertText.h"
#include "platform/Failure.h"
#include "platform/LegacyText.h"
#include "platform/ui/FieldChain.h"
#include "platform/ui/FullBoxTyping.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypedInput.h"
#include "platform/ui/WindowRegistry.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A Bikram Sambat box selects its whole text when it gets the focus, so that
// typing replaces it.
class SelectingBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        selectAll();
    }
};

// A step that fails shows its description and ends; the window stays as it is.
bool report(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const Failure& e) {
        showFailure(e);
    } catch (const InputRefused& refusal) {
        if (!refusal.told())
            prompts().message(refusal.message());
    }
    return false;
}

} // namespace

frm_DateConvert::frm_DateConvert() {
    setObjectName(QStringLiteral("frm_DateConvert"));
    setWindowTitle(QStringLiteral("Date Convertion"));
    // No title bar or border, not in the task bar, above the other windows.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setGeometry(150, 150, 220, 100);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    const QFont labelFont = LegacyFont::font(QStringLiteral("Times New Roman"), 8.25, true);
    auto label = [&](const char* name, const QString& caption, int left, int top) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(QLatin1String(name));
        l->setFont(labelFont);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
        l->setPalette(p);
        l->move(Twips::toPixels(left), Twips::toPixels(top));
        l->adjustSize();
        return l;
    };
    lbl_TranDate = label("lbl_TranDate", QStringLiteral("Nepali Date"), 105, 120);
    Label3 = label("Label3", QStringLiteral("(yyyy/mm/dd)"), 60, 330);
    Label1 = label("Label1", QStringLiteral("English Date"), 60, 585);
    Label2 = label("Label2", QStringLiteral("(mm/dd/yyyy)"), 30, 795);

    const QRect boxes[3] = {Twips::rect(1548, 105, 528, 288), Twips::rect(2070, 105, 510, 288),
                            Twips::rect(2580, 105, 528, 288)};
    const int lengths[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        txt_TranDate[i] = new SelectingBox(this);
        txt_TranDate[i]->setObjectName(QStringLiteral("txt_TranDate(%1)").arg(i));
        txt_TranDate[i]->setGeometry(boxes[i]);
        txt_TranDate[i]->setMaxLength(lengths[i]);
        FullBoxTyping::install(txt_TranDate[i], lengths[i]);
        connect(txt_TranDate[i], &QLineEdit::textChanged, this, [this, i] { tranDateChanged(i); });
    }
    txt_EngDate = new QLineEdit(this);
    txt_EngDate->setObjectName(QStringLiteral("txt_EngDate"));
    txt_EngDate->setGeometry(Twips::rect(1545, 465, 1605, 285));
    txt_EngDate->installEventFilter(this);

    btn_Exit = new QPushButton(QStringLiteral("&Exit"), this);
    btn_Exit->setObjectName(QStringLiteral("btn_Exit"));
    btn_Exit->setFont(LegacyFont::font(QStringLiteral("MS Sans Serif"), 8.25, true));
    btn_Exit->setGeometry(Twips::rect(1545, 840, 1605, 405));
    connect(btn_Exit, &QPushButton::clicked, this,
            [] { WindowRegistry::unload<frm_DateConvert>(); });

    setTabOrder(txt_TranDate[0], txt_TranDate[1]);
    setTabOrder(txt_TranDate[1], txt_TranDate[2]);
    setTabOrder(txt_TranDate[2], btn_Exit);
    setTabOrder(btn_Exit, txt_EngDate);

    auto* chain = new FieldChain(this);
    chain->enter(txt_TranDate[0], txt_TranDate[1]);
    chain->enter(txt_TranDate[1], txt_TranDate[2]);
    chain->enter(txt_TranDate[2], [this] {
        if (report([this] { bsToAd(); }))
            FieldChain::moveFocus(txt_EngDate);
    });
    chain->setCancelButton(btn_Exit);
}

void frm_DateConvert::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    txt_TranDate[0]->setFocus(Qt::OtherFocusReason);
}

// The change rule: a full box passes the focus on; a full day box converts.
void frm_DateConvert::tranDateChanged(int index) {
    if (txt_TranDate[index]->text().size() != txt_TranDate[index]->maxLength())
        return;
    if (index < 2) {
        FieldChain::moveFocus(txt_TranDate[index + 1]);
        return;
    }
    if (report([this] { bsToAd(); }))
        FieldChain::moveFocus(txt_EngDate);
}

void frm_DateConvert::bsToAd() {
    // A day the calendar does not have is told about the part that is wrong.
    TypedInput::bsDate(txt_TranDate[0], txt_TranDate[1], txt_TranDate[2],
                       QStringLiteral("the Nepali date"));
    txt_EngDate->setText(DateConvertText::bsToAdText(
        txt_TranDate[0]->text(), txt_TranDate[1]->text(), txt_TranDate[2]->text()));
}

void frm_DateConvert::adToBs() {
    const DateConvertText::BsParts parts = DateConvertText::adToBsParts(txt_EngDate->text());
    // Each box's change rule runs as the part is written, as if typed.
    txt_TranDate[0]->setText(parts.year);
    txt_TranDate[1]->setText(parts.month);
    txt_TranDate[2]->setText(parts.day);
}

bool frm_DateConvert::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txt_EngDate && e->type() == QEvent::FocusOut) {
        // Leaving the box, not the window, converts it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            !report([this] { adToBs(); }) && !Trim(txt_EngDate->text()).isEmpty()) {
            // Back to the date refused, to mend it; an empty box lets the user go.
            txt_EngDate->setFocus(Qt::OtherFocusReason);
            // Once the box has finished losing the focus, which unselects it.
            QMetaObject::invokeMethod(txt_EngDate, &QLineEdit::selectAll, Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, e);
}
