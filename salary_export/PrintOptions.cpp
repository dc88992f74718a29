/*
 * Reads the salary window's print check boxes into a PrintOptions value and saves its 13 stored
 * flags as the only row of tbl_DefaultPrint. fromBoxes asks the caller's predicate about each
 * control by name; StorePrintOptions clears the table and inserts the new row inside one
 * transaction.
 */
#include "salary_export/PrintOptions.h"

#include "platform/Db.h"

PrintOptions PrintOptions::fromBoxes(const std::function<bool(const QString&)>& ticked,
                                     const QString& year, const QString& month) {
    // Each control name is paired with the member it sets through a pointer to member, so the loop
    // below needs no per-box code; the table is built once.
    static const std::pair<const char*, bool PrintOptions::*> boxes[] = {
        {"chkPrintKasamSapati", &PrintOptions::chkPrintKasamSapati},
        {"chkPrintSportsKar", &PrintOptions::chkPrintSportsKar},
        {"chkPrintMahangi", &PrintOptions::chkPrintMahangi},
        {"chkPrintAtiriktaKar", &PrintOptions::chkPrintAtiriktaKar},
        {"chkPrintPoshakBhatta", &PrintOptions::chkPrintPoshakBhatta},
        {"chkDashainKharcha", &PrintOptions::chkDashainKharcha},
        {"chkPrintBrittiBikash", &PrintOptions::chkPrintBrittiBikash},
        {"chkKalyan", &PrintOptions::chkKalyan},
        {"chkPrintAwash", &PrintOptions::chkPrintAwash},
        {"chkPrintBidhut", &PrintOptions::chkPrintBidhut},
        {"chkPrintEkPratiKar", &PrintOptions::chkPrintEkPratiKar},
        {"chkPrintSthaniyaBhatta", &PrintOptions::chkPrintSthaniyaBhatta},
        {"chkKalyanSanchayaKosh", &PrintOptions::chkKalyanSanchayaKosh},
        {"chkPrabidhikGrade", &PrintOptions::chkPrabidhikGrade},
        {"chkNirbrittibharan", &PrintOptions::chkNirbrittibharan},
        {"chkRasan", &PrintOptions::chkRasan},
        {"chkBima", &PrintOptions::chkBima},
        {"chkSmarakGuthi", &PrintOptions::chkSmarakGuthi},
        {"chkRahatChanda", &PrintOptions::chkRahatChanda}};
    PrintOptions o;
    // All 19 check-box members are listed, so each is overwritten by ticked(); the true defaults
    // of chkRasan and chkBima never survive this call.
    for (const auto& [name, member] : boxes)
        o.*member = ticked(QLatin1String(name));
    o.txt_Year = year;
    o.cmbEngMonth = month;
    return o;
}

void StorePrintOptions(Db& d, const PrintOptions& o) {
    // Each flag goes in as 0 or 1, in the column order of the INSERT below; the six read-only
    // options are left out.
    const QVariantList flags = {int(o.chkPrintKasamSapati),  int(o.chkPrintSportsKar),
                                int(o.chkPrintMahangi),      int(o.chkPrintAtiriktaKar),
                                int(o.chkPrintPoshakBhatta), int(o.chkDashainKharcha),
                                int(o.chkPrintBrittiBikash), int(o.chkKalyan),
                                int(o.chkPrintAwash),        int(o.chkPrintBidhut),
                                int(o.chkPrintEkPratiKar),   int(o.chkPrintSthaniyaBhatta),
                                int(o.chkKalyanSanchayaKosh)};
    // An exception from either execute skips commit, which is what keeps the old row when the
    // insert fails.
    Transaction t(d);
    d.execute(QStringLiteral("DELETE FROM tbl_DefaultPrint"));
    d.execute(QStringLiteral("INSERT INTO tbl_DefaultPrint (KasamSapati, SportsKosh, "
                             "MahangiBhatta, AtiriktaKar, PoshakBhatta, DashainKharcha, "
                             "BrittiBikash, KalyanKista, Awash, Bidhut, EkPratiKar, "
                             "SthaniyaBhatta, KalyanKosh) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              flags);
    t.commit();
}
