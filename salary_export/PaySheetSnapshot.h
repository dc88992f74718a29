#pragma once

#include "platform/GridSnapshot.h"

#include <QString>

namespace PayRun {
struct Result;
}

// The salary window's pay-sheet grid as the exports read it: row 0 the
// captions, then one row per branch heading and per employee. Exports read
// its cells strictly (GridSnapshot::cell).
namespace PaySheetSnapshot {

// The grid as the window lays out a run: the captions, then the rows; one
// empty row when the run found no staff record.
GridSnapshot fromPayRun(const PayRun::Result& result);

// Whether a row below the captions is an employee's or a vacant post's (its
// serial number is set): before the first fetch, or after one that found no
// staff record, there is nothing to export.
bool hasLines(const GridSnapshot& grid);
// What an export says then, writing nothing.
QString nothingToExportMessage();

} // namespace PaySheetSnapshot
