// Makes the shipped database file from the schema in code.
#include "platform/Failure.h"
#include "platform/Settings.h"
#include "store/Schema.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

// Takes exactly one argument, the file to write, and builds the shipped schema in it under the
// default database password. It exits with 2 on wrong usage, 1 when a Failure is thrown and 0 on
// success.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tolvanemark-mkdb FILE\n");
        return 2;
    }
    try {
        // fromLocal8Bit decodes the path in the local 8-bit encoding, so a path with non-ASCII
        // characters reaches the schema code intact.
        Schema::makeShippedDatabase(QString::fromLocal8Bit(argv[1]),
                                    QLatin1String(Settings::DatabasePasswordDefault));
    } catch (const Failure& e) {
        std::fprintf(stderr, "tolvanemark-mkdb: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
