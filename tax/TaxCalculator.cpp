#include "tax/TaxCalculator.h"

#include "platform/Db.h"
#include "platform/DbError.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "platform/TypedValue.h"
#include "staff/StaffEntry.h"
#include "store/Lookups.h"
#include "store/StoredForms.h"
#include "store/StoredSettings.h"
#include "store/TaxSettingTable.h"
#include "tax/TaxDetail.h"
#include "tax/TaxForm.h"

#include "platform/ProgramError.h"
#include <QHash>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using I = TaxBasis::Item;

QString box(const char* name) {
    return QLatin1String(name);
}

// A rate or part that the computation passes through its text before use, so
// that it carries no more digits than the text shows.
double viaText(double value) {
    return Val(NumberText(value));
}

// An amount of a box written with two decimals, as whole paisa.
qint64 paisa(double amount) {
    return std::llround(amount * 100);
}

// The tailoring allowance of a year.
constexpr double kTailoringAllowance = 2000;

// The boxes whose amounts have a cap, checked when the box is left, when its
// check box is ticked and by the press; a box without a check box is always
// checked.
struct Cap {
    const char* check;
    const char* amount;
    double cap;
};
constexpr Cap kCaps[] = {
    {"chkBhawanBima", "txtBhawanBima", 10000},
    {"chkSwasthyaBima", "txtSwasthyaBima", 20000},
    {"chkBima", "txtBima", 40000},
    {nullptr, "txtSantatiSichya", 25000},
};

const TaxBoxes::Input& inputNamed(const QString& name) {
    for (int i = 0; i < TaxBoxes::InputCount; ++i)
        if (name == QLatin1String(TaxBoxes::Inputs[i].name))
            return TaxBoxes::Inputs[i];
    throw ProgramError(QStringLiteral("No such input: ") + name);
}

// The slab boxes and the columns they show, for a single person and a couple.
struct SlabBox {
    const char* box;
    const char* single;
    const char* couple;
};
constexpr SlabBox kPercentBoxes[] = {
    {"txtTaxTwoLakhPercentage", "SingleLevel1Percentage", "MarriedLevel1Percentage"},
    {"txtRemainedPercentage", "SingleLevel2Percentage", "MarriedLevel2Percentage"},
    {"txtSpecialPer", "SingleLevel3Percentage", "MarriedLevel3Percentage"},
};
constexpr SlabBox kAmountBoxes[] = {
    {"txtTwoLakh", "SingleLevel1Amount", "MarriedLevel1Amt"},
    {"txtTwoLakhRemained", "SingleLevel2Amount", "DoubleLevel2Amount"},
    {"txtSpecialRl", "SingleLevel3Amount", "DoubleLevel3Amount"},
};

QString slabSelect() {
    QStringList names;
    for (const auto& c : TaxSettingTable::Columns)
        names << QLatin1String(c.name);
    return QStringLiteral("SELECT %1 FROM tbl_TaxSetting").arg(names.join(QStringLiteral(", ")));
}

// The boxes of the vehicle and the residence facility.
struct FacilityBoxes {
    const char* check;
    const char* base;
    const char* percent;
    const char* yearly;
    const char* monthly;
};
constexpr FacilityBoxes kVehicle{"chkSawariKar", "txtSawariKar", "txtSawariKarPercentage",
                                 "txtGrandSawari", "txtTotalSawariKar"};
constexpr FacilityBoxes kResidence{"chkNibashKar", "txtNibaskar", "txtNibashPercentage",
                                   "txtGrandNibash", "txtTotalNibashKar"};

// The yearly results that both a refresh and a new computation empty first.
constexpr const char* kResultBoxes[] = {"txtAnnualKar",
                                        "txtDashainKharcha",
                                        "txtFiftPer",
                                        "txtGrandAmdani",
                                        "txtGrandChut",
                                        "txtGrandGrade",
                                        "txtGrandKasam",
                                        "txtGrandKaSamKosh",
                                        "txtGrandMahangi",
                                        "txtGrandNaLaKosh",
                                        "txtGrandNibash",
                                        "txtGrandSalary",
                                        "txtGrandSawari",
                                        "txtGrandSthaniya",
                                        "txtKasamTen",
                                        "txtMahangiBhatta",
                                        "txtMonthlyKar",
                                        "txtNaLaAmt",
                                        "txtRemainedFifteenPercent"};

// Runs one step; a failing one is skipped.
template <class Step> void skipOnFailure(Step&& step) {
    try {
        step();
    } catch (const Failure&) {
    }
}

} // namespace

TaxCalculator::TaxCalculator(Db& db, TaxForm& form, const StaffEntry& staff)
    : m_db(db), m_form(form), m_staff(staff) {}

