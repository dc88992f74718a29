#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QStringList>
#include <functional>

class TextTable;
#include <vector>

// The cells behind FlexGrid, in grid coordinates (fixed rows and columns
// included). The table model it presents holds only the scrolling cells; the
// fixed rows and columns are served as header data. Cells live in one flat
// vector of eight bytes each: a text is an entry of one list that the cell
// points to, and formats are shared through a small table. A bulk fill from a
// TextTable shares its texts between the cells that show them, so a grid of
// a hundred thousand pay rows holds each amount's text once.
class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Cell formats; an empty name, a size of 0, -1 flags and invalid colours
    // take the grid's own.
    struct CellStyle {
        QString fontName;
        double fontSize = 0;
        qint8 bold = -1;
        qint8 italic = -1;
        qint8 underline = -1;
        QColor fore;
        QColor back;
        bool operator==(const CellStyle&) const = default;
    };
    static constexpr int PictureRole = Qt::UserRole + 1;
    static constexpr int DefaultAlignment = 9; // text left, numbers right

    explicit FlexGridModel(QObject* parent = nullptr);

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    void setRows(int n);
    void setCols(int n);
    void setFixedRows(int n);
    void setFixedCols(int n);

    const QString& text(int r, int c) const { return m_texts[cell(r, c).text]; }
    void setText(int r, int c, const QString& text);
    void setRowTexts(int r, const QStringList& texts, int firstCol);
    // The cells from (r, c) on show the table's texts; cells beyond the grid
    // are left out.
    void setTexts(int r, int c, const TextTable& table);
    void insertRow(int r, const QStringList& texts);
    void removeRow(int r);
    void clear(); // texts, formats and pictures; the shape stays

    CellStyle style(int r, int c) const { return m_styles.at(cell(r, c).style); }
    template <class F> void changeStyle(int r, int c, F change) {
        CellStyle s = style(r, c);
        change(s);
        setStyle(r, c, s);
    }
    QPixmap picture(int r, int c) const { return m_pictures.at(cell(r, c).picture); }
    void setPicture(int r, int c, const QPixmap& pixmap);
    QFont font(int r, int c) const { return styleFont(cell(r, c).style); }
    QList<QFont> usedFonts() const; // every cell font in use, for row heights

    int colAlignment(int c) const { return m_colAlign.at(c); }
    void setColAlignment(int c, int alignment);
    // Layout in twips, -1 for the grid's default; kept here so that it moves
    // with the rows and columns.
    int colWidth(int c) const { return m_colWidth.at(c); }
    void setColWidth(int c, int twips) { m_colWidth.at(c) = twips; }
    int rowHeight(int r) const { return m_rowHeight.at(r); }
    void setRowHeight(int r, int twips);

    void setBaseFont(const QFont& font);

    // Between these, changes send no signals; the end resets the model once.
    void beginFill();
    void endFill();
    bool filling() const { return m_fillDepth > 0; }

    bool validRow(int r) const { return r >= 0 && r < m_rows; }
    bool validCol(int c) const { return c >= 0 && c < m_cols; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void fontsChanged(); // a cell font came into use
    void layoutReset();  // the model was reset: the view lost its layout

private:
    struct Cell {
        quint32 text : 31 = 0;  // the entry of m_texts; 0 the empty text
        quint32 shared : 1 = 0; // other cells may show the same entry
        quint16 style = 0;
        quint16 picture = 0;
    };

    const Cell& cell(int r, int c) const { return m_cells[size_t(r) * m_cols + c]; }
    Cell& cell(int r, int c) { return m_cells[size_t(r) * m_cols + c]; }
    void setStyle(int r, int c, const CellStyle& s);
    QFont styleFont(quint16 style) const;
    QVariant cellData(int r, int c, int role) const;
    void cellChanged(int r, int c0, int c1);
    // A cell's own entry is written in place; a shared one is left to the
    // cells that still show it, and the cell gets an entry of its own.
    void putText(Cell& x, const QString& text);
    void dropText(Cell& x);
    // Entries left by cells that showed shared texts are reclaimed now and
    // then, at a cost in proportion to the texts left.
    void reclaimTexts();
    void dropRows(int first, int last);
    void reset(const std::function<void()>& change);

    int m_rows = 2;
    int m_cols = 2;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    std::vector<Cell> m_cells;
    std::vector<QString> m_texts{QString()};
    std::vector<quint32> m_freeTexts; // entries of no cell, to be used again
    size_t m_leftShared = 0;          // cells that stopped showing a shared entry
    std::vector<int> m_colAlign;
    std::vector<int> m_colWidth;
    std::vector<int> m_rowHeight;
    QList<CellStyle> m_styles;
    QList<QPixmap> m_pictures;
    QFont m_baseFont;
    mutable QHash<quint16, QFont> m_fontCache;
    int m_fillDepth = 0;
};
