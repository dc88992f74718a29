/*
 * Describes, in one constant table, how each saved column of a tax computation is taken from a
 * calculator box and how it is put back. Compile-time checks pin the counts of stored and restored
 * rows and prove that the restore steps number the restored rows 1 to kRestored with no gap or
 * repeat. From them kRestoreOrder is built at compile time, so restoreOrder() gives the rows in
 * step order with no null entry. columns() gives the rows in table order, and storedValue() turns
 * one row's box into the value saved under its column.
 */
#include "tax/TaxDetail.h"

#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "tax/TaxForm.h"

#include <array>

namespace TaxDetail {

namespace {

using S = Save;
using R = Restore;

// Each row gives the column, the box, the save kind, the restore kind and the restore step.
// Restore order follows the step, not the table, so TotalChut, listed after TotalChutAmt (step
// 29), is restored at step 21, between KasamAmt and KasamGrandAmt. One box may feed two columns
// (txtTwoLakh under TwoLakhRl and firstlevel), and the last three rows save nothing: two have no
// column, and the second AtiriktaBhatta row restores into txtGrandAtirikta.
constexpr Column kColumns[] = {
    {"PFNumber", "txtPFNum", S::Trimmed, R::Text, 2},
    {"FullName", "txtName", S::Escaped, R::Unescaped, 3},
    {"Rank", "txtRank", S::Trimmed, R::Text, 4},
    {"Salary", "txtSalary", S::Number, R::Text, 5},
    {"GrandSalary", "txtGrandSalary", S::Number, R::Text, 6},
    {"Grade", "txtGrade", S::NumberText, R::Text, 7},
    {"GrandGrade", "txtGrandGrade", S::Number, R::Text, 8},
    {"DashainKharcha", "txtDashainKharcha", S::Number, R::None, 0},
    {"MahangiBhatta", "txtMahangiBhatta", S::Number, R::Text, 9},
    {"SthaniyaBhatta", "txtSthaniyaBhatta", S::Number, R::Text, 10},
    {"KaSamKosh", "txtKasamTen", S::Number, R::Text, 11},
    {"KaSamGrand", "txtGrandKasam", S::Number, R::Text, 12},
    {"BoolSawariSubidha", "chkSawariKar", S::Flag, R::Flag, 13},
    {"SawariSubidha", "txtSawariKar", S::Number, R::None, 0},
    {"SawariSubidhaPer", "txtSawariKarPercentage", S::NumberText, R::None, 0},
    {"SawariSubidhaFinal", "txtGrandSawari", S::Number, R::None, 0},
    {"BoolNibashKar", "chkNibashKar", S::Flag, R::Flag, 14},
    {"NibashKar", "txtNibaskar", S::Number, R::None, 0},
    {"NibashKarPer", "txtNibashPercentage", S::Number, R::None, 0},
    {"NibashKarFinal", "txtGrandNibash", S::Number, R::None, 0},
    {"TotalAmdani", "txtGrandRationAmdani", S::NumberText, R::Text, 15},
    {"NalaKoshPercentage", "txtNaLaPercentage", S::Number, R::Text, 16},
    {"NalaAmt", "txtNaLaAmt", S::Number, R::Text, 17},
    {"NalaGrandAmt", "txtGrandNaLaKosh", S::Number, R::Text, 18},
    {"KasamPercentage", "txtKaSamPercentage", S::Number, R::Text, 19},
    {"KasamAmt", "txtPFAmountChut", S::Number, R::Text, 20},
    {"KasamGrandAmt", "txtGrandKaSamKosh", S::Number, R::Text, 22},
    {"BoolBimaAmt", "chkBima", S::Flag, R::Flag, 23},
    {"BimaAmount", "txtBima", S::NumberText, R::Text, 24},
    {"BoolPariwarik", "chkPariwarikChut", S::Flag, R::Flag, 25},
    {"PariwarikChut", "txtPariwarik", S::Number, R::Text, 26},
    {"BoolDurgamChut", "chkDurgamChut", S::Flag, R::Flag, 27},
    {"DurChutAmount", "txtDurgamChut", S::Number, R::TextNullKeeps, 28},
    {"TotalChutAmt", "txtGrandChut", S::Number, R::TextNullKeeps, 29},
    {"TotalChut", "txtSubstractChut", S::Number, R::Text, 21},
    {"TotalBanki", "txtRationRemaining", S::Number, R::TextNullKeeps, 30},
    {"TwoLakhPer", "txtTaxTwoLakhPercentage", S::Number, R::None, 0},
    {"TwoLakhRl", "txtTwoLakh", S::Number, R::None, 0},
    {"TwoLakhAmt", "txtTwoLakhOnePercent", S::Number, R::TextNullKeeps, 31},
    {"TwoLakhAnltax", "txtOnePer", S::Number, R::TextNullKeeps, 32},
    {"RemainedPer", "txtRemainedPercentage", S::Number, R::None, 0},
    {"RemainedRl", "txtTwoLakhRemained", S::Number, R::None, 0},
    {"RemainedAmt", "txtRemainedFifteenPercent", S::Number, R::Text, 33},
    {"RemainedAmtTax", "txtFiftPer", S::Number, R::Text, 34},
    {"NetTotalTaxyr", "txtAnnualKar", S::Number, R::Text, 35},
    {"NetTotalTax", "txtMonthlyKar", S::Number, R::Text, 36},
    {"SpecialPer", "txtSpecialPer", S::Number, R::None, 0},
    {"SpecialRl", "txtSpecialRl", S::Number, R::None, 0},
    {"SpecialAmt", "txtSpecialAmt", S::Number, R::Text, 37},
    {"SpecialAmtTax", "txtSpecialAmtTax", S::Number, R::Text, 38},
    {"firstlevel", "txtTwoLakh", S::Number, R::None, 0},
    {"secondlevel", "txtTwoLakhRemained", S::Number, R::None, 0},
    {"thirdlevel", "txtSpecialRl", S::Number, R::None, 0},
    {"secondlevelrange", "txtsecondlevelrange", S::Number, R::None, 0},
    {"rationenable", "chkRashan", S::Flag, R::State, 39},
    {"rationamt", "txtGrandRation", S::Number, R::Text, 41},
    {"rationdays", "txtRationDays", S::Number, R::Text, 42},
    {"donationenable", "chkRahat", S::Flag, R::State, 43},
    {"donationamt", "txtRahat", S::Number, R::Number, 50},
    {"bimaamt", "txtBimaKosh", S::Number, R::Number, 51},
    {"boolMahila", "optLadies", S::Flag, R::State, 1},
    {"isCouple", "chkCouple", S::Flag, R::State, 44},
    {"SantatiSichya", "txtSantatiSichya", S::Number, R::Number, 48},
    {"KarGananaNagarne", "chkKarGananaNagarne", S::Flag, R::State, 49},
    {"AtiriktaBhatta", "txtAtiriktaBhatta", S::Number, R::Number, 45},
    // Filled by the opening only.
    {nullptr, "txtRation", S::None, R::StaffRation, 40},
    {"AtiriktaBhatta", "txtGrandAtirikta", S::None, R::TwelveTimes, 46},
    {nullptr, "txtGrandMahangi", S::None, R::TwelveMahangi, 47},
};

// Counts the rows that pass the test; captureless lambdas convert to the function pointer it
// takes, so it can run in a constant expression.
constexpr int count(bool (*test)(const Column&)) {
    int n = 0;
    for (const Column& c : kColumns)
        n += test(c) ? 1 : 0;
    return n;
}
// Of the 68 rows only the last three have S::None, giving 65 stored; adding or dropping a row
// without updating these asserts stops the build.
constexpr int kStored = count([](const Column& c) { return c.save != S::None; });
constexpr int kRestored = count([](const Column& c) { return c.restore != R::None; });
static_assert(kStored == 65);
static_assert(kRestored == 51);

// Every restored column has one step of 1 to kRestored, and only they have one.
constexpr bool stepsAreWhole() {
    // First pass: a row has step 0 exactly when it is not restored, and no step lies outside 1 to
    // kRestored.
    for (const Column& c : kColumns)
        if ((c.restore == R::None) != (c.restoreStep == 0) || c.restoreStep < 0 ||
            c.restoreStep > kRestored)
            return false;
    // Second pass: each step from 1 to kRestored is held by exactly one row, so with kRestored
    // restored rows the steps form a permutation.
    for (int step = 1; step <= kRestored; ++step) {
        int n = 0;
        for (const Column& c : kColumns)
            n += c.restoreStep == step ? 1 : 0;
        if (n != 1)
            return false;
    }
    return true;
}
static_assert(stepsAreWhole());

// Places each restored row at index step − 1; as the steps are a permutation, every slot is filled
// once. The pointers stay valid because kColumns has static storage.
constexpr std::array<const Column*, kRestored> kRestoreOrder = [] {
    std::array<const Column*, kRestored> order{};
    for (const Column& c : kColumns)
        if (c.restoreStep != 0)
            order[c.restoreStep - 1] = &c;
    return order;
}();

} // namespace

// The rows in table order, including those that are only saved or only restored.
std::span<const Column> columns() {
    return kColumns;
}

// The restored rows in step order, starting with boolMahila (step 1) and ending with bimaamt (step
// 51).
std::span<const Column* const> restoreOrder() {
    return kRestoreOrder;
}

// Reads the row's box at the moment of the call; the kind of value returned depends on the row's
// save kind.
QVariant storedValue(const TaxForm& form, const Column& c) {
    const QString box = QLatin1String(c.box);
    switch (c.save) {
    case S::Trimmed:
        return Trim(form.text(box));
    case S::Escaped:
        return ToEscapedText(form.text(box));
    case S::Number:
        return Val(form.text(box));
    // The text goes through Val and then NumberText, so the stored value is NumberText's result
    // rather than the number itself.
    case S::NumberText:
        return NumberText(Val(form.text(box)));
    // Only a check value of 1 stores 1; any other value stores 0.
    case S::Flag:
        return form.checkValue(box) == 1 ? 1 : 0;
    // Rows that are only restored fall through to an empty QVariant.
    case S::None:
        break;
    }
    return {};
}

} // namespace TaxDetail
