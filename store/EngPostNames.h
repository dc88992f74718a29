#pragma once

#include <QHash>
#include <QString>

class Db;

// The English name of each post (GetEngPostName), read once per post for a
// whole list or export: posts do not change while one is made. A post without
// a row has the empty name, which is kept too.
class EngPostNames {
public:
    explicit EngPostNames(Db& db) : m_db(db) {}
    QString of(const QString& post);

private:
    Db& m_db;
    QHash<QString, QString> m_names; // by the post's text as given
};
