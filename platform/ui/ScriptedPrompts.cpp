/*
 * Answers the dialog seam from a queue of scripted answers while recording every prompt shown.
 * Construction installs it through setPrompts and destruction restores what it replaced, so nested
 * instances restore correctly only when destroyed in reverse order. Each prompt records itself in
 * m_shown first, then take() pops the front answer only if its type suits the prompt; a missing or
 * unsuitable answer goes to fail(), which stops the process when strict and otherwise logs the
 * error and lets the prompt return its closed result.
 */
#include "platform/ui/ScriptedPrompts.h"

#include <QPrinter>
#include <QtGlobal>

namespace {

// Whether the question's buttons include the scripted answer: YesNoCancel accepts all but Ok, so
// answering Ok to a YesNo question is refused.
bool fits(Prompts::Buttons buttons, Prompts::Answer a) {
    switch (buttons) {
    case Prompts::Buttons::YesNo:
        return a == Prompts::Answer::Yes || a == Prompts::Answer::No;
    case Prompts::Buttons::YesNoCancel:
        return a != Prompts::Answer::Ok;
    case Prompts::Buttons::OkCancel:
        return a == Prompts::Answer::Ok || a == Prompts::Answer::Cancel;
    }
    return false;
}

QString kindName(ScriptedPrompts::Kind kind) {
    switch (kind) {
    case ScriptedPrompts::Kind::Message:
        return QStringLiteral("message");
    case ScriptedPrompts::Kind::Question:
        return QStringLiteral("question");
    case ScriptedPrompts::Kind::Input:
        return QStringLiteral("input box");
    case ScriptedPrompts::Kind::OpenFile:
        return QStringLiteral("open-file choice");
    case ScriptedPrompts::Kind::SaveFile:
        return QStringLiteral("save-file choice");
    case ScriptedPrompts::Kind::Printer:
        return QStringLiteral("printer choice");
    }
    return {};
}

// Fills only the fields every prompt shares; callers add buttons, title or masked themselves.
ScriptedPrompts::Shown record(ScriptedPrompts::Kind kind, const QString& text,
                              Prompts::Icon icon = Prompts::Icon::None) {
    ScriptedPrompts::Shown s;
    s.kind = kind;
    s.text = text;
    s.icon = icon;
    return s;
}

} // namespace

// m_previous is whatever seam was installed before, possibly nullptr, which the destructor puts
// back.
ScriptedPrompts::ScriptedPrompts() : m_previous(setPrompts(this)) {}

ScriptedPrompts::~ScriptedPrompts() {
    setPrompts(m_previous);
}

ScriptedPrompts& ScriptedPrompts::answer(Answer button) {
    m_answers.push_back({Scripted::Button, button, {}});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::answerText(const QString& text) {
    m_answers.push_back({Scripted::Text, Answer::Ok, text});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::answerCancel() {
    m_answers.push_back({Scripted::Cancel, Answer::Cancel, {}});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::answerPrinter(const QString& pdfFile) {
    m_answers.push_back({Scripted::Printer, Answer::Ok, pdfFile});
    return *this;
}

QStringList ScriptedPrompts::messages() const {
    QStringList out;
    for (const Shown& s : m_shown)
        if (s.kind == Kind::Message)
            out << s.text;
    return out;
}

QStringList ScriptedPrompts::texts() const {
    QStringList out;
    for (const Shown& s : m_shown)
        out << s.text;
    return out;
}

void ScriptedPrompts::clear() {
    m_answers.clear();
    m_shown.clear();
    m_errors.clear();
}

// qFatal does not return, so in strict mode the error is never stored.
void ScriptedPrompts::fail(const QString& why) {
    if (m_strict)
        qFatal("ScriptedPrompts: %s", qUtf8Printable(why));
    m_errors << why;
}

bool ScriptedPrompts::take(Kind kind, const QString& what, Scripted& out) {
    if (m_answers.empty()) {
        fail(QStringLiteral("%1 \"%2\" came with no scripted answer").arg(kindName(kind), what));
        return false;
    }
    const Scripted next = m_answers.front();
    // Questions take only button answers, printer choices a printer file or a cancel, and input
    // and file prompts text or a cancel; an answerText queued before a question therefore fails.
    const bool ok = kind == Kind::Question ? next.type == Scripted::Button
                    : kind == Kind::Printer
                        ? next.type == Scripted::Printer || next.type == Scripted::Cancel
                        : next.type == Scripted::Text || next.type == Scripted::Cancel;
    if (!ok) {
        fail(QStringLiteral("%1 \"%2\" does not fit the next scripted answer")
                 .arg(kindName(kind), what));
        return false;
    }
    // The answer is popped only when it fits, so after a mismatch in non-strict mode the next
    // prompt meets the same answer.
    m_answers.pop_front();
    out = next;
    return true;
}

// Messages never consume an answer; with m_messagesFail set they are still recorded before
// failing.
void ScriptedPrompts::message(const QString& text, Icon icon) {
    m_shown.append(record(Kind::Message, text, icon));
    if (m_messagesFail)
        fail(QStringLiteral("message \"%1\" was not expected").arg(text));
}

Prompts::Answer ScriptedPrompts::question(const QString& text, Buttons buttons, Icon icon) {
    Shown s = record(Kind::Question, text, icon);
    s.buttons = buttons;
    m_shown.append(s);
    // The answer closing the box would give, No for YesNo and Cancel otherwise, returned on every
    // failure; an answer already taken stays consumed even when the button is missing.
    const Answer closed = buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    Scripted a;
    if (!take(Kind::Question, text, a))
        return closed;
    if (!fits(buttons, a.button)) {
        fail(QStringLiteral("question \"%1\" has no such button").arg(text));
        return closed;
    }
    return a.button;
}

// A cancel answer yields nullopt just as a failed take does, so callers cannot tell them apart by
// the result.
std::optional<QString> ScriptedPrompts::textAnswer(Kind kind, const QString& what) {
    Scripted a;
    if (!take(kind, what, a) || a.type == Scripted::Cancel)
        return std::nullopt;
    return a.text;
}

std::optional<QString> ScriptedPrompts::inputBox(const QString& prompt, const QString& title,
                                                 const QString& defaultText, bool masked) {
    // Only prompt, title and mask are recorded; the default text is not.
    Shown s = record(Kind::Input, prompt);
    s.title = title;
    s.masked = masked;
    m_shown.append(s);
    return textAnswer(Kind::Input, prompt);
}

std::optional<QString> ScriptedPrompts::openFileName(const QString& caption, const QString& dir,
                                                     const QString& filter) {
    m_shown.append(record(Kind::OpenFile, caption));
    return textAnswer(Kind::OpenFile, caption);
}

std::optional<QString> ScriptedPrompts::saveFileName(const QString& caption, const QString& dir,
                                                     const QString& filter) {
    m_shown.append(record(Kind::SaveFile, caption));
    return textAnswer(Kind::SaveFile, caption);
}

bool ScriptedPrompts::choosePrinter(QPrinter& printer) {
    m_shown.append(record(Kind::Printer, QString()));
    Scripted a;
    if (!take(Kind::Printer, QStringLiteral("print"), a) || a.type == Scripted::Cancel)
        return false;
    // The printer is pointed at the scripted PDF path, so printing writes a file rather than
    // reaching a device.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(a.text);
    return true;
}
