#pragma once

#include "platform/Failure.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

class Db;

// The receipt sheet's four lookups by personal number, for one export. The
// staff register and the saved tax computations do not change while an export
// runs, so each column is read once, in one pass, instead of by one query per
// employee (a query on a 10,000-row register scans it). Every answer, failures
// included, is the one GetSanketNo, GetPanNo, GetCoupleLabel and
// GetGenderLabel give.
class ReceiptLookups {
public:
    explicit ReceiptLookups(Db& d) : m_db(d) {}

    QString sanketNo(const QString& personalNumber);
    QString panNo(const QString& personalNumber);
    QString coupleLabel(const QString& personalNumber);
    QString genderLabel(const QString& personalNumber);

private:
    // The first row of each key in the table's order, as "WHERE key = ?"
    // finds it; the column's value (invalid for Null). A read that failed
    // fails every lookup of that column.
    template <class Key> struct Column {
        std::optional<QHash<Key, QVariant>> rows;
        std::optional<Failure> error;
    };

    QString staffText(Column<double>& column, const char* name, const QString& personalNumber);
    QString taxLabel(Column<QString>& column, const char* name, const QString& personalNumber,
                     const QString& set, const QString& clear);

    Db& m_db;
    Column<double> m_sanketNo;
    Column<double> m_panNo;
    Column<QString> m_couple;
    Column<QString> m_gender;
};
