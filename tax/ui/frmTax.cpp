/*
 * The Qt window of the yearly income-tax calculator. It implements TaxForm through name-keyed
 * hashes of its line edits and check boxes, so TaxCalculator reaches the window only by box names.
 * The constructor maps the boxes listed in TaxBoxes and sets their design values, applyLooks sets
 * the fonts and legacy captions, and wire connects user edits to calculator rules. Each rule runs
 * through withCalculator, which finds the loaded staff register and runs a fresh TaxCalculator
 * over the database, this window and the register, all inside guarded. Leaving some boxes queues a
 * deferred rule, and the save button passes the employee noted at load to TaxSave::save.
 */
#include "tax/ui/frmTax.h"

#include "ui_frmTax.h"

#include "controls/XPButton.h"
#include "platform/LegacyText.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/PrintWindow.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowRegistry.h"
#include "staff/StaffFormState.h"
#include "staff/ui/frmPersonalSalaryCriteria.h"
#include "tax/TaxCalculator.h"

#include "platform/ProgramError.h"
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <utility>

namespace {

// preeti picks the Preeti font family instead of the Fontasy one.
struct Caption {
    const char* control;
    const char* caption;
    bool preeti;
};
// Each control is found by its object name in the designer form, and each one must exist.
constexpr Caption kCaptions[] = {
    {"lblGrandRationAmdani", "hDdf cfDbfgL ?=", false},
    {"lblJammaAwakash", "hDdf cjsf; of]ubfg", false},
    {"lblSantatiSichya", ";GttL lzIff", false},
    {"lblGrandChut", "hDdf %'^ ?=", false},
    {"lblOneThirdAmdani", "s'n cfosf] Ps ltxfO{ /sd", false},
    {"lblRationRemaining", "s/ of]Uo cfo", false},
    {"lblAnnualKar", "hDdf cfo s/", false},
    {"lblTotalSawariKar", ";jf/L s/", false},
    {"lblTotalKar", "hDdf s/", false},
    {"lblTotalNibashKar", "lgjf; s/", false},
    {"lblTotallKar", "s'n hDdf s/", false},
    {"lblDashainKharcha", "bz}+ vr{", false},
    {"chkDashainKharcha", "bz}+ vr{", false},
    {"chkRashan", "/fzg", false},
    {"chkSilai", "l;nfO", false},
    {"chkRahat", "/fxt", false},
    {"chkBima", "nufgL ladf", false},
    {"chkDurgamChut", "b'u{d ", false},
    {"chkSwasthyaBima", ":jf:Yo ladf", false},
    {"chkBhawanBima", "ejg ladf", false},
    {"chkCouple", "bDklQ", false},
    {"optLadies", "dlxnf", false},
    {"chkKarGananaNagarne", "s/ u0fgf gug]{", true},
    {"chkSawariKar", ";jf/L ;'ljwf", false},
    {"chkNibashKar", "lgjf;  ;'ljwf", false},
    {"cmdjGetEmp", "lgsfn", false},
    {"cmdRefresh", "l/km|];", false},
    {"cmdThikCha", "/fVg]", false},
};

// The boxes whose leaving is checked against their limits.
bool checkedOnLeaving(const QString& name) {
    // Only these four boxes get the event filter that runs a rule on leaving.
    return name == QLatin1String("txtBhawanBima") || name == QLatin1String("txtBima") ||
           name == QLatin1String("txtSwasthyaBima") || name == QLatin1String("txtSantatiSichya");
}

} // namespace

