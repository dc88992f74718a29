#include "tax/TaxSave.h"

#include "platform/Db.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "staff/StaffEntry.h"
#include "staff/StaffRegister.h"
#include "staff/StaffTaxTarget.h"
#include "tax/TaxForm.h"

#include <QStringList>

namespace {

using F = StaffField;
using namespace StaffRegister;

enum class Mark {
    Trimmed,    // the text, trimmed
    Escaped,    // trimmed, apostrophes stored as "@#$"
    Number,     // the box's number
    NumberText, // the box's number as plain text, for a text column
    Flag,       // the check box, 0 or 1
};
struct Stored {
    const char* column;
    const char* box;
    Mark mark;
};
constexpr Stored kColumns[] = {
    {"PFNumber", "txtPFNum", Mark::Trimmed},
    {"FullName", "txtName", Mark::Escaped},
    {"Rank", "txtRank", Mark::Trimmed},
    {"Salary", "txtSalary", Mark::Number},
    {"GrandSalary", "txtGrandSalary", Mark::Number},
    {"Grade", "txtGrade", Mark::NumberText},
    {"GrandGrade", "txtGrandGrade", Mark::Number},
    {"DashainKharcha", "txtDashainKharcha", Mark::Number},
    {"MahangiBhatta", "txtMahangiBhatta", Mark::Number},
    {"SthaniyaBhatta", "txtSthaniyaBhatta", Mark::Number},
    {"KaSamKosh", "txtKasamTen", Mark::Number},
    {"KaSamGrand", "txtGrandKasam", Mark::Number},
    {"BoolSawariSubidha", "chkSawariKar", Mark::Flag},
    {"SawariSubidha", "txtSawariKar", Mark::Number},
    {"SawariSubidhaPer", "txtSawariKarPercentage", Mark::NumberText},
    {"SawariSubidhaFinal", "txtGrandSawari", Mark::Number},
    {"BoolNibashKar", "chkNibashKar", Mark::Flag},
    {"NibashKar", "txtNibaskar", Mark::Number},
    {"NibashKarPer", "txtNibashPercentage", Mark::Number},
    {"NibashKarFinal", "txtGrandNibash", Mark::Number},
    {"TotalAmdani", "txtGrandRationAmdani", Mark::NumberText},
    {"NalaKoshPercentage", "txtNaLaPercentage", Mark::Number},
    {"NalaAmt", "txtNaLaAmt", Mark::Number},
    {"NalaGrandAmt", "txtGrandNaLaKosh", Mark::Number},
    {"KasamPercentage", "txtKaSamPercentage", Mark::Number},
    {"KasamAmt", "txtPFAmountChut", Mark::Number},
    {"KasamGrandAmt", "txtGrandKaSamKosh", Mark::Number},
    {"BoolBimaAmt", "chkBima", Mark::Flag},
    {"BimaAmount", "txtBima", Mark::NumberText},
    {"BoolPariwarik", "chkPariwarikChut", Mark::Flag},
    {"PariwarikChut", "txtPariwarik", Mark::Number},
    {"BoolDurgamChut", "chkDurgamChut", Mark::Flag},
    {"DurChutAmount", "txtDurgamChut", Mark::Number},
    {"TotalChutAmt", "txtGrandChut", Mark::Number},
    {"TotalChut", "txtSubstractChut", Mark::Number},
    {"TotalBanki", "txtRationRemaining", Mark::Number},
    {"TwoLakhPer", "txtTaxTwoLakhPercentage", Mark::Number},
    {"TwoLakhRl", "txtTwoLakh", Mark::Number},
    {"TwoLakhAmt", "txtTwoLakhOnePercent", Mark::Number},
    {"TwoLakhAnltax", "txtOnePer", Mark::Number},
    {"RemainedPer", "txtRemainedPercentage", Mark::Number},
    {"RemainedRl", "txtTwoLakhRemained", Mark::Number},
    {"RemainedAmt", "txtRemainedFifteenPercent", Mark::Number},
    {"RemainedAmtTax", "txtFiftPer", Mark::Number},
    {"NetTotalTaxyr", "txtAnnualKar", Mark::Number},
    {"NetTotalTax", "txtMonthlyKar", Mark::Number},
    {"SpecialPer", "txtSpecialPer", Mark::Number},
    {"SpecialRl", "txtSpecialRl", Mark::Number},
    {"SpecialAmt", "txtSpecialAmt", Mark::Number},
    {"SpecialAmtTax", "txtSpecialAmtTax", Mark::Number},
    {"firstlevel", "txtTwoLakh", Mark::Number},
    {"secondlevel", "txtTwoLakhRemained", Mark::Number},
    {"thirdlevel", "txtSpecialRl", Mark::Number},
    {"secondlevelrange", "txtsecondlevelrange", Mark::Number},
    {"rationenable", "chkRashan", Mark::Flag},
    {"rationamt", "txtGrandRation", Mark::Number},
    {"rationdays", "txtRationDays", Mark::Number},
    {"donationenable", "chkRahat", Mark::Flag},
    {"donationamt", "txtRahat", Mark::Number},
    {"bimaamt", "txtBimaKosh", Mark::Number},
    {"boolMahila", "optLadies", Mark::Flag},
    {"isCouple", "chkCouple", Mark::Flag},
    {"SantatiSichya", "txtSantatiSichya", Mark::Number},
    {"KarGananaNagarne", "chkKarGananaNagarne", Mark::Flag},
    {"AtiriktaBhatta", "txtAtiriktaBhatta", Mark::Number},
};
static_assert(std::size(kColumns) == 65);

QVariant storedValue(const TaxForm& form, const Stored& c) {
    const QString box = QLatin1String(c.box);
    switch (c.mark) {
    case Mark::Trimmed:
        return Trim(form.text(box));
    case Mark::Escaped:
        return ToEscapedText(form.text(box));
    case Mark::Number:
        return Val(form.text(box));
    case Mark::NumberText:
        return NumberText(Val(form.text(box)));
    case Mark::Flag:
        return form.checkValue(box) == 1 ? 1 : 0;
    }
    return {};
}

// The personal number as the staff record holds it; text that is no number
// matches no record.
QVariant personalNumberKey(const QString& personalNumber) {
    try {
        return CDbl(personalNumber);
    } catch (const DbError&) {
        return personalNumber;
    }
}

// The update matched no staff record: everything of the save is undone.
struct NoRecord {};

} // namespace

