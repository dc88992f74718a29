#include "salary/PayRun.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "platform/ProgramError.h"
#include "platform/TypedValue.h"
#include "salary/DbPayLookups.h"
#include "salary/MonthOptions.h"
#include "salary/PayRow.h"
#include "salary/StaffRecord.h"
#include "staff/StaffValidation.h"
#include "store/Lookups.h"
#include "store/StoredForms.h"
#include "store/StoredSettings.h"

#include <cmath>
#include <functional>

using namespace PaySheet;

namespace {

// A settings write that fails is skipped: the sheet does not depend on it,
// and the month's pay is still worked out and stored.
void tryWrite(const std::function<void()>& write) {
    try {
        write();
    } catch (const Failure&) {
    }
}

void storeSettings(Db& d, const MonthOptions& o, const MonthAmounts& a) {
    Transaction t(d);
    tryWrite([&] { StoredSettings::storeDefaultYear(d, o.txt_Year); });
    tryWrite([&] { PayRun::storeDearnessAllowance(d, o.chkMahangiBhatta, a.dearness); });
    tryWrite([&] {
        StoredSettings::set(d, StoredSettings::Key::SportsPer, o.chkSportsKar,
                            o.chkSportsKar ? NumberText(a.sportsPercent) : QStringLiteral("0"));
    });
    t.commit();
}

const QString kInsertRecord = QStringLiteral(
    "INSERT INTO tbl_SalaryRecord (pfnumber, distmonth, distyear, rank, fullname, salaryscale, "
    "grade, pfamt, poshak, dashain, mahangi, rationamt, rationday, sthaniya, totalsalary, pfthap, "
    "onepercenttax, fiftpercenttax, stafftax, sportsfund, atiriktakar, nalakoshkatti, pfsapati, "
    "kalyankista, brittibikash, awash, bidhut, smarakguthi, jammakatti, bankipaune, dtrange, "
    "kalsanchayakosh, bisheshrin, bima, prabidhikgrade, homeloan, protsahanbhatta) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, "
    "?, ?, ?, ?, ?, ?, ?, ?)");

struct MonthFields {
    QString monthNumber;
    QString year;
    QString key;
};

// The same as UTF-8, bound into every record of the run.
struct MonthBytes {
    explicit MonthBytes(const MonthFields& m)
        : monthNumber(m.monthNumber.toUtf8()), year(m.year.toUtf8()), key(m.key.toUtf8()) {}
    QByteArray monthNumber;
    QByteArray year;
    QByteArray key;
};

// Binds the stored record of an employee row: amounts are the numbers the
// sheet shows, in text columns as their plain number text. numbers holds what
// the row's cells show and stays unchanged until the record is stored.
void bindRecord(PreparedStatement& insert, const TextTable& sheet, int row,
                const PayRow::RowNumbers& numbers, const StaffRecord& s, const MonthBytes& m) {
    const auto c = [&](int col) { return sheet.view(row, col); };
    int position = 0;
    auto text = [&](const QString& t) { insert.bind(++position, t); };
    auto bytes = [&](const QByteArray& b) {
        insert.bindStatic(++position, b.constData(), b.size());
    };
    auto number = [&](int col) {
        insert.bind(++position, numbers.known(col) ? numbers.cells[col].value : Val(c(col)));
    };
    auto numberText = [&](int col) {
        if (numbers.known(col)) {
            const PayRow::ShownNumber& n = numbers.cells[col];
            insert.bindStatic(++position, n.text, n.size);
            return;
        }
        char buffer[32];
        insert.bindUtf8(++position, buffer, writeNumberTextOfVal(c(col), buffer));
    };
    text(Trim(s.nPersonalNumber.value_or(QString())));
    bytes(m.monthNumber);
    bytes(m.year);
    text(Trim(s.tPost.value_or(QString())));
    text(ReplaceQuote(1, s.tName.value_or(QString())));
    numberText(ColSalary);
    numberText(ColGrade);
    numberText(ColProvidentFund);
    numberText(ColUniform);
    numberText(ColFestival);
    numberText(ColDearness);
    number(ColRation);
    number(ColRationDays);
    numberText(ColLocalAllowance);
    numberText(ColGross);
    numberText(ColProvidentFundDeduction);
    numberText(ColOnePercentTax);
    numberText(ColRemunerationTax);
    numberText(ColWelfareFund);
    numberText(ColPensionDeduction);
    numberText(ColAdditionalTax);
    numberText(ColCitizenFund);
    numberText(ColProvidentFundLoan);
    numberText(ColWelfareLoan);
    numberText(ColCareerDevelopment);
    numberText(ColHousing);
    numberText(ColElectricity);
    numberText(ColMemorialTrust);
    numberText(ColTotalDeductions);
    numberText(ColNetPay);
    bytes(m.key);
    numberText(ColWelfareFund);
    number(ColSpecialLoan);
    number(ColInsuranceDeduction);
    number(ColTechnicalGrade);
    insert.bind(++position, s.homeloankista.val());
    number(ColIncentive);
}

// The serial number's text, written into digits.
QStringView serialText(int serial, char16_t (&digits)[12]) {
    char16_t* const end = std::end(digits);
    char16_t* p = end;
    do {
        *--p = char16_t(u'0' + serial % 10);
        serial /= 10;
    } while (serial > 0);
    return QStringView(p, end - p);
}

// A stored field as a message names it: its box in the register, and the
// column in brackets.
QString fieldRole(const QString& column) {
    QString role = StaffValidation::roleOfColumn(column);
    if (role.isEmpty()) {
        // The fields that no number box of the register stores.
        static const struct {
            const char* column;
            const char* role;
        } others[] = {
            {"nId", "the record id"},
            {"skaj", "the deputation mark"},
            {"chutrasan", "the ration arrears mark"},
            {"nSawariNibash", "the vehicle and residence facility tax"},
            {"nContribution", "the welfare fund contributor mark"},
        };
        for (const auto& r : others)
            if (column.compare(QLatin1String(r.column), Qt::CaseInsensitive) == 0)
                role = QLatin1String(r.role);
    }
    if (role.isEmpty())
        return column;
    return role + QStringLiteral(" (") + column + QLatin1Char(')');
}

// An amount as the program takes one in: a number, within the typed limit.
bool usableAmount(const QString& text) {
    try {
        return std::fabs(CheckedAmount(Val(text))) <= TypedValue::TypedAmountLimit;
    } catch (const Failure&) {
        return false;
    }
}

// A stored value the pay row cannot work with stops the run, as the old
// runtime did, but says whose record holds it and where, so the office can
// mend it in the register: the first field that holds no number the program
// can add up, or else the record as a whole.
[[noreturn]] void stopAtRecord(const ResultSet& rs, const Failure& failure) {
    const int pf = rs.columnIndex(QStringLiteral("nPersonalNumber"));
    const int eng = rs.columnIndex(QStringLiteral("tEngName"));
    const int name = rs.columnIndex(QStringLiteral("tName"));
    QString who;
    if (pf >= 0) {
        const std::optional<ResultSet::NonFinite> nonFinite = rs.nonFinite(pf);
        who = nonFinite ? nonFinite->text : Trim(rs.text(pf));
    }
    QString shownName = eng >= 0 ? Trim(rs.text(eng)) : QString();
    if (shownName.isEmpty() && name >= 0)
        shownName = Trim(FromEscapedText(rs.text(name)));
    QString text = failure.description() +
                   QStringLiteral(" in the register record of personal number ") +
                   (who.isEmpty() ? QStringLiteral("(none)") : who);
    if (!shownName.isEmpty())
        text += QStringLiteral(" (") + shownName + QLatin1Char(')');
    for (int i = 0; i < rs.columnCount(); ++i) {
        const QString column = rs.columnName(i);
        if (StaffRecord::isTextField(column) || rs.isNull(i))
            continue;
        const std::optional<ResultSet::NonFinite> nonFinite = rs.nonFinite(i);
        const QString value = nonFinite ? nonFinite->text : rs.text(i);
        if (!nonFinite && usableAmount(value))
            continue;
        text += QStringLiteral(": ") + fieldRole(column) + QStringLiteral(" holds \"") +
                TypedValue::quoted(value) + QStringLiteral("\"");
        throw ProgramError(failure.number(),
                           text + QStringLiteral(". Mend it in the staff register, then "
                                                 "run the month again."),
                           failure.code());
    }
    throw ProgramError(failure.number(),
                       text + QStringLiteral(": its pay comes to more than the program can add up. "
                                             "Mend the record in the staff register, then run "
                                             "the month again."),
                       failure.code());
}

// An infinity or a NaN written as text stops as converting it would have.
void refuseNonFiniteText(const QString& text) {
    bool nan = false;
    if (SpellsNonFinite(text, nan))
        LegacyError::raise(nan ? LegacyError::TypeMismatch : LegacyError::Overflow);
}

// The failure as the office's daily ration rate's: no part of an employee's
// record, it is mended in the office window.
[[noreturn]] void stopAtOfficeRate(const Failure& failure, const QString& held) {
    throw ProgramError(failure.number(),
                       failure.description() +
                           QStringLiteral(" in the office's daily ration rate: it holds \"") +
                           TypedValue::quoted(held) +
                           QStringLiteral("\". Mend it in the office window (Accountant/Office "
                                          "Information), then run the month again."),
                       failure.code());
}

// A row whose pay cannot be added up: the office's daily ration rate, when
// the month pays ration at a rate past what the office window takes, is the
// value to mend.
[[noreturn]] void stopAtRow(const ResultSet& rs, const Failure& failure, const MonthOptions& o) {
    if (o.chkRasan && !usableAmount(o.txtDarbandiRasan))
        stopAtOfficeRate(failure, o.txtDarbandiRasan);
    stopAtRecord(rs, failure);
}

// A month that pays ration stops before it stores anything when the office's
// rate cannot be used: as the office holds it (the window shows Val of it,
// so an infinity held as text would show, and pay, as 0), or as the window
// shows it, once the month's ration days are paid at it.
void checkOfficeRationRate(const LookupValue& stored, const MonthOptions& o) {
    if (stored.hasValue())
        PayRun::officeRationRate(stored);
    const QString& shown = o.txtDarbandiRasan;
    try {
        refuseNonFiniteText(shown);
        CheckedAmount(Val(shown) * amountsOf(o).rationDays);
    } catch (const Failure& e) {
        stopAtOfficeRate(e, shown);
    }
}

// Builds the sheet from the register and stores the month. The month's old
// records and the new ones change in one transaction: a record that cannot be
// stored leaves the month as it was, and the sheet is still built in full.
// With assumeOwnRows the lookups answer each row from itself (see
// DbPayLookups::assumeOwnRows); false then means that did not hold, and
// nothing was stored.
bool buildAndStore(Db& d, const MonthOptions& o, const MonthFields& month, PayRun::Result& result,
                   bool assumeOwnRows) {
    Transaction t(d);
    try {
        d.execute(QStringLiteral("DELETE FROM tbl_SalaryRecord WHERE dtrange = ?"), {month.key});
    } catch (const Failure& e) {
        result.storeError = e.numberedText();
    }

    std::optional<PreparedStatement> insert;
    if (result.storeError.isEmpty()) {
        try {
            insert.emplace(d, kInsertRecord);
        } catch (const Failure& e) {
            result.storeError = e.numberedText();
        }
    }

    const qsizetype staffRows =
        d.scalar(QStringLiteral("SELECT count(*) FROM tbl_StaffInformation")).toLongLong();
    DbPayLookups lookups(d, staffRows);
    if (assumeOwnRows)
        lookups.assumeOwnRows();
    PaySheetRows& rows = result.rows;
    TextTable& sheet = rows.table();
    PayRow::SharedTexts texts(sheet);
    ResultSet rs = d.query(StaffRecord::selectSql(d) + QLatin1String(" ORDER BY nOrder, nId"));
    const StaffRecord::Columns columns(rs);
    // Room for every employee and a heading for each branch of a few: growing
    // a sheet of thousands of rows from nothing would copy it over and over,
    // and room for a heading before every employee would be mostly unused.
    // Each employee row shows about seven texts of its own.
    rows.reserve(staffRows + staffRows / 4 + 1, staffRows * 7 + 1024);
    QStringView heading;
    int serial = 1;
    StaffRecord staff;
    PayRow::RowNumbers numbers;
    const MonthBytes monthBytes(month);
    char16_t digits[12];
    for (; !rs.eof(); rs.next()) {
        try {
            columns.read(rs, staff);
        } catch (const Failure& e) {
            stopAtRecord(rs, e);
        }
        lookups.noteRow(staff);
        const PayRow::SharedTexts::Shown branch = texts.identity(staff.tDept.value_or(QString()));
        if (texts.view(branch) != heading) {
            sheet.set(rows.addRow(RowKind::Heading), ColName, branch.text);
            heading = texts.view(branch);
        }
        const int row = rows.addRow(RowKind::Employee);
        PayRow::fillIdentity(row, staff, texts);
        if (sheet.view(row, ColName).isEmpty()) {
            rows.setKind(row, RowKind::Vacant); // a post without a name: no pay, no record
        } else {
            try {
                PayRow::fillPayAndDeductions(row, staff, o, lookups, texts, &numbers);
            } catch (const Failure& e) {
                stopAtRow(rs, e, o);
            }
            if (result.storeError.isEmpty()) {
                try {
                    bindRecord(*insert, sheet, row, numbers, staff, monthBytes);
                    insert->run();
                    ++result.storedRecords;
                } catch (const Failure& e) {
                    result.storeError = e.numberedText();
                }
            }
        }
        sheet.set(row, ColSerial, texts.own(serialText(serial++, digits)).text);
    }
    rs.close();
    insert.reset();
    if (!lookups.ownRowsHeld())
        return false;

    if (result.storeError.isEmpty()) {
        try {
            t.commit();
            return true;
        } catch (const Failure& e) {
            result.storeError = e.numberedText();
        }
    }
    result.storedRecords = 0;
    return true;
}

} // namespace

