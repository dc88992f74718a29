#include "platform/ui/ColumnFit.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <array>
#include <cmath>

namespace ColumnFit {

namespace {

// The width of a cell's text in the grid's font. Figures and dates (digits
// and the signs between them) are drawn glyph by glyph, so their widths add
// up from a table: a long register is measured without laying out each text.
class RowWidths {
public:
    explicit RowWidths(const QFont& font) : m_metrics(font), m_exact(font) {
        for (const QChar ch : QStringLiteral("0123456789.,-/: "))
            m_advance[ch.unicode()] = m_metrics.horizontalAdvance(ch);
    }

    int of(const QString& text) const {
        qreal sum = 0;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u >= 128 || m_advance[u] < 0)
                return m_exact.horizontalAdvance(text);
            sum += m_advance[u];
        }
        return int(std::ceil(sum));
    }

private:
    QFontMetricsF m_metrics;
    QFontMetrics m_exact;
    std::array<qreal, 128> m_advance = filled();

    static std::array<qreal, 128> filled() {
        std::array<qreal, 128> a;
        a.fill(-1);
        return a;
    }
};

void widenColumn(FlexGrid* grid, int c, Texts texts) {
    int width = grid->colWidth(c);
    if (width == 0)
        return;
    if (width < 0)
        width = FlexGrid::defaultColWidth;
    int pixels = QFontMetrics(grid->cellFont(0, c)).horizontalAdvance(grid->textMatrix(0, c));
    if (texts == Texts::AllRows) {
        const RowWidths widths(grid->font());
        for (int r = 1; r < grid->rows(); ++r)
            pixels = std::max(pixels, widths.of(grid->textMatrix(r, c)));
    }
    pixels += 12;
    if (c >= grid->fixedCols())
        pixels = std::max(pixels,
                          grid->view()->horizontalHeader()->sectionSizeHint(c - grid->fixedCols()));
    const int needed = Twips::fromPixels(pixels);
    if (needed > width)
        grid->setColWidth(c, needed);
}

} // namespace

void widen(FlexGrid* grid, Texts texts, const QList<int>& columns) {
    if (columns.isEmpty()) {
        for (int c = 0; c < grid->cols(); ++c)
            widenColumn(grid, c, texts);
        return;
    }
    for (int c : columns)
        if (c < grid->cols())
            widenColumn(grid, c, texts);
}

} // namespace ColumnFit
