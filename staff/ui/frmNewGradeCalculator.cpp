/*
 * Runs the new-grade calculator. It reads the old grade amount stored for the register's employee
 * and lets NewGrade::compute restate a typed amount in steps of the post's rate. Its save button
 * hands the final amount and step count to the register through NewGradeFields. The fields come
 * from a replaceable source; by default that source yields the register's fields only while
 * frmPersonalSalaryCriteria is loaded. Through OpenedFromRegister the calculator checks that the
 * register still shows the employee it was opened from, and it writes only to that employee.
 * intGradeCount carries the step count of the last computation to the save.
 */
#include "staff/ui/frmNewGradeCalculator.h"

#include "controls/XPButton.h"
#include "platform/Failure.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TypedInput.h"
#include "platform/ui/WindowRegistry.h"
#include "staff/NewGrade.h"
#include "staff/NewGradeFields.h"
#include "staff/ui/EditorWindow.h"
#include "staff/ui/frmPersonalSalaryCriteria.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The staff register's fields, while the register is open.
class RegisterFields : public NewGradeFields {
public:
    // Each getter reads the register's box through text(), which gives an empty string when the
    // register is not loaded.
    QString personalNo() const override { return text(StaffField::PersonalNo); }
    QString post() const override { return text(StaffField::Post); }
    QString promotionMonth() const override { return text(StaffField::StartMonth); }
    QString promotionDay() const override { return text(StaffField::StartDay); }
    // When the register has been closed meanwhile, nothing is written and no error is raised.
    void takeGrade(const QString& grade, const QString& count) override {
        if (frmPersonalSalaryCriteria* reg = WindowRegistry::loaded<frmPersonalSalaryCriteria>())
            reg->takeNewGrade(grade, count);
    }
    // The shown entry comes from the StaffFormState kept in WindowRegistry, which is the same
    // state object the register binds to as m_state.
    StaffEntryKey shownEntry() const override {
        return WindowRegistry::windowState<StaffFormState>().shownEntry();
    }

private:
    // Gives the register as a StaffEntry, or nullptr when the register is not loaded.
    static StaffEntry* entry() { return WindowRegistry::loaded<frmPersonalSalaryCriteria>(); }
    static QString text(StaffField f) {
        const StaffEntry* e = entry();
        return e ? e->text(f) : QString();
    }
};

// A single static RegisterFields serves the whole program run. It is handed out only while the
// register is loaded; otherwise nullptr tells the callers that there is no record.
NewGradeFields* openRegister() {
    static RegisterFields fields;
    return WindowRegistry::isLoaded<frmPersonalSalaryCriteria>() ? &fields : nullptr;
}

// The current source is kept in a function-local static and starts as openRegister on first use.
frmNewGradeCalculator::FieldsSource& fieldsSource() {
    static frmNewGradeCalculator::FieldsSource source = openRegister;
    return source;
}

} // namespace

// Builds the message through the shared entryNotShownMessage, given what the register shows and
// the key the calculator was opened for.
QString frmNewGradeCalculator::notShownMessage(EntryShown shown, const StaffEntryKey& opened) {
    return entryNotShownMessage(shown, opened, QStringLiteral("Nothing was written"),
                                QStringLiteral("the new-grade calculator"));
}

void frmNewGradeCalculator::setFieldsSource(FieldsSource source) {
    // Passing an empty function restores openRegister instead of leaving no source at all.
    fieldsSource() = source ? std::move(source) : FieldsSource(openRegister);
}

// The source is asked on every call, so the answer follows the register being opened or closed
// while the calculator stays up.
NewGradeFields* frmNewGradeCalculator::fields() const {
    return fieldsSource()();
}

std::optional<StaffEntryKey> frmNewGradeCalculator::shownEntry() const {
    if (const NewGradeFields* f = fields())
        return f->shownEntry();
    return std::nullopt;
}

// A non-null result requires both a loaded register and the register still showing the employee
// noted at opening.
NewGradeFields* frmNewGradeCalculator::openedEmployee() const {
    return registerShowsOpened() ? fields() : nullptr;
}

