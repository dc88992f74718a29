/*
 * Builds the ration split window. A month panel covers the window until a year and month are
 * chosen; after that the rows show the RationSplit held in m_split. Edits in the rows go through
 * edited(), which runs the split's rule under the handler guard and then redraws the rows from
 * m_split. A refusal thrown by the split is caught in step(): the rows are redrawn and the refusal
 * is told with its box focused. The staff record is read and written through the RationSplitFields
 * that fieldsSource() hands out, which is the open register by default; a save closes the window
 * and a removal reopens it.
 */
#include "ration/ui/frmRationInformat.h"

#include "controls/XPButton.h"
#include "platform/LegacyText.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TypedInput.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/ui/YearMonthBoxes.h"
#include "ration/RationSheet.h"
#include "ration/ui/RationControls.h"
#include "ration/ui/RationSplitRows.h"
#include "staff/RationSplitFields.h"
#include "staff/StaffRegister.h"
#include "staff/ui/frmPersonalSalaryCriteria.h"
#include "store/Lookups.h"
#include "store/StoredForms.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The staff register's fields while it is open; without it, an employee
// with no computer code, whose fields take nothing.
class RegisterFields : public RationSplitFields {
public:
    // Each reader returns an empty string while the register window is not loaded, because text()
    // finds no entry then.
    QString computerCode() const override { return text(StaffField::ComputerCode); }
    QString personalNo() const override { return text(StaffField::PersonalNo); }
    QString rationDays() const override { return text(StaffField::RationDays); }
    void setRationAmt(const QString& t) override { write(StaffField::RationAmt, t); }
    void setRationDays(const QString& t) override { write(StaffField::RationDays, t); }
    void recordStored(const QString& staffId, const QString& rationAmt,
                      const QString& rationDays) override {
        // Nothing is shown when the register window is not loaded; otherwise each list row whose
        // id column equals staffId gets the new amount and days, so several rows holding the same
        // id all change.
        StaffTaxTarget* list = WindowRegistry::loaded<frmPersonalSalaryCriteria>();
        if (!list)
            return;
        // The loop starts at row 1, so row 0 is never compared.
        for (int row = 1; row < list->listRows(); ++row)
            if (list->listText(row, StaffRegister::ColId) == staffId) {
                list->setListText(row, StaffRegister::ColRationAmt, rationAmt);
                list->setListText(row, StaffRegister::ColRationDay, rationDays);
            }
    }

private:
    // The window is looked up on every call, so a register opened or closed after this object was
    // made is seen at once.
    static StaffEntry* entry() { return WindowRegistry::loaded<frmPersonalSalaryCriteria>(); }
    static QString text(StaffField f) {
        const StaffEntry* e = entry();
        return e ? e->text(f) : QString();
    }
    static void write(StaffField f, const QString& t) {
        if (StaffEntry* e = entry())
            e->setText(f, t);
    }
};

// A single function-local static serves every caller, so every default source hands out the same
// object.
RationSplitFields* openRegister() {
    static RegisterFields fields;
    return &fields;
}

// The source lives in a function-local static that starts as openRegister on first use, so
// setFieldsSource can replace it before or after any window opens.
frmRationInformat::FieldsSource& fieldsSource() {
    static frmRationInformat::FieldsSource source = openRegister;
    return source;
}

void inform(const QString& text) {
    prompts().message(text, Prompts::Icon::Information);
}

// Unloading before showing drops this instance's split and chosen month; the window shown next
// starts again from its constructor, with the month panel raised.
void reopen() {
    WindowRegistry::unload<frmRationInformat>();
    WindowRegistry::show<frmRationInformat>();
}

} // namespace

// Calling an empty std::function throws, so an empty source is replaced by openRegister; for
// example, setFieldsSource({}) restores the register.
void frmRationInformat::setFieldsSource(FieldsSource source) {
    fieldsSource() = source ? std::move(source) : FieldsSource(openRegister);
}

// The source is asked on every call, and the pointer it returns is dereferenced as it is, so it
// must not be null.
RationSplitFields& frmRationInformat::fields() const {
    return *fieldsSource()();
}

