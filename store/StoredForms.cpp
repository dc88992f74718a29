/*
 * Builds and reads the stored text forms. It makes month keys and dotted dates and cuts them back
 * by position, looks months up in the shared month table, reads check-box flags back from text or
 * from a variant, and gives the fixed older grade amounts. Writers and readers both use these
 * forms, so changing one changes what every table joined on it will match.
 */
#include "store/StoredForms.h"

#include "platform/LegacyText.h"
#include "platform/NumberText.h"

QString MonthKey(const QString& year, const QString& monthNumber) {
    return Trim(year) + monthNumber;
}

QString BsDateText(const QString& year, const QString& month, const QString& day) {
    return Trim(year) + QLatin1Char('.') + Trim(month) + QLatin1Char('.') + Trim(day);
}

// Cuts at fixed positions: "2076.04.15" gives "2076", "04" and "15", and any cut that falls past
// the end of a short text gives empty for that part.
BsDateParts SplitBsDateText(const QString& stored) {
    return {Trim(stored.mid(0, 4)), Trim(stored.mid(5, 2)), Trim(stored.mid(8, 2))};
}

// Dots count as empty as well as blanks, so the ".." that BsDateText makes from three empty boxes
// reads as left out.
bool BsDateLeftOut(const QString& year, const QString& month, const QString& day) {
    for (const QString* part : {&year, &month, &day})
        for (QChar c : *part)
            if (c != QLatin1Char('.') && !c.isSpace())
                return false;
    return true;
}

namespace {
// Returns the first entry whose Nepali name matches exactly; both the number lookup and the
// English-name lookup use it.
const MonthEntry* monthByName(const QString& nepName) {
    for (const MonthEntry& m : MonthTable())
        if (nepName == QLatin1String(m.nepName))
            return &m;
    return nullptr;
}
} // namespace

QString GetMonthNumber(const QString& nepName) {
    const MonthEntry* m = monthByName(nepName);
    return m ? QString::fromLatin1(m->number) : QString();
}

QString GetMonthNepName(const QString& monthNumber) {
    for (const MonthEntry& m : MonthTable())
        if (monthNumber == QLatin1String(m.number))
            return QString::fromLatin1(m.nepName);
    return {};
}

QString GetMonthEngName(const QString& nepName) {
    const MonthEntry* m = monthByName(nepName);
    return m ? QString::fromLatin1(m->engName) : QString();
}

QString GetMonthDays(const QString& year, const QString& nepName) {
    // Only 2076's day counts are in the table, so any other text, including "2076" with a blank,
    // gives empty.
    if (year != QLatin1String("2076"))
        return {};
    const MonthEntry* m = monthByName(nepName);
    return m ? QString::number(m->days2076) : QString();
}

qint16 GetCheckValue(const QString& flag) {
    const QString t = flag.trimmed();
    // After trimming, the words True and False match without regard to case; any other text is
    // read as a number.
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return 1;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return 0;
    return CDbl(t) != 0.0 ? 1 : 0;
}

qint16 GetCheckValue(const QVariant& flag) {
    // An invalid or Null variant raises InvalidNull, and a string goes through the text reading.
    // Any other variant must convert to a number, or it raises TypeMismatch.
    if (!flag.isValid() || flag.isNull())
        LegacyError::raise(LegacyError::InvalidNull);
    if (flag.typeId() == QMetaType::QString)
        return GetCheckValue(flag.toString());
    bool ok = false;
    const double v = flag.toDouble(&ok);
    if (!ok)
        LegacyError::raise(LegacyError::TypeMismatch);
    return v != 0.0 ? 1 : 0;
}

QString NumberTextOf(const QString& typed) {
    return NumberText(Val(typed));
}

double GetOutdatedGradeAmount(const QString& post) {
    struct Grade {
        const char* post;
        double amount;
    };
    static const Grade table[] = {
        {"vf=d=lg=", 0},   {"vf=c=d=lg=", 0}, {"vf=gf=d=lg=", 230}, {"vf=j=p=", 230},
        {"vf=p=", 195},    {"vf=gf=p=", 195}, {"vf=lg=", 160},      {"vf=gf=lg=", 120},
        {"vf=;=lg=", 110}, {"vf=x=", 100},    {"vf=h", 90},         {"vf=sf=;", 80},
    };
    // Empty text returns 0 before the lookup, and a post that matches none of the twelve entries
    // exactly also gives 0.
    if (post.isEmpty())
        return 0;
    for (const Grade& g : table)
        if (post == QLatin1String(g.post))
            return g.amount;
    return 0;
}
