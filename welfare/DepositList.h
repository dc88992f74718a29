#pragma once

#include <QString>
#include <functional>
#include <vector>

class Db;
class InputRefused;

// The month's welfare-fund deposit: everybody listed pays the same amount per
// person. The fetch lists the staff in register order, records each listed
// employee as a contributor (nContribution = 1), and keeps the amount, the
// post counts, the voucher number and the bank code as settings; the pay run
// deducts the stored amount from every contributor.
namespace DepositList {

// The deposit window's grid: the mark picture, then the listed texts; the
// mark text and the row id are hidden.
enum Column {
    ColMark = 0,
    ColSerial,
    ColComputerCode,
    ColDesignation,
    ColName,
    ColAmount,
    ColMarkText,
    ColId,
    ColSanketNo,
    ColCount
};
const char* const* headers(); // ColCount captions; empty where the grid shows none

// The boxes the fetch reads, as typed.
struct Input {
    QString month; // the month list's text; empty when none is chosen
    QString officeCode;
    QString bankCode;
    QString amount;
    QString darbandiCount;
    QString khaliCount;
    QString voucherNo;
};

struct Row {
    QString computerCode;
    QString designation; // English post name
    QString name;        // English name
    QString amount;      // the trimmed amount text
    QString id;          // nId
    QString sanketNo;
};

struct Result {
    // An information message to show; the fetch then stored nothing.
    QString message;
    // The grid goes back to its heading row and one empty data row, then shows
    // `rows` from row 1; false when a check refused the fetch before that.
    bool gridReset = false;
    std::vector<Row> rows;
};

// What the number boxes are called when a typed value is refused.
inline const QString AmountRole = QStringLiteral("the deposit amount");
inline const QString DarbandiRole = QStringLiteral("the count of sanctioned posts");
inline const QString KhaliRole = QStringLiteral("the count of vacant posts");

// The first failing check of the boxes, in their order, or empty text.
QString checkInput(const Input& in);

// The whole fetch. After the checks, the amount (an amount of 0 or more) and
// the two counts (whole numbers, an empty box allowed) are read: a value that
// cannot be used throws InputRefused naming its box, with nothing stored. The
// contributors and the settings are written in one transaction: a failure
// throws DbError and changes nothing.
// refused, when given, is told the role of a refused box (one of the three
// above) and its refusal before the refusal is thrown.
Result fetch(Db& db, const Input& in,
             const std::function<void(const QString& role, InputRefused& refusal)>& refused = {});

// The export's step that marks the stored amount as set (DEFAULTVALUE 1).
void markDepositSet(Db& db);

} // namespace DepositList
