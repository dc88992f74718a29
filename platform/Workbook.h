#pragma once

#include "platform/CellAddress.h"
#include "platform/CellStyle.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <map>
#include <optional>

struct PageSetup {
    enum class Orientation { Default, Portrait, Landscape };
    Orientation orientation = Orientation::Default;
    int paper = 0; // the xlsx paper code (9 = A4); 0 leaves the printer's
    bool fitToWidth = false;
    int repeatFirstRow = 0; // rows printed on every page; 0 = none
    int repeatLastRow = 0;
    struct Margins {
        double left = 0.7, right = 0.7, top = 0.75, bottom = 0.75; // inches
    };
    std::optional<Margins> margins;
};

// One worksheet held in memory while an export fills it, then written out by
// XlsxWriter. Every failure is a DbError whose description names the cell; on
// a protected sheet every change fails, as it did in the spreadsheet program.
class Workbook {
public:
    struct Cell {
        QVariant value; // invalid = empty, double or QString
        CellFormat format;
        int edges = NoEdge;
    };
    struct Column {
        std::optional<double> width;
        bool hidden = false;
        CellFormat format;
    };

    static constexpr double DefaultColumnWidth = 8.43;
    static constexpr int MaxTextLength = 32767;
    static constexpr int MaxBlockCells = 100000; // merging, framing, formatting

    Workbook();

    // Loads templates/<base name>.json; "salarynew.xls" and "salarynew" name
    // the same template.
    static Workbook OpenTemplate(const QString& templateFileName);

    QString templateName() const { return m_templateName; }
    void setTemplateName(const QString& name) { m_templateName = name; }
    QString sheetName() const { return m_sheetName; }
    void setSheetName(const QString& name);
    CellFont defaultFont() const { return m_defaultFont; }
    void setDefaultFont(const QString& name, double size);

    // Text that reads wholly as a number becomes a number unless the cell is
    // formatted as text ("@"); any other text stays text, never a formula.
    // Line breaks are kept as line feeds. Empty text empties the cell.
    void PutCell(const CellRef& cell, const QString& text);
    void PutCell(const CellRef& cell, double number);
    // Invalid when empty, else a double or a QString.
    QVariant GetCell(const CellRef& cell) const;

    void SetCellFont(const CellRef& cell, FontAttribute attribute, const QVariant& value);
    CellFont cellFont(const CellRef& cell) const;
    void FrameCell(const CellRef& cell);
    void BorderAround(const CellRange& range);
    // A thin border around each cell of the block.
    void FrameCells(const CellRange& range);
    int cellEdges(const CellRef& cell) const;
    void SetCellFormat(const CellRange& range, const CellFormat& format);
    void SetNumberFormat(const CellRange& range, const QString& format);
    // Applies to the whole columns, as the spreadsheet program does: the
    // cells' own number formats there give way.
    void SetColumnNumberFormat(const ColumnSpan& columns, const QString& format);
    void SetColumnFormat(const ColumnSpan& columns, const CellFormat& format);
    CellStyle cellStyle(const CellRef& cell) const;
    void MergeCells(const CellRange& range);
    const QList<CellRange>& mergedRanges() const { return m_merges; }

    void SetColumnWidth(const ColumnSpan& columns, double width);
    // 0 for a hidden column.
    double ColumnWidth(int col) const;
    void HideColumn(const ColumnSpan& columns);
    bool isColumnHidden(int col) const;
    // Widths from the longest text of each column and its font size; merged
    // cells do not count, empty and hidden columns stay as they are.
    void AutoFitColumns(const ColumnSpan& columns);
    void AutoFitUsedColumns();
    void SetRowHeight(int row, double points);
    std::optional<double> rowHeight(int row) const;

    bool ProtectContents() const { return m_protected; }
    // Locks the contents, drawing objects and scenarios.
    void Protect(const QString& password);
    void Unprotect(const QString& password);

    PageSetup& pageSetup() { return m_page; }
    const PageSetup& pageSetup() const { return m_page; }

    // Row by row, then column by column.
    const std::map<qint64, Cell>& cells() const { return m_cells; }
    static CellRef refOf(qint64 key);
    const std::map<int, Column>& columns() const { return m_columns; }
    const std::map<int, double>& rowHeights() const { return m_rowHeights; }
    // First and last row and column holding a value or formatting; nullopt
    // when the sheet is empty.
    std::optional<CellRange> usedRange() const;

private:
    friend class XlsxWriter; // the only reader of the password

    static qint64 keyOf(const CellRef& cell);
    CellStyle styleOf(int col, const Cell* cell) const;
    bool isTextFormat(int col, const Cell& cell) const;
    Cell& cellAt(const CellRef& cell);
    void requireUnprotected(const CellRange& area) const;
    void requireCellBlock(const CellRange& range) const;
    QString displayText(const QVariant& value, const CellStyle& style) const;

    QString m_templateName = QStringLiteral("Workbook");
    QString m_sheetName = QStringLiteral("Sheet1");
    CellFont m_defaultFont;
    std::map<qint64, Cell> m_cells;
    std::map<int, Column> m_columns;
    std::map<int, double> m_rowHeights;
    QList<CellRange> m_merges;
    PageSetup m_page;
    bool m_protected = false;
    QString m_password;
};
