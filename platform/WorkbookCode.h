#pragma once

// The stable numbers of the workbook layer's failures (Failure::code()), shown
// after the description where a message gives the failure's number. Listed in
// templates/README.md; a number, once given, keeps its meaning. They lie above
// SQLite's extended result codes, so the two never meet.
enum class WorkbookCode : int {
    TemplateName = 30001,     // a template name that is not one
    TemplateNotFound = 30002, // no such template file
    TemplateUnreadable = 30003,
    TemplateInvalid = 30004, // not JSON, or a setting that is not valid
    CellAddress = 30010,     // an address that is not one or lies outside the sheet
    CellValue = 30011,       // a text too long for a cell, a number that is not finite
    CellFormat = 30012,      // a font, size, width, height or sheet name that is not usable
    CellBlock = 30013,       // a block too large to format, merged cells that overlap
    SheetProtected = 30020,  // a change to a protected sheet
    WrongPassword = 30021,   // the worksheet password does not open the sheet
    ExportsFolder = 30030,   // the exports folder or a new file in it cannot be made
    WriteFailed = 30031,     // the workbook file could not be written
    // 30040 was "no program could open the written workbook": no longer a
    // failure, and not to be given again.
};

inline int codeOf(WorkbookCode code) {
    return static_cast<int>(code);
}
