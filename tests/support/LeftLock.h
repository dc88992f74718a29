#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QString>
#include <ctime>
#include <utime.h>

// Writes the lock file of the running instance as a run with the process id
// pid left it behind, a minute ago.
inline bool writeLockFile(const QString& path, qint64 pid) {
    QByteArray bytes;
    QFile::remove(path);
    {
        QLockFile own(path);
        if (!own.tryLock(0))
            return false;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        bytes = f.readAll();
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (f.write(QByteArray::number(pid) + bytes.mid(bytes.indexOf('\n'))) <= 0)
        return false;
    f.close();
    const time_t then = time(nullptr) - 60;
    const utimbuf times{then, then};
    return utime(QFile::encodeName(path).constData(), &times) == 0;
}

// The id of a process that has ended, or 0.
inline qint64 endedProcess() {
    QProcess p;
    p.start(QStringLiteral("true"));
    if (!p.waitForStarted())
        return 0;
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

// Starts another running copy (the lock starter beside the test) that holds
// lockFile until its input closes. False, with what it said, when it did not
// take the lock.
inline bool holdLock(QProcess& copy, const QString& lockFile, QByteArray* said) {
    copy.start(QDir(QCoreApplication::applicationDirPath())
                   .filePath(QStringLiteral("tolvanemark-lockstarter")),
               {lockFile});
    if (!copy.waitForStarted())
        return false;
    copy.write("0\n");
    while (!said->contains("Acquired") && copy.waitForReadyRead(30000))
        *said += copy.readAll();
    return said->contains("Acquired");
}

// Another program (the system's flock command) holding the lock file's flock
// until other's input closes. False when there is no such command here.
inline bool holdFlockInAnotherProgram(QProcess& other, const QString& lockFile) {
    other.start(QStringLiteral("flock"),
                {lockFile, QStringLiteral("-c"), QStringLiteral("echo held; read line")});
    return other.waitForStarted() && other.waitForReadyRead(30000);
}