QString TaxCalculator::noSlabsMessage() {
    return QStringLiteral(
        "No tax slabs are stored. Save the slabs in the tax-slab settings first.");
}

QString TaxCalculator::capMessage(double cap) {
    return QStringLiteral("You can not have total insurance greater than ") + NumberText(cap);
}

QString TaxCalculator::oneThirdMessage() {
    return QStringLiteral("Tax Rule Violation. You can reduce jamma awakash amount upto one "
                          "third of income only");
}

double TaxCalculator::num(const QString& b) const {
    return Val(m_form.text(b));
}

double TaxCalculator::strict(const QString& b) const {
    return CDbl(Trim(m_form.text(b)));
}

bool TaxCalculator::ticked(const QString& b) const {
    return m_form.checkValue(b) == 1;
}

void TaxCalculator::put(const QString& b, double value) {
    setBoxText(b, NumberText(value));
}

void TaxCalculator::putFmt(const QString& b, double value) {
    setBoxText(b, FormatAmount(value));
}

void TaxCalculator::clear(const QString& b) {
    setBoxText(b, QString());
}

void TaxCalculator::setCheck(const QString& b, int value) {
    if (m_form.checkValue(b) == value)
        return;
    m_form.setCheckValue(b, value);
    checkChanged(b);
}

void TaxCalculator::setBoxText(const QString& b, const QString& text) {
    if (m_form.text(b) == text)
        return;
    m_form.setText(b, text);
    textChanged(b);
}

// ---- Handlers ----

void TaxCalculator::checkChanged(const QString& b) {
    if (b == QLatin1String("chkBhawanBima"))
        insuranceCap(b, box("txtBhawanBima"), 10000);
    else if (b == QLatin1String("chkSwasthyaBima"))
        insuranceCap(b, box("txtSwasthyaBima"), 20000);
    else if (b == QLatin1String("chkBima"))
        insuranceCap(b, box("txtBima"), 40000);
    else if (b == QLatin1String("chkCouple"))
        coupleRule();
    else if (b == QLatin1String("chkDashainKharcha"))
        festivalRule();
    else if (b == QLatin1String("chkKarGananaNagarne")) {
        if (ticked(b))
            memberRule();
    } else if (b == QLatin1String("chkSawariKar"))
        withReportedFailure([this] { workOutFacility(true, FacilityBy::Rule); });
    else if (b == QLatin1String("chkNibashKar"))
        withReportedFailure([this] { workOutFacility(false, FacilityBy::Rule); });
    else if (b == QLatin1String("chkPariwarikChut"))
        m_form.setEnabled(box("txtPariwarik"), ticked(b));
    else if (b == QLatin1String("chkRahat"))
        withReportedFailure([this] { reliefRule(); });
    else if (b == QLatin1String("chkSilai"))
        tailoringRule();
}

void TaxCalculator::textChanged(const QString& b) {
    if (b == QLatin1String("txtNaLaPercentage"))
        nalaPercentCheck();
}

void TaxCalculator::lostFocus(const QString& b) {
    if (b == QLatin1String("txtBhawanBima"))
        insuranceCap(box("chkBhawanBima"), b, 10000);
    else if (b == QLatin1String("txtSwasthyaBima"))
        insuranceCap(box("chkSwasthyaBima"), b, 20000);
    else if (b == QLatin1String("txtBima"))
        insuranceCap(box("chkBima"), b, 40000);
    else if (b == QLatin1String("txtSantatiSichya"))
        withReportedFailure([this] { educationCap(); });
}

template <class Rule> void TaxCalculator::withReportedFailure(Rule&& rule) {
    try {
        rule();
    } catch (const Failure& e) {
        m_form.message(e.numberedText(), false);
    }
}

// ---- Option rules ----

void TaxCalculator::insuranceCap(const QString& check, const QString& amount, double cap) {
    withReportedFailure([&] {
        if (!ticked(check)) {
            clear(amount);
            m_form.setEnabled(amount, false);
            return;
        }
        // The investment premium shares its cap with the insurance fund addition.
        const std::optional<double> typed = readTyped(amount);
        if (!typed) {
            m_form.setEnabled(amount, true);
            return;
        }
        double tested = *typed;
        if (amount == QLatin1String("txtBima"))
            tested += num(box("txtBimaKoshThap"));
        if (tested > cap) {
            m_form.message(capMessage(cap), false);
            clear(amount);
            m_form.setFocus(amount);
        }
        m_form.setEnabled(amount, true);
    });
}

void TaxCalculator::educationCap() {
    const QString b = box("txtSantatiSichya");
    const std::optional<double> typed = readTyped(b);
    if (typed && *typed > 25000) {
        m_form.message(capMessage(25000), false);
        clear(b);
        m_form.setFocus(b);
    }
}

