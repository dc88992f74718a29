/*
 * Lays out the pay sheet's columns: a heading text for each column, widths that follow the month's
 * options, and a font for a cell by its row kind and column. The run reads headers and
 * columnWidths once when it lays out the grid, and cellFont answers one cell at a time. Every
 * function reads only its arguments, so calls may come in any order.
 */
#include "salary/PaySheet.h"

#include "platform/LegacyFontNames.h"

#include "salary/MonthOptions.h"

namespace PaySheet {

// Columns assigned nothing here, such as ColPfNumber, ColEngName and ColStartDate, keep an empty
// heading. Only the additional tax column's heading depends on the options, through
// chkRahatChanda.
Cells headers(const MonthOptions& options) {
    Cells h;
    h[ColSerial] = QStringLiteral("s|=;+=");
    h[ColPost] = QStringLiteral("bhf{");
    h[ColName] = QStringLiteral("gfd,y/");
    h[ColSalary] = QStringLiteral("tna :s]n");
    h[ColTechnicalGrade] = QStringLiteral("k||f= u|]*");
    h[ColGrade] = QStringLiteral("g=u|]*");
    h[ColProvidentFund] = QStringLiteral("s=;=sf]if");
    h[ColInsurance] = QStringLiteral("ladf");
    h[ColIncentive] = QStringLiteral("k|f]T;fxg eQf");
    h[ColPension] = QStringLiteral("lgj[Qe/0f");
    h[ColUniform] = QStringLiteral("kf]iffs eQf");
    h[ColFestival] = QStringLiteral("bz}+ vr{");
    h[ColDearness] = QStringLiteral("dxuL eQf");
    h[ColRation] = QStringLiteral("/fzg");
    h[ColRationDays] = QStringLiteral("lbg");
    h[ColLocalAllowance] = QStringLiteral(":yflgo eQf");
    h[ColGross] = QStringLiteral("hDdf tna eQf");
    h[ColProvidentFundDeduction] = QStringLiteral("s=;=sf]if yk ;lxt");
    h[ColProvidentFundLoan] = QStringLiteral("s=;=sf]if ;fk^L s\u00a7L");
    h[ColOnePercentTax] = QStringLiteral("Ps k|lt= s/");
    h[ColRemunerationTax] = QStringLiteral("kf/L>dLs s/");
    h[ColWelfareFund] = QStringLiteral("sNof)fsf/L sf]if");
    h[ColPensionDeduction] = QStringLiteral(R"(lgj[Qe/0f  yk ;lxt")");
    h[ColAdditionalTax] =
        options.chkRahatChanda ? QStringLiteral("/fxt /sd") : QStringLiteral("cltl/St s/");
    h[ColWelfareLoan] = QStringLiteral("sNof)f ls:tf");
    h[ColCareerDevelopment] = QStringLiteral("j[lQ ljsf;");
    h[ColHousing] = QStringLiteral("cfjf;");
    h[ColElectricity] = QStringLiteral("ljw't");
    h[ColCitizenFund] = QStringLiteral("gf=n= sf]if");
    h[ColMemorialTrust] = QStringLiteral(":df/s u'&L");
    h[ColSpecialLoan] = QStringLiteral("sNof)fsf/L C)f");
    h[ColInsuranceDeduction] = QStringLiteral("ladf");
    h[ColTotalDeductions] = QStringLiteral("hDdf s\u00a7L");
    h[ColNetPay] = QStringLiteral("afsL kfpg]");
    h[ColBankAccount] = QStringLiteral("b:tvt");
    h[ColStation] = QStringLiteral("s}lkmot");
    return h;
}

// The run calls this twice, first with rationChecked false and later with true. With false, the
// ration and ration days columns get 1200 and 480 whatever chkRasan holds. With true and chkRasan
// off, both get 0.
std::array<int, ColCount> columnWidths(const MonthOptions& o, bool rationChecked) {
    std::array<int, ColCount> w;
    // -1 keeps a column's current width, so any column not named below keeps its width.
    w.fill(-1);
    w[ColSerial] = 735;
    w[ColPost] = 1005;
    w[ColName] = 2610;
    w[ColTechnicalGrade] = o.chkPrabidhikGrade ? 1200 : 0;
    w[ColIncentive] = 1200;
    w[ColPension] = w[ColPensionDeduction] = o.chkNirbrittibharan ? 1200 : 0;
    w[ColUniform] = o.chkPrintPoshakBhatta ? 1500 : 0;
    w[ColFestival] = o.chkDashainKharcha ? 1500 : 0;
    w[ColRation] = rationChecked && !o.chkRasan ? 0 : 1200;
    w[ColRationDays] = rationChecked && !o.chkRasan ? 0 : 480;
    w[ColMemorialTrust] = o.chkSmarakGuthi ? 1440 : 0;
    w[ColSpecialLoan] = 1200;
    w[ColTotalDeductions] = 1440;
    // These three columns get width 0 whatever the options hold.
    w[ColBankAccount] = w[ColEngName] = w[ColPfNumber] = 0;
    // Only these three columns follow their options; a column whose option is on
    // again gets a width back, so it cannot stay hidden for the window's life.
    w[ColInsurance] = o.chkBima ? 975 : 0;
    w[ColInsuranceDeduction] = o.chkBima ? 975 : 0;
    w[ColDearness] = o.chkMahangiBhatta ? 1200 : 0;
    w[ColLocalAllowance] = o.chkPrintSthaniyaBhatta ? 1200 : 0;
    return w;
}

// The Vacant check comes first, so a vacant row's name cell gets no font either. Name cells of
// heading and employee rows get Preeti at 15. The bank account, station and start date cells get
// Times New Roman only on employee rows.
std::optional<CellFont> cellFont(RowKind kind, int column) {
    if (kind == RowKind::Vacant)
        return std::nullopt;
    if (column == ColName)
        return CellFont{LegacyFontNames::preeti(), 15};
    if (kind == RowKind::Employee &&
        (column == ColBankAccount || column == ColStation || column == ColStartDate))
        return CellFont{QStringLiteral("Times New Roman"), 0};
    return std::nullopt;
}

} // namespace PaySheet
