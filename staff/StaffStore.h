#pragma once

#include "staff/StaffRowValues.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <array>
#include <optional>

class Db;

// What the staff register reads from and writes to the database. Every value
// from input or stored text is a bound parameter; each writing command runs in
// one transaction. Failures are DbError; a column that is no key is a ProgramError.
namespace StaffStore {

// The id the next new record takes: the largest id + 1, or 1 for an empty
// register or when the largest id cannot be read. A database that cannot be
// read at all throws DbError.
double nextStaffId(Db& db);
// The register order of a new record as text: the largest order + 5, or "1"
// when no record holds an order.
QString nextOrderText(Db& db);

// The salary scale of a post (trimmed and escaped): the one lookup of the
// register, the new-grade calculator and the synchronisation. The post is
// compared without letter case or blanks around it; a post listed twice
// gives its first row. found is false without a row; a Null scale gives
// empty text and 0.
struct PostScale {
    bool found = false;
    QString text;
    double value = 0;
};
PostScale postScale(Db& db, const QString& post);

// The rate of one grade step of a post (trimmed, not escaped) as its text,
// found as the scale is; nothing without a row or for a Null rate.
std::optional<QString> gradeRate(Db& db, const QString& post);

// The monthly insurance premium the record holds, as its plain number text;
// empty for Null or without the record.
QString insurancePremium(Db& db, double id);

// A tax part's full month and the days the part the record holds is for,
// and whether those are days of the part's own or were the record's when it
// was stored (the record's days may have changed since, without the part).
struct TaxMonth {
    double month = 0;
    int days = 0;
    bool ownDays = false;
};
// Each tax part of the record as its full month and days, in the order
// one-percent, second slab, third slab; nothing for a part the record keeps
// them not for: one stored before it kept them, or one changed since by a
// program that leaves them as they were (they no longer give the part).
// Days kept without saying whose they are (an earlier version's) are the
// part's own where they are not the record's days, but where days stand
// beside every part: there the days beside the parts without tax, where
// they agree, are the record's days of when they were kept, and every
// other part's days its own; else, none of them the record's days, those
// beside two or more parts are the record's days of then, changed since. A
// month kept without its days was for the record's days when stored, or,
// where those changed since, for the days that give the part.
std::array<std::optional<TaxMonth>, 3> taxMonths(Db& db, double id);

// The monthly tax parts of the tax computation saved for a personal number
// (trimmed): full-month figures, in the order one-percent, second slab,
// third slab. Nothing without a saved computation or one that cannot be
// read.
std::optional<std::array<double, 3>> savedTaxParts(Db& db, const QString& personalNumber);

// Whether the post (as typed) is one of the post names, and whether the branch
// (in its stored form) is one of the branches.
bool postExists(Db& db, const QString& typedPost);
bool branchExists(Db& db, const QString& typedBranch);

// Another employee holding a key: the first record whose key column equals the
// key and whose English name differs from engName (a Null English name never
// counts). column is one of nPersonalNumber, Computer_Code, tSanketNo.
struct Holder {
    QString name;    // unescaped
    QString engName; // trimmed
};
std::optional<Holder> keyHolder(Db& db, const QString& column, const QVariant& key,
                                const QString& engName);

// The pick lists, each entry unescaped, in the order read. No row gives
// nothing, so the window leaves its list as it was.
std::optional<QStringList> branchList(Db& db);
std::optional<QStringList> postList(Db& db);
// The deputation places, Null as empty text.
QStringList placeList(Db& db);

// The writing commands. insert stores a new record; update and blank rewrite
// the record with the id, delete removes it; each gives the rows changed.
void insert(Db& db, const StaffRowValues& record);
int update(Db& db, double id, const StaffRowValues& record);
int remove(Db& db, double id);

// The register order typed into the list: for each row, the order cell's
// leading number (0 for none) becomes nOrder of the record whose id is the id
// cell. All rows or none: an id cell that is not a number fails the command.
struct OrderCell {
    QString order;
    QString id;
};
void setOrders(Db& db, const QVector<OrderCell>& rows);

// The office code and English office name for the register print; empty texts
// without a row or for Null.
struct Office {
    QString code;
    QString engName;
};
Office office(Db& db);

} // namespace StaffStore
