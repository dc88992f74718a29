/*
 * Holds the list and change flow the pay table editors share. fillList lays the rows into
 * MSFlexGrid1 and keeps each row's stored key in m_keys, and chooseCurrentRow maps the grid's
 * current row back to that key. changeChosen then checks the two boxes, gives the chosen key to
 * the caller's change and reports how it went. Grid row r, counted from 1 below the header, holds
 * m_keys[r - 1].
 */
#include "staff/ui/PayTableEditor.h"

#include "platform/Failure.h"
#include "platform/TypedValue.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/LegacyFont.h"
#include "staff/PayScales.h"
#include "staff/ui/EditorWindow.h"

#include <QLineEdit>

PayTableEditor::PayTableEditor(const char* name, const QString& caption) {
    setObjectName(QLatin1String(name));
    EditorWindow::setWindowFrame(this, caption);
    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFontName(LegacyFont::fontasy());
    MSFlexGrid1->setFontSize(11.25);
}

void PayTableEditor::fillList(const QStringList& headers, const QList<QStringList>& rows) {
    FlexGrid* g = MSFlexGrid1;
    // The chosen key is cleared with the list, so a change made after a refill needs a new click
    // first.
    m_keys.clear();
    m_chosenKey.clear();
    g->setCols(int(headers.size()));
    // Two rows keep one empty row under the header when the table has no rows; each listed row
    // grows the grid by one.
    g->setRows(2);
    for (int c = 0; c < headers.size(); ++c) {
        LegacyFont::setCellText(g, 0, c, headers.at(c));
        LegacyFont::setCellText(g, 1, c, QString());
    }
    g->setColWidth(0, 675);
    // Wide enough for the longest post name at the window's width.
    g->setColWidth(1, 1700);
    FlexGrid::Fill fill(*g);
    for (const QStringList& row : rows) {
        // The key is appended before r is taken, so the first table row gets r = 1. That is both
        // its grid row and its serial number, and chooseCurrentRow relies on it.
        m_keys << row.value(0);
        const int r = int(m_keys.size());
        if (g->rows() <= r)
            g->setRows(r + 1);
        g->setTextMatrix(r, 0, QString::number(r));
        for (int c = 1; c < row.size(); ++c)
            LegacyFont::setCellText(g, r, c, row.at(c));
    }
}

int PayTableEditor::chooseCurrentRow() {
    const int r = MSFlexGrid1->row();
    // The header row (0) or a row past the keys gives an empty key, so a later change runs on an
    // empty key.
    m_chosenKey = r >= 1 && r <= m_keys.size() ? m_keys.at(r - 1) : QString();
    return r;
}

bool PayTableEditor::changeChosen(
    const QLineEdit* post, const QLineEdit* value, const QString& emptyValue,
    const std::function<std::optional<int>(const QString& key)>& change) {
    if (post->text().isEmpty()) {
        EditorWindow::information(QStringLiteral("Please enter appropriate post"));
        return false;
    }
    if (value->text().isEmpty()) {
        EditorWindow::information(emptyValue);
        return false;
    }
    try {
        const std::optional<int> changed = change(m_chosenKey);
        // Nothing from change means it already told the user, so no further message is shown.
        if (!changed)
            return false;
        if (*changed == 0) {
            EditorWindow::information(PayScales::noRowChangedMessage());
            return false;
        }
    } catch (const Failure& e) {
        EditorWindow::failure(e);
        return false;
    } catch (const InputRefused& refusal) {
        // A refusal already shown to the user is not shown a second time.
        if (!refusal.told())
            EditorWindow::information(refusal.message());
        return false;
    }
    EditorWindow::information(QStringLiteral("Successful"));
    return true;
}