frmTax::frmTax(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmTax>()) {
    m_ui->setupUi(this);
    setWindowFlag(Qt::Window);
    // Every name in TaxBoxes must match a QLineEdit in the designer form, and its design text
    // becomes the box's starting text.
    for (int i = 0; i < TaxBoxes::TextBoxCount; ++i) {
        const QString name = QLatin1String(TaxBoxes::TextBoxes[i].name);
        QLineEdit* box = findChild<QLineEdit*>(name);
        Q_ASSERT(box);
        box->setText(QLatin1String(TaxBoxes::TextBoxes[i].design));
        m_texts.insert(name, box);
    }
    for (int i = 0; i < TaxBoxes::CheckBoxCount; ++i) {
        const QString name = QLatin1String(TaxBoxes::CheckBoxes[i].name);
        QCheckBox* box = findChild<QCheckBox*>(name);
        Q_ASSERT(box);
        // A check box starts checked only when its design string begins with '1'.
        box->setChecked(TaxBoxes::CheckBoxes[i].design[0] == '1');
        m_checks.insert(name, box);
    }
    // The festival box is only ever set by the opening.
    m_checks.value(QStringLiteral("chkDashainKharcha"))->setEnabled(false);
    // The festival amount box is disabled along with its check box.
    m_texts.value(QStringLiteral("txtDashainKharcha"))->setEnabled(false);
    applyLooks();
    wire();
}

frmTax::~frmTax() = default;

void frmTax::applyLooks() {
    const QString fy = LegacyFont::fontasy();
    const QString pt = LegacyFont::preeti();
    for (const Caption& c : kCaptions) {
        QWidget* w = findChild<QWidget*>(QLatin1String(c.control));
        Q_ASSERT(w);
        const QString caption = QLatin1String(c.caption);
        // Labels always get size 11.25. Buttons get 14.25 and a true last argument. Other controls
        // get 14.25 only in Preeti: for example, chkKarGananaNagarne is a Preeti check box and so
        // gets 14.25, while chkRashan gets 11.25.
        if (auto* label = qobject_cast<QLabel*>(w))
            LegacyFont::setLabel(label, caption, c.preeti ? pt : fy, 11.25);
        else
            LegacyFont::setCaption(w, caption, c.preeti ? pt : fy,
                                   qobject_cast<XPButton*>(w) ? 14.25 : (c.preeti ? 14.25 : 11.25),
                                   qobject_cast<XPButton*>(w) != nullptr);
    }
    // The print button's caption is plain Latin text, so it is set apart from the legacy captions.
    m_ui->cmdPrint->setCaption(QStringLiteral("Print"));
    for (QLineEdit* box : std::as_const(m_texts))
        box->setFont(LegacyFont::font(fy, 11.25));
    // These run after the loop above, so the name and the monthly tax override its shared font.
    m_ui->txtName->setFont(LegacyFont::font(pt, 15.75));
    m_ui->txtMonthlyKar->setFont(LegacyFont::font(fy, 15.75, true));
}

void frmTax::wire() {
    for (auto it = m_checks.cbegin(); it != m_checks.cend(); ++it) {
        const QString name = it.key();
        // Code sets the boxes with their signals blocked (the calculator runs
        // the rules itself), so this runs for the user's clicks only.
        connect(it.value(), &QCheckBox::toggled, this,
                [this, name] { withCalculator([&](TaxCalculator& c) { c.checkChanged(name); }); });
    }
    // This is the only line edit whose every change runs a rule. Other boxes run theirs on
    // leaving, or not at all.
    connect(m_ui->txtNaLaPercentage, &QLineEdit::textChanged, this, [this] {
        withCalculator(
            [](TaxCalculator& c) { c.textChanged(QStringLiteral("txtNaLaPercentage")); });
    });
    for (QLineEdit* box : std::as_const(m_texts))
        if (checkedOnLeaving(box->objectName()))
            box->installEventFilter(this);
    connect(m_ui->cmdjGetEmp, &XPButton::Click, this, [this] { cmdjGetEmp_Click(); });
    connect(m_ui->cmdRefresh, &XPButton::Click, this, [this] { cmdRefresh_Click(); });
    connect(m_ui->cmdThikCha, &XPButton::Click, this, [this] { cmdThikCha_Click(); });
    connect(m_ui->cmdPrint, &XPButton::Click, this, [this] { cmdPrint_Click(); });
}