void TaxCalculator::coupleRule() {
    // Silent on every failure: the percent boxes keep their text.
    skipOnFailure([this] { showSlabs(true); });
}

void TaxCalculator::festivalRule() {
    if (ticked(box("chkDashainKharcha")))
        put(box("txtDashainKharcha"), num(box("txtSalary")) + num(box("txtGrade")));
    else
        clear(box("txtDashainKharcha"));
}

void TaxCalculator::memberRule() {
    // The one-percent part is not charged: the monthly tax is the monthly
    // second- and third-slab parts.
    setBoxText(box("txtOnePer"), QStringLiteral("0"));
    putFmt(box("txtMonthlyKar"), num(box("txtFiftPer")) + num(box("txtSpecialAmtTax")));
}

void TaxCalculator::reliefRule() {
    // Unticked, the relief is emptied: the computation subtracts whatever the
    // box holds, so a stale amount would still lower the income.
    if (ticked(box("chkRahat")))
        put(box("txtRahat"), GetRahatAmount(m_db, m_form.text(box("txtRank"))));
    else
        clear(box("txtRahat"));
}

void TaxCalculator::tailoringRule() {
    if (ticked(box("chkSilai")))
        put(box("txtSilai"), kTailoringAllowance);
    else
        clear(box("txtSilai"));
}

void TaxCalculator::nalaPercentCheck() {
    const QString b = box("txtNaLaPercentage");
    const QString registerPercent = m_staff.text(I::CitizenFundPercent);
    if (num(b) > Val(registerPercent)) {
        m_form.markRefused(b);
        m_form.message(QStringLiteral("Nagarik Lagani Kosh Percentage mis-match with basic "
                                      "information(Nalagani Kosh Percentage =") +
                           registerPercent + QStringLiteral(" Percentage.)"),
                       true);
        clear(b);
    }
}

// ---- Facility figures ----

double TaxCalculator::facilityBase(bool strictScale) const {
    const QString scale = m_staff.text(I::Salary);
    const double s = strictScale ? CDbl(Trim(scale)) : Val(scale);
    return 12 * s + 12 * Val(m_staff.text(I::Grade)) + 12 * Val(m_staff.text(I::TechnicalGrade));
}

void TaxCalculator::workOutFacility(bool vehicle, FacilityBy by) {
    const FacilityBoxes& f = vehicle ? kVehicle : kResidence;
    if (!ticked(box(f.check))) {
        for (const char* b : {f.base, f.percent, f.yearly})
            m_form.setEnabled(box(b), false);
        clear(box(f.base));
        clear(box(f.yearly));
        // The box's own rule also takes the monthly tax out of the totals.
        if (by == FacilityBy::Rule) {
            clear(box(f.monthly));
            putFacilityTotals(vehicle, by);
        }
        return;
    }
    // The opening skips a figure that fails and goes on with the next.
    const bool opening = by == FacilityBy::Opening;
    auto figure = [opening](auto&& step) {
        if (opening)
            skipOnFailure(step);
        else
            step();
    };
    // The residence scale is read strictly, except by the opening.
    figure([&] { put(box(f.base), facilityBase(!vehicle && !opening)); });
    figure([&] {
        // The press has read the percent already.
        double rate =
            (by == FacilityBy::Computation ? typed(f.percent) : strict(box(f.percent))) / 100;
        if (by == FacilityBy::Computation)
            rate = viaText(rate);
        put(box(f.yearly), num(box(f.base)) * rate);
    });
    figure([&] { put(box(f.monthly), num(box(f.yearly)) / 12); });
    figure([&] { putFacilityTotals(vehicle, by); });
    for (const char* b : {f.base, f.percent, f.yearly})
        m_form.setEnabled(box(b), true);
}

void TaxCalculator::putFacilityTotals(bool vehicle, FacilityBy by) {
    if (vehicle)
        put(box("txtTotalKar"), num(box("txtMonthlyKar")) + num(box("txtTotalSawariKar")));
    // The box's own rule keeps the grand total with both facilities for either box.
    if (!vehicle || by == FacilityBy::Rule)
        put(box("txtTotallKar"), num(box("txtMonthlyKar")) + num(box("txtTotalSawariKar")) +
                                     num(box("txtTotalNibashKar")));
}

// ---- Shared by the opening, the refresh and the computation ----

// Each figure on its own: a failing one is skipped.
void TaxCalculator::copyEmployeeFromRegister() {
    skipOnFailure([this] { setBoxText(box("txtName"), FromEscapedText(m_staff.name())); });
    skipOnFailure([this] { setBoxText(box("txtRank"), Trim(m_staff.text(I::Post))); });
    skipOnFailure([this] { setBoxText(box("txtPFNum"), Trim(m_staff.text(I::PersonalNumber))); });
    copyPayFromRegister();
}

