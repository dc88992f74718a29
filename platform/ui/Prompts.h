#pragma once

#include <QString>
#include <optional>

class QPrinter;

// Every message box, input box, file choice and printer choice of the program
// goes through this seam, so that tests can answer them without a screen.
class Prompts {
public:
    enum class Icon { None, Information };
    enum class Buttons { YesNo, YesNoCancel, OkCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompts();

    // An OK-only box titled with the application's name.
    virtual void message(const QString& text, Icon icon = Icon::None) = 0;
    // The button pressed; closing the box counts as its No or Cancel.
    virtual Answer question(const QString& text, Buttons buttons, Icon icon = Icon::None) = 0;
    // The text entered, or nothing when cancelled. An empty title means the
    // application's name. A masked box never shows or reports what is typed.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title = {},
                                            const QString& defaultText = {},
                                            bool masked = false) = 0;
    virtual std::optional<QString> openFileName(const QString& caption, const QString& dir = {},
                                                const QString& filter = {}) = 0;
    virtual std::optional<QString> saveFileName(const QString& caption, const QString& dir = {},
                                                const QString& filter = {}) = 0;
    // Lets the user set up `printer`; false when cancelled.
    virtual bool choosePrinter(QPrinter& printer) = 0;
};

// The seam in use: the one set last, else the real dialogs.
Prompts& prompts();
// Installs `p` (not owned) and returns the one installed before it; nullptr goes
// back to the real dialogs.
Prompts* setPrompts(Prompts* p);
