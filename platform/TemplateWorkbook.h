#pragma once

#include "platform/Failure.h"
#include "platform/GridSnapshot.h"
#include "platform/Workbook.h"
#include "platform/WorkbookOpener.h"

#include <QString>
#include <functional>
#include <optional>

// How an export meets a failing step: report it and end, or pass over it in
// silence and go on with the next step.
enum class FailureMode { StopWithMessage, SkipFailedStep };

// One export into a template workbook: the template loaded into a sheet, the
// export's steps run under its failure mode, and the filled sheet written to a
// new file and handed to the spreadsheet program. The template itself is only
// ever read.
class TemplateWorkbook {
public:
    // Shows a failure; windows show Failure::numberedText().
    using FailureReport = std::function<void(const Failure&)>;

    TemplateWorkbook(FailureMode mode, FailureReport report,
                     WorkbookOpener* opener = WorkbookOpener::current());

    FailureMode mode() const { return m_mode; }
    void setMode(FailureMode mode) { m_mode = mode; }

    // A template that cannot be found or read is reported in either mode, so
    // that a press never ends with nothing to see; the export ends there.
    bool OpenTemplate(const QString& templateFileName);
    // For a template that must arrive protected: a copy whose sheet is not
    // protected is not the expected one, so `refuse` shows the export's message
    // and the copy is dropped unwritten. Otherwise the sheet is unprotected
    // with the worksheet password, as a step of the export.
    bool OpenProtectedTemplate(const QString& templateFileName,
                               const std::function<void()>& refuse);

    // Runs one step on the sheet under the failure mode. False when the step
    // failed or the export has already ended.
    bool step(const std::function<void(Workbook&)>& action);
    // Protects the sheet again with the worksheet password, as a step.
    bool ProtectSheet();
    // Reads a written cell back as the sheet holds it (cellNumber) and adds
    // it to `total`, as a step: totals are of what the sheet shows.
    bool addCellTo(double& total, const CellRef& at);

    bool isOpen() const { return m_book.has_value(); }
    bool stopped() const { return m_stopped; }
    // The sheet being filled; only while isOpen().
    Workbook& sheet() { return *m_book; }

    // Writes the sheet to a new file in the exports folder and hands it to the
    // opener; also after a stop, so what was written before the failure can be
    // seen. A file that cannot be written is always reported; one that no
    // program opens is no failure (the opener says where it was saved).
    // Returns the file, or empty text when nothing was written.
    QString ReleaseWorkbook();

private:
    FailureMode m_mode;
    FailureReport m_report;
    WorkbookOpener* m_opener;
    std::optional<Workbook> m_book;
    bool m_stopped = false;
};

// A written cell read back as a number: 0 for an empty cell, the number it
// holds, or for text its leading number. A number read back as text and read
// again is the same number, since every value written came from a text of at
// most 15 digits.
double cellNumber(const Workbook& book, const CellRef& at);

// A written cell read back as text: a number in the program's own number
// text, anything else as it stands.
QString cellText(const Workbook& book, const CellRef& at);

// The office header block the reports write into their top cell: the two
// header lines of the settings, then the office's name and address.
QString officeHeaderText(const QString& officeName, const QString& officeAddress);

// A list export's first check: with no row listed in `column` of the grid
// it reports GridSnapshot::nothingListedMessage() and is false, so that
// nothing is written.
bool listsRowsToExport(const GridSnapshot& grid, int column,
                       const TemplateWorkbook::FailureReport& report);
