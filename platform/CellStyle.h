#pragma once

#include <QHashFunctions>
#include <QString>
#include <optional>

// A cell's font as it finally shows.
struct CellFont {
    QString name = QStringLiteral("Calibri");
    double size = 11;
    bool bold = false;
    bool underline = false;

    bool operator==(const CellFont&) const = default;
};

enum class FontAttribute { Name, Size, Bold, Underline };

enum class HAlign { General, Left, Center, Right };
enum class VAlign { Bottom, Center, Top };

// Border edges of one cell, combined as flags.
enum CellEdge {
    NoEdge = 0,
    LeftEdge = 1,
    TopEdge = 2,
    RightEdge = 4,
    BottomEdge = 8,
    AllEdges = 15
};

// Formatting set on a cell or a column. An unset field inherits: the cell's
// from its column, the column's from the sheet.
struct CellFormat {
    std::optional<QString> fontName;
    std::optional<double> fontSize;
    std::optional<bool> bold;
    std::optional<bool> underline;
    std::optional<QString> numberFormat;
    std::optional<bool> wrap;
    std::optional<HAlign> align;
    std::optional<VAlign> valign;

    // The fields set in `over` replace ours.
    void overlay(const CellFormat& over);
    bool isEmpty() const;
    bool operator==(const CellFormat&) const = default;
};

// Everything that decides how a cell shows, fully resolved.
struct CellStyle {
    CellFont font;
    QString numberFormat = QStringLiteral("General");
    bool wrap = false;
    HAlign align = HAlign::General;
    VAlign valign = VAlign::Bottom;
    int edges = NoEdge;

    bool operator==(const CellStyle&) const = default;
};

// Distinct styles share one written format.
size_t qHash(const CellStyle& style, size_t seed = 0);
// Distinct formats are held once by a sheet.
size_t qHash(const CellFormat& format, size_t seed = 0);
