#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class Db;

// The month's loan instalment statements of the welfare fund, each fetched
// from the staff register in register order into a grid whose rows the
// exports copy: the welfare loan, the special loan and the home loan. One
// model serves all three; they differ in their query, in the rule that
// qualifies a row and in the columns they show.
namespace LoanStatement {

enum class Kind { WelfareLoan, SpecialLoan, HomeLoan };

// The grid as the load lays it out.
struct Layout {
    int loadCols = 0;  // columns set by the load
    int fetchCols = 0; // columns set by each fetch
    QStringList headers;
    std::vector<int> widths; // twips, from column 0; columns beyond keep the default
    int alignedCols = 0;     // columns 0 .. alignedCols-1 aligned left-top
    int nameColumn = 3;      // the search box's column
    int amountColumn = 5;    // the instalment, whose total the export writes
};
const Layout& layout(Kind kind);

// Who is listed. An instalment that is Null or 0 does not count (negative
// ones do); the special loan also needs an English name and reads its text
// instalment by its leading number; the home loan goes by its book number
// alone: any text but exactly "0".
bool welfareLoanQualifies(const QVariant& instalment);
bool specialLoanQualifies(const QVariant& engName, const QVariant& instalment);
bool homeLoanQualifies(const QVariant& bookNo);

// A loan book number as the statements show it: every "." as "-".
QString bookNumberText(const QString& bookNo);

// The data rows, from grid row 1 on: the serial number, then the cells of
// the kind's columns as the grid shows them. Throws DbError on a failing read.
QList<QStringList> fetch(Db& db, Kind kind);

} // namespace LoanStatement
