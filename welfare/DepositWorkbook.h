#pragma once

#include "platform/TemplateWorkbook.h"

#include <QString>

class Db;
class GridSnapshot;

// The welfare deposit statement ("kalyancontribution"): every row of the
// deposit grid, its captions included, from sheet row 1 in columns A to F
// (serial, computer code, designation, name, amount, code number), each cell
// framed in "Comic Sans MS", and the total of the amounts under the amount
// column. Marked and unmarked rows alike.
namespace DepositWorkbook {

inline constexpr const char* TemplateFile = "kalyancontribution.xlsx";

// Reports any failure to `report` and ends there; returns the written file,
// or empty text when nothing was written.
QString exportList(Db& db, const GridSnapshot& grid, const TemplateWorkbook::FailureReport& report);

// Everything between opening the template and writing the file; also sets the
// stored amount's flag (DEFAULTVALUE 1).
void fill(TemplateWorkbook& run, Db& db, const GridSnapshot& grid);

} // namespace DepositWorkbook
