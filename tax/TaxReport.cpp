#include "tax/TaxReport.h"

#include "platform/Db.h"
#include "platform/GridSnapshot.h"
#include "platform/LegacyFontNames.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "platform/TemplateWorkbook.h"
#include "store/Lookups.h"
#include "store/StoredForms.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <optional>
#include <vector>

namespace TaxReport {

namespace {

// A personal number written as the plain text of a whole number ("0",
// "1001"), as the pay run stores it: then its value, which stands for that
// text exactly, so such numbers are matched as numbers and other texts as
// texts, and a text equals another exactly when their keys do.
std::optional<quint64> wholeNumberOf(const QString& text) {
    if (text.isEmpty() || text.size() > 15 || (text.size() > 1 && text.front() == u'0'))
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// The same for a stored number, whose text is its NumberText.
std::optional<quint64> wholeNumberOf(double number) {
    if (std::signbit(number) || number >= 1e15 || double(quint64(number)) != number)
        return std::nullopt;
    return quint64(number);
}

// A set of whole numbers, asked once for every listed employee. An office's
// personal numbers lie close together: a bit for each number of their span
// keeps the set small enough to stay in the cache, where a hash table of a
// large register is a cache miss per question. Numbers spread too widely
// for that are searched in order.
class WholeNumbers {
public:
    void add(quint64 number) { m_sorted.push_back(number); }
    // After the last add, before the first question.
    void finish() {
        if (m_sorted.empty())
            return;
        const auto [least, greatest] = std::minmax_element(m_sorted.begin(), m_sorted.end());
        m_first = *least;
        const quint64 span = *greatest - m_first;
        if (span / 64 > m_sorted.size()) {
            std::sort(m_sorted.begin(), m_sorted.end());
            return;
        }
        m_bits.assign(span / 64 + 1, 0);
        for (const quint64 n : m_sorted)
            m_bits[(n - m_first) / 64] |= quint64(1) << ((n - m_first) % 64);
        m_sorted = {};
    }
    bool contains(quint64 number) const {
        if (m_bits.empty())
            return std::binary_search(m_sorted.begin(), m_sorted.end(), number);
        if (number < m_first || (number - m_first) / 64 >= m_bits.size())
            return false;
        return m_bits[(number - m_first) / 64] >> ((number - m_first) % 64) & 1;
    }

private:
    std::vector<quint64> m_sorted;
    quint64 m_first = 0;
    std::vector<quint64> m_bits;
};

// The month's stored records by personal number, as "WHERE pfnumber = ?"
// finds them: the first of each, and its pfnumber, which is the record's
// first column and the marker's text.
class StoredRecords {
public:
    StoredRecords(Db& db, const QString& key) {
        ResultSet rs = db.query(
            QStringLiteral("SELECT pfnumber FROM tbl_SalaryRecord WHERE dtrange = ?"), {Trim(key)});
        QString pf;
        for (; !rs.eof(); rs.next()) {
            if (!rs.textInto(0, pf))
                pf.clear();
            if (const std::optional<quint64> number = wholeNumberOf(pf))
                m_numbers.add(*number);
            else if (const QString k = Db::noCaseKey(pf); !m_texts.contains(k))
                m_texts.insert(k, pf);
        }
        m_numbers.finish();
    }

    // The marker of a personal number: the record's pfnumber as "####0.00",
    // empty when the month holds no record of it.
    QString marker(const std::optional<quint64>& number, const QString& text) const {
        if (number)
            return m_numbers.contains(*number) ? FormatAmount(double(*number)) : QString();
        return FormatAmountText(m_texts.value(Db::noCaseKey(text)));
    }

private:
    WholeNumbers m_numbers;
    QHash<QString, QString> m_texts;
};

// The register's order: by nOrder, then as the rows were stored. When no two
// rows share an order number, nId after nOrder orders them no differently,
// and the index on (nOrder, nId) then gives the order without the sort of
// each run of equal numbers, which costs more than the rest of the fetch.
QString registerOrder(Db& db) {
    const bool shared = !db.query(QStringLiteral("SELECT 1 FROM tbl_StaffInformation "
                                                 "GROUP BY nOrder HAVING count(*) > 1 LIMIT 1"))
                             .eof();
    return shared ? QStringLiteral(" ORDER BY nOrder, rowid")
                  : QStringLiteral(" ORDER BY nOrder, nId");
}

// Texts that many listed rows show alike, each made once and shared by the
// rows: the amounts of one scale, the posts. A large register's list then
// holds far fewer strings.
class RepeatedTexts {
public:
    QString amount(double value) {
        const auto bits = std::bit_cast<quint64>(value);
        Slot& slot = m_amounts[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
        if (slot.text.isNull() || slot.bits != bits)
            slot = {bits, FormatAmount(value)};
        return slot.text;
    }
    // read is a string the caller reads into again: a new text is copied.
    QString text(const QString& read) {
        if (const auto it = m_texts.constFind(read); it != m_texts.constEnd())
            return *it;
        const QString text(read.constData(), read.size());
        if (m_texts.size() < kMostTexts)
            m_texts.insert(text, text);
        return text;
    }

private:
    static constexpr int kSlotBits = 8;
    static constexpr qsizetype kMostTexts = 4096;
    struct Slot {
        quint64 bits = 0;
        QString text;
    };
    std::array<Slot, size_t(1) << kSlotBits> m_amounts;
    QHash<QString, QString> m_texts;
};

// Val of a field's text; a stored number is read without writing its text.
double fieldVal(const ResultSet& rs, int i, QString& scratch) {
    double number = 0;
    switch (rs.readInto(i, number, scratch)) {
    case ResultSet::Kind::Null:
        return 0;
    case ResultSet::Kind::Number:
        return ValOfNumber(number);
    case ResultSet::Kind::Text:
        break;
    }
    return Val(scratch);
}

} // namespace

QStringList captions() {
    return {QStringLiteral("l;=g="),
            QStringLiteral("bhf{"),
            QStringLiteral("gfd,y/"),
            QStringLiteral("Kofg g+="),
            QStringLiteral(";fdflhs ;'/Iff s/"),
            QStringLiteral("kfl/>lds s/"),
            QString()};
}

QString monthKey(const QString& year, const QString& month) {
    return year + GetMonthNumber(month);
}

void fetch(Db& db, const QString& year, const QString& month,
           const std::function<void(const Row&)>& listed) {
    const StoredRecords stored(db, monthKey(year, month));
    ResultSet rs = db.query(
        QStringLiteral("SELECT tPost, tName, tPanNo, nOnePercentTax, nFifteenPercentTax, "
                       "nTFPercentTax, nPersonalNumber, nSawariNibash FROM tbl_StaffInformation "
                       "WHERE skaj <> '2'") +
        registerOrder(db));
    RepeatedTexts repeated;
    int n = 0;
    QString name;
    QString post;
    QString scratch;
    for (; !rs.eof(); rs.next()) {
        if (!rs.textInto(1, name) || name.isEmpty())
            continue;
        Row r;
        r.serial = QString::number(++n);
        if (rs.textInto(0, post))
            r.post = repeated.text(post);
        r.name = FromEscapedText(name);
        r.pan = rs.text(2);
        r.onePercent = repeated.amount(fieldVal(rs, 3, scratch));
        r.remuneration = repeated.amount(fieldVal(rs, 4, scratch) + fieldVal(rs, 5, scratch) +
                                         fieldVal(rs, 7, scratch));
        // A month without a key part or a personal number finds no record.
        double number = 0;
        switch (rs.readInto(6, number, scratch)) {
        case ResultSet::Kind::Null:
            break;
        case ResultSet::Kind::Number:
            if (const std::optional<quint64> whole = wholeNumberOf(number)) {
                r.marker = stored.marker(whole, {});
            } else {
                const QString pf = NumberText(number);
                r.marker = stored.marker(wholeNumberOf(pf), pf);
            }
            break;
        case ResultSet::Kind::Text:
            if (const QString pf = Trim(scratch); !pf.isEmpty())
                r.marker = stored.marker(wholeNumberOf(pf), pf);
            break;
        }
        listed(r);
    }
}

std::vector<Row> fetch(Db& db, const QString& year, const QString& month) {
    std::vector<Row> rows;
    fetch(db, year, month, [&rows](const Row& r) { rows.push_back(r); });
    return rows;
}

void fillReport(Db& db, TemplateWorkbook& run, const GridSnapshot& grid, const QString& year,
                const QString& month) {
    const QString fy = LegacyFontNames::fontasy();
    if (!run.step([&](Workbook& b) {
            b.PutCell(CellRef(5, 1), Trim(year) + QLatin1Char(' ') + Trim(month) +
                                         QStringLiteral(" dlxgfsf] ;fdflhs ;/Iff tyf "
                                                        "kfl/>lds s/ ljj/)f "));
        }))
        return;
    if (!run.step([&](Workbook& b) {
            b.PutCell(CellRef(1, 1),
                      officeHeaderText(FromEscapedText(GetOfficeName(db).text()),
                                       FromEscapedText(GetOfficeAddress(db).text())));
        }))
        return;

    const int n = grid.rowCount() - 1;
    double totalE = 0;
    double totalF = 0;
    for (int i = 1; i <= n; ++i) {
        const int r = FirstSheetRow - 1 + i;
        for (int c = 0; c < 6; ++c) {
            const CellRef at(r, c + 1);
            const bool amount = c == 4 || c == 5;
            if (!run.step([&](Workbook& b) {
                    const QString text = Trim(grid.cell(i, c));
                    b.PutCell(at, amount ? FormatAmountText(text) : text);
                }))
                return;
            if (!run.step([&](Workbook& b) {
                    b.SetCellFont(at, FontAttribute::Name, c == 2 ? LegacyFontNames::preeti() : fy);
                    if (c == 2)
                        b.SetCellFont(at, FontAttribute::Size, 13);
                }))
                return;
            if (!run.step([&](Workbook& b) { b.FrameCell(at); }))
                return;
            if (amount && !run.addCellTo(c == 4 ? totalE : totalF, at))
                return;
        }
    }
    const int totalsRow = FirstSheetRow + n;
    for (const auto& [column, total] : {std::pair{5, totalE}, std::pair{6, totalF}}) {
        const CellRef at(totalsRow, column);
        if (!run.step([&](Workbook& b) { b.SetCellFont(at, FontAttribute::Name, fy); }) ||
            !run.step([&](Workbook& b) { b.PutCell(at, total); }))
            return;
    }
}

QString exportReport(Db& db, const GridSnapshot& grid, const QString& year, const QString& month,
                     const std::function<void(const Failure&)>& report) {
    if (!listsRowsToExport(grid, 0, report))
        return QString();
    TemplateWorkbook run(FailureMode::StopWithMessage, report);
    if (!run.OpenTemplate(QStringLiteral("karkatti.xls")))
        return QString();
    fillReport(db, run, grid, year, month);
    return run.ReleaseWorkbook();
}

} // namespace TaxReport
