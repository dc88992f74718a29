#pragma once

#include "platform/ui/FetchedBoxes.h"
#include "platform/ui/YearMonthBoxes.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace Ui {
class frmRasanSametTalab;
}
namespace OlderPaySheet {
struct Options;
}
namespace OlderReceiptSheet {
struct Options;
}
class FlexGrid;
class GridSnapshot;

// "Rasan Samet Talab": the older pay sheet computed straight from the staff
// register, with its print options, its receipt-sheet export and a search
// over the grid. A window of its own, shown maximised.
class frmRasanSametTalab : public QWidget {
    Q_OBJECT
public:
    frmRasanSametTalab();
    ~frmRasanSametTalab() override;

    void load();

    void cmdjGetEmp_Click();
    void cmdPreview1_Click();
    void txtFind_Change();

    // Operations no control starts.
    void WritePageSubtotalWorkbook();
    void LaunchCalculator();
    void SwitchToMainSalaryForm();

    FlexGrid* grid() const;

private:
    void setCaptions();
    void layOutGrid();
    void readTypedOptions(OlderPaySheet::Options& options);
    void readYear();
    OlderPaySheet::Options sheetOptions() const;
    OlderReceiptSheet::Options printOptions() const;
    // The sheet shown, for an export: see PaySheetHandlers::sheetToExport.
    std::optional<GridSnapshot> sheetToExport();

    std::unique_ptr<Ui::frmRasanSametTalab> m_ui;
    std::optional<YearMonthBoxes> m_period;
    FetchedBoxes m_fetched;
};
