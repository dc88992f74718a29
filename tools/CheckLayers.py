#!/usr/bin/env python3
"""Checks the layers of the tree from its include lines; run by CTest.

usage: CheckLayers.py SOURCE_DIR [QT_HEADERS_DIR]

Fails (exit 1, one line per fault) when
- a core file (a folder's top, not ui/ and not controls/) includes a header of
  a Qt module that draws (QtGui, QtWidgets, ...), a ui/ or controls/ header,
  or an app/ header from outside app/;
- a folder includes a header of a folder above it
  (platform, controls < store < office and the feature folders < app);
- the folders' includes form a cycle;
- a core file calls the window layer's db() or shared().
"""

import os
import re
import sys

LEVELS = {
    "platform": 0,
    "controls": 0,
    "store": 1,
    "office": 2,
    "staff": 2,
    "salary": 2,
    "salary_export": 2,
    "tax": 2,
    "ration": 2,
    "schedules": 2,
    "welfare": 2,
    "salary_ration": 2,
    "app": 3,
}
GUI_MODULES = ("QtGui", "QtWidgets", "QtPrintSupport", "QtOpenGL", "QtOpenGLWidgets", "QtSvg",
               "QtSvgWidgets", "QtQuick", "QtQml", "QtUiTools")
SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
GLOBAL_CALL = re.compile(r'(?<![\w.>:])(?:::\s*)?\b(db|shared)\s*\(\s*\)')


def unit_of(rel):
    """The folder a file belongs to: 'salary', 'salary/ui', 'controls' ..."""
    parts = rel.split("/")
    if parts[0] == "controls":
        return "platform/ui"  # the button sits beside the window kit, as one part
    if len(parts) > 2 and parts[1] == "ui":
        return parts[0] + "/ui"
    return parts[0]


def is_core(rel):
    parts = rel.split("/")
    return parts[0] != "controls" and "ui" not in parts[1:-1]


def strip_comments_and_strings(text):
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)

    def blank(m):
        s = m.group(0)
        return "\n" * s.count("\n") if s.startswith("/") else '""'

    return pattern.sub(blank, text)


def gui_headers(qt_dir):
    """Names (QWidget, QColor ...) whose header lives in a drawing module."""
    names = set()
    if not qt_dir or not os.path.isdir(qt_dir):
        return names
    for module in GUI_MODULES:
        d = os.path.join(qt_dir, module)
        if os.path.isdir(d):
            names.update(os.listdir(d))
    core = os.path.join(qt_dir, "QtCore")
    if os.path.isdir(core):
        names.difference_update(os.listdir(core))
    return names


def find_cycle(edges):
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    root = os.path.abspath(sys.argv[1])
    gui_names = gui_headers(sys.argv[2] if len(sys.argv) > 2 else "")
    faults = []
    edges = {}

    files = []
    for folder in LEVELS:
        top = os.path.join(root, folder)
        for dirpath, _dirs, names in os.walk(top):
            for name in names:
                if name.endswith(SOURCE_EXT):
                    files.append(os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/"))

    for rel in sorted(files):
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            text = f.read()
        folder = rel.split("/")[0]
        unit = unit_of(rel)
        core = is_core(rel)
        for m in INCLUDE.finditer(text):
            quoted, header = m.group(1) == '"', m.group(2)
            line = text.count("\n", 0, m.start()) + 1
            where = f"{rel}:{line}"
            if not quoted or "/" not in header:
                module = header.split("/")[0]
                if core and (module in GUI_MODULES or header in gui_names):
                    faults.append(f"{where}: core file includes the drawing header <{header}>")
                continue
            target_folder = header.split("/")[0]
            if target_folder not in LEVELS:
                continue
            if core and unit_of(header) != target_folder:
                faults.append(f"{where}: core file includes the window header \"{header}\"")
            if core and target_folder == "app" and folder != "app":
                faults.append(f"{where}: core file includes the shell header \"{header}\"")
            if LEVELS[target_folder] > LEVELS[folder]:
                faults.append(f"{where}: {folder}/ includes \"{header}\" of the higher folder "
                              f"{target_folder}/")
            target_unit = unit_of(header)
            if target_unit != unit:
                edges.setdefault(unit, set()).add(target_unit)
        if core:
            code = strip_comments_and_strings(text)
            for m in GLOBAL_CALL.finditer(code):
                line = code.count("\n", 0, m.start()) + 1
                faults.append(f"{rel}:{line}: core file calls the window layer's {m.group(1)}()")

    cycle = find_cycle(edges)
    if cycle:
        faults.append("folder include cycle: " + " -> ".join(cycle))

    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} layering fault(s)")
        return 1
    print(f"layers hold: {len(files)} files checked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
