/*
 * Tables of the calculator form's boxes, with the lookups over them. Text and check boxes are
 * listed with the words messages use for each box. Inputs lists the typed boxes a press reads, how
 * each is parsed and how an empty one counts. The calculator finds roles through roleOf when a
 * typed value is refused, and stateOf records the whole form as a finished computation. The order
 * of CheckBoxes and TextBoxes therefore fixes which position of that record holds which box.
 */
#include "tax/TaxForm.h"

namespace TaxBoxes {

// Each text box by its form name, with its role as messages name it; the order is the order of
// their texts in stateOf, after every check value.
const Box TextBoxes[] = {
    {"txtName", "", "the name"},
    {"txtRank", "", "the post"},
    {"txtPFNum", "", "the personal number"},
    {"txtSalary", "", "the monthly salary"},
    {"txtGrandSalary", "", "the yearly salary"},
    {"txtGrade", "", "the monthly grade"},
    {"txtGrandGrade", "", "the yearly grade"},
    {"txtDashainKharcha", "", "the festival allowance"},
    {"txtMahangiBhatta", "", "the monthly dearness allowance"},
    {"txtGrandMahangi", "", "the yearly dearness allowance"},
    {"txtSthaniyaBhatta", "", "the monthly local allowance"},
    {"txtGrandSthaniya", "", "the yearly local allowance"},
    {"txtKasamTenPer", "10", "the employer's provident fund percent"},
    {"txtKasamTen", "", "the employer's monthly provident fund contribution"},
    {"txtGrandKasam", "", "the employer's yearly provident fund contribution"},
    {"txtAtiriktaBhatta", "", "the monthly incentive allowance"},
    {"txtGrandAtirikta", "", "the yearly incentive allowance"},
    {"txtRation", "", "the daily ration rate"},
    {"txtRationDays", "365", "the ration days"},
    {"txtGrandRation", "", "the yearly ration"},
    {"txtBimaKosh", "", "the yearly insurance fund"},
    {"txtSilai", "", "the tailoring allowance"},
    {"txtRahat", "", "the relief amount"},
    {"txtGrandAmdani", "", "the yearly income without the ration"},
    {"txtGrandRationAmdani", "", "the total yearly income"},
    {"txtNaLaPercentage", "", "the citizen investment fund percent"},
    {"txtNaLaAmt", "", "the monthly citizen investment fund amount"},
    {"txtGrandNaLaKosh", "", "the yearly citizen investment fund amount"},
    {"txtKaSamPercentage", "20", "the provident fund percent"},
    {"txtPFAmountChut", "", "the monthly provident fund deduction"},
    {"txtGrandKaSamKosh", "", "the yearly provident fund deduction"},
    {"txtNirbrittibharan", "", "the yearly retirement fund contribution"},
    {"txtJammaAwakash", "", "the total retirement savings"},
    {"txtBimaKoshThap", "", "the insurance fund addition"},
    {"txtBima", "", "the investment insurance premium"},
    {"txtDurgamChut", "", "the remote area deduction"},
    {"txtSwasthyaBima", "", "the health insurance premium"},
    {"txtBhawanBima", "", "the house insurance premium"},
    {"txtSantatiSichya", "", "the children's education deduction"},
    {"txtPariwarik", "", "the family deduction"},
    {"txtGrandChut", "", "the deductions claimed"},
    {"txtSubstractChut", "", "the deductions allowed"},
    {"txtOneThirdAmdani", "", "one third of the income"},
    {"txtRemaining", "", "the income without the ration less the deductions"},
    {"txtRationRemaining", "", "the taxable income"},
    {"txtTaxTwoLakhPercentage", "", "the first slab percent"},
    {"txtTwoLakh", "", "the first slab amount"},
    {"txtTwoLakhOnePercent", "", "the yearly first slab tax"},
    {"txtOnePer", "", "the monthly first slab tax"},
    {"txtRemainedPercentage", "", "the second slab percent"},
    {"txtsecondlevelrange", "200000", "the width of the second slab"},
    {"txtTwoLakhRemained", "", "the second slab amount"},
    {"txtRemainedFifteenPercent", "", "the yearly second slab tax"},
    {"txtFiftPer", "", "the monthly second slab tax"},
    {"txtSpecialPer", "", "the third slab percent"},
    {"txtSpecialRl", "", "the third slab amount"},
    {"txtSpecialAmt", "", "the yearly third slab tax"},
    {"txtSpecialAmtTax", "", "the monthly third slab tax"},
    {"txtAnnualKar", "", "the yearly income tax"},
    {"txtMonthlyKar", "", "the monthly income tax"},
    {"txtSawariKar", "", "the vehicle facility base"},
    {"txtSawariKarPercentage", "0.5", "the vehicle facility percent"},
    {"txtGrandSawari", "", "the yearly vehicle facility tax"},
    {"txtTotalSawariKar", "", "the monthly vehicle facility tax"},
    {"txtTotalKar", "", "the monthly income and vehicle facility tax"},
    {"txtNibaskar", "", "the residence facility base"},
    {"txtNibashPercentage", "2", "the residence facility percent"},
    {"txtGrandNibash", "", "the yearly residence facility tax"},
    {"txtTotalNibashKar", "", "the monthly residence facility tax"},
    {"txtTotallKar", "", "the monthly grand total of the tax"},
};
// Taken from the array, so a row added above needs no other change here.
const int TextBoxCount = int(std::size(TextBoxes));

// Every check box of the form; their values open the list stateOf returns.
const Box CheckBoxes[] = {
    {"chkDashainKharcha", "0", "the festival allowance option"},
    {"chkRashan", "1", "the ration option"},
    {"chkSilai", "0", "the tailoring option"},
    {"chkRahat", "0", "the relief option"},
    {"chkBima", "0", "the investment insurance option"},
    {"chkDurgamChut", "0", "the remote area option"},
    {"chkSwasthyaBima", "0", "the health insurance option"},
    {"chkBhawanBima", "0", "the house insurance option"},
    {"chkPariwarikChut", "0", "the family deduction option"},
    {"chkCouple", "1", "the couple option"},
    {"optLadies", "0", "the woman option"},
    {"chkKarGananaNagarne", "0", "the option not to charge the one-percent tax"},
    {"chkOnePercent", "0", "the one-percent option"},
    {"chkSawariKar", "0", "the vehicle facility option"},
    {"chkNibashKar", "0", "the residence facility option"},
};
const int CheckBoxCount = int(std::size(CheckBoxes));

// A plain linear search; a name in no row gives false, never a failure.
static bool inList(const Box* list, int count, const QString& name) {
    for (int i = 0; i < count; ++i)
        if (name == QLatin1String(list[i].name))
            return true;
    return false;
}

// The typed boxes in the order readInputs reads them; it stops at the first refusal, so an earlier
// box's message and focus win. Blank::Zero reads empty as 0, while Refused and EndsPress both
// reach TypedValue as a refusal; EndsPress only lets readInputs skip an empty salary, so
// employeeGiven ends the press later. The last field names a check box: unticked, the input is not
// read, and typed() on it would throw ProgramError. A box the computation reads through typed() or
// readTyped() must have its row here.
const Input Inputs[] = {
    {"txtSalary", Kind::Amount, Blank::EndsPress, nullptr},
    {"txtGrade", Kind::Amount, Blank::Zero, nullptr},
    {"txtKasamTenPer", Kind::Percent, Blank::Zero, nullptr},
    {"txtRationDays", Kind::YearDays, Blank::Zero, nullptr},
    {"txtBimaKosh", Kind::Amount, Blank::Zero, nullptr},
    {"txtRahat", Kind::Amount, Blank::Zero, nullptr},
    {"txtSilai", Kind::Amount, Blank::Zero, nullptr},
    {"txtNaLaPercentage", Kind::Percent, Blank::Refused, nullptr},
    {"txtKaSamPercentage", Kind::Percent, Blank::Refused, nullptr},
    {"txtNirbrittibharan", Kind::Amount, Blank::Zero, nullptr},
    {"txtBima", Kind::Amount, Blank::Zero, nullptr},
    {"txtDurgamChut", Kind::Amount, Blank::Zero, nullptr},
    {"txtSwasthyaBima", Kind::Amount, Blank::Zero, nullptr},
    {"txtBhawanBima", Kind::Amount, Blank::Zero, nullptr},
    {"txtSantatiSichya", Kind::Amount, Blank::Zero, nullptr},
    {"txtsecondlevelrange", Kind::Amount, Blank::Zero, nullptr},
    {"txtSawariKarPercentage", Kind::Percent, Blank::Refused, "chkSawariKar"},
    {"txtNibashPercentage", Kind::Percent, Blank::Refused, "chkNibashKar"},
};
const int InputCount = int(std::size(Inputs));

// Gives CheckBoxCount check values as numbers, then TextBoxCount texts; a ticked chkCouple gives
// "1". compute stores this list with the staff basis once a press reaches its end.
QStringList stateOf(const TaxForm& form) {
    QStringList values;
    // The reserved size is exact: one entry per row of each table.
    values.reserve(TextBoxCount + CheckBoxCount);
    for (const Box& b : CheckBoxes)
        values << QString::number(form.checkValue(QLatin1String(b.name)));
    for (const Box& b : TextBoxes)
        values << form.text(QLatin1String(b.name));
    return values;
}

// Text boxes are searched before check boxes. A name in neither comes back unchanged, so a message
// still names something: roleOf("txtSalary") gives "the monthly salary", roleOf("cmdThikCha")
// gives "cmdThikCha".
QString roleOf(const QString& name) {
    for (const Box& b : TextBoxes)
        if (name == QLatin1String(b.name))
            return QLatin1String(b.role);
    for (const Box& b : CheckBoxes)
        if (name == QLatin1String(b.name))
            return QLatin1String(b.role);
    return name;
}

// Membership tests by exact name; a box listed only in Inputs is neither.
bool isTextBox(const QString& name) {
    return inList(TextBoxes, TextBoxCount, name);
}
bool isCheckBox(const QString& name) {
    return inList(CheckBoxes, CheckBoxCount, name);
}

} // namespace TaxBoxes
