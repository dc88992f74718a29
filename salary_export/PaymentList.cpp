#include "salary_export/PaymentList.h"

#include <functional>

#include "platform/LegacyFontNames.h"
#include "platform/LegacyText.h"
#include "salary/PaySheet.h"
#include "salary_export/GridTable.h"
#include "store/Lookups.h"

#include "platform/ProgramError.h"
#include <QHash>

using namespace PaySheet;

namespace PaymentList {

namespace {

// Writes a value into a list cell and frames it; false once the export ended.
bool putFramed(TemplateWorkbook& run, const CellRef& at, const std::function<QString()>& value) {
    return run.step([&](Workbook& b) { b.PutCell(at, value()); }) &&
           run.step([&](Workbook& b) { b.FrameCell(at); });
}

QString exportList(const QString& templateFile,
                   const std::function<void(TemplateWorkbook&, const GridTable&)>& fillList,
                   const GridTable& grid, const TemplateWorkbook::FailureReport& report) {
    if (!grid.hasLines()) {
        report(ProgramError(GridTable::nothingToExportMessage()));
        return QString();
    }
    TemplateWorkbook run(FailureMode::StopWithMessage, report);
    if (!run.OpenTemplate(templateFile))
        return QString();
    fillList(run, grid);
    return run.ReleaseWorkbook();
}

} // namespace

void fillSalaryList(TemplateWorkbook& run, const GridTable& grid) {
    const int n = grid.rowCount();
    double total = 0;
    for (int g = 1; g < n; ++g) {
        const int row = g + FirstListRow - 1;
        int column = 1;
        for (int source : {ColSerial, ColPost, ColName, ColNetPay})
            if (!putFramed(run, CellRef(row, column++), [&] { return Trim(grid.text(g, source)); }))
                return;
        if (!run.step([&](Workbook&) { total += Val(grid.text(g, ColNetPay)); }))
            return;
    }
    const CellRef label(n + FirstListRow - 1, 3);
    const CellRef sum(n + FirstListRow - 1, 4);
    run.step(
        [&](Workbook& b) { b.SetCellFont(label, FontAttribute::Name, LegacyFontNames::preeti()); });
    run.step([&](Workbook& b) { b.PutCell(label, QStringLiteral("hDdf")); });
    run.step([&](Workbook& b) { b.PutCell(sum, FormatAmount(total)); });
    run.step([&](Workbook& b) { b.AutoFitColumns(QStringLiteral("A:D")); });
}

void fillBankList(Db& db, TemplateWorkbook& run, const GridTable& grid) {
    // Posts do not change during an export: each English name is read once.
    QHash<QString, QString> engPosts;
    auto engPost = [&](const QString& post) {
        const auto it = engPosts.constFind(post);
        if (it != engPosts.constEnd())
            return *it;
        const QString name = GetEngPostName(db, post);
        engPosts.insert(post, name);
        return name;
    };

    const int n = grid.rowCount();
    int k = 1;
    double total = 0;
    for (int g = 1; g < n; ++g) {
        QString serial, account;
        if (!run.step([&](Workbook&) { serial = Trim(grid.text(g, ColSerial)); }))
            return;
        if (serial.isEmpty())
            continue;
        if (!run.step([&](Workbook&) { account = Trim(grid.text(g, ColBankAccount)); }))
            return;
        if (account.isEmpty())
            continue;
        const int row = k + FirstListRow - 1;
        if (!putFramed(run, CellRef(row, 1), [&] { return serial; }) ||
            !putFramed(run, CellRef(row, 2),
                       [&] { return engPost(Trim(grid.text(g, ColPost))); }) ||
            !putFramed(run, CellRef(row, 3), [&] { return Trim(grid.text(g, ColEngName)); }) ||
            !putFramed(run, CellRef(row, 4), [&] { return account; }) ||
            !putFramed(run, CellRef(row, 5), [&] { return Trim(grid.text(g, ColNetPay)); }))
            return;
        ++k;
        if (!run.step([&](Workbook&) { total += Val(grid.text(g, ColNetPay)); }))
            return;
    }
    const int row = k + FirstListRow - 1;
    run.step([&](Workbook& b) { b.PutCell(CellRef(row, 4), QStringLiteral("Total")); });
    run.step([&](Workbook& b) { b.PutCell(CellRef(row, 5), FormatAmount(total)); });
    run.step([&](Workbook& b) { b.AutoFitColumns(QStringLiteral("A:G")); });
}

QString exportSalaryList(const GridTable& grid, const TemplateWorkbook::FailureReport& report) {
    return exportList(QStringLiteral("salarybhuktani.xls"), fillSalaryList, grid, report);
}

QString exportBankList(Db& db, const GridTable& grid,
                       const TemplateWorkbook::FailureReport& report) {
    return exportList(
        QStringLiteral("bankbhuktani.xls"),
        [&db](TemplateWorkbook& run, const GridTable& g) { fillBankList(db, run, g); }, grid,
        report);
}

} // namespace PaymentList
