/*
 * Maps each window name to a function that shows that window through WindowRegistry. One template
 * instance is made per window class. openWindow looks a name up and runs its function, and
 * windowNames lists the table's keys. The table is a function-local static, so it is built on
 * first use and both calls share it.
 */
#include "app/ui/Openers.h"

#include "app/ui/frmChangePassword.h"
#include "app/ui/frmUserSetup.h"
#include "app/ui/frm_DateConvert.h"
#include "office/ui/frmOptionPageSum.h"
#include "office/ui/frmUnitInformation.h"
#include "office/ui/frmaccountantInfo.h"
#include "platform/ui/WindowRegistry.h"
#include "ration/ui/frmRationMaster.h"
#include "salary/ui/frmSalaryRecords.h"
#include "salary/ui/frmTolvanemark.h"
#include "salary_ration/ui/frmRasanSametTalab.h"
#include "schedules/ui/frmBimaKatti.h"
#include "schedules/ui/frmNagarikLaganiKosh.h"
#include "schedules/ui/frmNirbrittibharan.h"
#include "schedules/ui/frmProvidentFundPhantWari.h"
#include "schedules/ui/frmSanketNo.h"
#include "schedules/ui/frmSapatKatti.h"
#include "staff/ui/frmGradeFix.h"
#include "staff/ui/frmPersonalSalaryCriteria.h"
#include "staff/ui/frmRahatMaster.h"
#include "staff/ui/frmTalabScaleFix.h"
#include "tax/ui/frmParishramikKar.h"
#include "tax/ui/frmTaxSetting.h"
#include "welfare/ui/frmBisheshRin.h"
#include "welfare/ui/frmHomeLoan.h"
#include "welfare/ui/frmKalyanContribution.h"
#include "welfare/ui/frmKalyanKatti.h"

#include <map>

namespace {

// Each instantiation is a plain function with no arguments, so its address fits the Opener pointer
// type used by the table.
template <class T> void show() {
    WindowRegistry::show<T>();
}

using Opener = void (*)();

// Keys are compared exactly and case-sensitively, so a caller's name must match the spelling here.
// std::map keeps the keys sorted, and that sorted order, not the written order, is what
// windowNames returns.
const std::map<QString, Opener>& table() {
    // clang-format off
    static const std::map<QString, Opener> openers{
        {"frmUserSetup", show<frmUserSetup>},
        {"frmChangePassword", show<frmChangePassword>},
        {"frm_DateConvert", show<frm_DateConvert>},

        {"frmPersonalSalaryCriteria", show<frmPersonalSalaryCriteria>},
        {"frmTalabScaleFix", show<frmTalabScaleFix>},
        {"frmGradeFix", show<frmGradeFix>},
        {"frmRahatMaster", show<frmRahatMaster>},
        {"frmUnitInformation", show<frmUnitInformation>},
        {"frmOptionPageSum", show<frmOptionPageSum>},
        {"frmaccountantInfo", show<frmaccountantInfo>},
        {"frmTolvanemark", show<frmTolvanemark>},
        {"frmSalaryRecords", show<frmSalaryRecords>},
        {"frmTaxSetting", show<frmTaxSetting>},
        {"frmParishramikKar", show<frmParishramikKar>},
        {"frmRationMaster", show<frmRationMaster>},
        {"frmSanketNo", show<frmSanketNo>},
        {"frmProvidentFundPhantWari", show<frmProvidentFundPhantWari>},
        {"frmNagarikLaganiKosh", show<frmNagarikLaganiKosh>},
        {"frmBimaKatti", show<frmBimaKatti>},
        {"frmNirbrittibharan", show<frmNirbrittibharan>},
        {"frmSapatKatti", show<frmSapatKatti>},
        {"frmKalyanContribution", show<frmKalyanContribution>},
        {"frmKalyanKatti", show<frmKalyanKatti>},
        {"frmBisheshRin", show<frmBisheshRin>},
        {"frmHomeLoan", show<frmHomeLoan>},
        {"frmRasanSametTalab", show<frmRasanSametTalab>},
    };
    // clang-format on
    return openers;
}

} // namespace

namespace Openers {

bool openWindow(const QString& name) {
    const auto it = table().find(name);
    if (it == table().end())
        return false;
    // Any exception thrown while the window is created or loaded leaves from here, so true is
    // returned only when the opener finished without throwing.
    it->second();
    return true;
}

// Names come out in sorted order; for example "frmBimaKatti" comes before "frmBisheshRin", and
// both come before "frmGradeFix".
QStringList windowNames() {
    QStringList names;
    for (const auto& [name, opener] : table())
        names << name;
    return names;
}

} // namespace Openers
