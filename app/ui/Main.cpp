#include "app/ui/Main.h"

#include "office/OfficeInfo.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/ui/DataStore.h"

void Main() {
    SharedState& s = shared();
    s.cnDatabase = Db::open(Paths::databaseFile(), Settings::databasePassword());
    const OfficeInfo::Identity office = OfficeInfo::identity(*s.cnDatabase);
    s.strOfficeCode = office.officeCode;
    s.strEngOfficeName = office.engOfficeName;
}