namespace TaxSave {

QString otherEmployeeMessage() {
    return QStringLiteral("The staff register now shows another employee; open the tax "
                          "calculator again from that employee.");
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

QString noStaffRecordMessage(const QString& personalNumber) {
    return QStringLiteral("Nothing was saved: the staff record chosen in the staff register does "
                          "not hold the personal number \"%1\", so its tax could not be set. "
                          "Store the staff record in the register first, then open the tax "
                          "calculator again.")
        .arg(personalNumber);
}

Result save(Db& db, TaxForm& form, StaffEntry& staff, StaffTaxTarget& target,
            const TaxEmployee& opened, double shownStaffId) {
    auto text = [&form](const char* box) { return form.text(QLatin1String(box)); };
    auto number = [&text](const char* box) { return Val(text(box)); };

    // Only what a press computed, from the inputs the boxes still hold.
    const QStringList inputs = TaxBoxes::inputsOf(form);
    if (form.computedInputs().isEmpty()) {
        form.message(notComputedMessage(), false);
        return Result::NotComputed;
    }
    if (form.computedInputs() != inputs) {
        int changed = 0;
        while (changed < inputs.size() - 1 &&
               inputs.at(changed) == form.computedInputs().at(changed))
            ++changed;
        form.message(changedSinceMessage(QLatin1String(TaxBoxes::Inputs[changed].role)), false);
        return Result::NotComputed;
    }

    // The computation belongs to the employee the calculator was opened for;
    // nothing of it may reach another employee's fields or record.
    if (Trim(staff.text(F::PersonalNo)) != opened.personalNumber ||
        shownStaffId != opened.staffId) {
        form.message(otherEmployeeMessage(), true);
        return Result::OtherEmployee;
    }
    // 1. The register's fields and captions, and 2. one third of the income;
    // written once the computation is stored, or when its ration days are missing.
    auto toRegister = [&] {
        staff.setText(F::ParishramikKar,
                      NumberText(number("txtMonthlyKar") + number("txtTotalSawariKar") +
                                 number("txtTotalNibashKar")));
        staff.setText(F::OnePercentTax, form.checkValue(QStringLiteral("chkKarGananaNagarne")) == 1
                                            ? QString()
                                            : NumberText(number("txtOnePer")));
        staff.setText(F::FifteenPercent, text("txtFiftPer"));
        staff.setText(F::BimaRakam, FormatAmount(number("txtBima") / 12));
        staff.setText(F::TwentyFivePercent, text("txtSpecialAmtTax"));
        const QString percentWord = QStringLiteral(" k|ltzt");
        target.setSlabCaptions(text("txtRemainedPercentage") + percentWord,
                               text("txtSpecialPer") + percentWord);
        form.setText(QStringLiteral("txtOneThirdAmdani"),
                     FormatAmount(number("txtGrandRationAmdani") / 3));
    };

    // 3. Ration counted needs its days (blanks count as typed).
    if (form.checkValue(QStringLiteral("chkRashan")) == 1 && text("txtRationDays").isEmpty()) {
        toRegister();
        form.message(QStringLiteral("Please enter ration days"), true);
        return Result::NoRationDays;
    }

    // 4-6. The saved computation and the staff record, all or nothing: a
    // refused insert keeps the employee's previous computation.
    try {
        Transaction t(db);
        db.execute(QStringLiteral("DELETE FROM tbl_TaxDetail WHERE PFNumber = ?"),
                   {Trim(text("txtPFNum"))});
        QStringList names;
        QVariantList values;
        for (const Stored& c : kColumns) {
            names << QLatin1String(c.column);
            values << storedValue(form, c);
        }
        db.insertRow(QStringLiteral("tbl_TaxDetail"), names, values);
        // Only the chosen record, and only while it is this employee's. When
        // it is not (the register's personal number was changed and not
        // stored), the pay run would never see this tax: nothing is stored.
        if (opened.staffId != 0) {
            const bool recordUpdated =
                db.execute(QStringLiteral("UPDATE tbl_StaffInformation SET nParishramikKar = ?, "
                                          "nOnePercentTax = ?, nFifteenPercentTax = ?, "
                                          "nTFPercentTax = ? WHERE nId = ? AND "
                                          "nPersonalNumber = ?"),
                           {number("txtMonthlyKar"), number("txtOnePer"), number("txtFiftPer"),
                            NumberText(number("txtSpecialAmtTax")), opened.staffId,
                            personalNumberKey(opened.personalNumber)}) > 0;
            if (!recordUpdated)
                throw NoRecord{};
        }
        t.commit();
    } catch (const NoRecord&) {
        form.message(noStaffRecordMessage(opened.personalNumber), false);
        return Result::NoStaffRecord;
    } catch (const DbError& e) {
        form.message(e.numberedText(), false);
        return Result::Failed;
    }
    toRegister();

    // 7. The register's list row, when it still shows that record.
    const int row = opened.listRow;
    if (opened.staffId != 0 && row > 0 && row < target.listRows() &&
        Val(target.listText(row, ColId)) == opened.staffId) {
        auto cell = [&text](const char* box) { return NumberText(Val(Trim(text(box)))); };
        target.setListText(row, ColParishramikKar, cell("txtMonthlyKar"));
        target.setListText(row, ColOnePercentTax, cell("txtOnePer"));
        target.setListText(row, ColFifteenPercentTax, cell("txtFiftPer"));
        target.setListText(row, ColTFPercentTax, cell("txtSpecialAmtTax"));
    }
    return Result::Saved;
}

} // namespace TaxSave
