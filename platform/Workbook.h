#pragma once

#include "platform/CellAddress.h"
#include "platform/CellStyle.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>
#include <vector>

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
// XlsxWriter. Every failure is a ProgramError whose description names the cell; on
// a protected sheet every change fails, as it did in the spreadsheet program.
//
// A sheet of 100,000 employees holds millions of cells, so each is kept in 16
// bytes: its formatting and its text are numbers into lists that hold each
// distinct format and text once.
class Workbook {
public:
    // A cell as the sheet holds it, for reading.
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

    // Every cell held, row by row, then column by column.
    void forEachCell(const std::function<void(const CellRef&, const Cell&)>& visit) const;
    const std::map<int, Column>& columns() const { return m_columns; }
    const std::map<int, double>& rowHeights() const { return m_rowHeights; }
    // First and last row and column holding a value or formatting; nullopt
    // when the sheet is empty.
    std::optional<CellRange> usedRange() const;

private:
    friend class XlsxWriter; // the only reader of the password and the slots

    // One cell as held.
    struct Slot {
        enum Kind : quint8 { Empty, Number, Text };
        union {
            double number;
            quint32 text; // index into m_texts
        };
        quint32 format = 0; // index into m_formats; 0 is no formatting
        quint16 col = 0;
        Kind kind = Empty;
        quint8 edges = NoEdge;

        Slot() : number(0) {}
        bool isBlank() const { return kind == Empty && format == 0 && edges == NoEdge; }
    };
    static_assert(sizeof(Slot) == 16);
    using RowSlots = std::vector<Slot>; // in column order

    Slot& cellAt(const CellRef& cell);
    const Slot* find(const CellRef& cell) const;
    QVariant valueOf(const Slot& slot) const;
    const QString& textOf(const Slot& slot) const { return m_texts[slot.text]; }
    const CellFormat& formatOf(const Slot& slot) const { return m_formats[slot.format]; }
    quint32 formatId(const CellFormat& format);
    quint32 textId(const QString& text);
    // The format of `id` with `over` laid on it.
    quint32 overlaid(quint32 id, const CellFormat& over);
    bool hasLineBreak(const Slot& slot) const;
    CellStyle styleOf(int col, const Slot* cell) const;
    bool isTextFormat(int col, const Slot& cell) const;
    void requireUnprotected(const CellRange& area) const;
    void requireCellBlock(const CellRange& range) const;
    QString displayText(const QVariant& value, const CellStyle& style) const;

    QString m_templateName = QStringLiteral("Workbook");
    QString m_sheetName = QStringLiteral("Sheet1");
    CellFont m_defaultFont;
    std::vector<RowSlots> m_rows; // by row number
    size_t m_widestRow = 0;       // room a new row is given at once
    std::vector<QString> m_texts;
    QHash<QString, quint32> m_textIds;
    std::vector<CellFormat> m_formats{CellFormat()};
    QHash<CellFormat, quint32> m_formatIds{{CellFormat(), 0}};
    std::map<int, Column> m_columns;
    std::map<int, double> m_rowHeights;
    QList<CellRange> m_merges;
    PageSetup m_page;
    bool m_protected = false;
    QString m_password;
};
