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

const Input Inputs[] = {
    {"txtName", Kind::Text, "the name", Blank::EndsPress, nullptr},
    {"txtRank", Kind::Text, "the post", Blank::EndsPress, nullptr},
    {"txtPFNum", Kind::Text, "the personal number", Blank::Zero, nullptr},
    {"txtSalary", Kind::Amount, "the monthly salary", Blank::EndsPress, nullptr},
    {"txtGrade", Kind::Amount, "the monthly grade", Blank::Zero, nullptr},
    {"txtKasamTenPer", Kind::Percent, "the employer's provident fund percent", Blank::Zero,
     nullptr},
    {"txtRationDays", Kind::YearDays, "the ration days", Blank::Zero, nullptr},
    {"txtBimaKosh", Kind::Amount, "the yearly insurance fund", Blank::Zero, nullptr},
    {"txtRahat", Kind::Amount, "the relief amount", Blank::Zero, nullptr},
    {"txtSilai", Kind::Amount, "the tailoring allowance", Blank::Zero, nullptr},
    {"txtNaLaPercentage", Kind::Percent, "the citizen investment fund percent", Blank::Refused,
     nullptr},
    {"txtKaSamPercentage", Kind::Percent, "the provident fund percent", Blank::Refused, nullptr},
    {"txtNirbrittibharan", Kind::Amount, "the yearly retirement fund contribution", Blank::Zero,
     nullptr},
    {"txtBima", Kind::Amount, "the investment insurance premium", Blank::Zero, nullptr},
    {"txtDurgamChut", Kind::Amount, "the remote area deduction", Blank::Zero, nullptr},
    {"txtSwasthyaBima", Kind::Amount, "the health insurance premium", Blank::Zero, nullptr},
    {"txtBhawanBima", Kind::Amount, "the house insurance premium", Blank::Zero, nullptr},
    {"txtSantatiSichya", Kind::Amount, "the children's education deduction", Blank::Zero, nullptr},
    {"txtsecondlevelrange", Kind::Amount, "the width of the second slab", Blank::Zero, nullptr},
    {"txtSawariKarPercentage", Kind::Percent, "the vehicle facility percent", Blank::Refused,
     "chkSawariKar"},
    {"txtNibashPercentage", Kind::Percent, "the residence facility percent", Blank::Refused,
     "chkNibashKar"},
    {"chkDashainKharcha", Kind::Tick, "the festival allowance option", Blank::Zero, nullptr},
    {"chkSilai", Kind::Tick, "the tailoring option", Blank::Zero, nullptr},
    {"chkRashan", Kind::Tick, "the ration option", Blank::Zero, nullptr},
    {"chkRahat", Kind::Tick, "the relief option", Blank::Zero, nullptr},
    {"chkCouple", Kind::Tick, "the couple option", Blank::Zero, nullptr},
    {"chkBima", Kind::Tick, "the investment insurance option", Blank::Zero, nullptr},
    {"chkDurgamChut", Kind::Tick, "the remote area option", Blank::Zero, nullptr},
    {"chkSwasthyaBima", Kind::Tick, "the health insurance option", Blank::Zero, nullptr},
    {"chkBhawanBima", Kind::Tick, "the house insurance option", Blank::Zero, nullptr},
    {"optLadies", Kind::Tick, "the woman option", Blank::Zero, nullptr},
    {"chkSawariKar", Kind::Tick, "the vehicle facility option", Blank::Zero, nullptr},
    {"chkNibashKar", Kind::Tick, "the residence facility option", Blank::Zero, nullptr},
};
const int InputCount = int(std::size(Inputs));

QStringList inputsOf(const TaxForm& form) {
    QStringList values;
    values.reserve(InputCount);
    for (const Input& in : Inputs) {
        const QString name = QLatin1String(in.name);
        values << (in.kind == Kind::Tick ? QString::number(form.checkValue(name))
                                         : form.text(name));
    }
    return values;
}

bool isTextBox(const QString& name) {
    return inList(TextBoxes, TextBoxCount, name);
}
bool isCheckBox(const QString& name) {
    return inList(CheckBoxes, CheckBoxCount, name);
}

} // namespace TaxBoxes
