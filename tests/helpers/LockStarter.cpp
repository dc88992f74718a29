// A start of the program reduced to its instance lock, for races between
// processes: says "ready", waits for a line on its input (a number of
// microseconds to wait first), takes the lock, prints the result and holds
// the lock until its input closes.
#include "platform/InstanceLock.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    std::printf("ready\n");
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 2;
    // A busy wait: a sleep this short would last as long as the system's timer slack.
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::microseconds(std::atol(line));
    while (std::chrono::steady_clock::now() < until) {
    }
    const char* names[] = {"Acquired", "Running", "LeftBehind", "CannotWrite", "NotAFile"};
    const InstanceLock::Result r = InstanceLock::acquire(QString::fromLocal8Bit(argv[1]));
    std::printf("%s\n", names[int(r)]);
    std::fflush(stdout);
    while (std::fgets(line, sizeof line, stdin)) {
    }
    InstanceLock::release();
    return 0;
}
