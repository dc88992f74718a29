/*
 * Opens the program database into the shared state, then copies the office code and English office
 * name read through that connection.
 */
#include "app/ui/Main.h"

#include "office/OfficeInfo.h"
#include "platform/ui/DataStore.h"
#include "store/ProgramDatabase.h"

void Main() {
    SharedState& s = shared();
    s.cnDatabase = ProgramDatabase::open();
    const OfficeInfo::Identity office = OfficeInfo::identity(*s.cnDatabase);
    s.strOfficeCode = office.officeCode;
    s.strEngOfficeName = office.engOfficeName;
}
