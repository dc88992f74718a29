/*
 * Builds the rows of the ration sheet. It reads each staff record in one listing, turns its ration
 * columns into a Ration::Staff, and lets ComputeRation choose the days, the rate and the amount. A
 * single RationSheetLookups serves every row for the month and year asked. A RowLookups wraps it
 * for each employee, so a lookup is made only when the rule reaches the step that needs it. An
 * unset office rate or another Failure ends the loop, and the rows built so far stay in the
 * result.
 */
#include "ration/RationSheet.h"

#include "platform/BsDateConverter.h"
#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "ration/RationRule.h"
#include "ration/RationSheetLookups.h"
#include "store/StoredForms.h"

namespace RationSheet {

namespace {

// The rule's lookups for one row of the sheet.
class RowLookups : public Ration::Lookups {
public:
    // Holds references to the caller's strings, so it may only live while the loop's pf and
    // monthNumber do.
    RowLookups(RationSheetLookups& lookups, const QString& personalNumber,
               const QString& monthNumber)
        : m_lookups(lookups), m_pf(personalNumber), m_month(monthNumber) {}

    double officeRate() override { return m_lookups.officeRate(); }
    double stationRate() override { return m_lookups.placeRate(m_lookups.station(m_pf)); }
    bool splitStored() override {
        // No stored split compares as the empty month, so a month name that has no number also
        // matches it.
        const auto split = m_lookups.split(m_pf);
        return (split ? split->month : QString()) == m_month;
    }

private:
    RationSheetLookups& m_lookups;
    const QString& m_pf;
    const QString& m_month;
};

QString listingSql(Listing listing) {
    QString sql = QStringLiteral(
        "SELECT tName, tPost, Computer_Code, tDept, skaj, RationDay, RationAmt, chutrasan, "
        "tdarbandi, nPersonalNumber FROM tbl_StaffInformation WHERE tName <> ''");
    // GoneOut keeps only skaj '1' and CameIn only skaj '2'; any other listing keeps every named
    // record.
    if (listing == Listing::GoneOut)
        sql += QStringLiteral(" AND skaj = '1'");
    else if (listing == Listing::CameIn)
        sql += QStringLiteral(" AND skaj = '2'");
    return sql + QStringLiteral(" ORDER BY nOrder, rowid");
}

// The order must match the SELECT column list in listingSql, because each value is read by its
// position.
enum Field { FName, FPost, FCode, FDept, FSkaj, FDay, FAmt, FArrears, FStation, FPf };

} // namespace

QStringList captions() {
    // The headings are written in the legacy font's encoding and are shown as they are.
    return {QStringLiteral("l;+=g+="),  QStringLiteral("bhf{"),
            QStringLiteral("gfd,y/"),   QStringLiteral("sDKo'^/ sf]*+="),
            QStringLiteral("b/alGb"),   QStringLiteral("sfo{/t :yfg"),
            QStringLiteral("/fzg lbg"), QStringLiteral("b/"),
            QStringLiteral("hDdf /sd"), QStringLiteral("b:tvt")};
}

std::optional<QString> refusal(const Request& request) {
    if (request.monthName.isEmpty())
        return QStringLiteral("Please enter valid month");
    return std::nullopt;
}

Result fetch(Db& db, const Request& request) {
    Result result;
    const Ration::Month month{request.monthDays};
    const QString monthNumber = GetMonthNumber(request.monthName);
    RationSheetLookups lookups(db, monthNumber, request.year);
    try {
        ResultSet rs = db.query(listingSql(request.listing));
        QString pf;
        // n counts only the rows listed, so the serials run 1, 2, 3 whatever the rowids are.
        for (int n = 1; !rs.eof(); rs.next(), ++n) {
            Row row;
            auto& c = row.cells;
            c[ColSerial] = QString::number(n);
            c[ColPost] = FromEscapedText(rs.text(FPost));
            c[ColName] = FromEscapedText(rs.text(FName));
            c[ColComputerCode] = rs.text(FCode);
            c[ColBranch] = FromEscapedText(rs.text(FDept));
            pf = rs.text(FPf);

            Ration::Staff staff;
            staff.skajNull = rs.isNull(FSkaj);
            staff.skaj = Val(rs.text(FSkaj));
            staff.rationDayNull = rs.isNull(FDay);
            staff.rationDay = Val(rs.text(FDay));
            const QString storedRate = rs.text(FAmt);
            staff.rationAmt = Val(storedRate);
            // Arrears need a stored 1; a Null chutrasan never counts as arrears.
            staff.arrears = !rs.isNull(FArrears) && Val(rs.text(FArrears)) == 1;
            RowLookups rowLookups(lookups, pf, monthNumber);
            const Ration::Result r = Ration::ComputeRation(staff, month, rowLookups);
            c[ColDays] = NumberText(r.days);
            c[ColRate] = Ration::rateText(r, storedRate);
            c[ColAmount] = FormatAmount(r.amount);

            // The place: its legacy-font name, else its English key, else the
            // places of the month's split when the split decided the rate.
            const QString station = rs.text(FStation);
            c[ColPlace] = lookups.placeName(station);
            if (c[ColPlace].isEmpty()) {
                // placeByKey is set whenever the legacy-font name is missing, even if the cell
                // stays empty because the key is "0".
                row.placeByKey = true;
                if (station != QLatin1String("0"))
                    c[ColPlace] = station;
            }
            // The split's places fill the cell only when both name and key gave nothing and the
            // split decided the rate.
            if (c[ColPlace].isEmpty() && r.splitApplies)
                if (const auto split = lookups.split(pf))
                    c[ColPlace] = split->places;
            c[ColPfNumber] = pf;
            result.rows.append(std::move(row));
        }
    } catch (const RationSheetLookups::OfficeRateUnset&) {
        // The rows listed before the office rate was needed are kept alongside this flag.
        result.officeRateUnset = true;
    } catch (const Failure& e) {
        result.failure = e;
    }
    return result;
}

std::optional<int> monthDays(const QString& year, const QString& monthName) {
    try {
        const QString number = GetMonthNumber(monthName);
        if (number.isEmpty())
            return std::nullopt;
        // The year is trimmed and read with CInt, and the month number becomes a byte. A bad year
        // throws a Failure, which gives nothing instead of a day count.
        return BsDateConverter::BsDaysInMonth(CInt(Trim(year)), quint8(number.toInt()));
    } catch (const Failure&) {
        return std::nullopt;
    }
}

} // namespace RationSheet
