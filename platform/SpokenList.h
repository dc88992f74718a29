#pragma once

#include <QString>
#include <QStringList>

// The items as a message says them: "a", "a and b", "a, b and c".
QString spokenList(const QStringList& items);
