#pragma once

#include "staff/StaffEntry.h"
#include "staff/StaffFormState.h"

#include <QString>
#include <QVariant>
#include <QVector>

// The stored values of one staff record, column by column in the order of its
// statement, made from the entry fields in the stored form of each column.
// Building reads the fields in the order the register always read them; a
// field stored as a spelled number whose text is not a number throws ProgramError,
// so nothing is written.
class StaffRowValues {
public:
    struct Column {
        QString name;
        QVariant value;
    };

    // A new record: its id, and the register order parked in txtOrderId(1).
    // The save's checks have already filled in the empty boxes. Each tax part
    // is stored with its full month (from `state`) and its days.
    static StaffRowValues forSave(const StaffEntry& e, const StaffFormState& state, double id);
    // The chosen record rewritten; makes the change's last fill-ins on the way,
    // after the salary, the tax and the grades have been read.
    static StaffRowValues forChange(StaffEntry& e, const StaffFormState& state);
    // The chosen record turned into a vacant post, from the fields the blank
    // leaves (post, branch, page number, remarks, insurance premium).
    static StaffRowValues forBlank(const StaffEntry& e);

    const QVector<Column>& columns() const { return m_columns; }
    // Leaves the column out, so the record keeps what it holds there.
    void leaveOut(const QString& column);
    // Stores another value in a column of the statement.
    void replace(const QString& column, const QVariant& value);
    // Null when the record has no such column.
    QVariant value(const QString& column) const;

private:
    void add(const char* column, const QVariant& value);
    void addReadFirst(const StaffEntry& e);
    void addShared(const StaffEntry& e);
    void addTaxMonths(const StaffEntry& e, const StaffFormState& state);
    QVector<Column> m_columns;
};