void TaxCalculator::copyPayFromRegister() {
    skipOnFailure([this] { setBoxText(box("txtSalary"), Trim(m_staff.text(I::Salary))); });
    skipOnFailure([this] {
        put(box("txtGrade"),
            Val(Trim(m_staff.text(I::Grade))) + Val(m_staff.text(I::TechnicalGrade)));
    });
}

void TaxCalculator::copyRetirementFundFromRegister() {
    skipOnFailure(
        [this] { put(box("txtNirbrittibharan"), 12 * Val(m_staff.text(I::RetirementFund))); });
}

void TaxCalculator::computeFromRegister() {
    // The post, the relief that follows it while claimed, and the pay as the
    // register shows them now, each figure as a full month's.
    skipOnFailure([this] { setBoxText(box("txtRank"), Trim(m_staff.text(I::Post))); });
    if (ticked(box("chkRahat"))) {
        try {
            reliefRule();
        } catch (const Failure& e) {
            // No tax of another post's relief.
            m_form.setComputed(std::nullopt);
            m_form.message(e.numberedText(), false);
            return;
        }
    }
    copyPayFromRegister();
    copyRetirementFundFromRegister();
    // A percent typed in the calculator stays while the register's does.
    if (m_form.percentTaken() != Trim(m_staff.text(I::CitizenFundPercent)))
        skipOnFailure([this] { takePercentFromRegister(); });
    compute();
}

// The citizen-investment percent, at most 13.
void TaxCalculator::takePercentFromRegister() {
    const QString registerPercent = Trim(m_staff.text(I::CitizenFundPercent));
    const double percent = Val(registerPercent);
    if (percent > 13)
        setBoxText(box("txtNaLaPercentage"), QStringLiteral("13"));
    else
        put(box("txtNaLaPercentage"), percent);
    m_form.setPercentTaken(registerPercent);
}

void TaxCalculator::copyRationRateFromRegister() {
    put(box("txtRation"), Val(m_staff.text(I::RationRate)));
}

void TaxCalculator::showDearnessAllowance() {
    // The switch's row is enough: its value is not consulted.
    if (StoredSettings::exists(m_db, StoredSettings::Key::MahangiBhatta)) {
        if (auto amount = StoredSettings::dearnessAllowanceText(m_db))
            setBoxText(box("txtMahangiBhatta"), *amount);
    }
}

void TaxCalculator::countOfficeInsuranceFund() {
    put(box("txtBimaKosh"), GetBimaAmount(m_db) * 12);
    putInsuranceFundAddition();
}

// The insurance fund counts twice among the deductions.
void TaxCalculator::putInsuranceFundAddition() {
    put(box("txtBimaKoshThap"), 2 * num(box("txtBimaKosh")));
}

void TaxCalculator::fillSlabs(ResultSet& slabs, bool percentsOnly) {
    const bool couple = ticked(box("chkCouple"));
    auto fill = [&](const SlabBox& s) {
        setBoxText(QLatin1String(s.box), slabs.text(QLatin1String(couple ? s.couple : s.single)));
    };
    for (const SlabBox& s : kPercentBoxes)
        fill(s);
    if (!percentsOnly)
        for (const SlabBox& s : kAmountBoxes)
            fill(s);
}

void TaxCalculator::showSlabs(bool percentsOnly) {
    ResultSet rs = m_db.query(slabSelect());
    if (!rs.eof())
        fillSlabs(rs, percentsOnly);
}

// A retirement-fund member is not charged the one-percent part: the box says
// so, and its rule runs.
void TaxCalculator::exemptRetirementFundMember() {
    if (!m_staff.member())
        return;
    if (ticked(box("chkKarGananaNagarne")))
        memberRule();
    else
        setCheck(box("chkKarGananaNagarne"), 1);
}

// ---- Refresh ----

void TaxCalculator::refresh() {
    m_form.setComputed(std::nullopt);
    for (const char* b : kResultBoxes)
        skipOnFailure([&] { clear(box(b)); });
    for (const char* b : {"txtRationRemaining", "txtOnePer", "txtPFAmountChut"})
        skipOnFailure([&] { clear(box(b)); });
    skipOnFailure([this] { setCheck(box("chkCouple"), 1); });
    skipOnFailure([this] { clear(box("txtRemaining")); });
    skipOnFailure([this] { copyRationRateFromRegister(); });
    for (const char* b :
         {"txtSubstractChut", "txtTwoLakhOnePercent", "txtSpecialAmt", "txtSpecialAmtTax"})
        skipOnFailure([&] { clear(box(b)); });
    skipOnFailure([this] { countOfficeInsuranceFund(); });
    skipOnFailure([this] { clear(box("txtTotalKar")); });
    skipOnFailure([this] { clear(box("txtTotallKar")); });
    // (The window moves itself to the corner of the screen here.)
    copyEmployeeFromRegister();
    skipOnFailure([this] { showDearnessAllowance(); });
    skipOnFailure([this] { showSlabs(true); });
    for (const char* b : {"txtTwoLakh", "txtTwoLakhRemained", "txtSpecialRl"})
        skipOnFailure([&] { clear(box(b)); });
}

