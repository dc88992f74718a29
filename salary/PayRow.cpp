#include "salary/PayRow.h"

#include "platform/Failure.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "ration/RationRule.h"
#include "salary/MonthOptions.h"
#include "salary/PayLookups.h"
#include "salary/StaffRecord.h"
#include "store/StoredForms.h"

#include <bit>
#include <cmath>
#include <cstring>

using namespace PaySheet;
using PayRow::MonthValues;
using PayRow::RowNumbers;
using PayRow::SharedTexts;
using PayRow::ShownNumber;

namespace {

// A step whose lookup or conversion fails is skipped and the row goes on, so
// one bad value costs only its own cells; they keep what they held.
template <class Step> void runStep(Step&& step) {
    try {
        step();
    } catch (const Failure&) {
    }
}

QString text(const StoredText& field) {
    return field.value_or(QString());
}

// The same without a copy, while the field keeps its value.
QStringView view(const StoredText& field) {
    return field ? QStringView(*field) : QStringView();
}

// Val of a stored field; Null counts as 0.
double val(const StoredText& field) {
    return field.val();
}

using Shown = SharedTexts::Shown;

// Format(text, "####0.00"): a text that reads as a number is formatted, any
// other text (the empty text included) stays as it is.
Shown amountText(const QString& text, SharedTexts& t) {
    if (text.isEmpty())
        return {};
    try {
        return t.amount(CDbl(text));
    } catch (const Failure&) {
        return t.own(text);
    }
}

// The amount text of a stored field; Null gives an empty cell. A number's
// text always reads as that number.
Shown amountOf(const StoredText& field, SharedTexts& t) {
    if (field.isNumber())
        return t.amount(field.val());
    return field ? amountText(*field, t) : Shown{};
}

// A value rounded as its amount text shows it.
double cents(double value) {
    char text[32];
    if (const qsizetype size = writeFormatAmount(value, text))
        return ValOfUtf8(text, size);
    return Val(FormatAmount(value));
}

// A row's cells while they are worked out, in their row of the sheet. Later
// cells read earlier ones as they are shown (Val of their text); a cell made
// from a number remembers the number its text shows, so that reading it back
// parses nothing.
class RowCells {
public:
    RowCells(TextTable& sheet, int row, RowNumbers& numbers)
        : m_sheet(sheet), m_row(row), m_numbers(numbers) {
        m_numbers.knownColumns = 0;
    }

