#pragma once

#include <QFile>
#include <QString>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

// A folder made read-only while this lives, as its user meets one: nothing in
// it may be made or removed, while what is in it may still be read. As root
// (who may write anywhere) the process's file rights are meanwhile those of an
// ordinary user. Files already open stay as writable as they were.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : m_folder(QFile::encodeName(folder)) {
        struct stat st {};
        stat(m_folder.constData(), &st);
        m_mode = st.st_mode & 07777;
        chmod(m_folder.constData(), 0555);
        if (m_root)
            setfsuid(65534);
    }
    ~ReadOnlyFolder() {
        if (m_root)
            setfsuid(0);
        chmod(m_folder.constData(), m_mode);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    QByteArray m_folder;
    mode_t m_mode = 0700;
    bool m_root = geteuid() == 0;
};
