#include "salary_export/PrintOptions.h"

#include "app/data_store.h"
#include "platform/Db.h"

void StorePrintOptions(const PrintOptions& o) {
    const QVariantList flags = {int(o.chkPrintKasamSapati),  int(o.chkPrintSportsKar),
                                int(o.chkPrintMahangi),      int(o.chkPrintAtiriktaKar),
                                int(o.chkPrintPoshakBhatta), int(o.chkDashainKharcha),
                                int(o.chkPrintBrittiBikash), int(o.chkKalyan),
                                int(o.chkPrintAwash),        int(o.chkPrintBidhut),
                                int(o.chkPrintEkPratiKar),   int(o.chkPrintSthaniyaBhatta),
                                int(o.chkKalyanSanchayaKosh)};
    Db& d = db();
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
