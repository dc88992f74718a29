#pragma once

#include <QDir>
#include <QString>

// Hands a written workbook to the program that shows it: the desktop's
// spreadsheet program in the application, a recorder in tests.
class WorkbookOpener {
public:
    virtual ~WorkbookOpener() = default;
    // False when nothing could open the file. The workbook is written all the
    // same: an opener that cannot show it tells the user where it lies.
    virtual bool open(const QString& path) = 0;

    // What the user is told when no program could open the written workbook.
    static QString notOpenedText(const QString& path) {
        return QStringLiteral("The workbook is saved as \"%1\"; no spreadsheet program could "
                              "open it.")
            .arg(QDir::toNativeSeparators(path));
    }

    // The opener exports use; none until the application or a test sets one.
    static WorkbookOpener* current() { return slot(); }
    static void setCurrent(WorkbookOpener* opener) { slot() = opener; }

private:
    static WorkbookOpener*& slot() {
        static WorkbookOpener* opener = nullptr;
        return opener;
    }
};
