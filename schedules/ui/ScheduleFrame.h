#pragma once

#include "platform/GridSnapshot.h"
#include "platform/ui/DepositDateBoxes.h"
#include "platform/ui/FetchedBoxes.h"
#include "platform/ui/TickedList.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/ui/YearMonthBoxes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class Failure;
class FlexGrid;
class QBoxLayout;
class QLabel;
class QLineEdit;
class XPButton;

// The frame every schedule window shares: headings, year box and month list,
// fetch button, the deposit date in three boxes, the search box above the
// grid, calculator, refresh and exit buttons and the export button. A window
// says which pieces it carries; the fetch, the export and the grid's columns
// are its own. Nothing of the frame is stored: the grid, the year, the month,
// the date and the search live in the controls only.
class ScheduleFrame : public QWidget {
    Q_OBJECT
public:
    enum class DateBoxes {
        None,
        AdvanceOnly, // the automatic advance only
        Full         // also Enter and the focus colours
    };
    struct Design {
        QString name;    // the window's name (objectName)
        QString caption; // the window's title bar
        QString title;   // Label1, underlined
        // Label2; empty: the government's line of the header-lines setting.
        QString heading;
        QString designYear = QStringLiteral("2067");
        bool yearAndMonth = true;
        bool defaultYear = true; // read at load
        // Whether the sheet prints the year: then an empty year box is
        // refused too; otherwise only a year typed that cannot be used.
        bool sheetYear = false;
        // Whether the workbook names the year and month: then the export is
        // refused while they are not the ones the list was fetched for.
        bool periodInWorkbook = false;
        DateBoxes dateBoxes = DateBoxes::None;
        bool fetch = true;
        bool refresh = true;
        bool calculator = true;      // the button is there
        bool calculatorRuns = false; // it starts the calculator
        bool exit = true;
        bool find = true;
        int searchColumn = -1; // -1: the search box searches nothing
        QString findFont = QStringLiteral("Times New Roman");
        double titlePoints = 12;
        double buttonPoints = 12;
    };

    // The load: the default year, then the grid's layout.
    void load();

    // The frame's handlers, public so that tests can drive them.
    void txtFind_Change();
    void XPButton1_Click();
    void cmdExit_Click();
    void cmdjGetEmp_Click();
    void cmdPreview_Click();

    // The grid as its export reads it.
    GridSnapshot gridTable() const;

protected:
    explicit ScheduleFrame(const Design& design);

    virtual void layOutGrid() = 0;
    virtual void fetch() {}
    virtual void exportSchedule() {}
    // Unloads the window, and shows it afresh when `reload`.
    virtual void unloadSelf(bool reload) = 0;

    // Sets the grid to the captions' columns (and `cols` when more) and two
    // rows, the header row and one empty row, with the grid font, column
    // widths in twips (-1: the default) and left-top alignment.
    void setUpGrid(const QStringList& captions, const QList<int>& widths, const QString& fontName,
                   int cols = 0);
    // Back to the header row and one empty row, keeping `cols` columns.
    void clearRows(int cols);
    // The rows from row 1 on; none leaves one empty row.
    void fillRows(const QList<QStringList>& rows, int cols);

    // A fetch: the grid back to one empty row, then the rows `read` appends.
    // A failure shows its description; the rows read before it stay listed.
    void fetchInto(int cols, const std::function<void(QList<QStringList>&)>& read);

    // The description of a failure in a plain box.
    static void report(const Failure& e);

    // Whether a month is chosen; without one, says so.
    bool monthChosen() const;
    // The year box and the deposit date as the fetch and the export read
    // them alike, before either goes on; a value that cannot be used is
    // refused by name (InputRefused) so that nothing is fetched or written.
    void readBoxes() const;
    // The year and month, and the deposit date, of the windows that carry
    // them; a fetch or an export reads them there at that moment.
    const YearMonthBoxes& period() const { return *m_period; }
    const DepositDateBoxes& dateBoxes() const { return *m_date; }
    // The row under the buttons for a window's own controls.
    QBoxLayout* extraRow() const { return m_extra; }
    // For a window whose rows the user ticks: the ticked list over the grid,
    // its two tick pictures placed next in the extra row.
    void addTicks(const TickedList::Design& design);

    const Design m_design;
    XPButton* cmdjGetEmp = nullptr;
    XPButton* XPButton1 = nullptr;
    QLineEdit* txtFind = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;
    XPButton* cmdExit = nullptr;
    XPButton* cmdPreview = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    TickedList* m_ticks = nullptr;
    QLabel* picChecked = nullptr;
    QLabel* picUnchecked = nullptr;

private:
    std::optional<YearMonthBoxes> m_period;
    FetchedBoxes m_fetched;
    std::optional<DepositDateBoxes> m_date;
    QBoxLayout* m_extra = nullptr;
};

// A schedule window of type T: its refresh and exit unload that window.
template <class T> class ScheduleWindow : public ScheduleFrame {
protected:
    using ScheduleFrame::ScheduleFrame;
    void unloadSelf(bool reload) override {
        WindowRegistry::unload<T>();
        if (reload)
            WindowRegistry::show<T>();
    }
};
