/*
 * Loads the salary window's saved settings in a fixed order: print flags, default year, dearness,
 * incentive, ration rate, then insurance. Each step writes straight into the struct, so when a
 * later step throws, the earlier parts stay filled and error carries the message. A ration rate
 * the pay run refuses is recorded without stopping the insurance read. A database that cannot be
 * read at all is rethrown instead of being turned into error text.
 */
#include "salary/SalaryFormSettings.h"

#include "platform/Db.h"
#include "platform/DbError.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "salary/PayRun.h"
#include "store/Lookups.h"
#include "store/StoredForms.h"
#include "store/StoredSettings.h"

#include <QStringList>

namespace {

// A yes/no switch: Null counts as off; anything else must read as a flag.
bool switchOn(const QVariant& v) {
    // An invalid variant never reaches GetCheckValue, so Null needs no flag parsing.
    return v.isValid() && GetCheckValue(v) != 0;
}

void readPrintFlags(Db& d, SalaryFormSettings& s) {
    // The column list comes from printOptions, so one query reads all fourteen flags and they are
    // pushed in that order.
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

void readDearness(Db& d, SalaryFormSettings& s) {
    const auto setting = StoredSettings::read(d, StoredSettings::Key::MahangiBhatta);
    // With no row or the switch off, dearnessOn stays false and dearnessAmount stays unset.
    if (!setting || !switchOn(setting->flag))
        return;
    s.dearnessOn = true;
    s.dearnessAmount = StoredSettings::dearnessAllowanceText(d);
}

void readIncentive(Db& d, SalaryFormSettings& s) {
    const auto setting = StoredSettings::read(d, StoredSettings::Key::SportsPer);
    if (!setting)
        return;
    s.incentiveOn = switchOn(setting->flag);
    // When the switch is off, "0" is shown whatever MANVALUE holds.
    s.incentivePercent = *s.incentiveOn ? setting->value : QStringLiteral("0");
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
        s.year = StoredSettings::defaultYear(d);
        readDearness(d, s);
        readIncentive(d, s);
        // A rate the office record holds as Null has already been reported by
        // the lookup; it still ends the load, so the insurance keeps its design.
        const LookupValue rate = GetRasanScale(d);
        // The rate's text is read before the conversion so that it can stand in when
        // officeRationRate throws.
        const QString held = rate.textNullFails();
        try {
            // A rate that converts is stored as plain number text.
            s.rationRate = NumberText(PayRun::officeRationRate(rate));
        } catch (const Failure& e) {
            // Shown as held, so that a fetch refuses it as well; what the
            // insurance holds is no part of it.
            s.rationRate = held;
            s.error = e.numberedText();
        }
        // Reached even after a refused ration rate, so the insurance is still read.
        s.insurance = NumberText(GetBimaAmount(d));
    } catch (const Failure& e) {
        // Rethrown, because keeping the design values would pass them off as stored ones.
        if (DbError::isUnreadable(e))
            throw;
        // Joined with a newline so that a ration-rate error recorded earlier stays in front of
        // this one.
        s.error += (s.error.isEmpty() ? QString() : QStringLiteral("\n")) + e.numberedText();
    }
    return s;
}
