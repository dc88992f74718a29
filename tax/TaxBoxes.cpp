#include "tax/TaxForm.h"

namespace TaxBoxes {

const Box TextBoxes[] = {
    {"txtName", ""},
    {"txtRank", ""},
    {"txtPFNum", ""},
    {"txtSalary", ""},
    {"txtGrandSalary", ""},
    {"txtGrade", ""},
    {"txtGrandGrade", ""},
    {"txtDashainKharcha", ""},
    {"txtMahangiBhatta", ""},
    {"txtGrandMahangi", ""},
    {"txtSthaniyaBhatta", ""},
    {"txtGrandSthaniya", ""},
    {"txtKasamTenPer", "10"},
    {"txtKasamTen", ""},
    {"txtGrandKasam", ""},
    {"txtAtiriktaBhatta", ""},
    {"txtGrandAtirikta", ""},
    {"txtRation", ""},
    {"txtRationDays", "365"},
    {"txtGrandRation", ""},
    {"txtBimaKosh", ""},
    {"txtSilai", ""},
    {"txtRahat", ""},
    {"txtGrandAmdani", ""},
    {"txtGrandRationAmdani", ""},
    {"txtNaLaPercentage", ""},
    {"txtNaLaAmt", ""},
    {"txtGrandNaLaKosh", ""},
    {"txtKaSamPercentage", "20"},
    {"txtPFAmountChut", ""},
    {"txtGrandKaSamKosh", ""},
    {"txtNirbrittibharan", ""},
    {"txtJammaAwakash", ""},
    {"txtBimaKoshThap", ""},
    {"txtBima", ""},
    {"txtDurgamChut", ""},
    {"txtSwasthyaBima", ""},
    {"txtBhawanBima", ""},
    {"txtSantatiSichya", ""},
    {"txtPariwarik", ""},
    {"txtGrandChut", ""},
    {"txtSubstractChut", ""},
    {"txtOneThirdAmdani", ""},
    {"txtRemaining", ""},
    {"txtRationRemaining", ""},
    {"txtTaxTwoLakhPercentage", ""},
    {"txtTwoLakh", ""},
    {"txtTwoLakhOnePercent", ""},
    {"txtOnePer", ""},
    {"txtRemainedPercentage", ""},
    {"txtsecondlevelrange", "200000"},
    {"txtTwoLakhRemained", ""},
    {"txtRemainedFifteenPercent", ""},
    {"txtFiftPer", ""},
    {"txtSpecialPer", ""},
    {"txtSpecialRl", ""},
    {"txtSpecialAmt", ""},
    {"txtSpecialAmtTax", ""},
    {"txtAnnualKar", ""},
    {"txtMonthlyKar", ""},
    {"txtSawariKar", ""},
    {"txtSawariKarPercentage", "0.5"},
    {"txtGrandSawari", ""},
    {"txtTotalSawariKar", ""},
    {"txtTotalKar", ""},
    {"txtNibaskar", ""},
    {"txtNibashPercentage", "2"},
    {"txtGrandNibash", ""},
    {"txtTotalNibashKar", ""},
    {"txtTotallKar", ""},
};
const int TextBoxCount = int(std::size(TextBoxes));

const Box CheckBoxes[] = {
    {"chkDashainKharcha", "0"}, {"chkRashan", "1"},     {"chkSilai", "0"},
    {"chkRahat", "0"},          {"chkBima", "0"},       {"chkDurgamChut", "0"},
    {"chkSwasthyaBima", "0"},   {"chkBhawanBima", "0"}, {"chkPariwarikChut", "0"},
    {"chkCouple", "1"},         {"optLadies", "0"},     {"chkKarGananaNagarne", "0"},
    {"chkOnePercent", "0"},     {"chkSawariKar", "0"},  {"chkNibashKar", "0"},
};
const int CheckBoxCount = int(std::size(CheckBoxes));

static bool inList(const Box* list, int count, const QString& name) {
    for (int i = 0; i < count; ++i)
        if (name == QLatin1String(list[i].name))
            return true;
    return false;
}

bool isTextBox(const QString& name) {
    return inList(TextBoxes, TextBoxCount, name);
}
bool isCheckBox(const QString& name) {
    return inList(CheckBoxes, CheckBoxCount, name);
}

} // namespace TaxBoxes