// ---- Computation ----

std::optional<double> TaxCalculator::readTyped(const QString& b) {
    using TaxBoxes::Blank;
    using TaxBoxes::Kind;
    const TaxBoxes::Input& in = inputNamed(b);
    const QString role = TaxBoxes::roleOf(b);
    const TypedValue::Empty empty =
        in.blank == Blank::Zero ? TypedValue::Empty::Zero : TypedValue::Empty::Refused;
    const QString typed = m_form.text(b);
    try {
        switch (in.kind) {
        case Kind::Amount:
            return TypedValue::amount(typed, role, empty);
        case Kind::Percent:
            return TypedValue::percent(typed, role, empty);
        case Kind::YearDays:
            return TypedValue::days(typed, role, 366, empty);
        }
        throw ProgramError(QStringLiteral("No reader for the input: ") + b);
    } catch (const InputRefused& refusal) {
        m_form.message(refusal.message(), false);
        m_form.setFocus(b);
        return std::nullopt;
    }
}

bool TaxCalculator::readInputs() {
    m_read.clear();
    for (int i = 0; i < TaxBoxes::InputCount; ++i) {
        const TaxBoxes::Input& in = TaxBoxes::Inputs[i];
        const QString b = QLatin1String(in.name);
        if (in.onlyWhenTicked && !ticked(QLatin1String(in.onlyWhenTicked)))
            continue;
        // An empty salary ends the press where an empty name does.
        if (in.blank == TaxBoxes::Blank::EndsPress && m_form.text(b).isEmpty())
            continue;
        const std::optional<double> value = readTyped(b);
        if (!value)
            return false;
        m_read.insert(b, *value);
    }
    return true;
}

double TaxCalculator::typed(const char* b) const {
    const auto it = m_read.constFind(QLatin1String(b));
    if (it == m_read.constEnd())
        throw ProgramError(QStringLiteral("The press did not read the input: ") + QLatin1String(b));
    return *it;
}

// A value past its cap can reach the press without passing its box's rule
// (restored from an older file, or set by the program): the press holds it
// to the same cap, before anything is emptied.
bool TaxCalculator::withinCaps() {
    for (const Cap& c : kCaps) {
        if (c.check && !ticked(box(c.check)))
            continue;
        double tested = typed(c.amount);
        // The insurance fund addition this press works out shares the premium's cap.
        if (QLatin1String(c.amount) == QLatin1String("txtBima"))
            tested += 2 * typed("txtBimaKosh");
        if (tested > c.cap) {
            m_form.message(capMessage(c.cap), false);
            m_form.setFocus(box(c.amount));
            return false;
        }
    }
    return true;
}

void TaxCalculator::compute() {
    // Until this press reaches its end the boxes hold no finished computation.
    m_form.setComputed(std::nullopt);
    // Every typed input is read before a box is emptied.
    if (!readInputs() || !withinCaps())
        return;
    try {
        clearEarlierResults();
        if (readSlabs() == SlabRead::Stop || !employeeGiven())
            return;
        computeYearlyIncome(computeIncomeItems());
        computeDeductions();
        showOneThirdOfIncome();
        allowDeductionsUpToCap();
        if (!savingsWithinOneThird())
            return;
        taxBySlabs(computeTaxableIncome());
        computeMonthlyParts();
        reduceForWoman();
        workOutFacility(true, FacilityBy::Computation);
        workOutFacility(false, FacilityBy::Computation);
        // The box ticked by the user spares the one-percent part as well.
        if (ticked(box("chkKarGananaNagarne")))
            memberRule();
        else
            exemptRetirementFundMember();
        // Nothing reaches the register before a save that stores it.
        m_form.setComputed(TaxForm::Computation{TaxBoxes::stateOf(m_form), m_staff.basis()});
        m_form.setFocus(box("cmdThikCha"));
    } catch (const Failure&) {
        // Any other failure ends the press where it happened, without a message.
    }
}

