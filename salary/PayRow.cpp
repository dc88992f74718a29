#include "salary/PayRow.h"

#include "platform/DbError.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "ration/RationRule.h"
#include "salary/MonthOptions.h"
#include "salary/PayLookups.h"
#include "salary/StaffRecord.h"
#include "store/StoredForms.h"

#include <bit>
#include <cmath>

using namespace PaySheet;
using PayRow::SharedTexts;

namespace {

// A step whose lookup or conversion fails is skipped and the row goes on, so
// one bad value costs only its own cells; they keep what they held.
template <class Step> void runStep(Step&& step) {
    try {
        step();
    } catch (const DbError&) {
    }
}

QString text(const StoredText& field) {
    return field.value_or(QString());
}

// Val of a stored field; Null counts as 0.
double val(const StoredText& field) {
    return field.val();
}

// Format(text, "####0.00"): a text that reads as a number is formatted, any
// other text (the empty text included) stays as it is.
QString amountText(const QString& text, SharedTexts& t) {
    if (text.isEmpty())
        return text;
    try {
        return t.amount(CDbl(text));
    } catch (const DbError&) {
        return text;
    }
}

// The amount text of a stored field; Null gives an empty cell. A number's
// text always reads as that number.
QString amountOf(const StoredText& field, SharedTexts& t) {
    if (field.isNumber())
        return t.amount(field.val());
    return field ? amountText(*field, t) : QString();
}

// A value rounded as its amount text shows it.
double cents(double value) {
    return Val(FormatAmount(value));
}

double sumOf(const Cells& c, std::initializer_list<int> columns) {
    double sum = 0;
    for (int col : columns)
        sum += Val(c[col]);
    return sum;
}

double baseOf(const Cells& c) {
    return sumOf(c, {ColSalary, ColTechnicalGrade, ColGrade});
}

double dearnessAllowance(const StaffRecord& s, const MonthOptions& o, PayLookups& lookups) {
    const double monthly = Val(o.txtMahangiBhatta);
    const std::optional<double> days = lookups.salaryDaysOf(s);
    if (!days || *days == 30)
        return monthly;
    if (*days == 60)
        return 2 * monthly;
    if (*days == 90)
        return 3 * monthly;
    const double daily =
        lookups.thirtyDaysRule() == 1 ? cents(monthly / 30) : cents(cents(monthly * 12) / 365);
    return daily * *days;
}

// The ration rule's lookups for one pay row: the office rate is the form's,
// the others come from the run's lookups, read once per run.
class RowRationLookups : public Ration::Lookups {
public:
    RowRationLookups(const StaffRecord& s, const MonthOptions& o, PayLookups& lookups)
        : m_staff(s), m_options(o), m_lookups(lookups) {}

