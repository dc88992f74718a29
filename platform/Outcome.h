#pragma once

#include <QString>

// What a settings command tells its window: whether it changed the stored data
// (the window then reloads) and the message to show.
struct Outcome {
    bool ok = false;
    QString message;
    // A plain box: no information icon.
    bool plain = false;
};