frmPersonalSalaryCriteria* frmTax::openRegister() {
    frmPersonalSalaryCriteria* reg = WindowRegistry::loaded<frmPersonalSalaryCriteria>();
    if (!reg)
        prompts().message(QStringLiteral("The staff register is closed; open the tax "
                                         "calculator again from the staff register."));
    else
        reg->showFiguresOfTheDays();
    return reg;
}

template <class Rule> void frmTax::withCalculator(Rule&& rule) {
    guarded([&] {
        frmPersonalSalaryCriteria* reg = openRegister();
        if (!reg)
            return;
        // A new calculator is built for every rule, so it carries nothing from one rule to the
        // next; the state lives in the boxes and the register.
        TaxCalculator calc(db(), *this, *reg);
        rule(calc);
    });
}

void frmTax::load() {
    move(0, Twips::toPixels(500));
    noteOpening();
    // The employee is noted only when the register is loaded. The list row is taken only for a
    // chosen record (staffId not 0), otherwise it is 0. With no register, m_employee keeps its
    // empty defaults.
    if (const frmPersonalSalaryCriteria* reg = WindowRegistry::loaded<frmPersonalSalaryCriteria>())
        m_employee = {Trim(reg->text(StaffField::PersonalNo)), opened().staffId,
                      opened().staffId != 0
                          ? int(WindowRegistry::windowState<StaffFormState>().dblSelectedRow)
                          : 0};
    bool unreadable = false;
    // The failure is caught only to note whether the stored computation was unreadable. It is
    // rethrown so guarded still shows the message.
    withCalculator([&unreadable](TaxCalculator& c) {
        try {
            c.open();
        } catch (const Failure& e) {
            unreadable = DbError::isUnreadable(e);
            throw;
        }
    });
    // A new computation would be saved over the employee's stored one: the
    // window does not stay.
    if (unreadable)
        WindowRegistry::unload<frmTax>();
}

bool frmTax::eventFilter(QObject* watched, QEvent* e) {
    // While a leave rule runs, its own message can take the focus; m_inLostFocus keeps that from
    // queueing another leave rule.
    if (e->type() == QEvent::FocusOut && !m_inLostFocus) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Switching to another program or opening a menu is no leaving.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // After the focus has moved on, so a refusal can take it back.
            m_leftBox = watched->objectName();
            // Deferred to the event loop, so the rule runs after the focus has settled on the next
            // control.
            QTimer::singleShot(0, this, [this] { runLeaveRule(); });
        }
    }
    return QWidget::eventFilter(watched, e);
}

bool frmTax::runLeaveRule() {
    if (m_leftBox.isEmpty())
        return false;
    // Cleared before running, so the rule runs once even when the button press and the queued
    // timer both reach here. When the button runs it, the timer later finds the name empty and
    // returns false.
    const QString name = std::exchange(m_leftBox, QString());
    const int shown = m_messagesShown;
    m_inLostFocus = true;
    withCalculator([&](TaxCalculator& c) { c.lostFocus(name); });
    m_inLostFocus = false;
    // message() counts every message shown, so a changed count means the rule refused or warned.
    return m_messagesShown != shown;
}

void frmTax::cmdjGetEmp_Click() {
    // A click on the button leaves the box before the press: the box's own
    // rule runs first, and when it refuses, its message is the only one.
    if (runLeaveRule())
        return;
    withCalculator([this](TaxCalculator& c) {
        // The computation is refused while the register shows another employee than the one noted
        // at load.
        if (const EntryShown shown = registerShows(); shown != EntryShown::Opened) {
            message(TaxSave::notShownComputeMessage(shown, m_employee), true);
            return;
        }
        c.computeFromRegister();
    });
}

void frmTax::cmdRefresh_Click() {
    withCalculator([](TaxCalculator& c) { c.refresh(); });
    // After a refresh the window goes back to the top left corner, not the offset load used.
    move(0, 0);
}

