#pragma once

#include "salary/PaySheet.h"

#include <QHash>
#include <array>
#include <bitset>
#include <memory>
#include <vector>

struct MonthOptions;
struct StaffRecord;
class PayLookups;

namespace PayRow {

// The number a cell shows (Val of its text) and that number's plain text.
struct ShownNumber {
    double value = 0;
    quint8 size = 0;
    char text[23]; // NumberText is never longer
};

// The numbers shown by a row's cells that were made from one; the stored
// record takes them instead of reading the texts back.
struct RowNumbers {
    std::array<ShownNumber, PaySheet::ColCount> cells;
    std::bitset<PaySheet::ColCount> known;
};

class SharedTexts;

// The numbers of a month's options and what they show, worked out once per
// run instead of once per row.
struct MonthValues;

// Texts that many rows of one run show alike (the same amounts, the same
// posts): each is made once and shared by every cell that shows it, so a
// sheet of thousands of rows holds far fewer separate strings.
class SharedTexts {
public:
    // A cell's text and, when it was made from a number, Val of that text.
    struct Shown {
        QString text;
        bool known = false; // made from a number: then number holds what it shows
        ShownNumber number;
    };

    Shown amount(double value);              // FormatAmount
    Shown number(double value);              // NumberText
    QString identity(const QString& stored); // ReplaceQuote(2, stored)
    // The run's month, read from its options at the first call.
    const MonthValues& month(const MonthOptions& options);

private:
    struct Slot {
        double value = 0;
        QString text; // null while the slot is free
        ShownNumber shown;
    };
    static constexpr int kSlotBits = 12;
    static constexpr size_t kSlots = size_t(1) << kSlotBits;
    static Shown shared(std::vector<Slot>& pool, double value, QString (*make)(double));

    std::vector<Slot> m_amounts;
    std::vector<Slot> m_numbers;
    QHash<QString, QString> m_identities;
    std::unique_ptr<MonthValues> m_month;
    const MonthOptions* m_monthOf = nullptr;
};

struct MonthValues {
    double dearness = 0;         // txtMahangiBhatta
    double insurance = 0;        // txtBima
    double rationDays = 0;       // txtRationDays
    double officeRationRate = 0; // txtDarbandiRasan
    double additionalTax = 0;    // txtAtiriktaKar
    double memorialTrust = 0;    // txtSmarakGuthi
    QString monthNumber;         // of cmbEngMonth
    SharedTexts::Shown uniform;  // txtPoshakBhatta as an amount
};

// The post and name cells (1 and 2) of a staff record, turned back from their
// stored form; the run writes these for vacant posts too.
void fillIdentity(PaySheet::Cells& cells, const StaffRecord& staff, SharedTexts& texts);

// One employee's row of the pay sheet: every cell but the serial number, as
// the grid shows it. Cells are written in a fixed order, and later cells read
// earlier ones back as text, so the order is part of the result and "", "0"
// and "0.00" are different results. A step whose lookup fails leaves its cells as they were.
PaySheet::Cells compute(const StaffRecord& staff, const MonthOptions& options, PayLookups& lookups);

// The same in place, for cells that hold only what fillIdentity wrote.
// numbers, when given, receives what the row's cells show as numbers.
void fillPayAndDeductions(PaySheet::Cells& cells, const StaffRecord& staff,
                          const MonthOptions& options, PayLookups& lookups, SharedTexts& texts,
                          RowNumbers* numbers = nullptr);

} // namespace PayRow
