/*
 * A grid widget over a FlexGridModel and a QTableView. The model holds every cell, fixed rows and
 * columns included. The view shows only the scrolling cells, while the fixed rows and columns
 * become its top and left headers, so grid indices are view indices plus fixedRows or fixedCols.
 * The grid keeps its own current cell (m_row, m_col) and selection end (m_rowSel, m_colSel) and
 * pushes them to the view in syncView; it takes the view's moves through viewCurrentChanged, where
 * m_syncing stops the echo. Sizes are kept in twips, negative meaning default and zero hidden, and
 * converted to pixels as headers are set.
 */
#include "platform/ui/FlexGrid.h"

#include "platform/GridSearch.h"
#include "platform/ProgramError.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/OldKeys.h"
#include "platform/ui/Twips.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Every bad index or count ends here as a ProgramError with the given text, so it never reaches
// the model.
[[noreturn]] void refuse(const char* what) {
    throw ProgramError(QString::fromLatin1(what));
}

// Draws a cell's picture centred over the usual cell.
class PictureDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(p, option, index);
        const QVariant v = index.data(FlexGridModel::PictureRole);
        if (!v.isValid())
            return;
        QPixmap pm = v.value<QPixmap>();
        const QSize room = option.rect.size();
        // Pictures are only ever scaled down, keeping their shape. Example: 64x32 in a 40x20 cell
        // becomes 40x20, while a 16x16 picture stays 16x16.
        if (pm.width() > room.width() || pm.height() > room.height())
            pm = pm.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The picture is centred on the cell, then shifted one pixel right and down.
        const QPoint at =
            option.rect.center() - QPoint(pm.width() / 2, pm.height() / 2) + QPoint(1, 1);
        p->drawPixmap(at, pm);
    }
};

} // namespace

