/*
 * Checks the deposit window's boxes, lists the staff register and records the month's deposit.
 * fetch runs checkInput first, then the typed-value readings of the amount and counts, then the
 * computer-code check. Only when all of these pass does it query the staff and build one Row per
 * named employee. In one transaction it then flags each listed id as a contributor and writes the
 * settings through storeSetting. markDepositSet only turns on the deposit setting's switch; the
 * workbook fill calls it.
 */
#include "welfare/DepositList.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "platform/TypedValue.h"
#include "store/EngPostNames.h"
#include "store/StoredSettings.h"

namespace DepositList {

// The array is static, so the returned pointer stays valid for the program's life. It is indexed
// by Column: the blank captions are ColMark, ColMarkText and ColId.
const char* const* headers() {
    static const char* const texts[ColCount] = {
        "", "S.N.", "Computer Code", "Designation", "Name", "Deducted Amount", "", "", "Sanket No"};
    return texts;
}

// Only the first failing box is reported, in the order month, office code, bank code, amount. The
// voucher number and the two counts are never checked here.
QString checkInput(const Input& in) {
    // Exactly empty, untrimmed: an amount of blanks passes here and is
    // refused by the reading that follows.
    if (in.month.isEmpty())
        return QStringLiteral("Please enter valid month");
    if (in.officeCode.isEmpty())
        return QStringLiteral("Please enter valid office code");
    if (in.bankCode.isEmpty())
        return QStringLiteral("Please enter valid bank code");
    if (in.amount.isEmpty())
        return QStringLiteral("Please enter valid deposit amount");
    return QString();
}

namespace {

// The first row of each query only: a named employee there blocks the fetch.
QString missingComputerCode(Db& db) {
    // Zero and NULL are looked up in turn. A first row with an empty name lets that condition
    // pass, and the next query still runs.
    for (const char* condition : {"Computer_Code = 0", "Computer_Code IS NULL"}) {
        ResultSet rs = db.query(
            QStringLiteral("SELECT Computer_Code, tEngName FROM tbl_StaffInformation WHERE %1")
                .arg(QLatin1String(condition)));
        if (rs.eof())
            continue;
        const QString name = rs.text(QStringLiteral("tEngName"));
        // For a first row named "ram", the message reads "PLEASE ENTER COMPUTER CODE FOR RAM.",
        // using the trimmed, upper-cased name.
        if (!name.isEmpty())
            return QStringLiteral("PLEASE ENTER COMPUTER CODE FOR ") + Trim(name).toUpper() +
                   QStringLiteral(".");
    }
    return QString();
}

// Updates a setting's value; when the row is missing and `insert` is set,
// inserts it, with the switch when one is given (never delete and insert,
// which would reset the switch).
void storeSetting(Db& db, StoredSettings::Key key, const QString& value, bool insert,
                  std::optional<bool> on = std::nullopt) {
    // A positive result means an existing row was updated, so nothing more is done. With insert
    // false, a missing row leaves the value unstored.
    if (StoredSettings::setValue(db, key, value) > 0 || !insert)
        return;
    StoredSettings::insert(db, key, on, value);
}

} // namespace

// Work runs in this order: box checks, value readings, computer-code check, register query, then
// writes. Any return or throw before the transaction leaves the database untouched.
Result fetch(Db& db, const Input& in,
             const std::function<void(const QString& role, InputRefused& refusal)>& refused) {
    Result result;
    result.message = checkInput(in);
    if (!result.message.isEmpty())
        return result;
    // Each reading is wrapped so that a refusal is first reported with its box's role. It is then
    // rethrown, ending the fetch before gridReset is set and before any write.
    const auto read = [&](const QString& role, auto reading) {
        try {
            return reading();
        } catch (InputRefused& refusal) {
            if (refused)
                refused(role, refusal);
            // A bare throw rethrows the original InputRefused object, so callers above see the
            // same refusal the callback saw.
            throw;
        }
    };
    // Kept as the plain text of what was read; an empty count stays empty.
    const QString amount =
        NumberText(read(AmountRole, [&] { return TypedValue::amount(in.amount, AmountRole); }));
    // Empty::Zero lets a blank box read as 0, but the stored text stays empty for it. For example,
    // "  " gives "" and " 7 " gives "7".
    auto countText = [&](const QString& typed, const QString& role) {
        const int n =
            read(role, [&] { return TypedValue::count(typed, role, 0, TypedValue::Empty::Zero); });
        return typed.trimmed().isEmpty() ? QString() : QString::number(n);
    };
    const QString darbandi = countText(in.darbandiCount, DarbandiRole);
    const QString khali = countText(in.khaliCount, KhaliRole);
    // This is set before the computer-code check, so that refusal still resets the grid. The box
    // checks and readings above return or throw with it false.
    result.gridReset = true;
    result.message = missingComputerCode(db);
    if (!result.message.isEmpty())
        return result;

    // The ids are taken as raw nId fields while the result set is open. The block ends the result
    // set before the transaction starts writing.
    std::vector<QVariant> ids;
    EngPostNames engPosts(db);
    {
        ResultSet rs = db.query(
            QStringLiteral("SELECT tPost, tEngName, Computer_Code, nId, tSanketNo FROM "
                           "tbl_StaffInformation WHERE skaj <> '2' ORDER BY nOrder, rowid"));
        for (; !rs.eof(); rs.next()) {
            Row row;
            row.name = rs.text(QStringLiteral("tEngName"));
            // A row with an empty English name is neither listed nor flagged as a contributor.
            if (row.name.isEmpty())
                continue;
            row.designation = engPosts.of(rs.text(QStringLiteral("tPost")));
            row.computerCode = rs.text(QStringLiteral("Computer_Code"));
            row.amount = amount;
            row.id = rs.text(QStringLiteral("nId"));
            row.sanketNo = rs.text(QStringLiteral("tSanketNo"));
            ids.push_back(rs.field(QStringLiteral("nId")));
            result.rows.push_back(std::move(row));
        }
    }

    // The flag is only ever set to 1 here. A staff member not listed keeps whatever nContribution
    // it had.
    Transaction t(db);
    for (const QVariant& id : ids)
        db.execute(
            QStringLiteral("UPDATE tbl_StaffInformation SET nContribution = 1 WHERE nId = ?"),
            {id});
    using K = StoredSettings::Key;
    // Only the deposit amount is inserted with its switch on. The counts are inserted without a
    // switch, and the voucher and bank code are only updated when their rows exist.
    storeSetting(db, K::WelfareDeposit, amount, true, true);
    storeSetting(db, K::DarbandiCount, darbandi, true);
    storeSetting(db, K::KhaliCount, khali, true);
    storeSetting(db, K::VoucherNo, Trim(in.voucherNo), false);
    storeSetting(db, K::BankCode, Trim(in.bankCode), false);
    t.commit();
    return result;
}

// This turns on the deposit setting's switch without touching its stored value.
void markDepositSet(Db& db) {
    StoredSettings::setSwitch(db, StoredSettings::Key::WelfareDeposit, true);
}

} // namespace DepositList
