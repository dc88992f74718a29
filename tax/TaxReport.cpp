#include "tax/TaxReport.h"

#include "platform/Db.h"
#include "platform/LegacyFontNames.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "platform/Settings.h"
#include "platform/TemplateWorkbook.h"
#include "salary_export/GridTable.h"
#include "store/Lookups.h"
#include "store/StoredForms.h"

#include <QHash>

namespace TaxReport {

namespace {

// "####0.00" of a text: a text that reads wholly as a number is formatted,
// any other text stays as it is.
QString formatText(const QString& text) {
    try {
        return FormatAmount(CDbl(text));
    } catch (const DbError&) {
        return text;
    }
}

// The first column of each stored record of the month, by personal number,
// read in one pass: the report asks for every listed employee.
QHash<QString, QString> storedRecords(Db& db, const QString& key) {
    QHash<QString, QString> found;
    ResultSet rs =
        db.query(QStringLiteral("SELECT * FROM tbl_SalaryRecord WHERE dtrange = ?"), {Trim(key)});
    const int pf = rs.columnIndex(QStringLiteral("pfnumber"));
    for (; !rs.eof(); rs.next()) {
        const QString k = Db::noCaseKey(rs.text(pf));
        if (!found.contains(k))
            found.insert(k, rs.text(0));
    }
    return found;
}

} // namespace

QStringList captions() {
    return {QStringLiteral("l;=g="),
            QStringLiteral("bhf{"),
            QStringLiteral("gfd,y/"),
            QStringLiteral("Kofg g+="),
            QStringLiteral(";fdflhs ;'/Iff s/"),
            QStringLiteral("kfl/>lds s/"),
            QString()};
}

QString monthKey(const QString& year, const QString& month) {
    return year + GetMonthNumber(month);
}

void fetch(Db& db, const QString& year, const QString& month,
           const std::function<void(const Row&)>& listed) {
    const QString key = monthKey(year, month);
    const QHash<QString, QString> stored = storedRecords(db, key);
    ResultSet rs = db.query(QStringLiteral(
        "SELECT tPost, tName, tPanNo, nOnePercentTax, nFifteenPercentTax, nTFPercentTax, "
        "nPersonalNumber, nSawariNibash FROM tbl_StaffInformation WHERE skaj <> '2' "
        "ORDER BY nOrder, rowid"));
    int n = 0;
    for (; !rs.eof(); rs.next()) {
        const QString name = rs.text(1);
        if (name.isEmpty())
            continue;
        Row r;
        r.serial = QString::number(++n);
        r.post = rs.text(0);
        r.name = FromEscapedText(name);
        r.pan = rs.text(2);
        r.onePercent = FormatAmount(Val(rs.text(3)));
        r.remuneration = FormatAmount(Val(rs.text(4)) + Val(rs.text(5)) + Val(rs.text(7)));
        const QString pf = Trim(rs.text(6));
        // A month without a key part or a personal number finds no record.
        if (!pf.isEmpty())
            r.marker = formatText(stored.value(Db::noCaseKey(pf)));
        listed(r);
    }
}

std::vector<Row> fetch(Db& db, const QString& year, const QString& month) {
    std::vector<Row> rows;
    fetch(db, year, month, [&rows](const Row& r) { rows.push_back(r); });
    return rows;
}

void fillReport(Db& db, TemplateWorkbook& run, const GridTable& grid, const QString& year,
                const QString& month) {
    const QString fy = LegacyFontNames::fontasy();
    if (!run.step([&](Workbook& b) {
            b.PutCell(CellRef(5, 1), Trim(year) + QLatin1Char(' ') + Trim(month) +
                                         QStringLiteral(" dlxgfsf] ;fdflhs ;/Iff tyf "
                                                        "kfl/>lds s/ ljj/)f "));
        }))
        return;
    if (!run.step([&](Workbook& b) {
            const QStringList lines = Settings::reportHeaderLines();
            const QString blanks(5, QLatin1Char(' '));
            b.PutCell(CellRef(1, 1),
                      blanks + lines.at(0) + blanks + QStringLiteral("\r\n") + lines.at(1) +
                          QStringLiteral("\r\n") + FromEscapedText(GetOfficeName(db).text()) +
                          QLatin1Char(',') + FromEscapedText(GetOfficeAddress(db).text()));
        }))
        return;

    const int n = grid.rowCount() - 1;
    double totalE = 0;
    double totalF = 0;
    for (int i = 1; i <= n; ++i) {
        const int r = FirstSheetRow - 1 + i;
        for (int c = 0; c < 6; ++c) {
            const CellRef at(r, c + 1);
            const bool amount = c == 4 || c == 5;
            if (!run.step([&](Workbook& b) {
                    const QString text = Trim(grid.text(i, c));
                    b.PutCell(at, amount ? formatText(text) : text);
                }))
                return;
            if (!run.step([&](Workbook& b) {
                    b.SetCellFont(at, FontAttribute::Name, c == 2 ? LegacyFontNames::preeti() : fy);
                    if (c == 2)
                        b.SetCellFont(at, FontAttribute::Size, 13);
                }))
                return;
            if (!run.step([&](Workbook& b) { b.FrameCell(at); }))
                return;
            if (amount && !run.step([&](Workbook& b) {
                    const QVariant v = b.GetCell(at);
                    const double number =
                        v.typeId() == QMetaType::Double ? v.toDouble() : Val(v.toString());
                    (c == 4 ? totalE : totalF) += number;
                }))
                return;
        }
    }
    const int totalsRow = FirstSheetRow + n;
    for (const auto& [column, total] : {std::pair{5, totalE}, std::pair{6, totalF}}) {
        const CellRef at(totalsRow, column);
        if (!run.step([&](Workbook& b) { b.SetCellFont(at, FontAttribute::Name, fy); }) ||
            !run.step([&](Workbook& b) { b.PutCell(at, total); }))
            return;
    }
}

QString exportReport(Db& db, const GridTable& grid, const QString& year, const QString& month,
                     const std::function<void(const DbError&)>& report) {
    TemplateWorkbook run(FailureMode::StopWithMessage, report);
    if (!run.OpenTemplate(QStringLiteral("karkatti.xls")))
        return QString();
    fillReport(db, run, grid, year, month);
    return run.ReleaseWorkbook();
}

} // namespace TaxReport