frmNewGradeCalculator::frmNewGradeCalculator() {
    setObjectName(QStringLiteral("frmNewGradeCalculator"));
    EditorWindow::setWindowFrame(this,
                                 QStringLiteral("New Grade Calculation(Valid For Shrawan Only)"));
    const QString fy = LegacyFont::fontasy();
    // Captions use the legacy-font label helper, while the box helper gives each box the window's
    // own font in place of the one EditorWindow::box set.
    auto label = [this](const char* name, const char* caption) {
        return EditorWindow::label(this, name, QLatin1String(caption), 11.25);
    };
    auto box = [this](const char* name) {
        QLineEdit* b = EditorWindow::box(this, name, 11.25);
        b->setFont(font());
        return b;
    };

    Label43 = new QLabel(QStringLiteral("(Grade Calculator)"), this);
    Label43->setObjectName(QStringLiteral("Label43"));
    QFont heading = Label43->font();
    heading.setBold(true);
    Label43->setFont(heading);
    lblFieldLabel5 = label("lblFieldLabel(5)", "u|]* u)fgf ");
    Label3 = label("Label3", "cl#Nnf] cfly{s jif{ sfod ePsf] u|]* dfg");
    Label3->setWordWrap(true);
    txtOldGrade = EditorWindow::box(this, "txtOldGrade", 11.25);
    Label1 = label("Label1", "gof u|]* b/");
    // The new rate sits in a sunken label, styled like a box but not editable. Only
    // txtOldGrade_Change fills it.
    txtNewGrade = label("txtNewGrade", "");
    txtNewGrade->setFrameShape(QFrame::Panel);
    txtNewGrade->setFrameShadow(QFrame::Sunken);
    lblCalculation = new QLabel(this);
    lblCalculation->setObjectName(QStringLiteral("lblCalculation"));
    lblCalculation->setTextFormat(Qt::PlainText);
    lblCalculation->setFont(heading);
    lblCalculation->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtGradeF = box("txtGradeF");
    txtGradeF->setAlignment(Qt::AlignRight);
    lblNewGrade = new QLabel(this);
    lblNewGrade->setObjectName(QStringLiteral("lblNewGrade"));
    lblNewGrade->setFont(heading);
    lblNewGrade->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2 = label("Label2", "gof u|]*");
    txtGradeFinal = box("txtGradeFinal");
    txtGradeFinal->setAlignment(Qt::AlignRight);
    cmdThikCha = new XPButton(this);
    cmdThikCha->setObjectName(QStringLiteral("cmdThikCha"));
    LegacyFont::setCaption(cmdThikCha, QStringLiteral("/fVg]"), fy, 14.25);
    cmdThikCha->setMinimumHeight(34);
    Text2 = new QPlainTextEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    Text2->setFont(LegacyFont::font(fy, 11.25));
    // The note is converted for display by LegacyFont::displayText before it is shown.
    Text2->setPlainText(LegacyFont::displayText(
        QStringLiteral("k'g:r\ngof u|]* :s]n / tna :s]n ;]^ck u/] k:rft of] \nsfo{ ug{'xf]nf .")));
    Text2->setFixedHeight(78);

    // Column 0 holds the captions, and columns 1 and 2 share the boxes; the stretch factors 3:1:2
    // give the captions half of the width.
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label43, 0, 0, 1, 3, Qt::AlignHCenter);
    grid->addWidget(lblFieldLabel5, 1, 0, 1, 3);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(txtOldGrade, 2, 1, 1, 2);
    grid->addWidget(Label1, 3, 0);
    grid->addWidget(txtNewGrade, 3, 1, 1, 2);
    grid->addWidget(lblCalculation, 4, 0, 1, 2);
    grid->addWidget(txtGradeF, 4, 2);
    grid->addWidget(lblNewGrade, 5, 0, 1, 2);
    grid->addWidget(Label2, 6, 0);
    grid->addWidget(txtGradeFinal, 6, 1, 1, 2);
    grid->addWidget(cmdThikCha, 7, 1, 1, 2);
    grid->addWidget(Text2, 8, 0, 1, 3);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 2);

    // Every edit of the old amount recomputes at once, including the setText in load.
    connect(txtOldGrade, &QLineEdit::textChanged, this, [this] { txtOldGrade_Change(); });
    connect(cmdThikCha, &XPButton::Click, this, [this] { cmdThikCha_Click(); });
}