void TaxCalculator::clearEarlierResults() {
    for (const char* b : kResultBoxes)
        clear(box(b));
    for (const char* b :
         {"txtTwoLakhRemained", "txtSpecialAmt", "txtSpecialAmtTax", "txtOnePer", "txtPFAmountChut",
          "txtRemaining", "txtSubstractChut", "txtTwoLakh", "txtTwoLakhOnePercent"})
        clear(box(b));
}

TaxCalculator::SlabRead TaxCalculator::readSlabs() {
    std::optional<ResultSet> rs;
    try {
        rs.emplace(m_db.query(slabSelect()));
    } catch (const Failure& e) {
        if (!DbError::isNumbered(e, DbError::NoSuchTable))
            return SlabRead::Stop;
        // The login makes the slab table; a file still without one gets it
        // here with its default row, and this press goes on with that row.
        try {
            TaxSettingTable::create(m_db);
            rs.emplace(m_db.query(slabSelect()));
        } catch (const Failure& failure) {
            m_form.message(failure.numberedText(), false);
            return SlabRead::Stop;
        }
    }
    if (rs->eof()) {
        // Without slabs every rupee would be taxed from the second slab on.
        m_form.message(noSlabsMessage(), true);
        return SlabRead::Stop;
    }
    fillSlabs(*rs, false);
    return SlabRead::Read;
}

// Nothing is computed without the employee (blanks count as given).
bool TaxCalculator::employeeGiven() const {
    for (const char* b : {"txtName", "txtRank", "txtSalary"})
        if (m_form.text(box(b)).isEmpty())
            return false;
    return true;
}

double TaxCalculator::computeIncomeItems() {
    const double salary = typed("txtSalary");
    const double grade = typed("txtGrade");
    copyRationRateFromRegister();
    put(box("txtGrandSalary"), 12 * salary);
    put(box("txtGrandGrade"), 12 * grade);
    // The festival and tailoring rules, over the values this press read.
    if (ticked(box("chkDashainKharcha")))
        put(box("txtDashainKharcha"), salary + grade);
    if (ticked(box("chkSilai"))) {
        tailoringRule();
        m_read.insert(box("txtSilai"), kTailoringAllowance);
    }
    put(box("txtMahangiBhatta"), GetMahangiBhatta(m_db));
    put(box("txtSthaniyaBhatta"), Val(m_staff.text(I::LocalAllowance)));
    put(box("txtGrandSthaniya"), 12 * num(box("txtSthaniyaBhatta")));
    put(box("txtGrandMahangi"), 12 * num(box("txtMahangiBhatta")));
    const double employerRate = viaText(typed("txtKasamTenPer") / 100);
    put(box("txtKasamTen"), (salary + grade) * employerRate);
    put(box("txtGrandKasam"), 12 * num(box("txtKasamTen")));
    put(box("txtGrandRation"), num(box("txtRation")) * typed("txtRationDays"));
    put(box("txtAtiriktaBhatta"), salary * (Val(m_staff.text(I::InsuranceNumber)) / 100));
    const double yearlyIncentive = 12 * num(box("txtAtiriktaBhatta"));
    put(box("txtGrandAtirikta"), yearlyIncentive);
    return yearlyIncentive;
}

// Left to right; the relief is subtracted whenever its box holds an amount.
void TaxCalculator::computeYearlyIncome(double yearlyIncentive) {
    const double withoutRation = num(box("txtGrandSalary")) + num(box("txtGrandGrade")) +
                                 num(box("txtDashainKharcha")) + num(box("txtGrandMahangi")) +
                                 num(box("txtGrandKasam")) + num(box("txtGrandSthaniya"));
    const double insuranceFund = typed("txtBimaKosh");
    const double tailoring = typed("txtSilai");
    put(box("txtGrandAmdani"), withoutRation + insuranceFund + yearlyIncentive + tailoring);
    double income = withoutRation;
    if (ticked(box("chkRashan")))
        income += num(box("txtGrandRation"));
    income = income - typed("txtRahat") + insuranceFund + yearlyIncentive + tailoring;
    put(box("txtGrandRationAmdani"), income);
}