    QString operator[](int col) const { return m_sheet.text(m_row, col); }
    QStringView view(int col) const { return m_sheet.view(m_row, col); }
    void set(int col, const Shown& shown) {
        m_sheet.set(m_row, col, shown.text);
        const quint64 bit = quint64(1) << col;
        if (shown.number) {
            m_numbers.knownColumns |= bit;
            m_numbers.cells[col] = *shown.number;
        } else {
            m_numbers.knownColumns &= ~bit;
        }
    }
    double val(int col) const {
        return m_numbers.known(col) ? m_numbers.cells[col].value : Val(view(col));
    }
    double sum(std::initializer_list<int> columns) const {
        double sum = 0;
        for (int col : columns)
            sum += val(col);
        return sum;
    }
    double base() const { return sum({ColSalary, ColTechnicalGrade, ColGrade}); }

private:
    TextTable& m_sheet;
    int m_row;
    RowNumbers& m_numbers;
};

double dearnessAllowance(const StaffRecord& s, const MonthValues& m, PayLookups& lookups) {
    const double monthly = m.dearness;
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
    RowRationLookups(const StaffRecord& s, const MonthOptions& o, const MonthValues& m,
                     PayLookups& lookups)
        : m_staff(s), m_options(o), m_month(m), m_lookups(lookups) {}

    double officeRate() override { return m_month.officeRationRate; }
    double stationRate() override { return m_lookups.rationRate(m_lookups.stationOf(m_staff)); }
    bool splitStored() override {
        const QString& month = m_month.monthNumber;
        return m_lookups.rationSplitMonth(text(m_staff.nPersonalNumber), month,
                                          m_options.txt_Year) == month;
    }

private:
    const StaffRecord& m_staff;
    const MonthOptions& m_options;
    const MonthValues& m_month;
    PayLookups& m_lookups;
};

void fillRation(RowCells& c, const StaffRecord& s, const MonthOptions& o, const MonthValues& m,
                PayLookups& lookups, SharedTexts& t) {
    Ration::Staff staff;
    staff.skajNull = !s.skaj;
    staff.skaj = val(s.skaj);
    staff.rationDayNull = !s.RationDay;
    staff.rationDay = val(s.RationDay);
    staff.rationAmt = val(s.RationAmt);
    staff.arrears = s.chutrasan && val(s.chutrasan) == 1;
    const Ration::Month month{m.rationDays};
    RowRationLookups rationLookups(s, o, m, lookups);
    const Ration::Result r = Ration::ComputeRation(staff, month, rationLookups);
    c.set(ColRation, t.amount(r.amount));
    c.set(ColRationDays, t.number(r.days));
}

// Columns 3 to 16 and 36; returns the gross pay before it is formatted.
double fillPay(RowCells& c, const StaffRecord& s, const MonthOptions& o, PayLookups& lookups,
               SharedTexts& t) {
    const MonthValues& m = t.month(o);
    c.set(ColSalary, amountOf(s.nSalaryScale, t));
    c.set(ColTechnicalGrade, amountOf(s.nOldGrade, t));
    c.set(ColGrade, amountOf(s.nNewGrade, t));
    c.set(ColProvidentFund, t.amount(c.base() / 10));

    if (o.chkBima) {
        const double amount = m.insurance;
        const StoredText& own = s.sarbadhikbimarakam;
        if (!own || amount == own.val())
            c.set(ColInsurance, t.amount(amount));
        else if (*own == QLatin1String("0"))
            c.set(ColInsurance, t.same(QStringLiteral("0.00")));
    }

    if (o.chkSportsKar) {
        runStep([&] {
            // From the post's full scale, not the employee's own prorated salary.
            const double scale = lookups.salaryScale(c[ColPost]);
            const double percent = val(s.BimaNo);
            const double days = val(s.atiriktadays);
            const double incentive =
                days == 0 ? scale * percent / 100 : days * (scale * percent / 100 / 30);
            c.set(ColIncentive, t.amount(incentive));
        });
    }

    if (o.chkNirbrittibharan)
        c.set(ColPension, t.stored(s.nNirbrittibharan));

    if (o.chkPrintPoshakBhatta)
        c.set(ColUniform, m.uniform.shown());
    else
        c.set(ColUniform, Shown{});

    if (o.chkDashainKharcha && s.tPost) {
        runStep([&] {
            if (const std::optional<double> scale = lookups.festivalScale(*s.tPost))
                c.set(ColFestival, t.amount(*scale + val(s.nOldGrade) + val(s.nNewGrade)));
        });
    }

    if (o.chkMahangiBhatta)
        runStep([&] { c.set(ColDearness, t.number(dearnessAllowance(s, m, lookups))); });
    else
        c.set(ColDearness, t.same(QStringLiteral("0")));

    // Written before the ration, which reads the personal number from its cell.
    c.set(ColPfNumber, t.own(view(s.nPersonalNumber)));

    if (o.chkRasan) {
        runStep([&] { fillRation(c, s, o, m, lookups, t); });
    } else {
        c.set(ColRation, t.same(QStringLiteral("0")));
        c.set(ColRationDays, t.same(QStringLiteral("0")));
    }

    if (o.chkPrintSthaniyaBhatta && s.nSthaniyaBhatta)
        c.set(ColLocalAllowance, t.number(val(s.nSthaniyaBhatta)));

    const double gross =
        c.sum({ColSalary, ColTechnicalGrade, ColGrade, ColProvidentFund, ColInsurance, ColIncentive,
               ColPension, ColUniform, ColFestival, ColDearness, ColRation, ColLocalAllowance});
    // A gross past what the program adds up exactly stops the run rather than
    // show a sum that is no longer to the paisa.
    CheckedAmount(gross);
    c.set(ColGross, t.amount(gross));
    return gross;
}

void fillAdditionalTax(RowCells& c, const StaffRecord& s, const MonthOptions& o, double gross,
                       PayLookups& lookups, SharedTexts& t) {
    if (!o.chkRahatChanda && o.chkAtiriktaKar) {
        const double additional = t.month(o).additionalTax;
        if (o.optPercentage)
            c.set(ColAdditionalTax, t.amount(additional / 100 * gross));
        else if (o.optRakam)
            c.set(ColAdditionalTax, t.amount(additional));
    }
    if (o.chkRahatChanda) {
        runStep([&] {
            // Without a saved tax computation the relief counts as claimed.
            const std::optional<QVariant> claimed =
                lookups.reliefClaimed(Trim(text(s.nPersonalNumber)));
            if (!claimed || (claimed->isValid() && claimed->toDouble() != 0))
                c.set(ColAdditionalTax, t.amount(lookups.reliefAmount(c[ColPost])));
        });
    }
}

// Columns 17 to 35, 37 and 38.
void fillDeductions(RowCells& c, const StaffRecord& s, const MonthOptions& o, double gross,
                    PayLookups& lookups, SharedTexts& t) {
    c.set(ColProvidentFundDeduction, t.amount(2 * c.val(ColProvidentFund)));
    if (s.nKasamSapati)
        c.set(ColProvidentFundLoan, t.amount(val(s.nKasamSapati)));
    if (o.chkPrintEkPratiKar)
        c.set(ColOnePercentTax, t.amount(val(s.nOnePercentTax)));
    else
        c.set(ColOnePercentTax, t.same(QStringLiteral("0")));
    c.set(ColRemunerationTax,
          t.amount(val(s.nFifteenPercentTax) + val(s.nTFPercentTax) + val(s.nSawariNibash)));

    if (o.chkKalyanSanchayaKosh) {
        runStep([&] {
            // Everybody contributes but those whose switch reads 0.
            if (s.nContribution && val(s.nContribution) == 0)
                return;
            if (const std::optional<QString> deposit = lookups.welfareDeposit())
                c.set(ColWelfareFund, t.same(*deposit));
        });
    }

    if (o.chkNirbrittibharan) {
        if (s.nNirbrittibharan)
            c.set(ColPensionDeduction, t.number(2 * val(s.nNirbrittibharan)));
        else
            c.set(ColPensionDeduction, Shown{});
    }

    fillAdditionalTax(c, s, o, gross, lookups, t);

    // An instalment without a home-loan value (or the other way round) is
    // still deducted; only a row with neither leaves the cell empty.
    if (s.nKalyanKista || s.homeloankista)
        c.set(ColWelfareLoan, t.amount(val(s.nKalyanKista) + val(s.homeloankista)));
    if (s.nBrittiBikash)
        c.set(ColCareerDevelopment, t.amount(val(s.nBrittiBikash)));
    if (s.nAwash)
        c.set(ColHousing, t.amount(val(s.nAwash)));
    if (s.nBidhut)
        c.set(ColElectricity, t.amount(val(s.nBidhut)));

    if (s.tLaganiKosh && KatneWord::isMember(*s.tLaganiKosh))
        c.set(ColCitizenFund, t.amount(val(s.nNaLaPercentage) / 100 * c.base()));
    else
        c.set(ColCitizenFund, t.same(QStringLiteral("0")));

    if (s.tSpecialKalyanLoan)
        c.set(ColSpecialLoan, t.amount(val(s.tSpecialKalyanLoan)));

    if (o.chkSmarakGuthi)
        c.set(ColMemorialTrust, t.amount(t.month(o).memorialTrust));
    if (o.chkBima)
        c.set(ColInsuranceDeduction, t.amount(2 * c.val(ColInsurance)));
    // Summed as displayed, from column 17 on; an option that is off leaves its
    // column empty and so out of the total.
    double total = 0;
    for (int col = ColProvidentFundDeduction; col <= ColInsuranceDeduction; ++col)
        total += c.val(col);
    // As the gross: a deduction past what the program adds up exactly stops
    // the run rather than store a net pay that is no longer to the paisa.
    CheckedAmount(total);
    CheckedAmount(gross - total);
    c.set(ColTotalDeductions, t.amount(total));
    c.set(ColNetPay, t.amount(gross - total));

    c.set(ColBankAccount, t.own(view(s.tBankAccount)));
    c.set(ColEngName, t.own(view(s.tEngName)));
    if (s.tdarbandi)
        c.set(ColStation, t.own(*s.tdarbandi));
    if (s.dStartDate)
        c.set(ColStartDate, t.own(*s.dStartDate));
}

} // namespace

