#include "platform/ui/DialogPrompts.h"

#include "platform/ui/PromptWait.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

namespace {

QString appTitle() {
    return QApplication::applicationName();
}

QString fileCaption(const QString& caption) {
    return caption.isEmpty() ? appTitle() : caption;
}

// The file dialogs answer a cancel with an empty name.
std::optional<QString> chosen(const QString& name) {
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

QMessageBox::Icon boxIcon(Prompts::Icon icon) {
    return icon == Prompts::Icon::Information ? QMessageBox::Information : QMessageBox::NoIcon;
}

// The window a box stands over gets the activation back when the box closes:
// a desktop may not hand it back to a tool window, which then takes no more
// typing nor leaves its boxes.
class ReturnActivation {
public:
    explicit ReturnActivation(QWidget* window) : m_window(window) {}
    ~ReturnActivation() {
        if (m_window && m_window->isVisible())
            m_window->activateWindow();
    }
    ReturnActivation(const ReturnActivation&) = delete;
    ReturnActivation& operator=(const ReturnActivation&) = delete;

private:
    QPointer<QWidget> m_window;
};

// Shows a dialog made on the heap and waits for it. A window closed meanwhile
// waits with its deletion (PromptWait); should the parent go all the same, the
// dialog goes with it and the answer is a closed box's: nothing.
template <class Dialog, class Read>
auto waitFor(Dialog* made, Read&& read) -> decltype(read(*made, 0)) {
    QPointer<Dialog> dialog = made;
    int code = 0;
    {
        PromptWait wait;
        code = dialog->exec();
    }
    if (!dialog)
        return {};
    auto answer = read(*dialog, code);
    delete dialog.data();
    return answer;
}

} // namespace

void DialogPrompts::message(const QString& text, Icon icon) {
    const ReturnActivation back(QApplication::activeWindow());
    auto* box = new QMessageBox(boxIcon(icon), appTitle(), text, QMessageBox::Ok,
                                QApplication::activeWindow());
    // Legacy-font text uses '<' and '&' as letters: never read it as markup.
    box->setTextFormat(Qt::PlainText);
    waitFor(box, [](QMessageBox&, int) { return std::optional<int>(); });
}

Prompts::Answer DialogPrompts::question(const QString& text, Buttons buttons, Icon icon) {
    QMessageBox::StandardButtons set;
    QMessageBox::StandardButton first;
    switch (buttons) {
    case Buttons::YesNo:
        set = QMessageBox::Yes | QMessageBox::No;
        first = QMessageBox::Yes;
        break;
    case Buttons::YesNoCancel:
        set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        first = QMessageBox::Yes;
        break;
    case Buttons::OkCancel:
    default:
        set = QMessageBox::Ok | QMessageBox::Cancel;
        first = QMessageBox::Ok;
        break;
    }
    const ReturnActivation back(QApplication::activeWindow());
    auto* box = new QMessageBox(boxIcon(icon), appTitle(), text, set, QApplication::activeWindow());
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(first);
    const std::optional<int> pressed =
        waitFor(box, [](QMessageBox&, int code) { return std::optional<int>(code); });
    switch (pressed.value_or(-1)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

std::optional<QString> DialogPrompts::inputBox(const QString& prompt, const QString& title,
                                               const QString& defaultText, bool masked) {
    auto* dialog = new QInputDialog(QApplication::activeWindow());
    dialog->setWindowTitle(title.isEmpty() ? appTitle() : title);
    dialog->setLabelText(prompt);
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    dialog->setTextValue(defaultText);
    return waitFor(dialog, [](QInputDialog& d, int code) {
        return code == QDialog::Accepted ? std::optional<QString>(d.textValue()) : std::nullopt;
    });
}

std::optional<QString> DialogPrompts::openFileName(const QString& caption, const QString& dir,
                                                   const QString& filter) {
    PromptWait wait;
    return chosen(QFileDialog::getOpenFileName(QApplication::activeWindow(), fileCaption(caption),
                                               dir, filter));
}

std::optional<QString> DialogPrompts::saveFileName(const QString& caption, const QString& dir,
                                                   const QString& filter) {
    PromptWait wait;
    return chosen(QFileDialog::getSaveFileName(QApplication::activeWindow(), fileCaption(caption),
                                               dir, filter));
}

bool DialogPrompts::choosePrinter(QPrinter& printer) {
    auto* dialog = new QPrintDialog(&printer, QApplication::activeWindow());
    dialog->setWindowTitle(appTitle());
    return waitFor(dialog, [](QPrintDialog&,
                              int code) { return std::optional<bool>(code == QDialog::Accepted); })
        .value_or(false);
}