void TaxCalculator::computeDeductions() {
    const double monthlyPay = typed("txtSalary") + typed("txtGrade");
    const double nalaRate = viaText(typed("txtNaLaPercentage") / 100);
    put(box("txtNaLaAmt"), monthlyPay * nalaRate);
    put(box("txtGrandNaLaKosh"), 12 * num(box("txtNaLaAmt")));
    const double fundRate = viaText(typed("txtKaSamPercentage") / 100);
    put(box("txtPFAmountChut"), monthlyPay * fundRate);
    put(box("txtGrandKaSamKosh"), 12 * num(box("txtPFAmountChut")));
    const double retirementFund = typed("txtNirbrittibharan");
    put(box("txtJammaAwakash"),
        num(box("txtGrandNaLaKosh")) + num(box("txtGrandKaSamKosh")) + retirementFund);
    put(box("txtBimaKoshThap"), 2 * typed("txtBimaKosh"));
    put(box("txtGrandChut"), num(box("txtGrandNaLaKosh")) + num(box("txtGrandKaSamKosh")) +
                                 num(box("txtBimaKoshThap")) + retirementFund);
    for (const auto& [check, amount] :
         {std::pair{"chkBima", "txtBima"}, std::pair{"chkDurgamChut", "txtDurgamChut"},
          std::pair{"chkSwasthyaBima", "txtSwasthyaBima"},
          std::pair{"chkBhawanBima", "txtBhawanBima"}})
        if (ticked(box(check)))
            put(box("txtGrandChut"), num(box("txtGrandChut")) + typed(amount));
    put(box("txtGrandChut"), num(box("txtGrandChut")) + typed("txtSantatiSichya"));
}

void TaxCalculator::showOneThirdOfIncome() {
    putFmt(box("txtOneThirdAmdani"), viaText(num(box("txtGrandRationAmdani")) / 3));
}

// At most 500000 plus the optional amounts, ticked or not.
void TaxCalculator::allowDeductionsUpToCap() {
    const double cap = typed("txtBima") + typed("txtDurgamChut") + num(box("txtBimaKoshThap")) +
                       typed("txtBhawanBima") + typed("txtSwasthyaBima") +
                       typed("txtSantatiSichya") + 500000;
    const double claimed = num(box("txtGrandChut"));
    put(box("txtSubstractChut"), claimed <= cap ? claimed : cap);
}

// Retirement savings above one third of the income are refused; exactly one
// third passes.
bool TaxCalculator::savingsWithinOneThird() {
    if (num(box("txtOneThirdAmdani")) < num(box("txtJammaAwakash"))) {
        m_form.message(oneThirdMessage(), false);
        m_form.setFocus(box("txtNaLaPercentage"));
        return false;
    }
    return true;
}

double TaxCalculator::computeTaxableIncome() {
    put(box("txtRemaining"), num(box("txtGrandAmdani")) - num(box("txtSubstractChut")));
    put(box("txtRationRemaining"), num(box("txtGrandRationAmdani")) - num(box("txtSubstractChut")));
    return num(box("txtRationRemaining"));
}

void TaxCalculator::taxBySlabs(double taxable) {
    // Deductions or relief above the income leave nothing to tax; no tax is
    // below 0.
    if (!(taxable > 0))
        taxable = 0;
    const double limit = num(box("txtTwoLakh"));
    if (taxable <= limit) {
        // Within the first slab the rate is the fixed one percent.
        putFmt(box("txtTwoLakh"), taxable);
        putFmt(box("txtAnnualKar"), taxable * 0.01);
        putFmt(box("txtTwoLakhOnePercent"), num(box("txtAnnualKar")));
        putFmt(box("txtMonthlyKar"), num(box("txtAnnualKar")) / 12);
        return;
    }
    const double rate1 = viaText(num(box("txtTaxTwoLakhPercentage")) / 100);
    put(box("txtTwoLakhOnePercent"), limit * rate1);
    const double above = taxable - limit;
    const double width = typed("txtsecondlevelrange");
    const double rate2 = viaText(num(box("txtRemainedPercentage")) / 100);
    if (above <= width) {
        putFmt(box("txtRemainedFifteenPercent"), rate2 * viaText(above));
        putFmt(box("txtTwoLakhRemained"), above);
        putFmt(box("txtAnnualKar"),
               num(box("txtRemainedFifteenPercent")) + num(box("txtTwoLakhOnePercent")));
    } else {
        // The third slab's percent applies to all income above both slabs.
        put(box("txtTwoLakhRemained"), width);
        putFmt(box("txtRemainedFifteenPercent"), rate2 * num(box("txtTwoLakhRemained")));
        putFmt(box("txtSpecialRl"), above - width);
        const double rate3 = viaText(num(box("txtSpecialPer")) / 100);
        putFmt(box("txtSpecialAmt"), rate3 * num(box("txtSpecialRl")));
        putFmt(box("txtAnnualKar"), num(box("txtRemainedFifteenPercent")) +
                                        num(box("txtTwoLakhOnePercent")) +
                                        num(box("txtSpecialAmt")));
    }
    putFmt(box("txtMonthlyKar"), num(box("txtAnnualKar")) / 12);
}

void TaxCalculator::computeMonthlyParts() {
    putFmt(box("txtOnePer"), num(box("txtTwoLakhOnePercent")) / 12);
    putFmt(box("txtFiftPer"), viaText(num(box("txtRemainedFifteenPercent")) / 12));
    putFmt(box("txtSpecialAmtTax"), viaText(num(box("txtSpecialAmt")) / 12));
}