namespace PayRun {

double officeRationRate(const LookupValue& stored) {
    const QVariant& value = stored.value();
    const bool infinite = value.typeId() == QMetaType::Double && !std::isfinite(value.toDouble());
    const QString text =
        infinite ? QLatin1String(value.toDouble() < 0 ? "-Inf" : "Inf") : stored.textNullFails();
    try {
        refuseNonFiniteText(text);
        return Val(text);
    } catch (const Failure& e) {
        stopAtOfficeRate(e, text);
    }
}

void storeDearnessAllowance(Db& d, bool on, double amount) {
    Transaction t(d);
    StoredSettings::storeDearnessAllowance(d, on ? amount : 0.0);
    StoredSettings::setSwitch(d, StoredSettings::Key::MahangiBhatta, on);
    t.commit();
}

Result run(Db& d, const MonthOptions& o) {
    Result result;
    if (o.cmbEngMonth.isEmpty()) {
        result.messages << QStringLiteral("Please enter valid month");
        return result;
    }

    result.laidOut = true;
    result.headers = headers(o);
    result.widths = columnWidths(o, false);
    if (!o.chkBima)
        result.txtBima = QString();

    if (o.chkAtiriktaKar && o.txtAtiriktaKar.isEmpty()) {
        result.messages << QStringLiteral("Please keep atirikta kar");
        return result;
    }

    result.widths = columnWidths(o, true);
    LookupValue officeRate;
    if (o.chkRasan) {
        try {
            officeRate = GetRasanScale(d); // reports a missing office rate through its messenger
        } catch (const Failure&) {
        }
    }

    if (o.txt_Year.isEmpty()) {
        result.messages << QStringLiteral("Please enter Year");
        return result;
    }

    // Each typed box is read once, here or by the window, and its number used
    // from then on.
    MonthOptions read = o;
    read.amounts = amountsOf(o);
    if (o.chkRasan)
        checkOfficeRationRate(officeRate, read);
    if (!o.chkMahangiBhatta)
        result.txtMahangiBhatta = QStringLiteral("0");
    // The settings and the month's records reach the disk in one commit; the
    // records are a part of their own within it, so records that cannot be
    // stored still leave the settings stored.
    Transaction t(d);
    storeSettings(d, read, *read.amounts);

    MonthFields month;
    month.monthNumber = Trim(GetMonthNumber(o.cmbEngMonth));
    month.year = Trim(o.txt_Year);
    month.key = MonthKey(o.txt_Year, month.monthNumber);
    result.monthKey = month.key;
    // Two rows seldom share a key that one of them is asked about (blanked
    // posts all hold number 0, but ask nothing); when they do, the sheet is
    // made again with the lookups that allow for it.
    if (!buildAndStore(d, read, month, result, true)) {
        result.rows = PaySheetRows();
        result.storedRecords = 0;
        result.storeError.clear();
        buildAndStore(d, read, month, result, false);
    }
    try {
        t.commit();
    } catch (const Failure& e) {
        if (result.storeError.isEmpty())
            result.storeError = e.numberedText();
        result.storedRecords = 0;
    }
    result.computed = true;
    return result;
}

} // namespace PayRun
