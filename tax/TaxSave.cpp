#include "tax/TaxSave.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "platform/SpokenList.h"
#include "staff/StaffEntry.h"
#include "staff/StaffFormRules.h"
#include "staff/StaffRecalc.h"
#include "staff/StaffRegister.h"
#include "staff/StaffStore.h"
#include "staff/StaffTaxTarget.h"
#include "tax/TaxDetail.h"
#include "tax/TaxForm.h"

#include <QStringList>

namespace {

using F = StaffField;
using namespace StaffRegister;

// The personal number as the staff record holds it; text that is no number
// matches no record.
QVariant personalNumberKey(const QString& personalNumber) {
    try {
        return CDbl(personalNumber);
    } catch (const Failure&) {
        return personalNumber;
    }
}

// The update matched no staff record: everything of the save is undone.
struct NoRecord {};

QString text(const TaxForm& form, const char* box) {
    return form.text(QLatin1String(box));
}

double number(const TaxForm& form, const char* box) {
    return Val(text(form, box));
}

// Only what a press computed, while every box still shows what it left:
// neither an input nor a result may have been changed since; else the user
// is told what to do.
bool holdsFinishedComputation(TaxForm& form) {
    if (!form.computed()) {
        form.message(TaxSave::notComputedMessage(), false);
        return false;
    }
    const QStringList state = TaxBoxes::stateOf(form);
    const QStringList& computed = form.computed()->state;
    if (computed != state) {
        int changed = 0;
        while (changed < state.size() - 1 && state.at(changed) == computed.at(changed))
            ++changed;
        const char* box = changed < TaxBoxes::CheckBoxCount
                              ? TaxBoxes::CheckBoxes[changed].name
                              : TaxBoxes::TextBoxes[changed - TaxBoxes::CheckBoxCount].name;
        form.message(TaxSave::changedSinceMessage(TaxBoxes::roleOf(QLatin1String(box))), false);
        return false;
    }
    return true;
}

// The monthly parts as the register takes them: full-month figures.
HandedTaxParts handedParts(const TaxForm& form) {
    HandedTaxParts parts;
    // The one-percent part is not charged while its box is ticked.
    parts.onePercent =
        form.checkValue(QStringLiteral("chkKarGananaNagarne")) == 1 ? 0 : number(form, "txtOnePer");
    parts.fifteenPercent = number(form, "txtFiftPer");
    parts.twentyFivePercent = number(form, "txtSpecialAmtTax");
    return parts;
}

// The parts the staff record stores, each for the days of the part it
// holds, and their sum, the remuneration tax.
struct StoredParts {
    double parts[3];
    double remuneration() const {
        return StaffRecalc::remunerationTax({parts[0], parts[1], parts[2]});
    }
};

// The monthly tax parts into the register's fields and captions, and one
// third of the income into its box. The register works the remuneration tax
// out from the parts.
void handToRegister(TaxForm& form, StaffEntry& staff, StaffTaxTarget& target,
                    const HandedTaxParts& parts) {
    target.takeTaxParts(parts);
    staff.setText(F::BimaRakam, FormatAmount(number(form, "txtBima") / 12));
    const QString percentWord = QStringLiteral(" k|ltzt");
    target.setSlabCaptions(text(form, "txtRemainedPercentage") + percentWord,
                           text(form, "txtSpecialPer") + percentWord);
    form.setText(QStringLiteral("txtOneThirdAmdani"),
                 FormatAmount(number(form, "txtGrandRationAmdani") / 3));
}

// The chosen record's days; nothing without the record, or when it is not
// this employee's.
std::optional<QString> recordDays(Db& db, const TaxEmployee& opened) {
    ResultSet rs = db.query(QStringLiteral("SELECT nDays FROM tbl_StaffInformation WHERE nId = ? "
                                           "AND nPersonalNumber = ?"),
                            {opened.staffId, personalNumberKey(opened.personalNumber)});
    if (rs.eof())
        return std::nullopt;
    return rs.text(0);
}

// The saved computation and the staff record, all or nothing: a refused
// insert keeps the employee's previous computation. The record takes the
// parts for the days it holds, not for days the register shows and has not
// stored: a change stores those with their parts. Throws DbError, NoRecord
// when the chosen record is not this employee's, or RecordDays.
struct RecordDays {
    QString days;
};
std::optional<StoredParts> store(Db& db, const TaxForm& form, const TaxEmployee& opened,
                                 const HandedTaxParts& handed) {
    Transaction t(db);
    db.execute(QStringLiteral("DELETE FROM tbl_TaxDetail WHERE PFNumber = ?"),
               {opened.personalNumber});
    QStringList names;
    QVariantList values;
    for (const TaxDetail::Column& c : TaxDetail::columns()) {
        if (c.save == TaxDetail::Save::None)
            continue;
        names << QLatin1String(c.column);
        values << TaxDetail::storedValue(form, c);
    }
    db.insertRow(QStringLiteral("tbl_TaxDetail"), names, values);
    // Only the chosen record, and only while it is this employee's. When it
    // is not (the register's personal number was changed and not stored),
    // the pay run would never see this tax: nothing is stored.
    if (opened.staffId == 0) {
        t.commit();
        return std::nullopt;
    }
    const std::optional<QString> days = recordDays(db, opened);
    if (!days)
        throw NoRecord{};
    const std::optional<int> whole = StaffRecalc::daysOf(*days);
    if (!whole)
        throw RecordDays{*days};
    const auto kept = StaffStore::taxMonths(db, opened.staffId);
    const double months[] = {handed.onePercent, handed.fifteenPercent,
                             handed.twentyFivePercent.value_or(0)};
    StoredParts parts{};
    QStringList sets;
    QVariantList bound;
    for (int i = 0; i < 3; ++i) {
        // A part on the record's days takes the days the record holds now,
        // whatever days its last figure was for.
        const bool ownDays = kept[i] && kept[i]->ownDays;
        const int partDays = ownDays ? kept[i]->days : *whole;
        parts.parts[i] = StaffRecalc::taxForDays(months[i], partDays);
        const StaffRegister::TaxPartColumns& c = StaffRegister::TaxColumns[i];
        sets << QStringLiteral("%1 = ?, %2 = ?, %3 = ?, %4 = ?")
                    .arg(QLatin1String(c.part), QLatin1String(c.month), QLatin1String(c.days),
                         QLatin1String(c.ownDays));
        // The third part is a text column.
        bound << (i == 2 ? QVariant(NumberText(parts.parts[i])) : QVariant(parts.parts[i]))
              << months[i] << double(partDays) << (ownDays ? 1.0 : 0.0);
    }
    bound << parts.remuneration() << opened.staffId;
    db.execute(QStringLiteral("UPDATE tbl_StaffInformation SET %1, nParishramikKar = ? "
                              "WHERE nId = ?")
                   .arg(sets.join(QStringLiteral(", "))),
               bound);
    t.commit();
    return parts;
}

// The register's list row, when it still shows the saved record.
void showInList(StaffTaxTarget& target, const TaxEmployee& opened, const StoredParts& parts) {
    const int row = opened.listRow;
    if (row <= 0 || row >= target.listRows() || Val(target.listText(row, ColId)) != opened.staffId)
        return;
    target.setListText(row, ColParishramikKar, NumberText(parts.remuneration()));
    target.setListText(row, ColOnePercentTax, NumberText(parts.parts[0]));
    target.setListText(row, ColFifteenPercentTax, NumberText(parts.parts[1]));
    target.setListText(row, ColTFPercentTax, NumberText(parts.parts[2]));
}

} // namespace

