#include "staff/ui/EditorWindow.h"

#include "platform/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"

#include <QWidget>

namespace EditorWindow {

void setWindowFrame(QWidget* window, const QString& caption) {
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
    window->setWindowTitle(caption);
}

void setUpList(FlexGrid* grid, const QStringList& headers) {
    grid->setFontName(LegacyFont::fontasy());
    grid->setFontSize(11.25);
    grid->setCols(int(headers.size()));
    grid->setRows(2);
    for (int c = 0; c < headers.size(); ++c) {
        LegacyFont::setCellText(grid, 0, c, headers.at(c));
        LegacyFont::setCellText(grid, 1, c, QString());
    }
    grid->setColWidth(0, 675);
    // Wide enough for the longest post name at the window's width.
    grid->setColWidth(1, 1700);
}

void setListRow(FlexGrid* grid, int row, const QStringList& texts) {
    if (grid->rows() <= row)
        grid->setRows(row + 1);
    grid->setTextMatrix(row, 0, QString::number(row));
    for (int c = 0; c < texts.size(); ++c)
        LegacyFont::setCellText(grid, row, c + 1, texts.at(c));
}

void information(const QString& text) {
    prompts().message(text, Prompts::Icon::Information);
}

void failure(const DbError& e) {
    prompts().message(e.description());
}

} // namespace EditorWindow
