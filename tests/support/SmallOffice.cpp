#include "SmallOffice.h"

#include "TestEnv.h"
#include "TestRows.h"

#include <tuple>

namespace SmallOffice {

void add(const QString& branch) {
    Db& d = testDb();
    d.execute(QStringLiteral("UPDATE tblAccountantInfo SET tRasanScale = '60'"));
    const QList<std::tuple<QString, double, double>> posts = {
        {Officer, 36610, 1220}, {Assistant, 21330, 711}, {Helper, 31570, 900}};
    for (const auto& [post, scale, rate] : posts) {
        d.execute(QStringLiteral("INSERT INTO tbl_PostNames (tPostName) VALUES (?)"), {post});
        d.execute(QStringLiteral("INSERT INTO tbl_SalaryScale (tPost, nSalaryScale) VALUES (?, ?)"),
                  {post, scale});
        d.execute(QStringLiteral("INSERT INTO tbl_GradeScale (tPost, nGradeScale) VALUES (?, ?)"),
                  {post, rate});
    }
    // Two grade steps, and the one-percent tax a tax computation left.
    insertRegisterRecord(ThirtyDays, Officer, branch,
                         {{"nSalaryScale", 36610.0},
                          {"nNewGrade", 2440.0},
                          {"gradecount", 2.0},
                          {"nOnePercentTax", 195.16},
                          {"nParishramikKar", 195.16},
                          {"RationAmt", "0"},
                          {"officialno", "R-2"},
                          {"sarbadhikbimarakam", "300"},
                          {"BimaNo", "5"},
                          {"atiriktadays", 3.0}});
    // Half of 21330, of three steps of 711 and of a technical grade of 1200
    // (by 365 days: 39.45 a day).
    insertRegisterRecord(FifteenDays, Assistant, branch,
                         {{"nDays", 15.0},
                          {"nSalaryScale", 10665.0},
                          {"nNewGrade", 1066.5},
                          {"gradecount", 3.0},
                          {"nOldGrade", 591.75},
                          {"RationAmt", "0"},
                          {"officialno", "R-3"},
                          {"sarbadhikbimarakam", "400"},
                          {"BimaNo", "7"},
                          {"atiriktadays", 4.0}});
    // One day of 31570 (1052.33) and of one step of 900 (30).
    insertRegisterRecord(OneDay, Helper, branch,
                         {{"nDays", 1.0},
                          {"nSalaryScale", 1052.33},
                          {"nNewGrade", 30.0},
                          {"gradecount", 1.0},
                          {"RationAmt", "45"}});
    // Half of its own 21330 a month: the post has a grade rate, no scale.
    d.execute(QStringLiteral("INSERT INTO tbl_PostNames (tPostName) VALUES (?)"), {NoScale});
    d.execute(QStringLiteral("INSERT INTO tbl_GradeScale (tPost, nGradeScale) VALUES (?, 500)"),
              {NoScale});
    insertRegisterRecord(OwnSalary, NoScale, branch,
                         {{"nDays", 15.0},
                          {"nSalaryScale", 10665.0},
                          {"nNewGrade", 0.0},
                          {"gradecount", 0.0},
                          {"RationAmt", "0"}});
    // 40000 typed by hand beside the officer's scale, one step.
    insertRegisterRecord(HandSalary, Officer, branch,
                         {{"nSalaryScale", 40000.0},
                          {"nNewGrade", 1220.0},
                          {"gradecount", 1.0},
                          {"RationAmt", "0"}});
}

} // namespace SmallOffice