// Of the monthly tax and of every part the pay run deducts. Each part is
// reduced and rounded to the paisa on its own; the paisa by which they miss
// the reduced monthly tax go to the largest part, so a full month deducts
// exactly the tax shown and an empty slab keeps its 0.00.
void TaxCalculator::reduceForWoman() {
    if (!ticked(box("optLadies")))
        return;
    const double m = num(box("txtMonthlyKar"));
    putFmt(box("txtMonthlyKar"), m - (10.0 / 100) * m);
    constexpr const char* parts[] = {"txtOnePer", "txtFiftPer", "txtSpecialAmtTax"};
    qint64 reduced[3];
    int largest = 0;
    qint64 sum = 0;
    for (int i = 0; i < 3; ++i) {
        const double p = num(box(parts[i]));
        reduced[i] = paisa(Val(FormatAmount(p - p * 0.1)));
        sum += reduced[i];
        if (reduced[i] > reduced[largest])
            largest = i;
    }
    // All three empty: nothing to carry the difference.
    if (reduced[largest] > 0)
        reduced[largest] =
            std::max<qint64>(0, reduced[largest] + paisa(num(box("txtMonthlyKar"))) - sum);
    for (int i = 0; i < 3; ++i)
        putFmt(box(parts[i]), double(reduced[i]) / 100);
}

// ---- Opening ----

bool TaxCalculator::restoreSaved() {
    using TaxDetail::Restore;
    // The whole row is read first, so the rules that run while it is applied
    // cannot disturb it.
    QHash<QString, std::optional<QString>> saved;
    {
        ResultSet rs = m_db.query(QStringLiteral("SELECT * FROM tbl_TaxDetail WHERE PFNumber = ?"),
                                  {Trim(m_staff.text(I::PersonalNumber))});
        if (rs.eof())
            return false;
        for (int i = 0; i < rs.columnCount(); ++i)
            saved.insert(rs.columnName(i).toLower(), rs.textOrNull(i));
    }
    for (const TaxDetail::Column* c : TaxDetail::restoreOrder()) {
        std::optional<QString> stored;
        if (c->column) {
            // A column an older table lacks restores nothing.
            const auto it = saved.constFind(QString::fromLatin1(c->column).toLower());
            if (it == saved.constEnd())
                continue;
            stored = *it;
        }
        const QString b = QLatin1String(c->box);
        const QString text = stored.value_or(QString());
        skipOnFailure([&] {
            switch (c->restore) {
            case Restore::Text:
                setBoxText(b, text);
                break;
            case Restore::TextNullKeeps:
                if (stored)
                    setBoxText(b, *stored);
                break;
            case Restore::Number:
                put(b, Val(text));
                break;
            case Restore::Flag:
                if (stored)
                    setCheck(b, GetCheckValue(*stored)); // throws for an unreadable flag
                break;
            case Restore::State:
                setCheck(b, Val(text) != 0 ? 1 : 0);
                break;
            case Restore::Unescaped:
                setBoxText(b, FromEscapedText(text));
                break;
            case Restore::StaffRation:
                copyRationRateFromRegister();
                break;
            case Restore::TwelveTimes:
                put(b, 12 * Val(text));
                break;
            case Restore::TwelveMahangi:
                put(b, 12 * num(box("txtMahangiBhatta")));
                break;
            case Restore::None:
                break;
            }
        });
    }
    return true;
}

void TaxCalculator::open() {
    copyEmployeeFromRegister();
    copyRetirementFundFromRegister();
    skipOnFailure([this] { takePercentFromRegister(); });
    // The festival and tailoring allowances are counted.
    skipOnFailure([this] { setCheck(box("chkDashainKharcha"), 1); });
    skipOnFailure([this] { setCheck(box("chkSilai"), 1); });
    skipOnFailure([this] { showDearnessAllowance(); });
    bool restored = false;
    try {
        restored = restoreSaved();
    } catch (const Failure& e) {
        if (DbError::isUnreadable(e))
            throw;
    }
    if (restored) {
        skipOnFailure([this] { showSlabs(false); });
        skipOnFailure([this] { putInsuranceFundAddition(); });
        if (m_form.text(box("txtTwoLakhRemained")).isEmpty())
            setBoxText(box("txtTwoLakhRemained"), QStringLiteral("450000"));
    } else {
        // A new computation counts the office's insurance fund from the start.
        skipOnFailure([this] { countOfficeInsuranceFund(); });
    }
    workOutFacility(true, FacilityBy::Opening);
    workOutFacility(false, FacilityBy::Opening);
    skipOnFailure([this] { exemptRetirementFundMember(); });
}
