#include "platform/LockFile.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <ctime>
#include <pwd.h>
#include <signal.h>

namespace LockFile {

namespace {

using FileSystem::Entry;
using FileSystem::Kind;

bool removeFile(const QString& file) {
    return FileSystem::remove(file) == 0;
}

RemoveFile g_remove = removeFile;
QString g_lockTable;

// A start makes its lock file and takes its flock a moment apart; a file
// without a flock that is younger than this may be one a start is taking.
constexpr qint64 kWritingMs = 2000;
// Enough for any lock file QLockFile or this program writes.
constexpr qint64 kLockFileMost = 1024;

enum class State {
    None,         // no lock file
    Held,         // a process of this machine holds it
    OtherMachine, // written by a run on another machine, which cannot be asked
    Gone,         // nobody holds it: left behind
    Unsure,       // not held, but a start may be taking it this moment
    NotAFile,     // something other than an ordinary file
};

struct Look {
    State state = State::None;
    Holder holder;
    // Held, but the system's table of locks names no process there that
    // holds it: the holder let go meanwhile, or is not shown here.
    bool unseen = false;
};

// A flock may be let go, and the lock file taken by another, between the
// probe and the look at the system's table of locks: it is looked at again.
constexpr int kLooksAgain = 5;

// Where flock cannot be had at all (NFS without its lock service, some FUSE
// file systems).
bool noFlock(int error) {
    return error == ENOLCK || error == EINVAL || error == EOPNOTSUPP;
}

QString userOf(uint uid) {
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(uid_t(uid), &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

bool alive(qint64 pid) {
    return pid > 0 && !(::kill(pid_t(pid), 0) == -1 && errno == ESRCH);
}

// The process that holds a lock on the file, from the system's table of
// locks: -1 when none does, 0 when one does but its id is not shown here, -2
// when the table cannot be read.
qint64 holderInTable(const QString& lockFile, const Entry& file) {
    QByteArray table;
    const QString path = g_lockTable.isEmpty() ? QStringLiteral("/proc/locks") : g_lockTable;
    if (FileSystem::readWhole(path, &table) != 0)
        return -2;
    // The device as the table names it: stat()'s, or on some file systems
    // (btrfs) that of the mount.
    QStringList devices{FileSystem::deviceText(file.dev)};
    if (const QString mount = FileSystem::mountDevice(lockFile); !mount.isEmpty())
        devices << mount;
    const QByteArray inode = QByteArray::number(file.ino);
    // "1: FLOCK  ADVISORY  WRITE 4242 fe:00:123456 0 EOF"; a line with "->"
    // is a process waiting for the lock, not holding it.
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields.at(1) == "->")
            continue;
        const QByteArray id = fields.at(5);
        const qsizetype cut = id.lastIndexOf(':');
        if (cut < 0 || id.mid(cut + 1) != inode ||
            !devices.contains(QString::fromLatin1(id.left(cut)), Qt::CaseInsensitive))
            continue;
        const qint64 pid = fields.at(4).toLongLong();
        return pid > 0 ? pid : 0;
    }
    return -1;
}

// Whether a process runs this program: the program of that name, or the
// one the lock file names (its command name, when its program file cannot be
// read, cut as the system cuts it).
bool isThisProgram(const FileSystem::Program& p, const QByteArray& named) {
    static const FileSystem::Program self =
        FileSystem::programOf(QCoreApplication::applicationPid());
    const QString written = QString::fromUtf8(named);
    const auto same = [](const QString& a, const QString& b) {
        return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
    };
    if (!p.name.isEmpty())
        return same(p.name, self.name) || same(p.name, written);
    return same(p.command, self.command) || same(p.command, written.left(p.command.size()));
}

// A flock found held: its holder, as the system's table of locks gives it
// (inTable, as holderInTable() answers), named in r. program is the program
// the lock file names.
void nameHolder(qint64 inTable, const QByteArray& program, Look* r) {
    Holder& h = r->holder;
    r->state = State::Held;
    if (inTable == -2) {
        // What the file names may be a run that ended: it is told as such.
        h.noTable = true;
        h.writtenBy = h.pid;
        h.pid = 0;
        return;
    }
    // A lock written on another machine may be held from there (a shared
    // folder), where this machine's table does not look.
    if (inTable == -1 && h.otherMachine)
        return;
    const FileSystem::Program p = FileSystem::programOf(inTable);
    h.pid = 0;
    if (inTable <= 0 || !p.seen) {
        r->unseen = true;
        return;
    }
    h.pid = inTable;
    h.user = userOf(p.owner);
    h.machine = QSysInfo::machineHostName();
    h.otherMachine = false;
    h.program = p.name.isEmpty() ? p.command : p.name;
    h.otherProgram = !h.program.isEmpty() && !isThisProgram(p, program);
}

// Not held: a file cut short, or one naming a live process, may be one a
// start is taking this moment; otherwise it was left behind.
State notHeld(const Entry& file, bool cutShort, qint64 pid) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const qint64 ageMs = (qint64(now.tv_sec) * 1000000000 + now.tv_nsec - file.mtime) / 1000000;
    if (qAbs(ageMs) >= kWritingMs)
        return State::Gone;
    if (cutShort)
        return State::Unsure;
    return alive(pid) ? State::Unsure : State::Gone;
}

// Without a flock to ask, as QLockFile judges: the lock holds while the
// process it names runs the program that wrote it.
State byProcess(const Entry& file, bool whole, qint64 pid, const QByteArray& program) {
    if (!whole)
        return notHeld(file, true, 0);
    if (alive(pid) && FileSystem::programOf(pid).name == QString::fromUtf8(program))
        return State::Held;
    return notHeld(file, false, pid);
}

// The lock file open here, judged from what it says and from probe, the
// answer of its flock taken a moment ago: 0 when nobody else held it,
// EWOULDBLOCK when another did.
Look judge(const FileSystem::Handle& file, const QString& lockFile, Look r, int probe) {
    const Entry st = file.look();
    const QList<QByteArray> lines = file.read(kLockFileMost).split('\n');
    bool isNumber = false;
    const qint64 pid = lines.value(0).toLongLong(&isNumber);
    // The machine's name ends the lines every run writes at once.
    const bool whole = lines.size() >= 4 && isNumber && pid > 0 && pid == qint64(pid_t(pid));
    if (whole) {
        r.holder.pid = pid;
        r.holder.machine = QString::fromUtf8(lines.at(2));
    }
    const QByteArray machine = lines.size() > 4 ? lines.at(3) : QByteArray();
    // The machine's id tells where the run was (its name may have changed
    // since); older lock files have only the name.
    r.holder.otherMachine =
        whole && (machine.isEmpty() ? !r.holder.machine.isEmpty() &&
                                          r.holder.machine != QSysInfo::machineHostName()
                                    : machine != QSysInfo::machineUniqueId());

    // Whether the holder could be asked through the file's flock.
    bool asked = true;
    if (probe == EWOULDBLOCK) {
        nameHolder(holderInTable(lockFile, st), lines.value(1), &r);
        return r;
    } else if (noFlock(probe)) {
        asked = false;
    } else if (probe != 0) {
        // Another failure: the system's table of locks tells.
        const qint64 inTable = holderInTable(lockFile, st);
        if (inTable >= 0) {
            nameHolder(inTable, lines.value(1), &r);
            return r;
        }
        asked = inTable != -2;
    }
    if (r.holder.otherMachine)
        r.state = State::OtherMachine;
    else if (!asked)
        r.state = byProcess(st, whole, pid, lines.value(1));
    else
        r.state = whole ? notHeld(st, false, pid) : notHeld(st, true, 0);
    return r;
}

// What stands at the lock file's name, and the file open when it is one this
// user may read (none otherwise, with the error number in error).
Look lookAt(const QString& lockFile, FileSystem::Handle* file, int* error) {
    Look r;
    r.holder.file = lockFile;
    const Entry st = FileSystem::look(lockFile);
    if (!st.exists())
        return r; // gone (or its folder cannot be read: the lock's own step tells)
    r.holder.user = userOf(st.owner);
    r.holder.written = QDateTime::fromMSecsSinceEpoch(st.mtime / 1000000);
    if (st.kind != Kind::File) {
        r.state = State::NotAFile;
        r.holder.notAFile = FileSystem::kindText(st.kind);
        return r;
    }
    *file = FileSystem::Handle::open(lockFile, error);
    if (file->isOpen())
        return r;
    if (*error == ENOENT) {
        r.holder = {};
        r.holder.file = lockFile;
        return r;
    }
    if (*error == ELOOP || *error == EINVAL) {
        r.state = State::NotAFile;
        r.holder.notAFile = FileSystem::kindText(FileSystem::look(lockFile).kind);
        return r;
    }
    // One this user may not read (another user's): the system's table of
    // locks still tells whether a process holds it.
    const qint64 pid = holderInTable(lockFile, st);
    if (pid >= 0) {
        nameHolder(pid, {}, &r);
    } else if (pid == -2) {
        r.holder.unjudged = true;
        r.state = State::Held;
    } else {
        r.state = notHeld(st, true, 0);
    }
    return r;
}

Look look(const QString& lockFile) {
    for (int again = 0;; ++again) {
        FileSystem::Handle file;
        int error = 0;
        Look r = lookAt(lockFile, &file, &error);
        if (file.isOpen()) {
            // Let go at once: a probe, not a hold.
            const int probe = file.lockShared();
            if (probe == 0)
                file.unlock();
            r = judge(file, lockFile, r, probe);
        }
        if (!r.unseen)
            return r;
        // Held all along by a process the table does not show here.
        if (again == kLooksAgain) {
            r.holder.unnamed = true;
            return r;
        }
        QThread::msleep(1);
    }
}

// Removes a lock file judged left behind (the caller holds its guard). The
// file is removed only while this process holds its flock, so that no start
// takes it meanwhile, and only while its name still leads to the file
// locked, so that no file another start put there since goes.
bool removeHeld(const QString& lockFile) {
    FileSystem::Handle file;
    int error = 0;
    const Look found = lookAt(lockFile, &file, &error);
    if (!file.isOpen()) {
        // One this user may not open is judged by the system's table of locks.
        if (found.state != State::Gone)
            return true;
        return g_remove(lockFile) || look(lockFile).state != State::Gone;
    }
    const int locked = file.lockExclusive();
    if (judge(file, lockFile, found, locked).state != State::Gone ||
        !file.look().sameFile(FileSystem::look(lockFile)))
        return true;
    const bool removed = g_remove(lockFile);
    file.close();
    return removed || look(lockFile).state != State::Gone;
}

// What this process writes into a lock file it takes, as QLockFile would.
QByteArray contents() {
    const qint64 pid = QCoreApplication::applicationPid();
    return QByteArray::number(pid) + '\n' + FileSystem::programOf(pid).name.toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

// Removes a file of this process's making, unless another stands in its
// place by now.
void removeOwn(const FileSystem::Handle& file) {
    if (file.look().sameFile(FileSystem::look(file.path())))
        FileSystem::remove(file.path());
}

// A guard left by a start that ended: removed only while this process holds
// its flock, so that no guard another start has just taken goes.
void removeLeftGuard(const QString& guard) {
    int error = 0;
    const FileSystem::Handle file = FileSystem::Handle::open(guard, &error);
    if (!file.isOpen())
        return;
    const int locked = file.lockExclusive();
    if (locked == 0 || (noFlock(locked) && look(guard).state == State::Gone))
        removeOwn(file);
}

} // namespace

Held& Held::operator=(Held&& other) noexcept {
    if (this != &other) {
        release();
        m_file = std::move(other.m_file);
    }
    return *this;
}

Held::~Held() {
    release();
}

void Held::release() {
    if (!m_file.isOpen())
        return;
    // Removed while its flock is still held: no start finds it unheld meanwhile.
    removeOwn(m_file);
    m_file.close();
}

Held take(const QString& lockFile, int* error) {
    Held held;
    FileSystem::Handle file = FileSystem::Handle::create(lockFile, error);
    if (!file.isOpen())
        return held;
    // Another start's look holds a shared flock for a moment.
    int locked = file.lockExclusive();
    for (int wait = 0; locked == EWOULDBLOCK && wait < 2000; ++wait) {
        QThread::usleep(500);
        locked = file.lockExclusive();
    }
    // Not this start's to remove: another start that judged it left behind
    // holds it, and may have put its own lock at its name by now.
    if (locked != 0 && !noFlock(locked)) {
        *error = locked;
        return held;
    }
    // A start that found it left behind may have removed it meanwhile.
    if (!file.look().sameFile(FileSystem::look(lockFile))) {
        *error = EEXIST;
        return held;
    }
    if ((*error = file.write(contents())) != 0) {
        removeOwn(file);
        return held;
    }
    held.m_file = std::move(file);
    return held;
}

Result acquire(const QString& lockFile, Held* held, Holder* refusedBy, int* error) {
    *error = 0;
    const QString guard = lockFile + QStringLiteral(".rmlock");
    for (int attempt = 0;; ++attempt) {
        Look found = look(lockFile);
        if (found.state != State::NotAFile) {
            if (Look g = look(guard); g.state == State::NotAFile)
                found = g;
        }
        *refusedBy = found.holder;
        switch (found.state) {
        case State::NotAFile:
            return Result::NotAFile;
        case State::Held:
        case State::OtherMachine:
            return Result::Running;
        case State::Gone:
            if (!removeLeftBehind(lockFile))
                return Result::LeftBehind;
            break;
        case State::None:
        case State::Unsure:
            break;
        }
        Held taken = take(lockFile, error);
        if (taken.isHeld()) {
            *held = std::move(taken);
            *refusedBy = {};
            // A guard a killed start left while no lock stood.
            removeLeftGuard(guard);
            return Result::Acquired;
        }
        // EWOULDBLOCK: another start holds the file this one made, as a lock
        // of its own; the next look finds whose.
        if (*error != EEXIST && *error != EWOULDBLOCK)
            return Result::CannotWrite;
        *error = 0;
        // A short wait lets a start that is taking the lock finish; this one
        // then finds it held.
        if (attempt == 50)
            return found.state == State::Unsure ? Result::Running : Result::LeftBehind;
        QThread::msleep(100);
    }
}

bool heldByRunningCopy(const QString& lockFile) {
    const State state = look(lockFile).state;
    return state == State::Held || state == State::OtherMachine || state == State::Unsure;
}

bool removeLeftBehind(const QString& lockFile) {
    const QString guardFile = lockFile + QStringLiteral(".rmlock");
    Held guard;
    for (int tries = 0; tries < 2 && !guard.isHeld(); ++tries) {
        int error = 0;
        guard = take(guardFile, &error);
        if (guard.isHeld())
            break;
        // The folder may not be written.
        if (error != EEXIST && error != EWOULDBLOCK)
            return look(lockFile).state != State::Gone;
        // Another start is removing it, unless its guard was left behind.
        if (look(guardFile).state != State::Gone)
            return true;
        removeLeftGuard(guardFile);
    }
    return !guard.isHeld() || removeHeld(lockFile);
}

void setRemoveFile(RemoveFile remove) {
    g_remove = remove ? remove : removeFile;
}

void setLockTable(const QString& path) {
    g_lockTable = path;
}

} // namespace LockFile
