#pragma once

#include "platform/Db.h"

#include <QTemporaryDir>
#include <memory>

// A fresh data folder in a temporary directory, holding a database made by the
// same code that makes the shipped one, opened as this environment's own
// connection. Core tests use nothing else: they reach no window-layer state.
class TestEnv {
public:
    explicit TestEnv(bool open = true);
    virtual ~TestEnv();
    TestEnv(const TestEnv&) = delete;
    TestEnv& operator=(const TestEnv&) = delete;

    QString dir() const { return m_dir.path(); }
    QString dbPath() const;
    // The connection; throws DbError when this environment opened none.
    virtual Db& db();
    // Runs every schema upgrade list, in the order the windows first run them,
    // so every column the program adds at run time exists.
    void upgradeAll();

    // The environment made last and still alive; fails the test without one.
    static TestEnv& current();

protected:
    // Gives the connection away (to the window layer's state); db() goes on
    // answering it as long as the new owner keeps it.
    std::unique_ptr<Db> handOverConnection();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Db> m_owned;
    Db* m_db = nullptr;
    TestEnv* m_previous = nullptr;
};

// The connection of the current environment.
Db& testDb();

// The project's source and build folders, for data files the tests read.
QString sourcePath(const QString& relative);
QString buildPath(const QString& relative);
