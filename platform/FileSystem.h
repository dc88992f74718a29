#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The start's file steps, and the one place that calls the system's file
// functions. None follows a symbolic link where it opens, makes, names or
// removes, and none waits on a named pipe. A step that fails answers the
// system's error number, which causeOf() tells in words an accountant can act
// on ("the disk is full"). Tests stand in for the system's answer at every
// step (setFault).
namespace FileSystem {

QString causeOf(int error);
// The same for a file that could not be read: a refusal is this user's right
// to read it, not to write.
QString causeOfReading(int error);

// For tests: stands in for the system's answer at each step. Returns 0 to let
// the step run, or the system error number it fails with; for Write,
// ShortWrite makes the write put only a part of what it was given. Rename is
// the naming that never overwrites, PlainRename one that replaces (or stands
// in where a file system has none that never overwrites); Create makes a lock
// file, Lock takes or probes its flock; Mode sets a file's rights; Open comes
// between looking at a name and opening or making a file there (where another
// may put something in its place meanwhile).
enum class Step {
    MakeFolder,
    Copy,
    Write,
    Sync,
    Seal,
    Rename,
    Remove,
    Link,
    Read,
    Lock,
    PlainRename,
    Mode,
    Create,
    Open
};
inline constexpr int ShortWrite = -1;
using Fault = int (*)(Step step, const QString& path);
// nullptr: every step runs.
void setFault(Fault fault);
// The stand-in's answer (0 without one).
int injected(Step step, const QString& path);

// What stands at a path, its last part not followed.
enum class Kind { None, File, Folder, Link, Pipe, Socket, Device };
struct Entry {
    Kind kind = Kind::None;
    bool own = false; // this user's
    uint owner = 0;
    int mode = 0; // the permission bits, with the sticky bit
    quint64 dev = 0;
    quint64 ino = 0;
    qint64 size = 0;
    qint64 mtime = 0; // ns
    qint64 links = 0;
    bool exists() const { return kind != Kind::None; }
    bool sameFile(const Entry& other) const {
        return exists() && other.exists() && dev == other.dev && ino == other.ino;
    }
};
Entry look(const QString& path);
// "a link", "a named pipe", "a folder", "a socket", "a device", "an ordinary file".
QString kindText(Kind kind);

// A path of several parts under a folder (BackupData/x.db): every folder on
// the way below base is opened without following a link, so a link there
// never leads elsewhere (error: ELOOP). The base itself may be a link.
Entry lookUnder(const QString& base, const QString& relative, int* error = nullptr);
// Removes the file, or the empty folder (ENOTEMPTY when it is not), at such a
// path.
int removeUnder(const QString& base, const QString& relative);

// The whole of an ordinary file: ELOOP for a link, EINVAL for anything else
// that is not an ordinary file (a named pipe is never waited on).
int readWhole(const QString& path, QByteArray* bytes);

// Makes the folder, and the folders above it that are missing; the folder
// itself is made readable by its owner only. A link on the way, or at the
// folder itself, is followed: the data folder and the folders above it are
// as the office named them. A link to no folder is never made through (a
// disk not mounted leaves its mount point empty): ENOENT, or ELOOP for a
// loop of links, which deadLinkOn() names. The folder above each one made
// is synced, so the new folder outlasts a power cut. Returns 0, or the
// system error number of the step that failed (ENOTDIR when it or a folder
// above it is a file).
int makeFolder(const QString& dir);
// The first link on a path, from its top down, that leads nowhere or round in
// a loop of links: where it stands, the links it leads through, where it
// leads at last (a relative link taken from its folder), and ENOENT or ELOOP;
// error 0 when there is none (also when the path changed meanwhile).
struct DeadLink {
    QString link;
    QStringList through;
    QString target;
    int error = 0;
};
DeadLink deadLinkOn(const QString& path);
// Makes a new folder, its owner's only, where nothing stands yet (EEXIST).
int makeNewFolder(const QString& dir);

// A step's outcome: 0, or the error number; reading tells that the source
// could not be read (rather than the copy written).
struct Outcome {
    int error = 0;
    bool reading = false;
    explicit operator bool() const { return error != 0; }
};

// Puts a copy of the file at a new path, whole on disk (the new name not yet
// synced into its folder). On the same disk, for a file of this user with no
// other name, the copy is a second name of the same file: no room is needed,
// and linked says so. Where no second name can be given, a new owner-only
// file is written. A failed copy leaves what it wrote.
Outcome placeCopy(const QString& from, const QString& to, bool* linked);
// Copies the file into a new owner-only file, whole on disk.
Outcome copyToDisk(const QString& from, const QString& to);
// Removes what stands at a passing name (<name>.part), before a file is
// written whole there: anything but a folder, which may hold what the office
// keeps and is left as it is (EISDIR).
int clearPassingName(const QString& part);
// Writes a new file whole under a passing name, then gives it its name
// (replacing a file of that name); one that fails leaves no passing file.
// The passing file is made new: what stands at its name (left by a start cut
// short, a link, a second name of another file) is removed, never written
// through; a folder there fails the write (EISDIR).
int writeToDisk(const QString& path, const QByteArray& bytes);
// Writes all bytes, again after an interruption and after a short write.
int writeAll(int fd, const char* bytes, qint64 size, const QString& path);
// Makes what was written into the folder (names given, files removed) reach
// the disk.
int syncFolder(const QString& dir);
// Whether both name the same folder (by device and inode), whatever the
// names: through a link, or a second name the system gives it.
bool sameFolder(const QString& one, const QString& other);
// Gives a file a new name, never over a file already there: EEXIST when the
// name is taken. Where the file system has no such naming, a second name is
// given and the first removed; where it has no second names either, the name
// is found free and the file renamed (the caller holds the data folder's
// lock, so no copy of the program takes the name meanwhile).
int giveName(const QString& from, const QString& to);
// Removes a file, or an empty folder (ENOTEMPTY when it is not).
int remove(const QString& path);
// Removes the folder and all in it; a link in it is removed, never followed.
// ENOTDIR when the path itself is not a folder (a link to one included).
int removeFolder(const QString& dir);

// A folder held open. The first is reached by its path, its last part
// followed (a data folder may be named through a link); one opened in it is
// never reached through a link.
class Folder {
public:
    explicit Folder(const QString& path);
    Folder(const Folder& in, const QString& name);
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    Entry self() const;
    Entry look(const QString& name) const;
    // The names in it, but "." and "..".
    QStringList names() const;
    // Sets the permission bits of what stands under the name (never through
    // a link), or of the folder itself.
    int setMode(const QString& name, int mode) const;
    int setOwnMode(int mode) const;

private:
    int m_fd = -1;
    QString m_path;
};

// An open file, for the lock files: closed when it goes.
class Handle {
public:
    Handle() = default;
    ~Handle();
    Handle(Handle&& other) noexcept;
    Handle& operator=(Handle&& other) noexcept;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    // A new file where nothing stands (EEXIST), or an ordinary file there,
    // never through a link (ELOOP) and never waiting on a pipe.
    static Handle create(const QString& path, int* error);
    static Handle open(const QString& path, int* error);

