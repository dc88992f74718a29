/*
 * Builds the provident-fund contribution and loan lists from the staff register and writes either
 * grid into its template. Both exports check the grid with listsRowsToExport and then go through
 * exportInto. exportInto reads the office texts before any workbook is opened, opens the template
 * in stop-and-report mode and runs the fill callback before releasing the file. Each fill writes
 * the common header, one row per grid row from FirstDataRow, and the total of column F into B7.
 * The contribution sheet also gets the contacts and the period. The first failed write ends the
 * fill.
 */
#include "schedules/ProvidentFund.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "schedules/ScheduleCommon.h"
#include "store/EngPostNames.h"
#include "store/StoredForms.h"

using namespace ScheduleCommon;

namespace ProvidentFund {

namespace {

const QString ComicSans = QStringLiteral("Comic Sans MS");

// A personal number of 0, or none, lists nobody.
bool hasPersonalNumber(const QString& pf) {
    // A text whose Val is 0, such as "0", leaves the employee out just as an empty number does.
    return !pf.isEmpty() && Val(pf) != 0;
}

// Writes a data cell: value, the list font, the thin border.
bool putListCell(TemplateWorkbook& run, const CellRef& at, const QString& text) {
    return put(run, at, text) && font(run, at, ComicSans) && frame(run, at);
}

// Writes the deposit date into B10, the office code into B6 and the organization line into A3; the
// first failed put skips the rest.
bool putHeader(TemplateWorkbook& run, const OfficeTexts& office, const QString& depositDate) {
    return put(run, CellRef(10, 2), depositDate) && put(run, CellRef(6, 2), office.code) &&
           put(run, CellRef(3, 1), QStringLiteral("Organization: ") + office.engName);
}

// B7: the total of column F as written.
void putTotal(TemplateWorkbook& run, double total) {
    const CellRef b7(7, 2);
    if (put(run, b7, FormatAmount(total)))
        font(run, b7, ComicSans);
}

// Column F of one sheet row: the grid's amount formatted again, read back into
// the total.
bool putAmount(TemplateWorkbook& run, int row, const QString& text, double& total) {
    const CellRef f(row, 6);
    // The total adds the value read back from the written cell, not the raw grid text.
    return putListCell(run, f, FormatAmountText(Trim(text))) && run.addCellTo(total, f);
}

QString exportInto(const QString& templateFile, Db& db, bool withContacts,
                   const TemplateWorkbook::FailureReport& report,
                   const std::function<void(TemplateWorkbook&, const OfficeTexts&)>& fill) {
    OfficeTexts office;
    // The office is read outside the workbook run. A thrown Failure goes straight to `report`, and
    // no template is opened.
    try {
        office = readOffice(db, withContacts);
    } catch (const Failure& e) {
        report(e);
        return QString();
    }
    TemplateWorkbook run(FailureMode::StopWithMessage, report);
    if (!run.OpenTemplate(templateFile))
        return QString();
    fill(run, office);
    return run.ReleaseWorkbook();
}

} // namespace

QStringList captions() {
    return {QStringLiteral("S.N."),
            QStringLiteral("Designation"),
            QStringLiteral("Name"),
            QStringLiteral("PF Number"),
            QStringLiteral("Total Fund Deducted"),
            QStringLiteral("PF Deducted From Employee"),
            QStringLiteral("PF Contribution By Employer"),
            QStringLiteral("Computer Code")};
}

QStringList loanCaptions() {
    return {QStringLiteral("S.N."), QStringLiteral("Designation"), QStringLiteral("Name"),
            QStringLiteral("PF Number"), QStringLiteral("Special Loan")};
}

void fetchRows(Db& db, QList<QStringList>& rows) {
    EngPostNames posts(db);
    const int first = int(rows.size());
    ResultSet rs = db.query(QStringLiteral(
        "SELECT tPost, tEngName, nPersonalNumber, nSalaryScale, nOldGrade, nNewGrade, "
        "Computer_Code FROM tbl_StaffInformation WHERE skaj <> '2' ORDER BY nOrder, rowid"));
    for (; !rs.eof(); rs.next()) {
        const QString pf = rs.text(2);
        if (!hasPersonalNumber(pf))
            continue;
        QStringList row;
        row.reserve(ColumnCount);
        // Serials count from 1 within this call and only for kept rows, since skipped rows never
        // reach this point.
        row << QString::number(rows.size() - first + 1) << posts.of(rs.text(0));
        const QString engName = rs.text(1);
        if (engName.isEmpty()) {
            // Without an English name the row is padded with empty texts up to ColumnCount cells,
            // so the grid columns still line up.
            for (int c = ColName; c < ColumnCount; ++c)
                row << QString();
        } else {
            // The base is salary scale plus new and old grade, and each side pays a tenth of it:
            // 30000 + 1000 + 500 = 31500 gives a share of 3150 and a total of 6300.
            const double base = Val(rs.text(3)) + Val(rs.text(5)) + Val(rs.text(4));
            const double share = base / 10;
            row << engName << pf << FormatAmount(share * 2) << FormatAmount(share)
                << FormatAmount(share) << rs.text(6);
        }
        rows << row;
    }
}

void fetchLoanRows(Db& db, QList<QStringList>& rows) {
    EngPostNames posts(db);
    const int first = int(rows.size());
    ResultSet rs =
        db.query(QStringLiteral("SELECT tPost, tEngName, nPersonalNumber, nKasamSapati FROM "
                                "tbl_StaffInformation WHERE skaj <> '2' ORDER BY nOrder, rowid"));
    for (; !rs.eof(); rs.next()) {
        const double instalment = Val(rs.text(3));
        // Only instalments above 0 are listed; this check runs before the personal-number check.
        if (!(instalment > 0))
            continue;
        const QString pf = rs.text(2);
        if (!hasPersonalNumber(pf))
            continue;
        QStringList row;
        row << QString::number(rows.size() - first + 1) << posts.of(rs.text(0));
        const QString engName = rs.text(1);
        // Pads the row to the five loan columns when there is no English name.
        if (engName.isEmpty())
            row << QString() << QString() << QString();
        else
            row << engName << pf << FormatAmount(instalment);
        rows << row;
    }
}

QString period(const QString& year, const QString& monthName) {
    // A trimmed "2076" gives "76", followed by the trimmed month number. A year shorter than three
    // characters gives fewer digits.
    return Trim(year).mid(2, 2) + Trim(GetMonthNumber(Trim(monthName)));
}

OfficeTexts readOffice(Db& db, bool withContacts) {
    OfficeTexts office;
    // Email and contact are selected only when asked for; without them those fields stay empty.
    ResultSet rs = db.query(withContacts ? QStringLiteral("SELECT tOfficeCode, tEngOfficeName, "
                                                          "tEmail, tContactNo FROM "
                                                          "tblAccountantInfo")
                                         : QStringLiteral("SELECT tOfficeCode, tEngOfficeName "
                                                          "FROM tblAccountantInfo"));
    // With no office row every text stays empty, and the export still goes on with a blank header.
    if (rs.eof())
        return office;
    office.code = rs.text(0);
    office.engName = rs.text(1);
    if (withContacts) {
        office.email = rs.text(2);
        office.contact = rs.text(3);
    }
    return office;
}

void fillContribution(TemplateWorkbook& run, const GridSnapshot& grid, const OfficeTexts& office,
                      const QString& year, const QString& monthName, const QString& depositDate) {
    // After the common header, the contact number goes into D6 and the email into D7.
    if (!putHeader(run, office, depositDate) || !put(run, CellRef(6, 4), office.contact) ||
        !put(run, CellRef(7, 4), office.email))
        return;
    // Sheet columns A to H take grid columns in this order.
    static const int sources[] = {ColSerial,       ColPost,  ColName,     ColPf,
                                  ColComputerCode, ColTotal, ColEmployee, ColEmployer};
    double total = 0;
    for (int g = 1; g < grid.rowCount(); ++g) {
        const int row = FirstDataRow + g - 1;
        for (int c = 0; c < 8; ++c) {
            const QString text = Trim(grid.text(g, sources[c]));
            // Sheet column F (c == 5) takes the total column and is the only one added into B7's
            // total.
            const bool ok = c == 5 ? putAmount(run, row, text, total)
                                   : putListCell(run, CellRef(row, c + 1), text);
            if (!ok)
                return;
        }
    }
    putTotal(run, total);
    const QString when = period(year, monthName);
    // The period goes into both B8 and B9, each in the list font.
    for (int r : {8, 9})
        if (!put(run, CellRef(r, 2), when) || !font(run, CellRef(r, 2), ComicSans))
            return;
}

void fillSpecialLoan(TemplateWorkbook& run, const GridSnapshot& grid, const OfficeTexts& office,
                     const QString& depositDate) {
    if (!putHeader(run, office, depositDate))
        return;
    double total = 0;
    for (int g = 1; g < grid.rowCount(); ++g) {
        const int row = FirstDataRow + g - 1;
        // The loan grid's first four columns sit at the same positions as the contribution grid's,
        // so c maps straight to sheet columns A to D.
        for (int c = 0; c < 4; ++c)
            if (!putListCell(run, CellRef(row, c + 1), Trim(grid.text(g, c))))
                return;
        // Column E gets a border but no value; the instalment goes into F and into the total.
        if (!frame(run, CellRef(row, 5)) ||
            !putAmount(run, row, Trim(grid.text(g, ColInstalment)), total))
            return;
    }
    putTotal(run, total);
}

QString exportContribution(Db& db, const GridSnapshot& grid, const QString& year,
                           const QString& monthName, const QString& depositDate,
                           const TemplateWorkbook::FailureReport& report) {
    if (!listsRowsToExport(grid, ColSerial, report))
        return QString();
    // Only the contribution sheet reads the contacts (true); the loan export passes false.
    return exportInto(QStringLiteral("contribution.xls"), db, true, report,
                      [&](TemplateWorkbook& run, const OfficeTexts& office) {
                          fillContribution(run, grid, office, year, monthName, depositDate);
                      });
}

QString exportSpecialLoan(Db& db, const GridSnapshot& grid, const QString& depositDate,
                          const TemplateWorkbook::FailureReport& report) {
    if (!listsRowsToExport(grid, ColSerial, report))
        return QString();
    return exportInto(QStringLiteral("pfloan.xls"), db, false, report,
                      [&](TemplateWorkbook& run, const OfficeTexts& office) {
                          fillSpecialLoan(run, grid, office, depositDate);
                      });
}

} // namespace ProvidentFund