// The split reports its messages through inform, as information boxes.
frmRationInformat::frmRationInformat() : m_split(inform) {
    setObjectName(QStringLiteral("frmRationInformat"));
    setWindowTitle(QStringLiteral(" "));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    const QString fy = LegacyFont::fontasy();

    m_rows = new RationSplitRows(this);
    YearMonthBoxes::Design design;
    design.typedMonth = true;
    // The YearMonthBoxes object is used only to build the boxes on this window; they are kept as
    // txt_Year and cmbEngMonth after it goes out of scope.
    const YearMonthBoxes period(this, design);
    txt_Year = period.yearBox();
    cmbEngMonth = period.monthList();
    cmdThikCha = RationControls::button(this, "cmdThikCha", QStringLiteral("/fVg]"), 12);
    XPButton1 = RationControls::button(this, "XPButton1", QStringLiteral("x^fpg]"), 12);
    cmdRefresh = RationControls::button(this, "cmdRefresh", QStringLiteral("l/k&m]|;"), 12);

    auto* monthRow = new QHBoxLayout;
    period.addTo(monthRow);
    monthRow->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdThikCha);
    buttons->addWidget(XPButton1);
    buttons->addWidget(cmdRefresh);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(monthRow);
    layout->addWidget(m_rows);
    layout->addLayout(buttons);

    // The month panel covers the whole window until a month is chosen.
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setAutoFillBackground(true);
    YearMonthBoxes::Design choice;
    choice.yearName = QStringLiteral("txtSelectYear");
    choice.monthName = QStringLiteral("cmbSelectMonth");
    choice.year = QStringLiteral("2073");
    const YearMonthBoxes select(Frame1, choice);
    txtSelectYear = select.yearBox();
    cmbSelectMonth = select.monthList();
    auto* panel = new QGridLayout(Frame1);
    panel->addWidget(
        RationControls::label(Frame1, "lblChoose", QStringLiteral("%fGg'xf];\\ ."), fy, 12, true),
        0, 0, 1, 2, Qt::AlignCenter);
    panel->addWidget(txtSelectYear, 1, 0, Qt::AlignRight);
    panel->addWidget(cmbSelectMonth, 1, 1, Qt::AlignLeft);
    panel->addWidget(
        RationControls::label(Frame1, "lblMonth", QStringLiteral("dlxgf"), fy, 12, true), 2, 1,
        Qt::AlignLeft | Qt::AlignTop);
    // Row 3 takes the spare height, which keeps the caption, the boxes and the month label packed
    // at the top of the panel.
    panel->setRowStretch(3, 1);
    // The panel is raised after the layout's widgets exist so that it lies above them; resizeEvent
    // keeps it stretched over the whole window.
    Frame1->raise();

    // Choosing a month on the panel starts the work. Qt emits activated only on a user's choice,
    // so the setCurrentIndex calls in cmbSelectMonth_Click do not re-enter this handler.
    connect(cmbSelectMonth, &QComboBox::activated, this, [this](int) { cmbSelectMonth_Click(); });
    connect(cmdThikCha, &XPButton::Click, this, &frmRationInformat::cmdThikCha_Click);
    connect(XPButton1, &XPButton::Click, this, &frmRationInformat::XPButton1_Click);
    connect(cmdRefresh, &XPButton::Click, this, &frmRationInformat::cmdRefresh_Click);
    // The place's rate is looked up in m_places by the typed name and handed to the split together
    // with the name.
    connect(m_rows, &RationSplitRows::placeEdited, this, [this](int i, const QString& t) {
        edited([&] { m_split.placeChanged(i, t, m_places.rateOf(t)); });
    });
    connect(m_rows, &RationSplitRows::rateEdited, this,
            [this](int i, const QString& t) { edited([&] { m_split.rateChanged(i, t); }); });
    // Days are judged, with one message, when their box is left or the split
    // saved, not at every key.
    connect(m_rows, &RationSplitRows::daysEdited, this, [this](int i, const QString& t) {
        // The flag is true when the split did not take the typed days; judgeDays tells them later.
        // at() stops a row index past the four flags.
        edited([&] { m_daysUntold.at(size_t(i)) = !m_split.daysTyped(i, t); });
    });
    connect(m_rows, &RationSplitRows::daysLeft, this, &frmRationInformat::judgeDays);
    // The amount and grand boxes go to the split without edited(), so the rows are not redrawn
    // while those boxes are typed in.
    connect(m_rows, &RationSplitRows::amountEdited, this,
            [this](int i, const QString& t) { m_split.setAmount(i, t); });
    connect(m_rows, &RationSplitRows::grandDaysEdited, this,
            [this](const QString& t) { m_split.setGrandDays(t); });
    connect(m_rows, &RationSplitRows::grandTotalEdited, this,
            [this](const QString& t) { m_split.setGrandTotal(t); });
    // The window is at least 560 by 300 pixels, even when the layout asks for less.
    resize(sizeHint().expandedTo(QSize(560, 300)));
}

void frmRationInformat::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Keeps the month panel over the whole client area at every size, so nothing behind it can be
    // reached before a month is chosen.
    Frame1->setGeometry(rect());
}

void frmRationInformat::load() {
    // loadGuarded reports whether the body ran through. The office row is opened with the
    // register's ration days, so the split starts from the employee's stored days.
    const bool read = loadGuarded([this] {
        m_places = RationSplitStore::places(db());
        m_rows->setPlaceNames(m_places.names);
        const RationSplitStore::Office office = RationSplitStore::office(db());
        m_rows->setOfficeName(office.name);
        m_split.openOffice(office.rate, fields().rationDays());
        m_rows->show(m_split);
        if (const auto year = GetDefaultYear(db())) {
            txt_Year->setText(*year);
            txtSelectYear->setText(*year);
        }
    });
    if (!read) {
        // Without the places and the office's rate, a save would store a split
        // worked out at no rate over the month's stored one.
        WindowRegistry::unload<frmRationInformat>();
        return;
    }
    m_rows->show(m_split);
}

