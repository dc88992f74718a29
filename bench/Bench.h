#pragma once

// The benchmark harness of tolvanemark-bench. Each figure is measured in a
// process of its own, so its peak memory is its own; it prints one line:
//   <figure> n=<employees> ms=<median> [peak_mb=<peak resident size>]
//
// Adding a figure (payrun_grid, export_receipt, export_bank, ...): write
//   void myFigure(Bench::Figure& f)
// in a bench/*.cpp of its own, build what it needs on f.env (a temporary
// data folder whose database holds f.n synthetic employees), time its body
// with f.time(...), and list it in allFigures() in BenchMain.cpp. Figures
// that need windows may create them: the program links the GUI library.

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <vector>

struct MonthOptions;
class Failure;

namespace Bench {

// A fresh data folder with the shipped database, brought to the current
// schema by the upgrade lists and opened as the shared connection.
class Env {
public:
    Env();
    ~Env();
    Env(const Env&) = delete;
    Env& operator=(const Env&) = delete;

private:
    QTemporaryDir m_dir;
};

// Fills tbl_StaffInformation with n employees in branches of about 25, with
// the settings and rates a month's run reads. About 1 % of the posts are
// blanked (no name, number 0), and one row in a thousand holds the number of
// the row before it, on another post.
void buildRegister(int n);

// The month every pay-run figure computes: Ashar 2081 with most options on.
MonthOptions benchMonth();

// Runs timed for a pay-run figure: its median is compared with the baseline's,
// so both take enough runs that one disturbed run moves neither.
inline int payRunRuns(int n) {
    return n >= 100000 ? 5 : n >= 10000 ? 7 : 9;
}

// Empties tbl_SalaryRecord, so that the next run stores its month afresh.
void forgetStoredMonths();

struct Figure {
    int n = 0;
    bool reportPeak = false;
    double ms = 0;
    QString extra; // more of the line, after ms (and peak_mb)

    // Runs body once to warm up, then `runs` times; ms is the median. prepare
    // runs untimed before each timed run.
    void time(const std::function<void()>& body, int runs = 5,
              const std::function<void()>& prepare = {});
};

// Times `body`, an export up to its written file: the spreadsheet program is
// not started and the exports folder is emptied before each run.
void timeExports(Figure& f, const std::function<void()>& body);
// The failure report of a timed export: a failure ends the benchmark.
void exportFailed(const Failure& e);

struct FigureDef {
    QString name;
    bool reportPeak;
    std::function<void(Figure&)> measure;
    bool large = false; // also measured at 100,000 employees with --large
};

// Every figure the program prints, in order.
std::vector<FigureDef> allFigures();

} // namespace Bench
