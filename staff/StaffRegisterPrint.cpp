/*
 * Fills the register template with the office heading and thirteen of the list's columns, then
 * hands the workbook on. print reads the office first, opens "data.xls", calls fill, and returns
 * what ReleaseWorkbook gives. A failure while reading the office is reported, and print returns
 * empty without opening any workbook. fill wraps every write in book.step and checks
 * book.stopped() before each cell, so writing ends after the first step that fails.
 */
#include "staff/StaffRegisterPrint.h"

#include "platform/LegacyFontNames.h"
#include "platform/LegacyText.h"
#include "staff/StaffRegister.h"
#include "staff/StaffStore.h"

namespace StaffRegisterPrint {

namespace {

const QString kFontasy = LegacyFontNames::fontasy();
const QString kTimes = QStringLiteral("Times New Roman");
const QString kPreeti = LegacyFontNames::preeti();

// One sheet column: the list column it copies, its font, and whether it is set to size 14.
struct PrintColumn {
    int gridColumn;
    const QString* font;
    bool size14;
};

} // namespace

void fill(TemplateWorkbook& book, const QString& officeCode, const QString& officeName,
          int rowCount, const CellText& cell) {
    using namespace StaffRegister;
    // Sheet columns A to M in order.
    static const PrintColumn columns[] = {
        {ColSerial, &kFontasy, false},     {ColComputerCode, &kTimes, true},
        {ColPanaNo, &kFontasy, false},     {ColPost, &kPreeti, true},
        {ColSanketNo, &kTimes, true},      {ColName, &kPreeti, true},
        {ColSalary, &kFontasy, false},     {ColOldGrade, &kFontasy, false},
        {ColNewGrade, &kFontasy, false},   {ColKatne, &kFontasy, false},
        {ColPersonalNo, &kFontasy, false}, {ColNaLaNo, &kFontasy, false},
        {ColDept, &kPreeti, true},
    };

    book.step([&](Workbook& s) { s.PutCell("B2", QStringLiteral("Office Code: ") + officeCode); });
    book.step([&](Workbook& s) { s.PutCell("A3", QStringLiteral("Organization: ") + officeName); });
    for (int r = 0; r < rowCount && !book.stopped(); ++r) {
        // 13 is the number of entries in columns, one for each of sheet columns A to M.
        for (int c = 0; c < 13 && !book.stopped(); ++c) {
            const PrintColumn& pc = columns[c];
            // The list's header row 0 lands in sheet row 5, and list column index c lands in sheet
            // column c + 1.
            const CellRef at(r + 5, c + 1);
            const QString text = Trim(cell(r, pc.gridColumn));
            book.step([&](Workbook& s) {
                s.PutCell(at, text);
                s.SetCellFont(at, FontAttribute::Name, *pc.font);
                s.FrameCell(at);
                if (pc.size14)
                    s.SetCellFont(at, FontAttribute::Size, 14);
            });
        }
    }
    // B5 and E5 hold the headers of the two Times columns, computer code and sanket number.
    // Setting them to Preeti gives those headers the same font as the rest of the header row.
    book.step([](Workbook& s) {
        s.SetCellFont("B5", FontAttribute::Name, kPreeti);
        s.SetCellFont("E5", FontAttribute::Name, kPreeti);
    });
    book.step([](Workbook& s) {
        s.SetColumnWidth("A", 6);
        s.AutoFitColumns("B:BY");
    });
}

QString print(Db& db, int rowCount, const CellText& cell,
              const TemplateWorkbook::FailureReport& report, WorkbookOpener* opener) {
    StaffStore::Office office;
    try {
        office = StaffStore::office(db);
    } catch (const Failure& e) {
        report(e);
        return QString();
    }
    TemplateWorkbook book(FailureMode::StopWithMessage, report, opener);
    if (!book.OpenTemplate(QStringLiteral("data.xls")))
        return QString();
    fill(book, office.code, office.engName, rowCount, cell);
    return book.ReleaseWorkbook();
}

} // namespace StaffRegisterPrint
