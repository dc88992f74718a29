/*
 * Handlers that read the computed pay sheet by the fixed PaySheet column numbers and hand on to
 * the ration hooks, the receipt window or an export snapshot, without writing to the grid. search
 * relies on guarded, while explainRation catches Failure itself and shows it.
 */
#include "salary/ui/PaySheetHandlers.h"

#include "platform/Failure.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FetchedBoxes.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "salary/PaySheet.h"
#include "salary/PaySheetGrid.h"
#include "salary/ui/RationWindowHooks.h"
#include "salary/ui/frmPrintReceipt.h"
#include "salary_export/PaySheetSnapshot.h"

#include <QComboBox>
#include <QLineEdit>

namespace PaySheetHandlers {

void search(FlexGrid& sheet, int column, const QString& typed) {
    guarded([&] { sheet.selectPrefixMatch(column, typed); });
}

void explainRation(FlexGrid& sheet, const QString& year, const QString& monthName) {
    try {
        if (sheet.col() != PaySheet::ColRation)
            return;
        const QString personalNumber = sheet.textMatrix(sheet.row(), PaySheet::ColPfNumber);
        // A message for this personal number is shown in place of the detail, and no ration view
        // opens.
        if (const auto message = PaySheetGrid::deputationMessage(db(), personalNumber)) {
            prompts().message(*message, Prompts::Icon::Information);
            return;
        }
        RationWindowHooks::openDetail({personalNumber,
                                       sheet.textMatrix(sheet.row(), PaySheet::ColRationDays),
                                       monthName, year});
    } catch (const Failure& e) {
        showFailure(e);
    }
}

void openReceipt(const QString& yearAsTyped, const QString& monthName) {
    // The key goes into shared state before the window is shown, so frmPrintReceipt can find it
    // there.
    shared().strMonthKey = PaySheetGrid::receiptMonthKey(yearAsTyped, monthName);
    WindowRegistry::show<frmPrintReceipt>();
}

void openRationPayment() {
    RationWindowHooks::openPayment();
}

std::optional<GridSnapshot> sheetToExport(const FlexGrid& sheet, const FetchedBoxes& fetched,
                                          const std::function<void()>& readBoxes) {
    // Every cell of the grid is read through textMatrix into the snapshot.
    GridSnapshot grid = GridSnapshot::fromCells(
        sheet.rows(), sheet.cols(), [&sheet](int r, int c) { return sheet.textMatrix(r, c); });
    if (!PaySheetSnapshot::hasLines(grid)) {
        prompts().message(PaySheetSnapshot::nothingToExportMessage(), Prompts::Icon::Information);
        return std::nullopt;
    }
    // The boxes are read before the fetched boxes are checked, so a refusal from either stops the
    // export before any snapshot is returned.
    if (readBoxes)
        readBoxes();
    fetched.checkUnchanged();
    return grid;
}

} // namespace PaySheetHandlers
