#pragma once

#include <QString>

// Hands a written workbook to the program that shows it: the desktop's
// spreadsheet program in the application, a recorder in tests.
class WorkbookOpener {
public:
    virtual ~WorkbookOpener() = default;
    // False when nothing could open the file.
    virtual bool open(const QString& path) = 0;

    // The opener exports use; none until the application or a test sets one.
    static WorkbookOpener* current() { return slot(); }
    static void setCurrent(WorkbookOpener* opener) { slot() = opener; }

private:
    static WorkbookOpener*& slot() {
        static WorkbookOpener* opener = nullptr;
        return opener;
    }
};
