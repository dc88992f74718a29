#pragma once

#include "platform/ui/Prompts.h"

#include <QList>
#include <QStringList>
#include <deque>

// The test double of the dialog seam: answers come from a queue filled in
// advance, and every prompt shown is recorded. It installs itself while it
// lives and puts the previous seam back when destroyed.
class ScriptedPrompts : public Prompts {
public:
    enum class Kind { Message, Question, Input, OpenFile, SaveFile, Printer };
    struct Shown {
        Kind kind = Kind::Message;
        QString text; // message or question text, input prompt, file caption
        Icon icon = Icon::None;
        Buttons buttons = Buttons::YesNo; // questions only
        QString title;                    // input boxes only, as given
        bool masked = false;              // input boxes only
    };

    ScriptedPrompts();
    ~ScriptedPrompts() override;
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    // Answers, taken in order by the prompts that need one (message boxes need
    // none). A prompt whose next answer does not fit it is an error.
    ScriptedPrompts& answer(Answer button);                 // a question
    ScriptedPrompts& answerText(const QString& text);       // an input box or file choice
    ScriptedPrompts& answerCancel();                        // an input box, file or printer choice
    ScriptedPrompts& answerPrinter(const QString& pdfFile); // a printer choice: print to PDF

    const QList<Shown>& shown() const { return m_shown; }
    QStringList messages() const; // texts of the message boxes, in order
    QStringList texts() const;    // texts of every prompt, in order
    int pendingAnswers() const { return int(m_answers.size()); }
    void clear(); // forgets shown prompts, answers and errors

    // Strict (the default): a prompt without a fitting answer stops the process
    // with qFatal, naming the prompt. Otherwise it is recorded in errors() and
    // answered with No, Cancel or nothing.
    void setStrict(bool strict) { m_strict = strict; }
    // A message box, too, then fails as one without an answer: the seam a
    // window test starts with, so that a message nobody scripted stops it.
    void setMessagesFail(bool fail) { m_messagesFail = fail; }
    const QStringList& errors() const { return m_errors; }

    void message(const QString& text, Icon icon) override;
    Answer question(const QString& text, Buttons buttons, Icon icon) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText, bool masked) override;
    std::optional<QString> openFileName(const QString& caption, const QString& dir,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(const QString& caption, const QString& dir,
                                        const QString& filter) override;
    bool choosePrinter(QPrinter& printer) override;

private:
    struct Scripted {
        enum Type { Button, Text, Cancel, Printer } type;
        Answer button = Answer::Cancel;
        QString text;
    };

    bool take(Kind kind, const QString& what, Scripted& out);
    std::optional<QString> textAnswer(Kind kind, const QString& what);
    void fail(const QString& why);

    Prompts* m_previous = nullptr;
    std::deque<Scripted> m_answers;
    QList<Shown> m_shown;
    QStringList m_errors;
    bool m_strict = true;
    bool m_messagesFail = false;
};
