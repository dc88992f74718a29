/*
 * Runs one export against a sheet held in memory. OpenTemplate or OpenProtectedTemplate fills
 * m_book, step runs each action under the failure mode, and ReleaseWorkbook moves the sheet out,
 * writes it through XlsxWriter and hands the path to the opener. All of them share m_stopped. It
 * is set by a failed open, a refused template, a failure under StopWithMessage, or a release, and
 * once set every later open and step returns false. The free helpers read cells back as numbers or
 * text, build the office header from the settings, and check a grid before a list export.
 */
#include "platform/TemplateWorkbook.h"

#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "platform/ProgramError.h"
#include "platform/Settings.h"
#include "platform/XlsxWriter.h"

TemplateWorkbook::TemplateWorkbook(FailureMode mode, FailureReport report, WorkbookOpener* opener)
    : m_mode(mode), m_report(std::move(report)), m_opener(opener) {}

bool TemplateWorkbook::OpenTemplate(const QString& templateFileName) {
    // A stopped export opens nothing more, so a later step cannot run on a newly loaded sheet.
    if (m_stopped)
        return false;
    try {
        m_book = Workbook::OpenTemplate(templateFileName);
        return true;
    } catch (const Failure& e) {
        m_stopped = true;
        m_report(e);
        return false;
    }
}

bool TemplateWorkbook::OpenProtectedTemplate(const QString& templateFileName,
                                             const std::function<void()>& refuse) {
    if (!OpenTemplate(templateFileName))
        return false;
    // A template whose contents are not protected is dropped without a call to m_report; only
    // `refuse` tells the user.
    if (!m_book->ProtectContents()) {
        m_book.reset();
        m_stopped = true;
        refuse();
        return false;
    }
    // Unprotecting runs as a step. Under SkipFailedStep a wrong password leaves the sheet
    // protected and the open still returns true, because only StopWithMessage sets m_stopped.
    step([](Workbook& book) { book.Unprotect(Settings::sheetPassword()); });
    return !m_stopped;
}

bool TemplateWorkbook::step(const std::function<void(Workbook&)>& action) {
    if (m_stopped || !m_book)
        return false;
    try {
        action(*m_book);
        return true;
    } catch (const Failure& e) {
        // Under SkipFailedStep the failure is swallowed: the caller sees only false, and later
        // steps still run.
        if (m_mode == FailureMode::StopWithMessage) {
            m_stopped = true;
            m_report(e);
        }
        return false;
    }
}

bool TemplateWorkbook::ProtectSheet() {
    return step([](Workbook& book) { book.Protect(Settings::sheetPassword()); });
}

bool TemplateWorkbook::addCellTo(double& total, const CellRef& at) {
    return step([&](Workbook& book) { total += cellNumber(book, at); });
}

QString TemplateWorkbook::ReleaseWorkbook() {
    if (!m_book)
        return QString();
    // The sheet is moved out and the export marked stopped before writing. A second call finds
    // m_book empty and returns empty text, and no step can change the sheet afterwards.
    const Workbook book = std::move(*m_book);
    m_book.reset();
    m_stopped = true;
    QString path;
    try {
        path = XlsxWriter::writeNew(book, Settings::exportsFolder());
    } catch (const Failure& e) {
        m_report(e);
        return QString();
    }
    // Written is done: an opener that cannot show the file says where it is.
    if (m_opener)
        m_opener->open(path);
    return path;
}

double cellNumber(const Workbook& book, const CellRef& at) {
    const QVariant v = book.GetCell(at);
    if (v.typeId() == QMetaType::Double)
        return v.toDouble();
    // Text is read by Val, the lenient reading of stored values; any other kind, such as an empty
    // cell, gives 0.
    return v.typeId() == QMetaType::QString ? Val(v.toString()) : 0;
}

QString cellText(const Workbook& book, const CellRef& at) {
    const QVariant v = book.GetCell(at);
    return v.typeId() == QMetaType::Double ? NumberText(v.toDouble()) : v.toString();
}

QString officeHeaderText(const QString& officeName, const QString& officeAddress) {
    const QStringList lines = Settings::reportHeaderLines();
    const QString blanks(5, QLatin1Char(' '));
    const QString crlf = QStringLiteral("\r\n");
    // The first of the two header lines is padded with five blanks on each side, and the parts are
    // joined with CRLF.
    return blanks + lines.at(0) + blanks + crlf + lines.at(1) + crlf + officeName +
           QLatin1Char(',') + officeAddress;
}

bool listsRowsToExport(const GridSnapshot& grid, int column,
                       const TemplateWorkbook::FailureReport& report) {
    if (grid.listsRows(column))
        return true;
    report(ProgramError(GridSnapshot::nothingListedMessage()));
    return false;
}
