#include "tax/TaxLookups.h"

#include "platform/Db.h"

namespace TaxLookups {

bool dearnessSwitchOn(Db& db) {
    // The key is matched without regard to letter case.
    ResultSet rs = db.query(QStringLiteral("SELECT DEFAULTVALUE FROM tbl_DefaultValue WHERE "
                                           "SIRSHAK = ? COLLATE NOCASE"),
                            {QStringLiteral("MAHANGIBHATTA")});
    return !rs.eof();
}

std::optional<QString> dearnessAmountText(Db& db) {
    ResultSet rs = db.query(QStringLiteral("SELECT MahangiBhatta FROM tbl_MahangiBhatta"));
    if (rs.eof())
        return std::nullopt;
    return rs.text(QStringLiteral("MahangiBhatta"));
}

} // namespace TaxLookups
