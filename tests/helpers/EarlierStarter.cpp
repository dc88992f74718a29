// A start of a version before the data folder, reduced to its lock: it took
// the lock file beside the program with QLockFile, holding it until it ended.
// tolvanemark-earlierstarter LOCKFILE prints "Acquired" or "Running" and ends.
#include <QCoreApplication>
#include <QLockFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QLockFile lock(QString::fromLocal8Bit(argv[1]));
    lock.setStaleLockTime(0);
    std::printf("%s\n", lock.tryLock(0) ? "Acquired" : "Running");
    return 0;
}
