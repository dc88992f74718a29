#pragma once

#include <QColor>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

class FlexGridModel;
class TextTable;
class QTableView;

// A grid of text cells in the old grid control's terms: `rows` x `cols` cells
// addressed from (0, 0); the first `fixedRows` rows and `fixedCols` columns are
// the fixed (header) cells, drawn as headers that do not scroll; `row`/`col`
// is the current cell; widths and heights are in twips, a width of 0 hides a
// column. Out-of-range positions throw ProgramError with a description for the
// message box, as every other failure in a handler.
//
// Large fills: wrap them in beginFill()/endFill() (nestable). In between, no
// signal reaches the view, and the end redraws once.
class FlexGrid : public QWidget {
    Q_OBJECT
public:
    // Column alignment codes.
    enum Alignment {
        LeftTop = 0,
        LeftCenter,
        LeftBottom,
        CenterTop,
        CenterCenter,
        CenterBottom,
        RightTop,
        RightCenter,
        RightBottom,
        General // text left, numbers right, centred vertically
    };
    enum class Selection { Free, ByRow, ByColumn };
    static constexpr int defaultColWidth = 960; // twips

    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Shape. Growing keeps every text; shrinking drops the rows or columns
    // beyond the new count. Starts as 2 x 2 with one fixed row and column.
    int rows() const;
    void setRows(int n);
    int cols() const;
    void setCols(int n);
    int fixedRows() const;
    void setFixedRows(int n);
    int fixedCols() const;
    void setFixedCols(int n);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    void setRowTexts(int row, const QStringList& texts, int firstCol = 0);
    // The cells from (row, 0) on show the table's texts, shared with it;
    // cells the grid does not have are left out. For large fills: each
    // distinct text is kept once however many cells show it.
    void setTexts(int row, const TextTable& table);
    // Adds a row of tab-separated texts at the end, or before `index`.
    void addItem(const QString& tabbedTexts, int index = -1);
    void removeItem(int index);
    void clear(); // every cell's text, font, colour and picture; the shape stays
    void beginFill();
    void endFill();
    // A bulk fill for as long as it lives: a step that throws still ends it,
    // so a failed fill never leaves the grid without redraws.
    class Fill {
    public:
        explicit Fill(FlexGrid& grid) : m_grid(grid) { m_grid.beginFill(); }
        ~Fill() { m_grid.endFill(); }
        Fill(const Fill&) = delete;
        Fill& operator=(const Fill&) = delete;

    private:
        FlexGrid& m_grid;
    };

    // Current cell and selection. Setting row or col collapses the selection
    // to the current cell; setColSel/setRowSel then stretch it.
    int row() const { return m_row; }
    void setRow(int row);
    int col() const { return m_col; }
    void setCol(int col);
    int rowSel() const { return m_rowSel; }
    void setRowSel(int row);
    int colSel() const { return m_colSel; }
    void setColSel(int col);
    QString text() const { return textMatrix(m_row, m_col); } // of the current cell
    void setText(const QString& text) { setTextMatrix(m_row, m_col, text); }
    int topRow() const;
    void setTopRow(int row);
    Selection selection() const { return m_selection; }
    void setSelection(Selection mode);
    // The search of every grid: selects the whole first row from 1 whose cell in
    // `column` starts with the typed text (GridSearch::findPrefix) and brings it
    // to the top. The row found, or -1 (nothing changes).
    int selectPrefixMatch(int column, const QString& typed);

    // Layout.
    int colWidth(int col) const;
    void setColWidth(int col, int twips); // 0 hides, -1 the default width
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips); // 0 hides, -1 the default height
    int colAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    // The cell's rectangle in this widget's coordinates, as laid out now.
    QRect cellRect(int row, int col) const;

    // The grid's font, used by every cell without a font of its own.
    QString fontName() const;
    void setFontName(const QString& family);
    void setFontSize(double points);
    void setFontBold(bool bold);

    // Cell formats.
    QString cellFontName(int row, int col) const;
    void setCellFontName(int row, int col, const QString& family);
    double cellFontSize(int row, int col) const;
    void setCellFontSize(int row, int col, double points);
    bool cellFontBold(int row, int col) const;
    void setCellFontBold(int row, int col, bool bold);
    void setCellFont(int row, int col, const QString& family, double points, bool bold = false);
    QFont cellFont(int row, int col) const;
    QColor cellForeColor(int row, int col) const; // invalid: the grid's
    void setCellForeColor(int row, int col, const QColor& color);
    QColor cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor& color);
    // Pictures are drawn centred; the same picture object reads back with the
    // same QPixmap::cacheKey().
    QPixmap cellPicture(int row, int col) const;
    void setCellPicture(int row, int col, const QPixmap& picture);

    QTableView* view() const { return m_view; }

signals:
    // The old grid's events. Click and DblClick come from the mouse on a
    // scrolling cell, after the current cell has moved there. LeaveCell comes
    // while row()/col() still name the cell being left; EnterCell and
    // RowColChange after they changed, also when code moves them.
    void Click();
    void DblClick();
    void KeyDown(int keyCode, int shift);
    void KeyPress(int keyAscii);
    void LeaveCell();
    void EnterCell();
    void RowColChange();
    void GotFocus();
    void LostFocus();

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class FlexGridView;
    void checkRow(int row) const;
    void checkCol(int col) const;
    void checkCell(int row, int col) const;
    void moveCurrent(int row, int col, bool fromView);
    void syncView();
    void applyLayout();
    void applyColWidth(int col);
    void applyRowHeight(int row);
    void applyFixedSizes();
    void updateDefaultRowHeight();
    void viewCurrentChanged(const QModelIndex& current);
    void keyPressed(QKeyEvent* e, bool& handled);

    FlexGridModel* m_model;
    QTableView* m_view;
    int m_row = 1;
    int m_col = 1;
    int m_rowSel = 1;
    int m_colSel = 1;
    Selection m_selection = Selection::Free;
    bool m_syncing = false;
};