    double officeRate() override { return Val(m_options.txtDarbandiRasan); }
    double stationRate() override { return m_lookups.rationRate(m_lookups.stationOf(m_staff)); }
    bool splitStored() override {
        const QString month = GetMonthNumber(m_options.cmbEngMonth);
        return m_lookups.rationSplitMonth(text(m_staff.nPersonalNumber), month,
                                          m_options.txt_Year) == month;
    }

private:
    const StaffRecord& m_staff;
    const MonthOptions& m_options;
    PayLookups& m_lookups;
};

void fillRation(Cells& c, const StaffRecord& s, const MonthOptions& o, PayLookups& lookups,
                SharedTexts& t) {
    Ration::Staff staff;
    staff.skajNull = !s.skaj;
    staff.skaj = val(s.skaj);
    staff.rationDayNull = !s.RationDay;
    staff.rationDay = val(s.RationDay);
    staff.rationAmt = val(s.RationAmt);
    staff.arrears = s.chutrasan && val(s.chutrasan) == 1;
    const Ration::Month month{Val(o.txtRationDays)};
    RowRationLookups rationLookups(s, o, lookups);
    const Ration::Result r = Ration::ComputeRation(staff, month, rationLookups);
    c[ColRation] = t.amount(r.amount);
    c[ColRationDays] = t.number(r.days);
}

// Columns 3 to 16 and 36; returns the gross pay before it is formatted.
double fillPay(Cells& c, const StaffRecord& s, const MonthOptions& o, PayLookups& lookups,
               SharedTexts& t) {
    c[ColSalary] = amountOf(s.nSalaryScale, t);
    c[ColTechnicalGrade] = amountOf(s.nOldGrade, t);
    c[ColGrade] = amountOf(s.nNewGrade, t);
    c[ColProvidentFund] = t.amount(baseOf(c) / 10);

    if (o.chkBima) {
        const double amount = Val(o.txtBima);
        const StoredText& own = s.sarbadhikbimarakam;
        if (!own || amount == own.val())
            c[ColInsurance] = t.amount(amount);
        else if (*own == QLatin1String("0"))
            c[ColInsurance] = QStringLiteral("0.00");
    }

    if (o.chkSportsKar) {
        runStep([&] {
            // From the post's full scale, not the employee's own prorated salary.
            const double scale = lookups.salaryScale(c[ColPost]);
            const double percent = val(s.BimaNo);
            const double days = val(s.atiriktadays);
            const double incentive =
                days == 0 ? scale * percent / 100 : days * (scale * percent / 100 / 30);
            c[ColIncentive] = t.amount(incentive);
        });
    }

    if (o.chkNirbrittibharan)
        c[ColPension] = text(s.nNirbrittibharan);

    c[ColUniform] = o.chkPrintPoshakBhatta ? amountText(o.txtPoshakBhatta, t) : QString();

    if (o.chkDashainKharcha && s.tPost) {
        runStep([&] {
            if (const std::optional<double> scale = lookups.festivalScale(*s.tPost))
                c[ColFestival] = t.amount(*scale + val(s.nOldGrade) + val(s.nNewGrade));
        });
    }

    if (o.chkMahangiBhatta)
        runStep([&] { c[ColDearness] = t.number(dearnessAllowance(s, o, lookups)); });
    else
        c[ColDearness] = QStringLiteral("0");

    // Written before the ration, which reads the personal number from its cell.
    c[ColPfNumber] = text(s.nPersonalNumber);

    if (o.chkRasan) {
        runStep([&] { fillRation(c, s, o, lookups, t); });
    } else {
        c[ColRation] = QStringLiteral("0");
        c[ColRationDays] = QStringLiteral("0");
    }

    if (o.chkPrintSthaniyaBhatta && s.nSthaniyaBhatta)
        c[ColLocalAllowance] = t.number(val(s.nSthaniyaBhatta));

    const double gross = sumOf(c, {ColSalary, ColTechnicalGrade, ColGrade, ColProvidentFund,
                                   ColInsurance, ColIncentive, ColPension, ColUniform, ColFestival,
                                   ColDearness, ColRation, ColLocalAllowance});
    c[ColGross] = t.amount(gross);
    return gross;
}

void fillAdditionalTax(Cells& c, const StaffRecord& s, const MonthOptions& o, double gross,
                       PayLookups& lookups, SharedTexts& t) {
    if (!o.chkRahatChanda && o.chkAtiriktaKar) {
        if (o.optPercentage)
            c[ColAdditionalTax] = t.amount(Val(o.txtAtiriktaKar) / 100 * gross);
        else if (o.optRakam)
            c[ColAdditionalTax] = t.amount(Val(o.txtAtiriktaKar));
    }
    if (o.chkRahatChanda) {
        runStep([&] {
            // Without a saved tax computation the relief counts as claimed.
            const std::optional<QVariant> claimed =
                lookups.reliefClaimed(Trim(text(s.nPersonalNumber)));
            if (!claimed || (claimed->isValid() && claimed->toDouble() != 0))
                c[ColAdditionalTax] = t.amount(lookups.reliefAmount(c[ColPost]));
        });
    }
}

// Columns 17 to 35, 37 and 38.
void fillDeductions(Cells& c, const StaffRecord& s, const MonthOptions& o, double gross,
                    PayLookups& lookups, SharedTexts& t) {
    c[ColProvidentFundDeduction] = t.amount(2 * Val(c[ColProvidentFund]));
    if (s.nKasamSapati)
        c[ColProvidentFundLoan] = t.amount(val(s.nKasamSapati));
    c[ColOnePercentTax] =
        o.chkPrintEkPratiKar ? t.amount(val(s.nOnePercentTax)) : QStringLiteral("0");
    c[ColRemunerationTax] =
        t.amount(val(s.nFifteenPercentTax) + val(s.nTFPercentTax) + val(s.nSawariNibash));

    if (o.chkKalyanSanchayaKosh) {
        runStep([&] {
            // Everybody contributes but those whose switch reads 0.
            if (s.nContribution && val(s.nContribution) == 0)
                return;
            if (const std::optional<QString> deposit = lookups.welfareDeposit())
                c[ColWelfareFund] = *deposit;
        });
    }

    if (o.chkNirbrittibharan)
        c[ColPensionDeduction] =
            s.nNirbrittibharan ? t.number(2 * val(s.nNirbrittibharan)) : QString();

    fillAdditionalTax(c, s, o, gross, lookups, t);

    // An instalment without a home-loan value (or the other way round) is
    // still deducted; only a row with neither leaves the cell empty.
    if (s.nKalyanKista || s.homeloankista)
        c[ColWelfareLoan] = t.amount(val(s.nKalyanKista) + val(s.homeloankista));
    if (s.nBrittiBikash)
        c[ColCareerDevelopment] = t.amount(val(s.nBrittiBikash));
    if (s.nAwash)
        c[ColHousing] = t.amount(val(s.nAwash));
    if (s.nBidhut)
        c[ColElectricity] = t.amount(val(s.nBidhut));

    if (s.tLaganiKosh && KatneWord::isMember(*s.tLaganiKosh))
        c[ColCitizenFund] = t.amount(val(s.nNaLaPercentage) / 100 * baseOf(c));
    else
        c[ColCitizenFund] = QStringLiteral("0");

    if (s.tSpecialKalyanLoan)
        c[ColSpecialLoan] = t.amount(val(s.tSpecialKalyanLoan));

    if (o.chkSmarakGuthi)
        c[ColMemorialTrust] = t.amount(Val(o.txtSmarakGuthi));
    if (o.chkBima)
        c[ColInsuranceDeduction] = t.amount(2 * Val(c[ColInsurance]));
    // Summed as displayed, from column 17 on; an option that is off leaves its
    // column empty and so out of the total.
    double total = 0;
    for (int col = ColProvidentFundDeduction; col <= ColInsuranceDeduction; ++col)
        total += Val(c[col]);
    c[ColTotalDeductions] = t.amount(total);
    c[ColNetPay] = t.amount(gross - total);

    c[ColBankAccount] = text(s.tBankAccount);
    c[ColEngName] = text(s.tEngName);
    if (s.tdarbandi)
        c[ColStation] = *s.tdarbandi;
    if (s.dStartDate)
        c[ColStartDate] = *s.dStartDate;
}

} // namespace