namespace TaxSave {

QString notShownMessage(EntryShown shown, const TaxEmployee& opened) {
    return entryNotShownMessage(shown, {opened.staffId}, QStringLiteral("Nothing was saved"),
                                QStringLiteral("the tax calculator"));
}

QString notShownComputeMessage(EntryShown shown, const TaxEmployee& opened) {
    return entryNotShownMessage(shown, {opened.staffId}, QStringLiteral("Nothing was computed"),
                                QStringLiteral("the tax calculator"));
}

QString registerPersonalNumberMessage(const QString& shown, const QString& opened) {
    return QStringLiteral("Nothing was saved: the staff register's personal number box shows "
                          "\"%1\", but the tax calculator was opened for the employee with "
                          "personal number \"%2\". Put \"%2\" back to save this tax; for "
                          "another employee, open the tax calculator from that employee.")
        .arg(shown, opened);
}

QString notComputedMessage() {
    return QStringLiteral("Nothing was saved: the boxes do not hold a finished computation. "
                          "Press the compute button, and save when it shows the tax.");
}

QString changedSinceMessage(const QString& changedRole) {
    return QStringLiteral("Nothing was saved: %1 changed after the tax was computed. Press the "
                          "compute button again, then save.")
        .arg(changedRole);
}

QString registerChangedMessage(const QStringList& changes) {
    return QStringLiteral("Nothing was saved: since the tax was computed, the staff register "
                          "changed %1. The tax must be computed again for what the register "
                          "shows now: press the compute button again, then save.")
        .arg(spokenList(changes));
}

QString personalNumberChangedMessage(const QString& typed, const QString& opened) {
    return QStringLiteral("Nothing was saved: the personal number box shows \"%1\", but the tax "
                          "calculator was opened for the employee with personal number \"%2\". "
                          "Put \"%2\" back, press the compute button and save; for another "
                          "employee, open the tax calculator from that employee in the staff "
                          "register.")
        .arg(typed, opened);
}

QString recordDaysMessage(const QString& days) {
    return QStringLiteral("Nothing was saved: the staff record holds the salary days \"%1\", "
                          "which is no whole number of days, so its tax parts cannot be worked "
                          "out for them. Put the days in the staff register and press Change, "
                          "then save the tax.")
        .arg(days);
}

QString noStaffRecordMessage(const QString& personalNumber) {
    return QStringLiteral("Nothing was saved: the staff record chosen in the staff register does "
                          "not hold the personal number \"%1\", so its tax could not be set. "
                          "Store the staff record in the register first, then open the tax "
                          "calculator again.")
        .arg(personalNumber);
}

Result save(Db& db, TaxForm& form, StaffEntry& staff, StaffTaxTarget& target,
            const TaxEmployee& opened, EntryShown shown) {
    // The computation belongs to the employee the calculator was opened for;
    // nothing of it may reach another employee's fields or record.
    if (shown != EntryShown::Opened) {
        form.message(notShownMessage(shown, opened), true);
        return Result::OtherEmployee;
    }
    if (const QString number = Trim(staff.text(F::PersonalNo)); number != opened.personalNumber) {
        form.message(registerPersonalNumberMessage(number, opened.personalNumber), true);
        return Result::OtherEmployee;
    }
    if (!holdsFinishedComputation(form))
        return Result::NotComputed;
    // The tax is of the figures it was computed from; worked out from others
    // it would be handed over as if it were theirs.
    if (const QStringList changes = form.computed()->from.changesTo(TaxBasis::of(staff));
        !changes.isEmpty()) {
        form.message(registerChangedMessage(changes), false);
        return Result::RegisterChanged;
    }
    // The saved computation is found by this box: it must still name the
    // employee, or another employee's saved computation would be replaced.
    const QString typedNumber = Trim(text(form, "txtPFNum"));
    if (typedNumber != opened.personalNumber) {
        form.message(personalNumberChangedMessage(typedNumber, opened.personalNumber), false);
        return Result::OtherPersonalNumber;
    }
    // Ration counted needs its days (blanks count as typed).
    if (form.checkValue(QStringLiteral("chkRashan")) == 1 &&
        text(form, "txtRationDays").isEmpty()) {
        form.message(QStringLiteral("Please enter ration days"), true);
        return Result::NoRationDays;
    }
    const HandedTaxParts handed = handedParts(form);
    std::optional<StoredParts> parts;
    try {
        parts = store(db, form, opened, handed);
    } catch (const NoRecord&) {
        form.message(noStaffRecordMessage(opened.personalNumber), false);
        return Result::NoStaffRecord;
    } catch (const RecordDays& d) {
        form.message(recordDaysMessage(d.days), false);
        return Result::NoRecordDays;
    } catch (const Failure& e) {
        form.message(e.numberedText(), false);
        return Result::Failed;
    }
    handToRegister(form, staff, target, handed);
    if (parts)
        showInList(target, opened, *parts);
    return Result::Saved;
}

} // namespace TaxSave
