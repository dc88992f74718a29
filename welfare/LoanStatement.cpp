/*
 * Holds a grid layout and a query spec per statement kind, and builds statement rows from the
 * staff register. fetch picks the kind's Spec and runs its query, skipping rows whose qualifies
 * rule fails. For each row kept, it puts a running serial number before the cells the spec builds
 * from that row and the English post name looked up from tPost. The public qualifying rules take
 * QVariant values so they can be used without a result set; the Spec lambdas feed them result-set
 * fields.
 */
#include "welfare/LoanStatement.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "store/EngPostNames.h"

namespace LoanStatement {

const Layout& layout(Kind kind) {
    // Fields are given in declaration order: loadCols, fetchCols, headers, widths, alignedCols,
    // nameColumn, amountColumn. Here there are 7 load columns, the name is in column 3 and the
    // instalment in column 5.
    static const Layout welfare{7,
                                7,
                                {"S.N.", "Computer Code", "Designation", "Name", "Installment No",
                                 "Deducted Amount", "Sanket No"},
                                {500, 1200, 1400, 3000, 3500, 2385},
                                7, // the code number too: text, aligned as text
                                3,
                                5};
    static const Layout special{
        8,
        7,
        {"S.N.", "Computer Code", "Rank", "Name", "Katti Rakam", "Sanket No"},
        {400, 1320, 3000, 2490},
        8,
        3,
        4};
    // Every kind except SpecialLoan, HomeLoan included, gets the welfare layout.
    return kind == Kind::SpecialLoan ? special : welfare;
}

bool welfareLoanQualifies(const QVariant& instalment) {
    // An invalid or Null instalment is rejected before Val is reached. Otherwise a row counts when
    // the leading number is non-zero; for example, "1500" is listed.
    return instalment.isValid() && !instalment.isNull() && Val(instalment.toString()) != 0;
}

bool specialLoanQualifies(const QVariant& engName, const QVariant& instalment) {
    // An invalid, Null or empty English name rejects the row without looking at the instalment.
    if (!engName.isValid() || engName.isNull() || engName.toString().isEmpty())
        return false;
    return instalment.isValid() && !instalment.isNull() && Val(instalment.toString()) != 0;
}

bool homeLoanQualifies(const QVariant& bookNo) {
    // Only the exact text "0" is excluded, so "0.0" or an empty book number still qualifies.
    return bookNo.isValid() && !bookNo.isNull() && bookNo.toString() != QLatin1String("0");
}

QString bookNumberText(const QString& bookNo) {
    QString text = bookNo;
    // The copy is needed because bookNo is const; "12.3" becomes "12-3".
    return text.replace(QLatin1Char('.'), QLatin1Char('-'));
}

namespace {

// One statement's query, its rule and its cells after the serial number.
struct Spec {
    // This is the statement's full SELECT, run once per fetch.
    const char* sql;
    // It decides from the current row whether the row is listed.
    bool (*qualifies)(const ResultSet& rs);
    // It builds the cells after the serial number, given the already-translated post name.
    QStringList (*cells)(const ResultSet& rs, const QString& engPost);
};

QString amountOf(const ResultSet& rs, const char* column) {
    const QString name = QLatin1String(column);
    // A Null instalment gives an empty cell rather than a formatted zero.
    return rs.isNull(name) ? QString() : FormatAmount(Val(rs.text(name)));
}

const Spec& spec(Kind kind) {
    static const Spec welfare{
        "SELECT tPost, tEngName, nKalyanKista, tKalyanRinBookNo, Computer_Code, tSanketNo FROM "
        "tbl_StaffInformation WHERE skaj <> '2' ORDER BY nOrder, rowid",
        [](const ResultSet& rs) {
            return welfareLoanQualifies(rs.field(QStringLiteral("nKalyanKista")));
        },
        [](const ResultSet& rs, const QString& post) {
            return QStringList{rs.text(QStringLiteral("Computer_Code")),
                               post,
                               rs.text(QStringLiteral("tEngName")),
                               bookNumberText(rs.text(QStringLiteral("tKalyanRinBookNo"))),
                               amountOf(rs, "nKalyanKista"),
                               rs.text(QStringLiteral("tSanketNo"))};
        }};
    // Unlike the other two queries, this one has no skaj filter, so every register row is tested.
    // No Null check is needed before Val, because qualifies has already rejected Null.
    static const Spec special{
        "SELECT tPost, tEngName, tSpecialKalyanLoan, Computer_Code, tSanketNo FROM "
        "tbl_StaffInformation ORDER BY nOrder, rowid",
        [](const ResultSet& rs) {
            return specialLoanQualifies(rs.field(QStringLiteral("tEngName")),
                                        rs.field(QStringLiteral("tSpecialKalyanLoan")));
        },
        [](const ResultSet& rs, const QString& post) {
            return QStringList{rs.text(QStringLiteral("Computer_Code")), post,
                               rs.text(QStringLiteral("tEngName")),
                               FormatAmount(Val(rs.text(QStringLiteral("tSpecialKalyanLoan")))),
                               rs.text(QStringLiteral("tSanketNo"))};
        }};
    static const Spec home{
        "SELECT tPost, tEngName, homeloankista, homeloanbookno, Computer_Code, tSanketNo FROM "
        "tbl_StaffInformation WHERE skaj <> '2' ORDER BY nOrder, rowid",
        [](const ResultSet& rs) {
            return homeLoanQualifies(rs.field(QStringLiteral("homeloanbookno")));
        },
        [](const ResultSet& rs, const QString& post) {
            return QStringList{rs.text(QStringLiteral("Computer_Code")),
                               post,
                               rs.text(QStringLiteral("tEngName")),
                               bookNumberText(rs.text(QStringLiteral("homeloanbookno"))),
                               amountOf(rs, "homeloankista"),
                               rs.text(QStringLiteral("tSanketNo"))};
        }};
    // HomeLoan breaks out to the return below. That return also serves any value outside the three
    // cases.
    switch (kind) {
    case Kind::WelfareLoan:
        return welfare;
    case Kind::SpecialLoan:
        return special;
    case Kind::HomeLoan:
        break;
    }
    return home;
}

} // namespace

QList<QStringList> fetch(Db& db, Kind kind) {
    const Spec& s = spec(kind);
    QList<QStringList> rows;
    EngPostNames engPosts(db);
    for (ResultSet rs = db.query(QLatin1String(s.sql)); !rs.eof(); rs.next()) {
        if (!s.qualifies(rs))
            continue;
        // The serial number is the count of rows kept so far plus one, so skipped register rows
        // leave no gaps. For example, the third qualifying row gets "3".
        QStringList row{QString::number(rows.size() + 1)};
        row << s.cells(rs, engPosts.of(rs.text(QStringLiteral("tPost"))));
        rows << row;
    }
    return rows;
}

} // namespace LoanStatement
