/*
 * Turns stored salary months back into display text. find copies one tbl_SalaryRecord row into a
 * Record keyed by lower-case column name. receiptFields and detailFields then push each box's text
 * through the caller's sink, with amounts carrying the rupee prefix. history runs one range query
 * for a personal number, builds a grid line per month and sums gross, deductions and net as it
 * goes. Every column read goes through Record::field, so a missing column throws partway and the
 * sink keeps whatever it was already given.
 */
#include "salary/SalaryRecords.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "store/StoredForms.h"

namespace SalaryRecords {

namespace {

// Drawn by the legacy fonts as the rupee abbreviation.
const QString RupeePrefix = QStringLiteral("?=");

// Shown as the record forms show every amount column.
struct AmountField {
    // The box name handed to the sink.
    const char* field;
    // The record column that is read; any case works because field lowers it.
    const char* column;
};

// Boxes are sent in list order; a missing column throws at its box, after the earlier boxes were
// sent.
void amounts(const Record& r, const FieldSink& sink, std::initializer_list<AmountField> fields) {
    for (const AmountField& f : fields)
        sink(QLatin1String(f.field), amountText(r.text(QLatin1String(f.column))));
}

// Half the stored insurance: the employee's share of the deduction. Text that
// is no number fails: a share of it cannot be worked out.
QString halfInsurance(const Record& r) {
    // Null shows the prefix alone instead of sending empty text to CDbl.
    if (r.isNull(QStringLiteral("bima")))
        return amountText({});
    // A stored 500 goes through CDbl and is halved, so it shows as the prefix followed by
    // NumberText(250).
    return amountText(NumberText(CDbl(r.text(QStringLiteral("bima"))) / 2));
}

} // namespace

QVariant Record::field(const QString& column) const {
    // Lower-cased to match the keys find stored, so a column name matches in any case.
    const auto it = m_fields.constFind(column.toLower());
    if (it == m_fields.cend())
        throw DbError(DbError::General,
                      QStringLiteral("Item cannot be found in the collection corresponding to the "
                                     "requested name or ordinal."));
    return *it;
}

QString Record::text(const QString& column) const {
    const QVariant v = field(column);
    // A Null column is held as an invalid variant and reads as empty text.
    if (!v.isValid())
        return {};
    // Doubles get NumberText's plain form; every other type uses QVariant's own text.
    if (v.typeId() == QMetaType::Double)
        return NumberText(v.toDouble());
    return v.toString();
}

std::optional<Record> find(Db& d, const QString& monthKey, const QString& pfNumber) {
    ResultSet rs =
        d.query(QStringLiteral("SELECT * FROM tbl_SalaryRecord WHERE dtrange = ? AND pfnumber = ?"),
                {Trim(monthKey), Trim(pfNumber)});
    if (rs.eof())
        return std::nullopt;
    Record r;
    // Every column is kept by its lower-case name, so a later lookup never goes back to the query.
    for (int i = 0; i < rs.columnCount(); ++i)
        r.m_fields.insert(rs.columnName(i).toLower(), rs.field(i));
    return r;
}

QString amountText(const QString& stored) {
    // Plain joining: empty stored text gives the prefix alone.
    return RupeePrefix + stored;
}

void receiptFields(const Record& r, const FieldSink& sink) {
    // The post is stored escaped like the name; both are shown as typed.
    sink(QStringLiteral("txtfullname"), FromEscapedText(r.text(QStringLiteral("rank"))) +
                                            QLatin1Char(' ') +
                                            FromEscapedText(r.text(QStringLiteral("fullname"))));
    amounts(r, sink, {{"txtbankipaune", "bankipaune"}});
    sink(QStringLiteral("txtpfnumber"), r.text(QStringLiteral("pfnumber")));
    // The month box shows the year, a dot, then the month's name from GetMonthNepName.
    sink(QStringLiteral("txtdistmonth"), r.text(QStringLiteral("distyear")) + QLatin1Char('.') +
                                             GetMonthNepName(r.text(QStringLiteral("distmonth"))));
    amounts(r, sink,
            {{"txtsalaryscale", "salaryscale"},
             {"txtgrade", "grade"},
             {"txtPrabidhikGrade", "prabidhikgrade"},
             {"txtpfamt", "pfamt"},
             {"txtposhak", "poshak"},
             {"txtdashain", "dashain"},
             {"txtmahangi", "mahangi"},
             {"txtProtsahanBhatta", "protsahanbhatta"},
             {"txtRation", "rationamt"}});
    sink(QStringLiteral("txtDay"), r.text(QStringLiteral("rationday")));
    sink(QStringLiteral("txtBimaK"), halfInsurance(r));
    amounts(r, sink, {{"txttotalsalary", "totalsalary"}, {"txtonepercenttax", "onepercenttax"}});
    // Unlike the other amounts, this one is rewritten as the number Val reads from the stored
    // text, not shown unchanged.
    sink(QStringLiteral("txtfiftpercenttax"),
         amountText(NumberText(Val(r.text(QStringLiteral("fiftpercenttax"))))));
    // Box and column names are paired by this list, not by spelling: txtHomeLoan shows bisheshrin
    // and txtkalyankista(1) shows homeloan.
    amounts(r, sink,
            {{"txtAddedPF", "pfthap"},
             {"txtatiriktakar", "atiriktakar"},
             {"txtnalakoshkatti", "nalakoshkatti"},
             {"txtpfsapati", "pfsapati"},
             {"txtkalyankista(0)", "kalyankista"},
             {"txtsmarakguthi", "smarakguthi"},
             {"txtKalyanKosh", "kalsanchayakosh"},
             {"txtHomeLoan", "bisheshrin"},
             {"txtkalyankista(1)", "homeloan"},
             {"txtBimaKThap", "bima"},
             {"txtjammakatti", "jammakatti"}});
}

// Same record as the receipt, but the name and post, and the year and month, go to separate boxes,
// and fiftpercenttax is shown as stored.
void detailFields(const Record& r, const FieldSink& sink) {
    sink(QStringLiteral("txtfullname"), FromEscapedText(r.text(QStringLiteral("fullname"))));
    amounts(r, sink, {{"txtbankipaune", "bankipaune"}});
    sink(QStringLiteral("txtpfnumber"), r.text(QStringLiteral("pfnumber")));
    sink(QStringLiteral("txtdistmonth"), GetMonthNepName(r.text(QStringLiteral("distmonth"))));
    sink(QStringLiteral("txtdistyear"), r.text(QStringLiteral("distyear")));
    sink(QStringLiteral("txtrank"), FromEscapedText(r.text(QStringLiteral("rank"))));
    amounts(r, sink,
            {{"txtsalaryscale", "salaryscale"},
             {"txtgrade", "grade"},
             {"txtpfamt", "pfamt"},
             {"txtposhak", "poshak"},
             {"txtdashain", "dashain"},
             {"txtmahangi", "mahangi"},
             {"txtsthaniya", "sthaniya"},
             {"txtpfthap", "pfthap"}});
    sink(QStringLiteral("txtBimaK"), halfInsurance(r));
    amounts(r, sink,
            {{"txtRation", "rationamt"},
             {"txttotalsalary", "totalsalary"},
             {"txtonepercenttax", "onepercenttax"},
             {"txtfiftpercenttax", "fiftpercenttax"},
             {"txtstafftax", "stafftax"},
             {"txtsportsfund", "sportsfund"},
             {"txtatiriktakar", "atiriktakar"},
             {"txtnalakoshkatti", "nalakoshkatti"},
             {"txtpfsapati", "pfsapati"},
             {"txtkalyankista", "kalyankista"},
             {"txtbrittibikash", "brittibikash"},
             {"txtawash", "awash"},
             {"txtbidhut", "bidhut"},
             {"txtsmarakguthi", "smarakguthi"},
             {"txtKalyanKosh", "kalsanchayakosh"},
             {"txtBimaKThap", "bima"}});
    sink(QStringLiteral("txtDay"), r.text(QStringLiteral("rationday")));
    amounts(r, sink, {{"txtjammakatti", "jammakatti"}});
}

// ---- salary history ----

const HistoryLine& historyHeaders() {
    // These texts are used as given; the HistDetail header also fills the detail cell of every
    // line that history builds.
    static const HistoryLine headers{
        QStringLiteral("l;=g+="), QStringLiteral(";fn"),      QStringLiteral("dlxgf"),
        QStringLiteral("kfpg]"),  QStringLiteral("sl\u00a7"), QStringLiteral("kfPsf]"),
        QStringLiteral("lj:t[t"), QStringLiteral("year"),     QStringLiteral("monthindex")};
    return headers;
}

const std::array<int, HistoryCols>& historyWidths() {
    // The two key columns get a width of 0, leaving only the seven shown columns visible.
    static const std::array<int, HistoryCols> widths{600, 705, 735, 990, 1185, 1140, 800, 0, 0};
    return widths;
}

QString monthBound(const QString& year, const QString& monthName) {
    // The outer Trim drops any space left at the ends of the joined year and month number.
    return Trim(Trim(year) + GetMonthNumber(Trim(monthName)));
}

History history(Db& d, const QString& pfNumber, const QString& lowerBound,
                const QString& upperBound) {
    // Only the personal number is trimmed here; the bounds are bound exactly as passed.
    ResultSet rs = d.query(
        QStringLiteral("SELECT fullname, distyear, distmonth, totalsalary, jammakatti, bankipaune, "
                       "dtrange, pfnumber FROM tbl_SalaryRecord "
                       "WHERE pfnumber = ? AND dtrange BETWEEN ? AND ? "
                       "ORDER BY distyear, distmonth"),
        {Trim(pfNumber), lowerBound, upperBound});
    History h;
    // Sums run over Val of each cell's text as shown, not over the stored values directly.
    double gross = 0;
    double deductions = 0;
    double net = 0;
    for (; !rs.eof(); rs.next()) {
        // The name and number come from the first record in year and month order.
        if (h.lines.empty()) {
            h.name = FromEscapedText(rs.text(QStringLiteral("fullname")));
            h.pfNumber = rs.text(QStringLiteral("pfnumber"));
        }
        HistoryLine line;
        // Serial numbers count from 1 in fetch order.
        line[HistSerial] = QString::number(h.lines.size() + 1);
        line[HistYear] = rs.text(QStringLiteral("distyear"));
        line[HistMonth] = GetMonthNepName(rs.text(QStringLiteral("distmonth")));
        line[HistGross] = rs.text(QStringLiteral("totalsalary"));
        line[HistDeductions] = rs.text(QStringLiteral("jammakatti"));
        line[HistNet] = rs.text(QStringLiteral("bankipaune"));
        line[HistDetail] = historyHeaders()[HistDetail];
        // The key cells hold the year and the stored distmonth, not the month name shown in
        // HistMonth, so historyMonthKey gets the stored values back.
        line[HistKeyYear] = line[HistYear];
        line[HistKeyMonth] = rs.text(QStringLiteral("distmonth"));
        // For example, lines with gross 1000 and 1500 give a gross total of NumberText(2500).
        gross += Val(line[HistGross]);
        deductions += Val(line[HistDeductions]);
        net += Val(line[HistNet]);
        h.lines.push_back(std::move(line));
    }
    // With no months, every totals cell stays empty text.
    if (!h.lines.empty()) {
        h.totals[HistMonth] = QStringLiteral("hDdf");
        h.totals[HistGross] = NumberText(gross);
        h.totals[HistDeductions] = NumberText(deductions);
        h.totals[HistNet] = NumberText(net);
    }
    return h;
}

QString historyMonthKey(const QString& yearCell, const QString& monthCell) {
    // Only the ends are trimmed; the two cells are joined directly.
    return Trim(yearCell) + Trim(monthCell);
}

} // namespace SalaryRecords
