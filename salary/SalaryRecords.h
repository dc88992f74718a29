#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class Db;

// Reading back the months the pay run stored in tbl_SalaryRecord: one month of
// one employee for the receipt and the month detail, and one employee's months
// over a range for the salary history. Nothing here writes.
namespace SalaryRecords {

// One stored row, every column by name. A Null column reads as empty text.
class Record {
public:
    // Throws DbError when the row has no such column (an older table).
    QVariant field(const QString& column) const;
    bool isNull(const QString& column) const { return !field(column).isValid(); }
    // Null as empty text, a number column as its plain number text.
    QString text(const QString& column) const;

private:
    friend std::optional<Record> find(Db&, const QString&, const QString&);
    QHash<QString, QVariant> m_fields; // by lower-case column name
};

// The first row stored for the month key and personal number, both trimmed
// and compared as typed (the number is not escaped); nothing when the month
// was not stored for that number.
std::optional<Record> find(Db& d, const QString& monthKey, const QString& pfNumber);

// Receives each field's text by the name of the box that shows it.
using FieldSink = std::function<void(const QString& field, const QString& text)>;

// The receipt's boxes, in the order the receipt fills them. A column the
// table lacks throws DbError after the boxes before it were given.
void receiptFields(const Record& record, const FieldSink& sink);
// The month detail's boxes, likewise.
void detailFields(const Record& record, const FieldSink& sink);

// An amount as the record forms show it: the prefix the legacy fonts draw as
// the rupee sign, then the stored text unchanged (the prefix alone for Null).
QString amountText(const QString& stored);

// ---- salary history ----

constexpr int HistoryCols = 9;
using HistoryLine = std::array<QString, HistoryCols>;
enum HistoryColumn {
    HistSerial = 0,
    HistYear = 1,
    HistMonth = 2,
    HistGross = 3,
    HistDeductions = 4,
    HistNet = 5,
    HistDetail = 6, // the cell to double-click
    HistKeyYear = 7,
    HistKeyMonth = 8
};

// The headers and widths (twips) of the history grid after a fetch.
const HistoryLine& historyHeaders();
const std::array<int, HistoryCols>& historyWidths();

// One end of a range: the trimmed year followed by the month number of the
// trimmed month name, trimmed again; an unknown month leaves the bare year.
QString monthBound(const QString& year, const QString& monthName);

struct History {
    QString name;     // the first record's name, unescaped
    QString pfNumber; // the first record's personal number as stored
    std::vector<HistoryLine> lines;
    HistoryLine totals;
    bool empty() const { return lines.empty(); }
};

// The months stored for the personal number (trimmed, as typed) whose month
// key lies between the bounds (both included, compared as text), in year and
// month order, with the sums of gross pay, deductions and net pay.
History history(Db& d, const QString& pfNumber, const QString& lowerBound,
                const QString& upperBound);

// The month key of a history line: its year and month cells, each trimmed.
QString historyMonthKey(const QString& yearCell, const QString& monthCell);

} // namespace SalaryRecords
