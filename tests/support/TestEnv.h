#pragma once

#include "platform/Db.h"

#include <QTemporaryDir>

// A fresh program folder in a temporary directory, holding a database made by the
// same code that makes the shipped one, opened as the shared connection.
class TestEnv {
public:
    explicit TestEnv(bool openShared = true);
    ~TestEnv();

    QString dir() const { return m_dir.path(); }
    QString dbPath() const;
    Db& db();
    // Runs every schema upgrade list, in the order the windows first run them,
    // so every column the program adds at run time exists.
    void upgradeAll();

private:
    QTemporaryDir m_dir;
};

// The project's source and build folders, for data files the tests read.
QString sourcePath(const QString& relative);
QString buildPath(const QString& relative);
