/*
 * Defines the register list's columns and loads the list from tbl_StaffInformation. columns()
 * gives each list cell, in order, a caption, a width, the stored column it comes from and whether
 * its text is unescaped on load. load uses that table to read every row into that many cells,
 * where cell 0 is the row's 1-based position. idOf and checkValueOf turn a cell back into a value.
 */
#include "staff/StaffRegister.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "platform/ProgramError.h"

namespace StaffRegister {

const std::array<ColumnSpec, ColumnCount>& columns() {
    // There are 49 entries, in the order of a row's cells, the same 49 cells that
    // StaffFormRules::copyRow reads. The first entry has no stored column because load fills it
    // with the row number. The stored id is in the tenth cell.
    static const std::array<ColumnSpec, ColumnCount> map = {{
        {"s|=;=", 735, nullptr, false},
        {"kfgf g+=", 585, "tPanaNo", false},
        {"bhf{", 1005, "tPost", true},
        {"gfd,y/", 2700, "tName", true},
        {"tna :s]n", 1110, "nSalaryScale", false},
        {"k'=u|]*", 0, "nOldGrade", false},
        {"g=u|]*", 800, "nNewGrade", false},
        {"gf=n=sf]z", 1100, "tLaganiKosh", false},
        {"egf{ a('jf ldlt", 1800, "dStartDate", false},
        {"gf=n=g+=", 0, "nId", false},
        {"s=;+=g+=", 1000, "nPersonalNumber", false},
        {"kf=s=", 0, "nParishramikKar", false},
        {"gf=n=g+=", 0, "tNaLaNo", false},
        {"zfvf", 1500, "tDept", true},
        {"gf=n= k|ltzt", 600, "nNaLaPercentage", false},
        {"c*{/", 615, "nOrder", false},
        {nullptr, 0, "nKasamSapati", false},
        {nullptr, 0, "tEngName", false},
        {nullptr, 0, "nDays", false},
        {nullptr, 0, "nKalyanKista", false},
        {nullptr, 0, "nBrittiBikash", false},
        {nullptr, 0, "nAwash", false},
        {nullptr, 0, "nBidhut", false},
        {nullptr, 0, "nOnePercentTax", false},
        {nullptr, 0, "nFifteenPercentTax", false},
        {"a}+s vftf gDa/", 0, "tBankAccount", false},
        {nullptr, 0, "nSthaniyaBhatta", false},
        {nullptr, 0, "tPanNo", false},
        {nullptr, 0, "tKaiphiyat", false},
        {"sDKo'6/ sf]8", 0, "Computer_Code", false},
        {nullptr, 0, "nTFPercentTax", false},
        {nullptr, 0, "tKalyanRinBookNo", false},
        {";+s]t g+=", 0, "tSanketNo", false},
        {nullptr, 0, "skaj", false},
        {nullptr, 0, "RationAmt", false},
        {nullptr, 0, "tSpecialKalyanRinBookNo", false},
        {nullptr, 0, "tSpecialKalyanLoan", false},
        {nullptr, 0, "RationDay", false},
        {nullptr, 0, "BimaNo", false},
        {nullptr, 0, "officialno", false},
        {nullptr, 0, "sarbadhikbimarakam", false},
        {nullptr, 0, "tdarbandi", false},
        {nullptr, 0, "gradecount", false},
        {nullptr, 0, "chutrasan", false},
        {nullptr, 0, "atiriktadays", false},
        {nullptr, 0, "nNirbrittibharan", false},
        {nullptr, 0, "homeloankista", false},
        {nullptr, -1, "homeloanbookno", false},
        {nullptr, -1, "JoinDate", false},
    }};
    return map;
}

QVector<QStringList> load(Db& db) {
    // Ordering by rowid after nOrder keeps rows with the same order in the order they were stored.
    ResultSet rs =
        db.query(QStringLiteral("SELECT * FROM tbl_StaffInformation ORDER BY nOrder, rowid"));
    // Read by name: columns added at run time stand at different positions in
    // different files, and a column not there yet leaves its cells empty.
    std::array<int, ColumnCount> at{};
    for (int c = 0; c < ColumnCount; ++c) {
        const char* stored = columns()[c].stored;
        // -1 marks a cell with no stored column, or whose column this file does not have yet.
        at[c] = stored ? rs.columnIndex(QLatin1String(stored)) : -1;
    }
    QVector<QStringList> rows;
    for (int r = 1; !rs.eof(); rs.next(), ++r) {
        QStringList cells;
        cells.reserve(ColumnCount);
        cells << QString::number(r);
        for (int c = 1; c < ColumnCount; ++c) {
            // A cell marked -1 stays empty whatever the row holds.
            QString cell = at[c] >= 0 ? rs.text(at[c]) : QString();
            if (columns()[c].unescaped)
                cell = FromEscapedText(cell);
            cells << cell;
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

double idOf(const QString& cell) {
    return CDbl(cell);
}

int checkValueOf(const QString& cell) {
    // The cell is read leniently and converted with CInt. Only 0, 1 and 2 pass; for example, "3"
    // or "-1" throws ProgramError 380.
    const int value = CInt(Val(Trim(cell)));
    if (value < 0 || value > 2)
        throw ProgramError(380, QStringLiteral("Invalid property value"));
    return value;
}

} // namespace StaffRegister
