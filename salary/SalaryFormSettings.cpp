#include "salary/SalaryFormSettings.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "store/Lookups.h"
#include "store/StoredForms.h"

#include <QStringList>

namespace {

// A yes/no switch: Null counts as off; anything else must read as a flag.
bool switchOn(const QVariant& v) {
    return v.isValid() && GetCheckValue(v) != 0;
}

void readPrintFlags(Db& d, SalaryFormSettings& s) {
    QStringList columns;
    for (const auto& o : SalaryFormSettings::printOptions())
        columns << QLatin1String(o.column);
    ResultSet rs = d.query(
        QStringLiteral("SELECT %1 FROM tbl_DefaultPrint").arg(columns.join(QLatin1Char(','))));
    if (rs.eof())
        return;
    for (const auto& o : SalaryFormSettings::printOptions())
        s.printFlags.push_back({QLatin1String(o.box), switchOn(rs.field(QLatin1String(o.column)))});
}

void readYear(Db& d, SalaryFormSettings& s) {
    if (const std::optional<QString> year = GetDefaultYear(d))
        s.year = *year;
}

void readDearness(Db& d, SalaryFormSettings& s) {
    ResultSet rs =
        d.query(QStringLiteral("SELECT DEFAULTVALUE FROM tbl_DefaultValue WHERE SIRSHAK = ?"),
                {QStringLiteral("MAHANGIBHATTA")});
    if (rs.eof() || !switchOn(rs.field(0)))
        return;
    s.dearnessOn = true;
    ResultSet amount = d.query(QStringLiteral("SELECT MahangiBhatta FROM tbl_MahangiBhatta"));
    if (!amount.eof())
        s.dearnessAmount = amount.text(0);
}

void readIncentive(Db& d, SalaryFormSettings& s) {
    ResultSet rs = d.query(
        QStringLiteral("SELECT DEFAULTVALUE, MANVALUE FROM tbl_DefaultValue WHERE SIRSHAK = ?"),
        {QStringLiteral("SPORTSPER")});
    if (rs.eof())
        return;
    s.incentiveOn = switchOn(rs.field(0));
    s.incentivePercent = *s.incentiveOn ? rs.text(1) : QStringLiteral("0");
}

} // namespace

const std::array<SalaryFormSettings::PrintOption, 14>& SalaryFormSettings::printOptions() {
    static const std::array<PrintOption, 14> options = {{
        {"chkPrintKasamSapati", "KasamSapati"},
        {"chkPrintSportsKar", "SportsKosh"},
        {"chkPrintMahangi", "MahangiBhatta"},
        {"chkPrintSthaniyaBhatta", "SthaniyaBhatta"},
        {"chkPrintAtiriktaKar", "AtiriktaKar"},
        {"chkPrintEkPratiKar", "EkPratiKar"},
        {"chkPrintPoshakBhatta", "PoshakBhatta"},
        {"chkDashainKharcha", "DashainKharcha"},
        {"chkPrintBrittiBikash", "BrittiBikash"},
        {"chkKalyan", "KalyanKista"},
        {"chkPrintAwash", "Awash"},
        {"chkPrintBidhut", "Bidhut"},
        {"chkKalyanSanchayaKosh", "KalyanKosh"},
        {"chkNirbrittibharan", "nNirbrittibharan"},
    }};
    return options;
}

SalaryFormSettings SalaryFormSettings::load(Db& d) {
    SalaryFormSettings s;
    try {
        readPrintFlags(d, s);
        readYear(d, s);
        readDearness(d, s);
        readIncentive(d, s);
        // A rate the office record holds as Null has already been reported by
        // the lookup; it still ends the load, so the insurance keeps its design.
        s.rationRate = NumberText(Val(GetRasanScale(d).textNullFails()));
        s.insurance = NumberText(GetBimaAmount(d));
    } catch (const DbError& e) {
        s.error = e.numberedText();
    }
    return s;
}