// The refusal's row is used only for the per-row boxes; the year and grand boxes ignore it, and a
// box kind not listed gives null.
QWidget* frmRationInformat::boxOf(const RationSplit::Refused& refusal) const {
    const auto row = size_t(refusal.row());
    switch (refusal.box()) {
    case RationSplit::Box::Year:
        return txt_Year;
    case RationSplit::Box::Place:
        return m_rows->cmbPlaces.at(row);
    case RationSplit::Box::Rate:
        return m_rows->txtRationScale.at(row);
    case RationSplit::Box::Days:
        return m_rows->txtRationDays.at(row);
    case RationSplit::Box::Amount:
        return m_rows->txtTotalRation.at(row);
    case RationSplit::Box::GrandDays:
        return m_rows->txtGrandDays;
    case RationSplit::Box::GrandTotal:
        return m_rows->txtGrandTotal4;
    }
    return nullptr;
}

// The rows are redrawn before the refusal is told, so the boxes hold the split's values while the
// message shows and the focus goes to the named box.
void frmRationInformat::step(const std::function<void()>& body) {
    guarded([&] {
        try {
            body();
        } catch (RationSplit::Refused& refusal) {
            m_rows->show(m_split);
            TypedInput::refuse(boxOf(refusal), refusal);
        }
    });
}

// The rows are redrawn after every change, taken or refused, so any box the rules altered shows
// the split's value again.
void frmRationInformat::edited(const std::function<void()>& change) {
    step(change);
    m_rows->show(m_split);
}

// Returns true at once when no refused days are waiting in the row. Otherwise it clears the flag
// first, so the message comes only once, and re-runs daysChanged on the days the split holds for
// that row. For example, with row 2 flagged, judgeDays(2) tells the refusal and returns false, and
// a second call returns true.
bool frmRationInformat::judgeDays(int row) {
    bool& untold = m_daysUntold.at(size_t(row));
    if (!untold)
        return true;
    untold = false;
    edited([&] { m_split.daysChanged(row, m_split.row(row).days); });
    return false;
}

// Only an accepted year lets the month through. A refused year empties the month choice, so the
// panel stays up.
void frmRationInformat::cmbSelectMonth_Click() {
    const QString monthName = cmbSelectMonth->currentText();
    // The month's length and its stored split need a year the calendar holds.
    if (!guarded([this] {
            TypedInput::year(txtSelectYear, RationSplit::role(RationSplit::Box::Year));
        })) {
        cmbSelectMonth->setCurrentIndex(-1);
        return;
    }
    // The panel's year and month are copied to the window's own boxes, which save and remove read
    // later. Copying the index relies on both month lists having the same order.
    txt_Year->setText(txtSelectYear->text());
    cmbEngMonth->setCurrentIndex(cmbSelectMonth->currentIndex());
    // From here on a failing step is passed over and the next one runs.
    try {
        m_split.monthChosen(RationSheet::monthDays(txt_Year->text(), monthName));
    } catch (const Failure&) {
    }
    m_rows->show(m_split);
    RationSplitFields& staff = fields();
    // The employee key is taken once here, trimmed, from the record the fields source gives at
    // this moment.
    m_employee = RationSplitStore::Employee{Trim(staff.computerCode()), Trim(staff.personalNo())};
    try {
        // The month's stored split is looked up by the untrimmed computer code and the month's
        // number, and its rows fill the split with rates from m_places.
        RationSplitStore::fillRows(m_split,
                                   RationSplitStore::byComputerCode(db(), staff.computerCode(),
                                                                    GetMonthNumber(monthName),
                                                                    txt_Year->text()),
                                   m_places);
    } catch (const Failure&) {
    }
    m_rows->show(m_split);
    // The panel is hidden after both steps whatever they gave, so a month whose length or stored
    // rows failed still opens with what the split holds.
    Frame1->hide();
}

void frmRationInformat::cmdThikCha_Click() {
    // Every row's waiting days are judged before saving, and the first refused row stops the save,
    // so its message is the only one shown.
    for (int i = 0; i < int(m_daysUntold.size()); ++i)
        if (!judgeDays(i))
            return; // told; the split as the rules left it is saved at the next press
    step([this] {
        // The window closes only when save reports success; otherwise it stays open so the split
        // can be corrected.
        if (RationSplitStore::save(db(), m_split, cmbEngMonth->currentText(), txt_Year->text(),
                                   m_employee, fields(), inform))
            close();
    });
}

void frmRationInformat::XPButton1_Click() {
    step([this] {
        // After a removal the window is reopened rather than closed, so it starts again at the
        // month panel.
        if (RationSplitStore::remove(db(), cmbEngMonth->currentText(), txt_Year->text(), m_employee,
                                     fields(), inform))
            reopen();
    });
}

void frmRationInformat::cmdRefresh_Click() {
    // Drops every unsaved edit and the chosen month.
    guarded([] { reopen(); });
}