namespace PayRow {

void fillIdentity(int row, const StaffRecord& staff, SharedTexts& texts) {
    texts.sheet().set(row, ColPost, texts.identity(text(staff.tPost)).text);
    texts.sheet().set(row, ColName, texts.own(ReplaceQuote(2, text(staff.tName))).text);
}

void fillPayAndDeductions(int row, const StaffRecord& staff, const MonthOptions& options,
                          PayLookups& lookups, SharedTexts& texts, RowNumbers* numbers) {
    std::optional<RowNumbers> own;
    if (!numbers)
        numbers = &own.emplace();
    RowCells cells(texts.sheet(), row, *numbers);
    const double gross = fillPay(cells, staff, options, lookups, texts);
    fillDeductions(cells, staff, options, gross, lookups, texts);
}

Cells compute(const StaffRecord& staff, const MonthOptions& options, PayLookups& lookups) {
    TextTable sheet(ColCount);
    const int row = sheet.addRow();
    SharedTexts texts(sheet);
    fillIdentity(row, staff, texts);
    fillPayAndDeductions(row, staff, options, lookups, texts);
    Cells cells;
    for (int c = 0; c < ColCount; ++c)
        cells[c] = sheet.text(row, c);
    return cells;
}

// Past this many posts and branches, further ones are made for their cell
// alone: a register of unusual texts must not make the pool outgrow the sheet.
constexpr qsizetype kMostShared = 4096;

namespace {

// What a cell's text shows as a number, from the text's value.
ShownNumber shownNumber(double valOfText) {
    ShownNumber n;
    n.value = valOfText;
    char buffer[32];
    n.size = quint8(writeNumberText(n.value, buffer));
    std::memcpy(n.text, buffer, n.size);
    return n;
}

qsizetype writeAmount(double value, char (&out)[32]) {
    return writeFormatAmount(value, out);
}

qsizetype writeNumber(double value, char (&out)[32]) {
    return writeNumberText(value, out);
}

} // namespace

SharedTexts::SharedTexts(TextTable& sheet) : m_sheet(sheet) {}

SharedTexts::Shown SharedTexts::madeOnce(const QString& text) {
    m_madeOnce = shownNumber(Val(text));
    return {m_sheet.addCopy(text), &m_madeOnce};
}

template <class Write, class Make>
SharedTexts::Shown SharedTexts::shared(std::vector<Slot>& pool, double value, Write write,
                                       Make make) {
    if (!std::isfinite(value)) [[unlikely]]
        return madeOnce(make(value)); // as the formatter has it, errors included
    value += 0.0;                     // -0 and 0 print alike
    if (pool.empty()) [[unlikely]]
        pool.resize(kSlots);
    // A slot per value, chosen by its bits; a value that meets another in its
    // slot takes the slot over.
    const auto bits = std::bit_cast<quint64>(value);
    Slot& slot = pool[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
    if (slot.value != value || slot.text == TextTable::Empty) {
        char text[32];
        const qsizetype size = write(value, text);
        if (size == 0) [[unlikely]]
            return madeOnce(make(value));
        slot.value = value;
        slot.text = m_sheet.addLatin1(text, size);
        slot.shown = shownNumber(ValOfUtf8(text, size));
    }
    return {slot.text, &slot.shown};
}

SharedTexts::Shown SharedTexts::amount(double value) {
    return shared(m_amounts, value, writeAmount, FormatAmount);
}

SharedTexts::Shown SharedTexts::number(double value) {
    return shared(m_numbers, value, writeNumber, NumberText);
}

SharedTexts::Shown SharedTexts::stored(const StoredText& field) {
    if (field.isNumber())
        return number(field.number()); // its text is NumberText of the number
    return field ? own(*field) : Shown{};
}

SharedTexts::Shown SharedTexts::same(const QString& text) {
    // The cache holds the strings themselves, so their data stays where it
    // is, and the same data is the same text.
    for (size_t i = 0; i < m_sameTexts.size(); ++i)
        if (m_sameTexts[i].constData() == text.constData() &&
            m_sameTexts[i].size() == text.size() && !text.isNull())
            return {m_sameEntries[i]};
    const TextTable::Index entry = m_sheet.add(text);
    m_sameTexts[m_nextSame] = text;
    m_sameEntries[m_nextSame] = entry;
    m_nextSame = (m_nextSame + 1) % m_sameTexts.size();
    return {entry};
}

const MonthValues& SharedTexts::month(const MonthOptions& o) {
    if (!m_month || m_monthOf != &o) {
        auto m = std::make_unique<MonthValues>();
        const MonthAmounts typed = amountsOf(o);
        m->dearness = typed.dearness;
        m->insurance = typed.insurance;
        m->rationDays = typed.rationDays;
        // The office's setting, not typed; a month without ration never reads it.
        m->officeRationRate = o.chkRasan ? Val(o.txtDarbandiRasan) : 0;
        m->additionalTax = typed.additionalTax;
        m->memorialTrust = typed.memorialTrust;
        m->monthNumber = GetMonthNumber(o.cmbEngMonth);
        // An empty box shows nothing, not 0.00.
        const Shown uniform = Trim(o.txtPoshakBhatta).isEmpty() ? Shown{} : amount(typed.uniform);
        m->uniform = {uniform.text, uniform.number != nullptr,
                      uniform.number ? *uniform.number : ShownNumber()};
        m_month = std::move(m);
        m_monthOf = &o;
    }
    return *m_month;
}

SharedTexts::Shown SharedTexts::identity(const QString& stored) {
    if (const auto it = m_identities.constFind(stored); it != m_identities.constEnd())
        return {*it};
    const TextTable::Index entry = m_sheet.add(ReplaceQuote(2, stored));
    if (m_identities.size() < kMostShared)
        m_identities.insert(stored, entry);
    return {entry};
}

} // namespace PayRow