    bool isOpen() const { return m_fd >= 0; }
    const QString& path() const { return m_path; }
    Entry look() const;
    // Up to max bytes from its start.
    QByteArray read(qint64 max) const;
    // All of it, from its start: 0, or the error number.
    int readAll(QByteArray* bytes) const;
    int write(const QByteArray& bytes) const;
    // Sets the file's permission bits.
    int setMode(int mode) const;
    // The file's flock, never waited for: EWOULDBLOCK when another holds it.
    int lockShared() const;
    int lockExclusive() const;
    int unlock() const;
    void close();

private:
    int m_fd = -1;
    QString m_path;
};

// The device of the mount a file lies on, as the system's table of locks
// names it ("major:minor"); some file systems give stat() another device
// for their files. Empty when it cannot be told.
QString mountDevice(const QString& path);

// The program file a process runs (its name, and what it is), or none when
// the process has ended or cannot be looked at; its command name (cut by the
// system to 15 letters), which any user may read; and the user it runs as.
struct Program {
    QString name;
    Entry file;
    QString command;
    bool seen = false; // the process is there to be looked at
    uint owner = 0;
};
Program programOf(qint64 pid);

// A device number as the system's table of locks writes it ("fe:00").
QString deviceText(quint64 dev);

} // namespace FileSystem
