#include "platform/ui/PrintWindow.h"

#include "platform/ui/Prompts.h"

#include <QPainter>
#include <QPrinter>
#include <QWidget>
#include <algorithm>

namespace PrintWindow {

namespace {
constexpr int maxDpi = 300;
}

bool print(QWidget* window, QPrinter& printer) {
    window->ensurePolished();
    // Widgets reach a printer as one bitmap at the printer's resolution; 300 dpi
    // keeps a large window's bitmap at tens of megabytes and its text sharp.
    if (printer.resolution() > maxDpi)
        printer.setResolution(maxDpi);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSize size = window->size();
    double scale = double(printer.resolution()) / std::max(window->logicalDpiX(), 1);
    if (size.width() > 0 && size.height() > 0)
        scale = std::min(
            {scale, page.width() / double(size.width()), page.height() / double(size.height())});
    painter.scale(scale, scale);
    window->render(&painter, QPoint(), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return painter.end();
}

bool printWithDialog(QWidget* window) {
    QPrinter printer(QPrinter::HighResolution);
    if (!prompts().choosePrinter(printer))
        return false;
    return print(window, printer);
}

} // namespace PrintWindow
