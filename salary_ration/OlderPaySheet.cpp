/*
 * Builds the older pay sheet from the staff register. compute reads the typed amounts once and
 * stores the year as the default, then walks tbl_StaffInformation in nOrder, nId order. Before a
 * record whose decoded department differs from the previous one, it appends a heading row, then
 * the record's employee row. employeeRow fills its 22 cells left to right, and each derived amount
 * re-reads the cells already written, so the rounding shown in a cell carries into the totals.
 * loadFormSettings separately reads what the form restores when it opens.
 */
#include "salary_ration/OlderPaySheet.h"

#include "platform/Db.h"
#include "platform/DbError.h"
#include "platform/LegacyText.h"
#include "platform/NumberText.h"
#include "platform/TypedValue.h"
#include "store/StoredForms.h"
#include "store/StoredSettings.h"

namespace OlderPaySheet {

namespace {

// A Null field becomes empty text, and a double goes through NumberText, so database numbers print
// the way the rest of the sheet prints them.
QString textOf(const QVariant& v) {
    if (!v.isValid())
        return {};
    if (v.typeId() == QMetaType::Double)
        return NumberText(v.toDouble());
    return v.toString();
}

// Doubles pass straight through; every other value, Null included, is read back from its text with
// Val.
double numberOf(const QVariant& v) {
    if (v.typeId() == QMetaType::Double)
        return v.toDouble();
    return Val(textOf(v));
}

// The amount form of a field: a Null field gives an empty cell, a text that is
// no number stays as it is.
QString amountOf(const QVariant& v) {
    if (v.typeId() == QMetaType::Double)
        return FormatAmount(v.toDouble());
    return FormatAmountText(textOf(v));
}

// Either field being Null makes the post vacant, as does a personal number that reads as 0 or a
// name stored as empty text.
bool isVacant(const StaffFields& s) {
    if (!s.nPersonalNumber.isValid() || !s.tName.isValid())
        return true;
    return numberOf(s.nPersonalNumber) == 0 || s.tName.toString().isEmpty();
}

} // namespace

// Built on the first call and shared by reference afterwards.
const QStringList& headerTexts() {
    static const QStringList texts = {
        QStringLiteral("s|=;+="),
        QStringLiteral("bhf{"),
        QStringLiteral("gfd,y/"),
        QStringLiteral("tna :s]n"),
        QStringLiteral("k '=u|]*"),
        QStringLiteral("g=u|]*"),
        QStringLiteral("s=;=sf]if"),
        QStringLiteral("kf]iffs eQf"),
        QStringLiteral("bz}+ vr{"),
        QStringLiteral("dxuL eQf"),
        QStringLiteral("hDdf tna eQf"),
        QStringLiteral("s=;=sf]if yk ;lxt"),
        QString::fromLatin1("s=;=sf]if ;fk^L s\xa7L"),
        QStringLiteral("kf/L>dLs s/"),
        QStringLiteral("sd{rf/L s/"),
        QStringLiteral(":kf]^{; sf]if"),
        QStringLiteral("cltl/St s/"),
        QStringLiteral("gf=n= sf]if"),
        QString::fromLatin1("hDdf s\xa7L"),
        QStringLiteral("hDdf tna eQf"),
        QStringLiteral("b:tvt"),
        QStringLiteral("s}lkmot"),
    };
    return texts;
}

// The checks run in this order, so a press with both faults reports only the additional-tax one.
QString refusal(const Options& o) {
    if (o.chkAtiriktaKar && o.txtAtiriktaKar.isEmpty())
        return QStringLiteral("Please keep atirikta kar");
    if (o.txt_Year.isEmpty())
        return QStringLiteral("Please enter Year");
    return {};
}

// Each allowance reader is given the options and decides for itself; the staff tax percent is read
// only when chkDefaultTax is ticked and otherwise stays 0.
Amounts readAmounts(const Options& o, const RefusedBox& refused) {
    Amounts a;
    a.uniform = AllowanceReading::uniform(o, refused);
    a.dearness = AllowanceReading::dearness(o, refused);
    if (o.chkDefaultTax)
        a.staffTaxPercent = readBox("txtDefTax", refused, [&] {
            return TypedValue::percent(o.txtDefTax, QStringLiteral("the staff tax percent"),
                                       TypedValue::Empty::Zero);
        });
    a.sportsPercent =
        AllowanceReading::sportsPercent(o, QStringLiteral("the sports percent"), refused);
    a.additionalTax = AllowanceReading::additionalTax(o, refused);
    return a;
}

QStringList employeeRow(const StaffFields& s, const Options& o, int serial) {
    QStringList row;
    // The row starts as 22 empty cells so every column constant indexes in range, and a vacant
    // post returns with only serial and post set.
    row.reserve(ColCount);
    for (int c = 0; c < ColCount; ++c)
        row << QString();
    row[ColSerial] = QString::number(serial);
    row[ColPost] = FromEscapedText(textOf(s.tPost));
    if (isVacant(s))
        return row;

    // compute always sets o.amounts, so the boxes are read here only when employeeRow is called on
    // its own.
    const Amounts typed = o.amounts ? *o.amounts : readAmounts(o);
    // Each amount takes the other columns as their cells show them, two
    // decimals and all.
    auto c = [&row](int column) { return Val(row[column]); };
    row[ColName] = FromEscapedText(textOf(s.tName));
    row[ColSalaryScale] = amountOf(s.nSalaryScale);
    row[ColOldGrade] = amountOf(s.nOldGrade);
    row[ColNewGrade] = amountOf(s.nNewGrade);
    // The sum comes from the formatted cells: a scale of 10000 with grades 500 and 0 gives a basic
    // of 10500 and a provident fund cell of 1050.00.
    const double basic = c(ColSalaryScale) + c(ColOldGrade) + c(ColNewGrade);
    row[ColPf] = FormatAmount(basic / 10);
    // When the uniform box is blank after trimming, its raw text is formatted instead of the
    // number read from it.
    if (o.chkPrintPoshakBhatta)
        row[ColPoshak] = Trim(o.txtPoshakBhatta).isEmpty() ? FormatAmountText(o.txtPoshakBhatta)
                                                           : FormatAmount(typed.uniform);
    if (o.chkDashainKharcha)
        row[ColDashain] = amountOf(s.nSalaryScale);
    if (o.chkMahangiBhatta)
        row[ColMahangi] = FormatAmount(typed.dearness);
    double gross = 0;
    // Gross covers columns 3 to 9. In the example, 10000 + 500 + 0 + 1050 + 10000 for Dashain
    // gives 21550 before uniform and dearness.
    for (int k = ColSalaryScale; k <= ColMahangi; ++k)
        gross += c(k);
    row[ColGross] = FormatAmount(gross);
    // The doubled fund is read from the shown cell, so 1050.00 gives 2100.00.
    row[ColPfWithAddition] = FormatAmount(c(ColPf) * 2);
    row[ColPfLoan] = FormatAmount(numberOf(s.nKasamSapati));
    row[ColParishramikKar] = FormatAmount(numberOf(s.nParishramikKar));
    // The staff tax is filled only when the remuneration tax cell shows "0.00", "0" or nothing. It
    // is written with NumberText rather than as a two-decimal amount.
    const QString tax = row[ColParishramikKar];
    if (o.chkDefaultTax &&
        (tax == QLatin1String("0.00") || tax == QLatin1String("0") || tax.isEmpty()))
        row[ColKarmachariKar] = NumberText(basic * (typed.staffTaxPercent / 100));
    if (o.chkSportsKar)
        row[ColSports] = FormatAmount(numberOf(s.nSalaryScale) * (typed.sportsPercent / 100));
    if (o.chkAtiriktaKar) {
        // The amount is a percent of gross or the typed amount itself. With neither option set,
        // the cell stays empty.
        if (o.optPercentage)
            row[ColAtiriktaKar] = NumberText(gross * (typed.additionalTax / 100));
        else if (o.optRakam)
            row[ColAtiriktaKar] = NumberText(typed.additionalTax);
    }
    // A member without a percentage pays 0 rather than stopping the sheet.
    row[ColNaLaKosh] = textOf(s.tLaganiKosh) == KatneWord::Member
                           ? FormatAmount((numberOf(s.nNaLaPercentage) / 100) * basic)
                           : QStringLiteral("0");
    // Deductions cover columns 11 to 17: the doubled fund, the fund loan, both taxes, sports, the
    // additional tax and the NaLa fund.
    double deductions = 0;
    for (int k = ColPfWithAddition; k <= ColNaLaKosh; ++k)
        deductions += c(k);
    row[ColTotalDeduction] = FormatAmount(deductions);
    row[ColNetPay] = FormatAmount(gross - deductions);
    return row;
}

void compute(Db& db, const Options& options, QList<QStringList>& rows) {
    // Each typed box is read once, here or by the form.
    Options o = options;
    // Reading the boxes before the year is stored is what keeps a refused box from storing
    // anything.
    o.amounts = o.amounts ? *o.amounts : readAmounts(o);
    StoredSettings::storeDefaultYear(db, o.txt_Year);
    ResultSet rs = db.query(QStringLiteral(
        "SELECT nPersonalNumber, tName, tPost, nSalaryScale, tLaganiKosh, nParishramikKar, "
        "nOldGrade, nNewGrade, nNaLaPercentage, nKasamSapati, tDept "
        "FROM tbl_StaffInformation ORDER BY nOrder, nId"));
    // The branch starts empty, so records at the start with an empty department get no heading.
    QString branch;
    // Only employee rows, vacant posts included, take a serial; heading rows do not.
    int serial = 1;
    for (; !rs.eof(); rs.next()) {
        StaffFields s;
        s.nPersonalNumber = rs.field(0);
        s.tName = rs.field(1);
        s.tPost = rs.field(2);
        s.nSalaryScale = rs.field(3);
        s.tLaganiKosh = rs.field(4);
        s.nParishramikKar = rs.field(5);
        s.nOldGrade = rs.field(6);
        s.nNewGrade = rs.field(7);
        s.nNaLaPercentage = rs.field(8);
        s.nKasamSapati = rs.field(9);
        s.tDept = rs.field(10);
        const QString dept = FromEscapedText(textOf(s.tDept));
        if (dept != branch) {
            QStringList heading;
            for (int c = 0; c < ColCount; ++c)
                heading << QString();
            heading[ColName] = dept;
            rows << heading;
            branch = dept;
        }
        // Rows are appended as they are made, so a throw part-way leaves the rows built so far in
        // place.
        rows << employeeRow(s, o, serial++);
    }
}

} // namespace OlderPaySheet

namespace OlderPaySheet {

FormSettings loadFormSettings(Db& db) {
    FormSettings s;
    try {
        s.year = StoredSettings::defaultYear(db);
        // Without the MAHANGIBHATTA row the function returns with dearnessRow false and no amount.
        if (!StoredSettings::exists(db, StoredSettings::Key::MahangiBhatta))
            return s;
        s.dearnessRow = true;
        s.dearnessAmount = StoredSettings::dearnessAllowanceText(db);
    } catch (const Failure& e) {
        // An unreadable database is rethrown; any other failure is kept as text, together with
        // whatever was read before it.
        if (DbError::isUnreadable(e))
            throw;
        s.error = e.numberedText();
    }
    return s;
}

} // namespace OlderPaySheet