void frmTax::cmdThikCha_Click() {
    bool saved = false;
    guarded([&] {
        frmPersonalSalaryCriteria* reg = openRegister();
        if (!reg)
            return;
        const EntryShown shown = registerShows();
        // Picked again after a reload, the record may stand in another row;
        // a new entry the register stored since is that record.
        if (shown == EntryShown::Opened) {
            // The record is read again only while the register shows the opened employee. The row
            // is updated only for a chosen record; otherwise m_employee stays as noted and save
            // refuses on `shown`.
            m_employee.staffId = openedRecord();
            if (m_employee.staffId != 0)
                m_employee.listRow =
                    int(WindowRegistry::windowState<StaffFormState>().dblSelectedRow);
        }
        // The register serves as both the StaffEntry that is read and the StaffTaxTarget that is
        // written.
        saved = TaxSave::save(db(), *this, *reg, *reg, m_employee, shown) == TaxSave::Result::Saved;
    });
    // The close runs outside guarded and only on Saved, so any refusal or failure leaves the
    // window open.
    if (saved)
        close();
}

void frmTax::cmdPrint_Click() {
    guarded([this] {
        if (!PrintWindow::printWithDialog(this))
            prompts().message(QStringLiteral("The calculator was not printed."));
    });
}

// ---- TaxForm ----

QLineEdit* frmTax::lineEdit(const QString& box) const {
    QLineEdit* e = m_texts.value(box);
    // An unknown name throws instead of returning null, so a wrong box name in the calculator
    // surfaces as a program error.
    if (!e)
        throw ProgramError(QStringLiteral("No such box: ") + box);
    return e;
}

QCheckBox* frmTax::checkBox(const QString& box) const {
    QCheckBox* c = m_checks.value(box);
    if (!c)
        throw ProgramError(QStringLiteral("No such box: ") + box);
    return c;
}

QString frmTax::text(const QString& box) const {
    return lineEdit(box)->text();
}

void frmTax::setText(const QString& box, const QString& text) {
    QLineEdit* e = lineEdit(box);
    // Blocking signals keeps text set by code from firing the textChanged rule wired to
    // txtNaLaPercentage.
    const QSignalBlocker block(e);
    e->setText(text);
}

int frmTax::checkValue(const QString& box) const {
    return checkBox(box)->isChecked() ? 1 : 0;
}

void frmTax::setCheckValue(const QString& box, int value) {
    QCheckBox* c = checkBox(box);
    const QSignalBlocker block(c);
    // Any value other than 1 unchecks the box.
    c->setChecked(value == 1);
}

void frmTax::setEnabled(const QString& box, bool enabled) {
    // Searches all child widgets, not only the two hashes, so buttons and labels can be switched
    // too. An unknown name is silently ignored here, unlike in lineEdit.
    if (QWidget* w = findChild<QWidget*>(box))
        w->setEnabled(enabled);
}

void frmTax::setFocus(const QString& box) {
    QWidget* w = findChild<QWidget*>(box);
    if (!w)
        return;
    // OtherFocusReason is not one of the reasons eventFilter skips, so moving focus here can still
    // queue the leave rule of the box being left.
    w->setFocus(Qt::OtherFocusReason);
    // A refused value is selected, ready to be typed over.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
}

void frmTax::markRefused(const QString& box) {
    QLineEdit* e = lineEdit(box);
    QPalette p = e->palette();
    // The refused colour stays; nothing in this window sets the palette back.
    p.setColor(QPalette::Base, QColor(192, 192, 255));
    e->setPalette(p);
}

void frmTax::message(const QString& text, bool informationIcon) {
    // The count is what runLeaveRule compares to tell whether a rule showed a message.
    ++m_messagesShown;
    prompts().message(text, informationIcon ? Prompts::Icon::Information : Prompts::Icon::None);
}
