#pragma once

#include <QString>
#include <QVariantMap>

// Inserts one row of the given columns into a table of ours; the others stay
// as their defaults.
void insertRow(const QString& table, const QVariantMap& fields);

// Inserts staff row number id into tbl_StaffInformation: the worked example's
// employee (scale 20680, grade 1378, citizen-fund member at 10 %) on the given
// post and branch, with the fields in changes set instead.
void insertStaffRow(int id, const QString& post, const QString& branch,
                    const QVariantMap& changes = {});

// Inserts staff record id as the register stores it: a full month at a scale
// of 30000 with two grade steps of 1000, no fund, loan or tax, a ration rate
// of 150, English name "Name<id>"; the fields in changes set instead. Each
// tax part is kept beside the full month it stands for at the record's days,
// unless changes give that month (a Null one: a record stored before the
// register kept it).
void insertRegisterRecord(int id, const QString& post, const QString& branch,
                          const QVariantMap& changes = {});