// The table view inside the grid: hands keys and focus to the grid's events and
// never searches by typed text.
class FlexGridView : public QTableView {
public:
    explicit FlexGridView(FlexGrid* grid) : QTableView(grid), m_grid(grid) {}
    // With the search emptied, typed letters reach keyPressed as KeyPress instead of jumping to a
    // matching row.
    void keyboardSearch(const QString&) override {}
    // The grid is going: the focus that leaves the view as it is deleted
    // after the grid's own destructor has nobody to tell.
    void detach() { m_grid = nullptr; }

protected:
    // Keys go to the grid first; only those it leaves unhandled get the view's own navigation,
    // such as arrows.
    void keyPressEvent(QKeyEvent* e) override {
        if (!m_grid) {
            QTableView::keyPressEvent(e);
            return;
        }
        bool handled = false;
        m_grid->keyPressed(e, handled);
        if (!handled)
            QTableView::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override {
        QTableView::focusInEvent(e);
        if (m_grid)
            emit m_grid->GotFocus();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QTableView::focusOutEvent(e);
        if (m_grid)
            emit m_grid->LostFocus();
    }

private:
    FlexGrid* m_grid;
};

FlexGrid::FlexGrid(QWidget* parent)
    : QWidget(parent), m_model(new FlexGridModel(this)), m_view(new FlexGridView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    m_view->setModel(m_model);
    m_view->setItemDelegate(new PictureDelegate(m_view));
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTabKeyNavigation(false);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setWordWrap(false);
    m_view->setTextElideMode(Qt::ElideNone); // a narrow column cuts its text off
    m_view->setCornerButtonEnabled(false);
    // Both headers get fixed sections that cannot be clicked. A minimum of one pixel lets small
    // twips sizes show as set.
    for (QHeaderView* h : {m_view->horizontalHeader(), m_view->verticalHeader()}) {
        h->setSectionResizeMode(QHeaderView::Fixed);
        h->setSectionsClickable(false);
        h->setHighlightSections(false);
        h->setMinimumSectionSize(1);
    }
    m_view->horizontalHeader()->setDefaultSectionSize(Twips::toPixels(defaultColWidth));
    // The view's corner button, when found, gets the grid as its event filter, so eventFilter can
    // paint the fixed corner's texts.
    if (auto* corner = m_view->findChild<QAbstractButton*>())
        corner->installEventFilter(this);

    // Focusing the grid focuses the view; GotFocus and LostFocus are emitted from the view's focus
    // events.
    setFocusProxy(m_view);
    setFocusPolicy(Qt::StrongFocus);

    // The inner view bears the grid's name, so tools and tests find it too.
    connect(this, &QObject::objectNameChanged, this,
            [this](const QString& name) { m_view->setObjectName(name + QStringLiteral("View")); });
    // A move made in the view reaches the grid's current cell here.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { viewCurrentChanged(current); });
    connect(m_view, &QAbstractItemView::clicked, this, &FlexGrid::Click);
    connect(m_view, &QAbstractItemView::doubleClicked, this, &FlexGrid::DblClick);
    connect(m_model, &FlexGridModel::layoutReset, this, &FlexGrid::applyLayout);
    connect(m_model, &FlexGridModel::fontsChanged, this, &FlexGrid::updateDefaultRowHeight);

    // The model gets the base font before applyLayout, so the first row heights already follow it.
    m_model->setBaseFont(font());
    applyLayout();
}

FlexGrid::~FlexGrid() {
    static_cast<FlexGridView*>(m_view)->detach();
}

void FlexGrid::checkRow(int row) const {
    if (!m_model->validRow(row))
        refuse("Invalid row value");
}

void FlexGrid::checkCol(int col) const {
    if (!m_model->validCol(col))
        refuse("Invalid column value");
}

void FlexGrid::checkCell(int row, int col) const {
    if (!m_model->validRow(row) || !m_model->validCol(col))
        refuse("Subscript out of range");
}

// ---- shape ----------------------------------------------------------------

int FlexGrid::rows() const {
    return m_model->rows();
}
int FlexGrid::cols() const {
    return m_model->cols();
}
int FlexGrid::fixedRows() const {
    return m_model->fixedRows();
}
int FlexGrid::fixedCols() const {
    return m_model->fixedCols();
}

void FlexGrid::setRows(int n) {
    // A grid keeps at least one row and never fewer than its fixed rows. Example: with one fixed
    // row, setRows(0) is refused.
    if (n < m_model->fixedRows() || n < 1)
        refuse("Invalid row count");
    m_model->setRows(n);
    // The selection end is clamped into the new size. A current row past the end moves to the last
    // row, which fires the cell events.
    m_rowSel = std::min(m_rowSel, n - 1);
    if (m_row >= n)
        moveCurrent(n - 1, m_col, false);
    else
        syncView();
}

void FlexGrid::setCols(int n) {
    if (n < m_model->fixedCols() || n < 1)
        refuse("Invalid column count");
    const int old = m_model->cols();
    m_model->setCols(n);
    // Only the added columns get their widths applied; the existing ones keep their view state.
    for (int c = old; c < n; ++c)
        applyColWidth(c);
    m_colSel = std::min(m_colSel, n - 1);
    if (m_col >= n)
        moveCurrent(m_row, n - 1, false);
    else
        syncView();
}

void FlexGrid::setFixedRows(int n) {
    // Fixed rows may be as many as all rows, which leaves no scrolling row in the view.
    if (n < 0 || n > m_model->rows())
        refuse("Invalid fixed row count");
    m_model->setFixedRows(n);
}

void FlexGrid::setFixedCols(int n) {
    if (n < 0 || n > m_model->cols())
        refuse("Invalid fixed column count");
    m_model->setFixedCols(n);
}

// ---- texts ------------------------------------------------------------------

QString FlexGrid::textMatrix(int row, int col) const {
    checkCell(row, col);
    return m_model->text(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    checkCell(row, col);
    m_model->setText(row, col, text);
}

void FlexGrid::setRowTexts(int row, const QStringList& texts, int firstCol) {
    checkRow(row);
    checkCol(firstCol);
    m_model->setRowTexts(row, texts, firstCol);
}

void FlexGrid::setTexts(int row, const TextTable& table) {
    checkRow(row);
    m_model->setTexts(row, 0, table);
}

void FlexGrid::addItem(const QString& tabbedTexts, int index) {
    // A negative index appends. The position may equal the row count but never lies among the
    // fixed rows.
    const int at = index < 0 ? m_model->rows() : index;
    if (at < m_model->fixedRows() || at > m_model->rows())
        refuse("Invalid row value");
    // The texts are split on tabs: "a\tb" fills two cells.
    m_model->insertRow(at, tabbedTexts.split(QLatin1Char('\t')));
    // Inserting at or above a scrolling current row moves the current row and selection end down,
    // so they stay on the same data; no cell events are emitted.
    if (at <= m_row && m_row >= m_model->fixedRows())
        ++m_row, ++m_rowSel;
    syncView();
}

void FlexGrid::removeItem(int index) {
    checkRow(index);
    // Fixed rows cannot be removed.
    if (index < m_model->fixedRows())
        refuse("Invalid row value");
    m_model->removeRow(index);
    const int last = m_model->rows() - 1;
    // A current row below the removed one, or past the new end, moves up one. Example: current 4,
    // remove 2, current 3. Removing the current row itself leaves the index on the row that
    // followed.
    if (m_row > index || m_row > last)
        m_row = std::max(m_row - 1, 0);
    m_rowSel = std::min(m_rowSel, last);
    syncView();
}

void FlexGrid::clear() {
    m_model->clear();
}

// While the model reports filling, syncView does nothing.
void FlexGrid::beginFill() {
    m_model->beginFill();
}

void FlexGrid::endFill() {
    m_model->endFill();
}

// ---- current cell -------------------------------------------------------------

void FlexGrid::moveCurrent(int row, int col, bool fromView) {
    // Moving to the same cell fires no events. From code it still resets the selection end to the
    // cell and redraws; from the view it does nothing.
    if (row == m_row && col == m_col) {
        if (!fromView) {
            m_rowSel = row;
            m_colSel = col;
            syncView();
        }
        return;
    }
    // LeaveCell is emitted while m_row and m_col still hold the old cell; EnterCell and
    // RowColChange follow once they hold the new one.
    emit LeaveCell();
    m_row = row;
    m_col = col;
    m_rowSel = row;
    m_colSel = col;
    // A move that came from the view is already shown there.
    if (!fromView)
        syncView();
    emit EnterCell();
    emit RowColChange();
}

void FlexGrid::setRow(int row) {
    checkRow(row);
    moveCurrent(row, m_col, false);
}

void FlexGrid::setCol(int col) {
    checkCol(col);
    moveCurrent(m_row, col, false);
}

void FlexGrid::setRowSel(int row) {
    // Setting RowSel stretches the selection from the current row to this one, without moving the
    // current cell or firing events.
    checkRow(row);
    m_rowSel = row;
    syncView();
}

void FlexGrid::setColSel(int col) {
    checkCol(col);
    m_colSel = col;
    syncView();
}

void FlexGrid::setSelection(Selection mode) {
    m_selection = mode;
    m_view->setSelectionBehavior(mode == Selection::ByRow      ? QAbstractItemView::SelectRows
                                 : mode == Selection::ByColumn ? QAbstractItemView::SelectColumns
                                                               : QAbstractItemView::SelectItems);
    syncView();
}

void FlexGrid::viewCurrentChanged(const QModelIndex& current) {
    // Changes made by syncView itself are ignored here, as is an invalid index from a cleared
    // view.
    if (m_syncing || !current.isValid())
        return;
    // View indices are turned back into grid indices by adding the fixed counts.
    moveCurrent(current.row() + m_model->fixedRows(), current.column() + m_model->fixedCols(),
                true);
}

// Shows the current cell and the selection in the view. Fixed cells have no
// place there: the part of the selection among scrolling cells shows, and a
// current cell among fixed ones stands at the nearest scrolling cell (so a
// row selected from its fixed first column shows whole).
void FlexGrid::syncView() {
    if (m_model->filling())
        return;
    const int fr = m_model->fixedRows();
    const int fc = m_model->fixedCols();
    const int lastRow = m_model->rowCount() - 1;
    const int lastCol = m_model->columnCount() - 1;
    QItemSelectionModel* sm = m_view->selectionModel();
    m_syncing = true;
    // Example: fr=1, fc=1, current (3,2), RowSel 5, ColSel 2, ByRow. This gives view rows 2..4,
    // columns 0..lastCol, and the current index (2,1).
    int r0 = std::min(m_row, m_rowSel) - fr;
    int r1 = std::max(m_row, m_rowSel) - fr;
    int c0 = std::min(m_col, m_colSel) - fc;
    int c1 = std::max(m_col, m_colSel) - fc;
    if (m_selection == Selection::ByRow)
        c0 = 0, c1 = lastCol;
    if (m_selection == Selection::ByColumn)
        r0 = 0, r1 = lastRow;
    // A range lying wholly among fixed cells comes out empty after clamping and clears the view's
    // selection. Example: fr=1 with the current row and RowSel both 0 gives r0=0 and r1=-1.
    r0 = std::max(r0, 0);
    c0 = std::max(c0, 0);
    r1 = std::min(r1, lastRow);
    c1 = std::min(c1, lastCol);
    if (r0 <= r1 && c0 <= c1) {
        const int cr = std::clamp(m_row - fr, r0, r1);
        const int cc = std::clamp(m_col - fc, c0, c1);
        // NoUpdate moves the current index without touching the selection, which the next call
        // then replaces whole.
        sm->setCurrentIndex(m_model->index(cr, cc), QItemSelectionModel::NoUpdate);
        sm->select(QItemSelection(m_model->index(r0, c0), m_model->index(r1, c1)),
                   QItemSelectionModel::ClearAndSelect);
    } else {
        sm->clear();
    }
    m_syncing = false;
}

int FlexGrid::topRow() const {
    const int r = m_view->rowAt(0);
    // The top visible view row plus the fixed rows; an empty view counts as its first row.
    return (r < 0 ? 0 : r) + m_model->fixedRows();
}

void FlexGrid::setTopRow(int row) {
    checkRow(row);
    const int vr = row - m_model->fixedRows();
    // A fixed row, or a grid with no scrolling column, has nothing to scroll to.
    if (vr < 0 || m_model->columnCount() == 0)
        return;
    // Scrolling to the leftmost visible column keeps the horizontal position while the row moves
    // to the top.
    const int left = std::max(m_view->columnAt(0), 0);
    m_view->scrollTo(m_model->index(vr, left), QAbstractItemView::PositionAtTop);
}

void FlexGrid::keyPressed(QKeyEvent* e, bool& handled) {
    // KeyDown comes first for every key.
    emit KeyDown(vbKeyCode(e->key()), vbShift(e->modifiers()));
    // Tab and Backtab get no KeyPress and stay unhandled.
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
        return;
    const QString text = e->text();
    // Enter gives KeyPress 13 and printable text or backspace (8) its own code, both handled.
    // Escape gives 27 but stays unhandled, so the view handles it too. Other control keys give no
    // KeyPress.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit KeyPress(13);
        handled = true;
    } else if (!text.isEmpty() && (text.at(0).unicode() >= 32 || text.at(0).unicode() == 8)) {
        emit KeyPress(text.at(0).unicode());
        handled = true;
    } else if (e->key() == Qt::Key_Escape) {
        emit KeyPress(27);
    }
}

// ---- layout -------------------------------------------------------------------

int FlexGrid::colWidth(int col) const {
    checkCol(col);
    const int w = m_model->colWidth(col);
    // A default width reads as defaultColWidth, and a hidden column as 0.
    return w < 0 ? defaultColWidth : w;
}

void FlexGrid::setColWidth(int col, int twips) {
    checkCol(col);
    // Any negative width is stored as -1, the default.
    m_model->setColWidth(col, twips < 0 ? -1 : twips);
    applyColWidth(col);
}

int FlexGrid::rowHeight(int row) const {
    checkRow(row);
    const int h = m_model->rowHeight(row);
    // A default height is reported in twips from the header's current pixel size.
    return h < 0 ? Twips::fromPixels(m_view->verticalHeader()->defaultSectionSize()) : h;
}

void FlexGrid::setRowHeight(int row, int twips) {
    checkRow(row);
    m_model->setRowHeight(row, twips < 0 ? -1 : twips);
    applyRowHeight(row);
}

int FlexGrid::colAlignment(int col) const {
    checkCol(col);
    return m_model->colAlignment(col);
}

void FlexGrid::setColAlignment(int col, int alignment) {
    checkCol(col);
    m_model->setColAlignment(col, alignment);
}

void FlexGrid::applyColWidth(int col) {
    const int fc = m_model->fixedCols();
    // A fixed column's width lives in the left header's width, not in a view section.
    if (col < fc) {
        applyFixedSizes();
        return;
    }
    const int w = m_model->colWidth(col);
    QHeaderView* h = m_view->horizontalHeader();
    // A width of 0 hides the view column; a negative width takes the header's default size; any
    // other width is converted from twips.
    m_view->setColumnHidden(col - fc, w == 0);
    if (w != 0)
        h->resizeSection(col - fc, w < 0 ? h->defaultSectionSize() : Twips::toPixels(w));
}

void FlexGrid::applyRowHeight(int row) {
    const int fr = m_model->fixedRows();
    if (row < fr) {
        applyFixedSizes();
        return;
    }
    const int h = m_model->rowHeight(row);
    QHeaderView* v = m_view->verticalHeader();
    m_view->setRowHidden(row - fr, h == 0);
    if (h != 0)
        v->resizeSection(row - fr, h < 0 ? v->defaultSectionSize() : Twips::toPixels(h));
}

// The fixed rows make the top header, the fixed columns the left one.
void FlexGrid::applyFixedSizes() {
    // The top header's height is the sum of the fixed rows' heights and the left header's width
    // the sum of the fixed columns'. Default sizes count at the header's default pixels. Example:
    // two default fixed rows at 20 px make a 40 px header. A sum of 0 hides that header.
    const int rowPx = m_view->verticalHeader()->defaultSectionSize();
    const int colPx = m_view->horizontalHeader()->defaultSectionSize();
    int height = 0;
    for (int r = 0; r < m_model->fixedRows(); ++r) {
        const int h = m_model->rowHeight(r);
        height += h < 0 ? rowPx : Twips::toPixels(h);
    }
    int width = 0;
    for (int c = 0; c < m_model->fixedCols(); ++c) {
        const int w = m_model->colWidth(c);
        width += w < 0 ? colPx : Twips::toPixels(w);
    }
    QHeaderView* top = m_view->horizontalHeader();
    QHeaderView* left = m_view->verticalHeader();
    top->setVisible(height > 0);
    top->setFixedHeight(height);
    left->setVisible(width > 0);
    left->setFixedWidth(width);
}

void FlexGrid::applyLayout() {
    // Rows left at the default (-1) are skipped and keep the header's default size.
    for (int c = m_model->fixedCols(); c < m_model->cols(); ++c)
        applyColWidth(c);
    for (int r = m_model->fixedRows(); r < m_model->rows(); ++r)
        if (m_model->rowHeight(r) >= 0)
            applyRowHeight(r);
    updateDefaultRowHeight();
    applyFixedSizes();
    syncView();
}

// Rows are as high as the tallest font in use, so that a cell with a larger
// legacy font is not cut off.
void FlexGrid::updateDefaultRowHeight() {
    // The floor is Twips::toPixels(240); each font in use needs its height plus 4 pixels. Example:
    // a font 22 px high makes rows 26 px.
    int px = Twips::toPixels(240);
    for (const QFont& f : m_model->usedFonts())
        px = std::max(px, QFontMetrics(f).height() + 4);
    QHeaderView* v = m_view->verticalHeader();
    // An unchanged height needs no work.
    if (px == v->defaultSectionSize())
        return;
    v->setDefaultSectionSize(px);
    for (int r = m_model->fixedRows(); r < m_model->rows(); ++r)
        if (m_model->rowHeight(r) >= 0)
            applyRowHeight(r);
    // The fixed headers are resized because their sums use the default height.
    applyFixedSizes();
}

// The rectangle is in the grid's own coordinates. Scrolling cells come from the headers' viewport
// positions, so a cell scrolled out of sight gets a place outside the view. Fixed cells are summed
// from their model sizes, and a hidden cell is zero wide or high.
QRect FlexGrid::cellRect(int row, int col) const {
    checkCell(row, col);
    const int fr = m_model->fixedRows();
    const int fc = m_model->fixedCols();
    const QHeaderView* top = m_view->horizontalHeader();
    const QHeaderView* left = m_view->verticalHeader();
    const QPoint origin = m_view->pos();
    const QPoint viewport = m_view->viewport()->pos();
    int x = 0, w = 0, y = 0, h = 0;
    if (col >= fc) {
        x = viewport.x() + top->sectionViewportPosition(col - fc);
        w = m_view->isColumnHidden(col - fc) ? 0 : top->sectionSize(col - fc);
    } else {
        // Fixed columns start where the left header starts.
        x = left->x();
        for (int c = 0; c < col; ++c)
            x += m_model->colWidth(c) < 0 ? top->defaultSectionSize()
                                          : Twips::toPixels(m_model->colWidth(c));
        const int cw = m_model->colWidth(col);
        w = cw < 0 ? top->defaultSectionSize() : Twips::toPixels(cw);
    }
    if (row >= fr) {
        y = viewport.y() + left->sectionViewportPosition(row - fr);
        h = m_view->isRowHidden(row - fr) ? 0 : left->sectionSize(row - fr);
    } else {
        y = top->y();
        for (int r = 0; r < row; ++r)
            y += m_model->rowHeight(r) < 0 ? left->defaultSectionSize()
                                           : Twips::toPixels(m_model->rowHeight(r));
        const int rh = m_model->rowHeight(row);
        h = rh < 0 ? left->defaultSectionSize() : Twips::toPixels(rh);
    }
    return QRect(origin + QPoint(x, y), QSize(w, h));
}

// ---- fonts, colours, pictures -------------------------------------------------

QString FlexGrid::fontName() const {
    return font().family();
}

void FlexGrid::setFontName(const QString& family) {
    QFont f = font();
    f.setFamily(family);
    // setFont raises a FontChange, which changeEvent passes on to the model and the row height.
    setFont(f);
}

void FlexGrid::setFontSize(double points) {
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

void FlexGrid::setFontBold(bool bold) {
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void FlexGrid::changeEvent(QEvent* e) {
    // The model's base font follows the widget's, rows grow to fit it, and the cells are redrawn.
    if (e->type() == QEvent::FontChange) {
        m_model->setBaseFont(font());
        updateDefaultRowHeight();
        m_view->viewport()->update();
    }
    QWidget::changeEvent(e);
}

QString FlexGrid::cellFontName(int row, int col) const {
    return cellFont(row, col).family();
}

void FlexGrid::setCellFontName(int row, int col, const QString& family) {
    checkCell(row, col);
    m_model->changeStyle(row, col, [&](FlexGridModel::CellStyle& s) { s.fontName = family; });
}

double FlexGrid::cellFontSize(int row, int col) const {
    return cellFont(row, col).pointSizeF();
}

void FlexGrid::setCellFontSize(int row, int col, double points) {
    checkCell(row, col);
    m_model->changeStyle(row, col, [&](FlexGridModel::CellStyle& s) { s.fontSize = points; });
}

bool FlexGrid::cellFontBold(int row, int col) const {
    return cellFont(row, col).bold();
}

void FlexGrid::setCellFontBold(int row, int col, bool bold) {
    checkCell(row, col);
    m_model->changeStyle(row, col, [&](FlexGridModel::CellStyle& s) { s.bold = bold; });
}

// All three font parts change in one style change.
void FlexGrid::setCellFont(int row, int col, const QString& family, double points, bool bold) {
    checkCell(row, col);
    m_model->changeStyle(row, col, [&](FlexGridModel::CellStyle& s) {
        s.fontName = family;
        s.fontSize = points;
        s.bold = bold;
    });
}

QFont FlexGrid::cellFont(int row, int col) const {
    checkCell(row, col);
    return m_model->font(row, col);
}

QColor FlexGrid::cellForeColor(int row, int col) const {
    checkCell(row, col);
    return m_model->style(row, col).fore;
}

void FlexGrid::setCellForeColor(int row, int col, const QColor& color) {
    checkCell(row, col);
    m_model->changeStyle(row, col, [&](FlexGridModel::CellStyle& s) { s.fore = color; });
}

QColor FlexGrid::cellBackColor(int row, int col) const {
    checkCell(row, col);
    return m_model->style(row, col).back;
}

void FlexGrid::setCellBackColor(int row, int col, const QColor& color) {
    checkCell(row, col);
    m_model->changeStyle(row, col, [&](FlexGridModel::CellStyle& s) { s.back = color; });
}

QPixmap FlexGrid::cellPicture(int row, int col) const {
    checkCell(row, col);
    return m_model->picture(row, col);
}

void FlexGrid::setCellPicture(int row, int col, const QPixmap& picture) {
    checkCell(row, col);
    m_model->setPicture(row, col, picture);
}

// The corner where the fixed rows meet the fixed columns shows those cells'
// texts, which the view's own corner button would leave blank.
bool FlexGrid::eventFilter(QObject* watched, QEvent* e) {
    auto* corner = qobject_cast<QAbstractButton*>(watched);
    // Only paint events of the corner button are taken over; everything else goes on as usual.
    if (!corner || e->type() != QEvent::Paint)
        return QWidget::eventFilter(watched, e);
    QStringList lines;
    QFont cornerFont = font();
    bool first = true;
    // Each shown fixed row makes one line of its shown fixed cells, joined by spaces. The first
    // shown cell's font draws the whole corner. Example: two fixed rows and one fixed column
    // holding "No." and "" give "No.\n".
    for (int r = 0; r < m_model->fixedRows(); ++r) {
        if (m_model->rowHeight(r) == 0)
            continue;
        QStringList cells;
        for (int c = 0; c < m_model->fixedCols(); ++c) {
            if (m_model->colWidth(c) == 0)
                continue;
            cells << m_model->text(r, c);
            if (first)
                cornerFont = m_model->font(r, c);
            first = false;
        }
        lines << cells.join(QLatin1Char(' '));
    }
    QStylePainter painter(corner);
    QStyleOptionHeader opt;
    opt.initFrom(corner);
    opt.state |= QStyle::State_Enabled | QStyle::State_Raised;
    opt.palette.setCurrentColorGroup(QPalette::Active); // the button is disabled, not its text
    opt.rect = corner->rect();
    opt.position = QStyleOptionHeader::OnlyOneSection;
    opt.text = lines.join(QLatin1Char('\n'));
    opt.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    painter.setFont(cornerFont);
    painter.drawControl(QStyle::CE_Header, opt);
    // Returning true skips the button's own painting.
    return true;
}

int FlexGrid::selectPrefixMatch(int column, const QString& typed) {
    // The search goes through textMatrix, so it covers every row the GridSearch call is given,
    // fixed ones included.
    const int r = GridSearch::findPrefix(
        rows(), [this, column](int row) { return textMatrix(row, column); }, typed);
    // No match changes nothing and returns the negative result.
    if (r < 0)
        return r;
    // A match is scrolled to the top and made current, and its whole row is selected from the
    // first column to the last; setRow and setCol each fire the cell events when they move.
    setTopRow(r);
    setRow(r);
    setCol(0);
    setColSel(cols() - 1);
    return r;
}
