#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

// Keeps a test from hanging on a named pipe that the code under test must
// never wait on: while the code is away for long, the watch opens and closes
// the pipe's writing end, which lets a reader waiting there come back; the
// test then fails on waited() instead of hanging.
class PipeWatch {
public:
    explicit PipeWatch(const QString& pipe) : m_pipe(QFile::encodeName(pipe)) {
        m_thread = std::thread([this] { watch(); });
    }
    ~PipeWatch() {
        back();
        m_thread.join();
    }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

    // The code under test came back.
    void back() {
        {
            const std::lock_guard lock(m_mutex);
            m_back = true;
        }
        m_changed.notify_all();
    }
    // Whether it waited on the pipe until the watch let it go.
    bool waited() const { return m_waited; }

private:
    void watch() {
        std::unique_lock lock(m_mutex);
        while (!m_changed.wait_for(lock, std::chrono::seconds(20), [this] { return m_back; })) {
            const int fd = ::open(m_pipe.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_waited = true;
                ::close(fd);
            }
        }
    }

    QByteArray m_pipe;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_back = false;
    std::atomic<bool> m_waited{false};
    std::thread m_thread;
};