namespace PayRow {

void fillIdentity(Cells& cells, const StaffRecord& staff, SharedTexts& texts) {
    cells[ColPost] = texts.identity(text(staff.tPost));
    cells[ColName] = ReplaceQuote(2, text(staff.tName));
}

void fillPayAndDeductions(Cells& cells, const StaffRecord& staff, const MonthOptions& options,
                          PayLookups& lookups, SharedTexts& texts) {
    const double gross = fillPay(cells, staff, options, lookups, texts);
    fillDeductions(cells, staff, options, gross, lookups, texts);
}

Cells compute(const StaffRecord& staff, const MonthOptions& options, PayLookups& lookups) {
    SharedTexts texts;
    Cells cells;
    fillIdentity(cells, staff, texts);
    fillPayAndDeductions(cells, staff, options, lookups, texts);
    return cells;
}

// Past this many posts and branches, further ones are made for their cell
// alone: a register of unusual texts must not make the pool outgrow the sheet.
constexpr qsizetype kMostShared = 4096;

QString SharedTexts::shared(std::vector<Slot>& pool, double value, QString (*make)(double)) {
    if (!std::isfinite(value))
        return make(value); // as the formatter has it, errors included
    value += 0.0;           // -0 and 0 print alike
    if (pool.empty())
        pool.resize(kSlots);
    // A slot per value, chosen by its bits; a value that meets another in its
    // slot takes the slot over.
    const auto bits = std::bit_cast<quint64>(value);
    Slot& slot = pool[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
    if (slot.value != value || slot.text.isNull()) {
        slot.value = value;
        slot.text = make(value);
    }
    return slot.text;
}

QString SharedTexts::amount(double value) {
    return shared(m_amounts, value, [](double v) { return FormatAmount(v); });
}

QString SharedTexts::number(double value) {
    return shared(m_numbers, value, [](double v) { return NumberText(v); });
}

QString SharedTexts::identity(const QString& stored) {
    if (const auto it = m_identities.constFind(stored); it != m_identities.constEnd())
        return *it;
    QString text = ReplaceQuote(2, stored);
    if (m_identities.size() < kMostShared)
        m_identities.insert(stored, text);
    return text;
}

} // namespace PayRow
