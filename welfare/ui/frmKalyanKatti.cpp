/*
 * Ties the welfare-loan statement window to its loan kind and header form, and exports its grid as
 * the welfare-loan workbook.
 */
#include "welfare/ui/frmKalyanKatti.h"

#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Prompts.h"
#include "welfare/LoanWorkbook.h"

frmKalyanKatti::frmKalyanKatti()
    : LoanStatementWindow(LoanStatement::Kind::WelfareLoan, WelfareHeader::Form::WelfareLoan,
                          "frmKalyanKatti", QStringLiteral("Kalyan Katti")) {}

void frmKalyanKatti::exportGrid(const GridSnapshot& grid) {
    // The header boxes are read before the grid goes to the workbook export.
    m_header->readBoxes();
    LoanWorkbook::exportWelfareLoan(grid, showFailure);
}
