#pragma once

#include "platform/ui/Prompts.h"

// The real dialogs: QMessageBox, QInputDialog, QFileDialog and QPrintDialog over
// the active window, each titled with the application's name.
class DialogPrompts : public Prompts {
public:
    void message(const QString& text, Icon icon) override;
    Answer question(const QString& text, Buttons buttons, Icon icon) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText, bool masked) override;
    std::optional<QString> openFileName(const QString& caption, const QString& dir,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(const QString& caption, const QString& dir,
                                        const QString& filter) override;
    bool choosePrinter(QPrinter& printer) override;
};
