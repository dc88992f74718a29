/*
 * The single path by which stored legacy-coded text reaches widgets. Each setter builds its QFont
 * through font() and passes the text through displayText(). Label captions also go through
 * labelCaption(), which drops access-key ampersands. loadFontFiles() registers the legacy font
 * files with the process once per path.
 */
#include "platform/ui/LegacyFont.h"
#include "platform/FileSystem.h"
#include "platform/LegacyFontNames.h"

#include "platform/ui/FlexGrid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QVariant>

namespace LegacyFont {

QString preeti() {
    return LegacyFontNames::preeti();
}
QString fontasy() {
    return LegacyFontNames::fontasy();
}

QFont font(const QString& family, double points, bool bold) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QString displayText(const QString& stored) {
    return stored;
}

// Traces: "R&&D" gives "R&D". "&Save" gives "Save", because the lone "&" is dropped and the next
// character is kept on the next pass. A trailing lone "&" is dropped.
QString labelCaption(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&')) {
            out += caption.at(i);
        } else if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
            out += QLatin1Char('&');
            ++i;
        }
    }
    return out;
}

void setLabel(QLabel* label, const QString& caption, const QString& family, double points,
              bool bold) {
    label->setFont(font(family, points, bold));
    // Plain text, so a caption or figure that starts with "<" is not taken as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(displayText(labelCaption(caption)));
}

void setDataLabel(QLabel* label, const QString& text, const QString& family, double points,
                  bool bold) {
    label->setFont(font(family, points, bold));
    label->setTextFormat(Qt::PlainText);
    label->setText(displayText(text));
}

void setCaption(QWidget* control, const QString& caption, const QString& family, double points,
                bool bold) {
    control->setFont(font(family, points, bold));
    const QString shown = displayText(caption);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setTextFormat(Qt::PlainText);
        // Only labels get labelCaption(). A button keeps the "&" marks in its text, because Qt
        // reads them as its access key.
        label->setText(labelCaption(shown));
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(shown);
    } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        frame->setTitle(shown);
    } else if (control->metaObject()->indexOfProperty("Caption") >= 0) {
        control->setProperty("Caption", shown);
    } else {
        control->setProperty("text", shown);
    }
}

void setDesignedCaption(QWidget* control, const QString& family, double points, bool bold) {
    QString caption;
    // The caption is read back by the same order of checks as setCaption(), so it returns through
    // the same branch.
    if (auto* label = qobject_cast<QLabel*>(control))
        caption = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        caption = button->text();
    else if (auto* frame = qobject_cast<QGroupBox*>(control))
        caption = frame->title();
    else
        caption = control->property("Caption").toString();
    setCaption(control, caption, family, points, bold);
}

void setListFont(QWidget* list, const QString& family, double points, bool bold) {
    list->setFont(font(family, points, bold));
}

void addItem(QComboBox* list, const QString& text) {
    list->addItem(displayText(text));
}

void addItem(QListWidget* list, const QString& text) {
    list->addItem(displayText(text));
}

void setCell(FlexGrid* grid, int row, int col, const QString& text, const QString& family,
             double points, bool bold) {
    // The cell's font is set before its text.
    grid->setCellFont(row, col, family, points, bold);
    grid->setTextMatrix(row, col, displayText(text));
}

void setCellText(FlexGrid* grid, int row, int col, const QString& text) {
    grid->setTextMatrix(row, col, displayText(text));
}

void setCellTexts(FlexGrid* grid, int row, const TextTable& table) {
    // The display form is the stored form, so the table goes in as it is; a
    // conversion would turn each of its distinct texts once.
    grid->setTexts(row, table);
}

QStringList loadFontFiles(const QString& dir) {
    // This cache is kept for the life of the process and keyed by absolute path. A file that
    // failed to load is cached with an empty list, so it is not read again.
    static QHash<QString, QStringList> loaded; // by path
    static const QStringList names{QStringLiteral("preeti.ttf"), QStringLiteral("FONTASY.TTF")};
    QStringList families;
    const QFileInfoList files = QDir(dir).entryInfoList(QDir::Files);
    for (const QFileInfo& file : files) {
        // The match is on the file name alone, in any letter case; other files in `dir` are
        // skipped.
        if (!names.contains(file.fileName(), Qt::CaseInsensitive))
            continue;
        const QString path = file.absoluteFilePath();
        auto it = loaded.find(path);
        if (it == loaded.end()) {
            // Read without following a link or waiting on a pipe; such a file
            // is not loaded.
            QByteArray bytes;
            // readWhole() returning 0 is taken as a full read; any other result gives -1, the same
            // value addApplicationFontFromData() returns when it fails.
            const int id = FileSystem::readWhole(path, &bytes) == 0
                               ? QFontDatabase::addApplicationFontFromData(bytes)
                               : -1;
            it = loaded.insert(path,
                               id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id));
        }
        // Cached families are appended too, so calling again for the same `dir` returns the same
        // families.
        families << *it;
    }
    return families;
}

} // namespace LegacyFont
