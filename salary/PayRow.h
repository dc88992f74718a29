#pragma once

#include "platform/TextTable.h"
#include "salary/PaySheet.h"

#include <QHash>
#include <array>
#include <memory>
#include <vector>

struct MonthOptions;
class StoredText;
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
    quint64 knownColumns = 0; // a bit for each column whose cell holds a number
    bool known(int col) const { return knownColumns >> col & 1; }
};

// The numbers of a month's options and what they show, worked out once per
// run instead of once per row.
struct MonthValues;

// The texts of one run's sheet (its TextTable) that many rows show alike:
// the same amounts, the same posts, the settings. Each is made once and its
// entry shown by every cell that shows it, so a sheet of thousands of rows
// holds far fewer separate strings.
class SharedTexts {
public:
    explicit SharedTexts(TextTable& sheet);

    // A cell's text and, when it was made from a number, Val of that text:
    // what number points to stays until the next text is asked for.
    struct Shown {
        TextTable::Index text = TextTable::Empty;
        const ShownNumber* number = nullptr;
    };
    // The same, kept for longer.
    struct KeptShown {
        TextTable::Index text = TextTable::Empty;
        bool known = false;
        ShownNumber number;
        Shown shown() const { return {text, known ? &number : nullptr}; }
    };

    Shown amount(double value);            // FormatAmount
    Shown number(double value);            // NumberText
    Shown identity(const QString& stored); // ReplaceQuote(2, stored)
    Shown stored(const StoredText& field); // the field's text; Null shows nothing
    // A text shown as it is. The same string shown again (a literal, a
    // setting read once per run) takes the same entry.
    Shown same(const QString& text);
    // A text of its own row alone (a name, an account number).
    Shown own(QStringView text) { return {m_sheet.addCopy(text)}; }
    QStringView view(const Shown& shown) const { return m_sheet.viewAt(shown.text); }
    TextTable& sheet() { return m_sheet; }
    // The run's month, read from its options at the first call.
    const MonthValues& month(const MonthOptions& options);

private:
    struct Slot {
        double value = 0;
        TextTable::Index text = TextTable::Empty; // Empty while the slot is free
        ShownNumber shown;
    };
    static constexpr int kSlotBits = 12;
    static constexpr size_t kSlots = size_t(1) << kSlotBits;
    // write(value, buffer) writes the text, or returns 0 for one too long,
    // which make(value) makes.
    template <class Write, class Make>
    Shown shared(std::vector<Slot>& pool, double value, Write write, Make make);
    Shown madeOnce(const QString& text); // a text of a value no slot keeps

    TextTable& m_sheet;
    std::vector<Slot> m_amounts;
    std::vector<Slot> m_numbers;
    QHash<QString, TextTable::Index> m_identities;
    std::array<QString, 16> m_sameTexts;
    std::array<TextTable::Index, 16> m_sameEntries{};
    size_t m_nextSame = 0;
    ShownNumber m_madeOnce;
    std::unique_ptr<MonthValues> m_month;
    const MonthOptions* m_monthOf = nullptr;
};

struct MonthValues {
    double dearness = 0;            // txtMahangiBhatta
    double insurance = 0;           // txtBima
    double rationDays = 0;          // txtRationDays
    double officeRationRate = 0;    // txtDarbandiRasan
    double additionalTax = 0;       // txtAtiriktaKar
    double memorialTrust = 0;       // txtSmarakGuthi
    QString monthNumber;            // of cmbEngMonth
    SharedTexts::KeptShown uniform; // txtPoshakBhatta as an amount
};

// The post and name cells (1 and 2) of a staff record, turned back from their
// stored form, into row `row` of the sheet; the run writes these for vacant
// posts too.
void fillIdentity(int row, const StaffRecord& staff, SharedTexts& texts);

// One employee's row of the pay sheet: every cell but the serial number, as
// the grid shows it. Cells are written in a fixed order, and later cells read
// earlier ones back as text, so the order is part of the result and "", "0"
// and "0.00" are different results. A step whose lookup fails leaves its cells as they were.
PaySheet::Cells compute(const StaffRecord& staff, const MonthOptions& options, PayLookups& lookups);

// The same in place, into row `row` of the sheet, whose cells hold only what
// fillIdentity wrote. numbers, when given, receives what the row's cells show
// as numbers.
void fillPayAndDeductions(int row, const StaffRecord& staff, const MonthOptions& options,
                          PayLookups& lookups, SharedTexts& texts, RowNumbers* numbers = nullptr);

} // namespace PayRow
