#!/usr/bin/python3
"""Dumps what an .xlsx holds (cells, fonts, borders, columns, merges, page
setup, protection) as JSON, so tests can check a written workbook through an
independent reader.

Usage: read_xlsx.py FILE [PASSWORD]
With PASSWORD, "passwordMatches" tells whether the sheet's protection hash is
that password's.
"""
import json
import sys

import openpyxl
from openpyxl.utils.protection import hash_password


def side(s):
    return s is not None and s.style is not None


def main():
    book = openpyxl.load_workbook(sys.argv[1])
    ws = book.active
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            b = c.border
            edges = {"left": side(b.left), "right": side(b.right),
                     "top": side(b.top), "bottom": side(b.bottom)}
            if c.value is None and not any(edges.values()):
                continue
            cells[c.coordinate] = {
                "value": c.value,
                "type": c.data_type,
                "font": {"name": c.font.name, "size": c.font.sz,
                         "bold": bool(c.font.b), "underline": c.font.u == "single"},
                "border": edges,
                "numberFormat": c.number_format,
                "wrap": bool(c.alignment.wrap_text),
            }
    columns = {}
    for key, d in ws.column_dimensions.items():
        columns[key] = {"width": d.width, "hidden": bool(d.hidden)}
    prot = ws.protection
    matches = None
    if len(sys.argv) > 2:
        matches = (prot.password or "").upper() == hash_password(sys.argv[2]).upper()
    ps = ws.page_setup
    out = {
        "sheet": ws.title,
        "cells": cells,
        "columns": columns,
        "rowHeights": {str(k): d.height for k, d in ws.row_dimensions.items()
                       if d.height is not None},
        "merges": sorted(str(r) for r in ws.merged_cells.ranges),
        "protection": {"sheet": bool(prot.sheet), "objects": bool(prot.objects),
                       "scenarios": bool(prot.scenarios), "passwordMatches": matches},
        "page": {"orientation": ps.orientation, "paperSize": ps.paperSize,
                 "fitToPage": bool(ws.sheet_properties.pageSetUpPr.fitToPage
                                   if ws.sheet_properties.pageSetUpPr else False),
                 # Left out of the file when 1, the format's default.
                 "fitToWidth": 1 if ps.fitToWidth is None else int(ps.fitToWidth),
                 "fitToHeight": 1 if ps.fitToHeight is None else int(ps.fitToHeight),
                 "printTitleRows": ws.print_title_rows},
    }
    json.dump(out, sys.stdout, default=str)


if __name__ == "__main__":
    main()
