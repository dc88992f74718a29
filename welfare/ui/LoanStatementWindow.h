#pragma once

#include "platform/ui/FetchedBoxes.h"
#include "welfare/LoanStatement.h"
#include "welfare/ui/WelfareHeader.h"

#include <QWidget>

class FlexGrid;
class GridSnapshot;
class XPButton;

// What the three loan statement windows share: the welfare header, the grid
// that the fetch fills from the staff register, and the export button. Each
// window decides its statement, whether its load restores the header, and
// its workbook.
class LoanStatementWindow : public QWidget {
    Q_OBJECT
public:
    ~LoanStatementWindow() override;

    // Restores the header where the statement does, and lays out the grid.
    void load();
    void cmdjGetEmp_Click();
    void cmdPreview_Click();

    WelfareHeader* header() const { return m_header; }
    FlexGrid* MSFlexGrid1() const { return m_grid; }

protected:
    LoanStatementWindow(LoanStatement::Kind kind, WelfareHeader::Form form, const char* name,
                        const QString& caption);

    // The grid as the exports read it.
    GridSnapshot gridTable() const;
    // Reads the header as the statement needs it, then fills its workbook
    // from the grid; reports its own failures.
    virtual void exportGrid(const GridSnapshot& grid) = 0;
    virtual bool restoresHeader() const { return true; }

    LoanStatement::Kind m_kind;
    WelfareHeader* m_header = nullptr;
    // The year and month the list was fetched under, for a statement that
    // names them.
    FetchedBoxes m_fetched;
    FlexGrid* m_grid = nullptr;
    XPButton* m_preview = nullptr;
};
