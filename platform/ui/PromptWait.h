#pragma once

class QObject;

// A real prompt waits for its answer in a nested event loop, in which the
// user may close the very window whose handler asked. Such a window must
// outlive that handler: its deletion waits until no prompt is waiting.
class PromptWait {
public:
    PromptWait();
    ~PromptWait();
    PromptWait(const PromptWait&) = delete;
    PromptWait& operator=(const PromptWait&) = delete;

    static bool waiting();
    // Deletes `o` (as deleteLater does) once no prompt is waiting any more.
    static void deleteAfterPrompts(QObject* o);
};
