#pragma once

#include "platform/MonthTable.h"

#include <QString>
#include <QVariant>
#include <array>

// How values look in their columns. Most columns hold text and the tables join
// by names, so every writer and reader must agree on these forms exactly.

// A pay month: the year as typed (blanks removed) and the two-digit month
// number, e.g. "207604". Keys compare in calendar order as text.
QString MonthKey(const QString& year, const QString& monthNumber);

// A Bikram Sambat date stored as "yyyy.mm.dd". Readers cut it by position, so a
// short or vacant text gives empty parts rather than an error.
struct BsDateParts {
    QString year;
    QString month;
    QString day;
};
QString BsDateText(const QString& year, const QString& month, const QString& day);
BsDateParts SplitBsDateText(const QString& stored);
// Whether the three boxes of a date hold nothing: blanks, or only the dots of
// an empty date stored as BsDateText of three empty boxes ("..").
bool BsDateLeftOut(const QString& year, const QString& month, const QString& day);
// What a blanked staff row holds instead of a start date.
inline const QString VacantBsDate = QStringLiteral("\u00F7\u00F7");

// The month helpers, on the calendar's month table (platform/MonthTable.h).
// Each compares its argument exactly (no trimming, no case folding) and gives
// empty text for anything that is not in the table.
QString GetMonthNumber(const QString& nepName);
QString GetMonthNepName(const QString& monthNumber);
QString GetMonthEngName(const QString& nepName);
// The days of a month of 2076 as text; empty unless year is exactly "2076".
// Other years come from the calendar (BsDateConverter::BsDaysInMonth).
QString GetMonthDays(const QString& year, const QString& nepName);

// Citizen-investment-fund membership in tLaganiKosh. Only the member word
// counts as a member; any other value, empty included, does not.
namespace KatneWord {
inline const QString Member = QStringLiteral(R"(sf^\g])");
inline const QString NotMember = QStringLiteral(R"(gsf^\g])");
inline QString of(bool member) {
    return member ? Member : NotMember;
}
inline bool isMember(const QString& stored) {
    return stored == Member;
}
} // namespace KatneWord

// Deputation state in skaj. Lists leave out ComeIn rows with "skaj <> '2'",
// which leaves out Null as well (but not an empty text).
namespace KajFlag {
inline const QString OwnOffice = QStringLiteral("0");
inline const QString GoneOut = QStringLiteral("1");
inline const QString ComeIn = QStringLiteral("2");
// What the staff form writes for the state of its deputation box.
inline QString of(bool onDeputation) {
    return onDeputation ? GoneOut : OwnOffice;
}
} // namespace KajFlag

// A check box's state as stored: 1 ticked, 0 not.
inline int CheckFlag(bool ticked) {
    return ticked ? 1 : 0;
}

// A stored flag turned back into a check-box value: 1 when it reads as true (a
// number other than 0, or "True"), 0 when false (0 or "False"). Anything else
// (empty text, a word, Null) throws ProgramError, which each caller handles as its
// own steps say.
qint16 GetCheckValue(const QString& flag);
qint16 GetCheckValue(const QVariant& flag);

// An amount or count for a text column: the number of the typed text (0 when
// it has none) in its plain decimal text.
QString NumberTextOf(const QString& typed);

// The older amount of one grade step for twelve posts, fixed in the program;
// 0 for any other post and for empty text.
double GetOutdatedGradeAmount(const QString& post);
