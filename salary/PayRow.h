#pragma once

#include "salary/PaySheet.h"

struct MonthOptions;
struct StaffRecord;
class PayLookups;

namespace PayRow {

// The post and name cells (1 and 2) of a staff record, turned back from their
// stored form; the run writes these for vacant posts too.
void fillIdentity(PaySheet::Cells& cells, const StaffRecord& staff);

// One employee's row of the pay sheet: every cell but the serial number, as
// the grid shows it. Cells are written in the order the old sheet wrote them,
// and later cells read earlier ones back as text, so "", "0" and "0.00" are
// different results. A step whose lookup fails leaves its cells as they were.
PaySheet::Cells compute(const StaffRecord& staff, const MonthOptions& options, PayLookups& lookups);

} // namespace PayRow