void frmNewGradeCalculator::load() {
    // The window is centred on whichever window was active when it opened, usually the register.
    resize(430, 380);
    if (const QWidget* owner = QApplication::activeWindow())
        move(owner->geometry().center() - rect().center());
    // The step count is reset so that a save before any computation writes 0 steps.
    intGradeCount = 0;
    const NewGradeFields* f = fields();
    // The opening is noted before txtOldGrade is filled below. That setText fires
    // txtOldGrade_Change, which asks openedEmployee, and that check relies on the note.
    noteOpening();
    // An empty personal number is passed when there is no register. If no amount is stored, the
    // box is left empty.
    if (const auto old = NewGrade::storedOldGrade(db(), f ? f->personalNo() : QString()))
        txtOldGrade->setText(*old);
}

void frmNewGradeCalculator::txtOldGrade_Change() {
    // Only the post of the employee it was opened from.
    const NewGradeFields* f = openedEmployee();
    // The computation gets an empty post when the register no longer shows the opened employee.
    const auto c = NewGrade::compute(db(), txtOldGrade->text(), f ? f->post() : QString());
    // With no result, the labels and boxes keep the figures of the previous computation.
    if (!c)
        return;
    LegacyFont::setDataLabel(txtNewGrade, c->rateText, LegacyFont::fontasy(), 11.25);
    lblCalculation->setText(c->calculation);
    txtGradeF->setText(c->quotientText);
    txtGradeFinal->setText(c->amountText);
    // A result without steps leaves intGradeCount at its earlier value, which is what the save
    // will write.
    if (c->steps)
        intGradeCount = *c->steps;
}

void frmNewGradeCalculator::cmdThikCha_Click() {
    // What goes into the staff form must be amounts it can store; an empty
    // box writes the amount 0, as before.
    const bool readable = guarded([this] {
        using TypedInput::Empty;
        TypedInput::amount(txtOldGrade, QStringLiteral("the old grade amount"), Empty::Zero);
        TypedInput::amount(txtGradeFinal, QStringLiteral("the new grade amount"), Empty::Zero);
    });
    // guarded returns false when a check inside failed, so nothing reaches the register.
    if (!readable)
        return;
    // The grade belongs to the employee the calculator was opened from.
    NewGradeFields* f = openedEmployee();
    if (!f) {
        // The register has closed or moved to another employee: the user is told why nothing was
        // written, and the calculator stays open.
        prompts().message(notShownMessage(registerShows(), opened()), Prompts::Icon::Information);
        return;
    }
    try {
        // The promotion month and day from the register decide whether one more step is added.
        if (NewGrade::promotionAddsStep(f->promotionMonth(), f->promotionDay())) {
            prompts().message(
                QStringLiteral("Need to add one more grade due to new grade addition"),
                Prompts::Icon::Information);
            // The extra step is worked from the final amount, the post's rate label and the
            // current count. Both the box and intGradeCount take the new values before they are
            // written.
            const NewGrade::Steps more = NewGrade::withPromotionStep(
                txtGradeFinal->text(), txtNewGrade->text(), intGradeCount);
            txtGradeFinal->setText(more.amountText);
            intGradeCount = more.steps;
        }
        // Amount and step count go to the register as text, and its rules take them from there.
        f->takeGrade(txtGradeFinal->text(), QString::number(intGradeCount));
    } catch (const Failure& e) {
        // A failure is reported and the calculator stays open with its figures.
        EditorWindow::failure(e);
        return;
    }
    // The calculator closes only after a successful write.
    WindowRegistry::unload<frmNewGradeCalculator>();
}
