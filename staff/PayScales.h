#pragma once

#include <QList>
#include <QString>

class Db;

// The three tables that price a post: its monthly salary scale
// (tbl_SalaryScale), the amount of one grade step with the largest number of
// steps (tbl_GradeScale), and the relief amount of a rank (tbl_RahatMaster).
// The editors list the rows as stored and change the rows holding the stored
// post of the row the user chose, so a post stored with blanks around it is
// found too. Failures are DbError; a relief outside its range is a ProgramError.
namespace PayScales {

// "Nothing changed": the chosen post is no longer stored as it was listed.
QString noRowChangedMessage();

// ---- Salary scale per post -------------------------------------------------

struct ScaleRow {
    QString key;   // tPost exactly as stored (escaped), the key of a change
    QString post;  // as shown: turned back from its escaped form, trimmed
    QString scale; // nSalaryScale as plain number text, "" for Null
};
QList<ScaleRow> salaryScales(Db& db);

// Sets the scale of every row holding `key`. The scale text is read strictly
// (blanks around it aside). Returns the number of rows changed.
int changeSalaryScale(Db& db, const QString& key, const QString& scaleText);

enum class Way { Percentage, Amount };
enum class Direction { Raise, Lower };
// Raises or lowers every scale by the leading number of `byText` (0 without
// one): that percentage of each scale, or that amount. Results keep their
// fractions. All rows or none: a stored scale that is Null or no number fails
// the whole run.
void shiftAllScales(Db& db, Way way, Direction direction, const QString& byText);

// Gives every staff record the scale of its post for the record's own days,
// the post found and the days worked as the register finds and works them
// (no days or days that are no whole number: the full scale); a retirement-fund
// contribution that was 6 % of the pay becomes 6 % of the new pay, and one
// typed stays. False, with nothing done, when the scale table is empty. All or
// nothing: a scale of a staff record's post that is Null or no number stops
// the run.
bool synchroniseStaffSalaries(Db& db);

// ---- Grade rate per post ---------------------------------------------------

struct GradeRow {
    QString post;     // tPost as stored: shown so and the key of a change
    QString rate;     // nGradeScale as plain number text, "" for Null
    QString maxSteps; // nGradeMax, the same
};
QList<GradeRow> gradeRates(Db& db);

// Sets both values of every row holding `post`; both texts are read strictly
// before anything is written. Returns the number of rows changed.
int changeGradeRate(Db& db, const QString& post, const QString& rateText,
                    const QString& maxStepsText);

// ---- Relief amount per rank ------------------------------------------------

struct ReliefRow {
    QString rank;   // as stored: shown so and the key of a change
    QString amount; // donationamt as plain number text, "" for Null
};
QList<ReliefRow> reliefAmounts(Db& db);

// The amount is stored as the number typed; the pay sheet rounds it to a
// 16-bit whole number of rupees, so it may not pass 32767.
bool isUsableReliefAmount(double amount);
QString reliefRangeMessage();
// The amount typed into the relief box, or InputRefused naming the one range
// and quoting what was typed.
double typedReliefAmount(const QString& typed);
// Sets the amount of every row holding `rank`; an amount the pay sheet cannot
// use is refused with reliefRangeMessage(). Returns the number of rows changed.
int changeReliefAmount(Db& db, const QString& rank, double amount);

} // namespace PayScales
