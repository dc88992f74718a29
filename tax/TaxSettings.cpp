/*
 * Reads, checks and stores the single row of tax-slab settings in tbl_TaxSetting. load starts
 * every box at its column's default and replaces all of them with the stored row's text once the
 * table exists and holds a row. typedValue and orderRefusal turn typed boxes into numbers and
 * reject a half whose limits run backwards. Both name boxes through kHalf, which describes one
 * half and serves the couple's half by offset kHalfSize. save rewrites the whole row inside one
 * transaction after making sure the table exists.
 */
#include "tax/TaxSettings.h"

#include "platform/Db.h"
#include "platform/NumberText.h"
#include "platform/TypedValue.h"

#include <QStringList>

namespace TaxSettings {

Texts load(Db& db) {
    Texts texts;
    // Defaults come first, so a missing table or an empty table still leaves every box with a
    // number.
    for (int i = 0; i < TaxSettingTable::ColumnCount; ++i)
        texts[i] = NumberText(TaxSettingTable::Columns[i].defaultValue);
    if (!db.tableExists(QStringLiteral("tbl_TaxSetting")))
        return texts;
    ResultSet rs = db.query(QStringLiteral("SELECT * FROM tbl_TaxSetting"));
    if (rs.eof())
        return texts;
    // Only the first row of the result is read.
    for (int i = 0; i < TaxSettingTable::ColumnCount; ++i)
        texts[i] = rs.text(QLatin1String(TaxSettingTable::Columns[i].name));
    return texts;
}

namespace {

// Where each column stands in its half of the form: the slab and what of it.
struct ColumnRole {
    int slab;
    const char* what;
};
// Indexed by a column's offset within its half: columns 0 to 10 are the single person's half, 11
// to 21 the couple's. For example, column 15 gives 15 % 11 = 4, the second slab's upper limit.
constexpr ColumnRole kHalf[] = {
    {1, "upper limit"}, {2, "lower limit"}, {3, "lower limit"}, {4, "lower limit"},
    {2, "upper limit"}, {3, "upper limit"}, {4, "upper limit"}, {1, "percent"},
    {2, "percent"},     {3, "percent"},     {4, "percent"},
};
constexpr int kHalfSize = int(std::size(kHalf));
// Keeps the two halves covering exactly the table's columns, so column % kHalfSize stays inside
// kHalf.
static_assert(2 * kHalfSize == TaxSettingTable::ColumnCount);

// The box of a column in messages.
QString role(int column) {
    // For column 19: 19 % 11 = 8 gives {2, "percent"}, and 19 is not below 11, so the result is
    // "the couple's second slab percent".
    const ColumnRole& r = kHalf[column % kHalfSize];
    static const char* const slabs[] = {"first", "second", "third", "fourth"};
    return QStringLiteral("the %1 %2 slab %3")
        .arg(QLatin1String(column < kHalfSize ? "single person's" : "couple's"),
             QLatin1String(slabs[r.slab - 1]), QLatin1String(r.what));
}

} // namespace

double typedValue(int column, const QString& typed) {
    // The converter is picked by the column's role alone, not by its value.
    if (QLatin1String(kHalf[column % kHalfSize].what) == QLatin1String("percent"))
        return TypedValue::percent(typed, role(column));
    return TypedValue::amount(typed, role(column));
}

std::optional<OrderRefusal> orderRefusal(const Values& values) {
    // The limits of a half in the slabs' order, as offsets in the half.
    constexpr int limits[] = {0, 1, 4, 2, 5, 3, 6};
    // The single person's half is checked first, so its refusal is the one reported when both
    // halves run backwards.
    for (const int half : {0, kHalfSize}) {
        for (int i = 1; i < int(std::size(limits)); ++i) {
            const int before = half + limits[i - 1];
            const int column = half + limits[i];
            // Equal values pass, so a slab may start exactly where the one before it ends. For
            // example, a second slab lower limit of 200000 under a first slab upper limit of
            // 250000 is refused and names the lower limit's column.
            if (values[column] >= values[before])
                continue;
            QString named = role(column);
            // The role begins the sentence here, so its first letter is raised.
            named[0] = named[0].toUpper();
            return OrderRefusal{column, QStringLiteral("%1 (%2) is below %3 (%4): each slab "
                                                       "must start where the slab before it ends "
                                                       "or above.")
                                            .arg(named, NumberText(values[column]), role(before),
                                                 NumberText(values[before]))};
        }
    }
    return std::nullopt;
}

void save(Db& db, const Values& boxes) {
    // The login makes the table; a file that has none yet gets it here.
    TaxSettingTable::ensure(db);
    QStringList names;
    QVariantList values;
    for (int i = 0; i < TaxSettingTable::ColumnCount; ++i) {
        names << QLatin1String(TaxSettingTable::Columns[i].name);
        values << boxes[i];
    }
    // A refused insert keeps the slabs that were there.
    Transaction t(db);
    // Deleting every row first keeps the table at the one row that load reads.
    db.execute(QStringLiteral("DELETE FROM tbl_TaxSetting"));
    db.insertRow(QStringLiteral("tbl_TaxSetting"), names, values);
    t.commit();
}

QString savedMessage() {
    return QStringLiteral("Tax Setting Updated Successfully");
}

} // namespace TaxSettings
