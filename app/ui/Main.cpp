#include "app/ui/Main.h"

#include "platform/ui/DataStore.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

void Main() {
    SharedState& s = shared();
    s.cnDatabase = Db::open(Paths::databaseFile(), Settings::databasePassword());
    ResultSet rs = s.cnDatabase->query(
        QStringLiteral("SELECT tOfficeCode,tEngOfficeName,tOfficeName FROM tblAccountantInfo"));
    if (!rs.eof()) {
        s.strOfficeCode = rs.text(QStringLiteral("tOfficeCode"));
        s.strEngOfficeName = rs.text(QStringLiteral("tEngOfficeName"));
    }
}
