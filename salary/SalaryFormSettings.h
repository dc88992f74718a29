#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

class Db;

// The settings the salary window restores when it loads: the print options,
// the last year used, the dearness allowance, the incentive, and the office's
// ration rate and insurance amount. Reading stops at the first failure, as the
// window's load does: what was read before it is kept, the rest stays unset
// and the window keeps its design values there.
struct SalaryFormSettings {
    // A stored print option: the window's check box and its tbl_DefaultPrint
    // column.
    struct PrintOption {
        const char* box;
        const char* column;
    };
    // The fourteen options the load restores, in the order it restores them.
    static const std::array<PrintOption, 14>& printOptions();

    struct Flag {
        QString box;
        bool ticked = false;
    };

    // Empty when tbl_DefaultPrint has no row. A Null flag reads as unticked.
    std::vector<Flag> printFlags;
    // tbl_DefaultYear.YEARVALUE as text; unset without a row.
    std::optional<QString> year;
    // The MAHANGIBHATTA switch, and the stored amount, read only while it is on
    // (unset when tbl_MahangiBhatta has no row).
    bool dearnessOn = false;
    std::optional<QString> dearnessAmount;
    // The SPORTSPER switch (unset without the row) and the percent shown: the
    // stored MANVALUE when on, "0" when off.
    std::optional<bool> incentiveOn;
    QString incentivePercent;
    // The office's daily ration rate and monthly insurance amount, as plain
    // number text ("0" without an office record). A rate the pay run cannot
    // use (PayRun::officeRationRate) is told in error and kept as held; the
    // reading goes on.
    std::optional<QString> rationRate;
    std::optional<QString> insurance;

    // The description of the failure that ended the reading, or empty.
    QString error;

    // Reads them from the connection. A missing office ration rate is
    // reported through the lookup messenger first, then ends the reading.
    // A database that cannot be read at all (held by another program) throws
    // DbError instead: the design values would stand for the stored ones.
    static SalaryFormSettings load(Db& d);
};
