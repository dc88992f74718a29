#include "platform/CellStyle.h"

void CellFormat::overlay(const CellFormat& over) {
    if (over.fontName)
        fontName = over.fontName;
    if (over.fontSize)
        fontSize = over.fontSize;
    if (over.bold)
        bold = over.bold;
    if (over.underline)
        underline = over.underline;
    if (over.numberFormat)
        numberFormat = over.numberFormat;
    if (over.wrap)
        wrap = over.wrap;
    if (over.align)
        align = over.align;
    if (over.valign)
        valign = over.valign;
}

bool CellFormat::isEmpty() const {
    return *this == CellFormat();
}

size_t qHash(const CellStyle& s, size_t seed) {
    return qHashMulti(seed, s.font.name, s.font.size, s.font.bold, s.font.underline, s.numberFormat,
                      s.wrap, int(s.align), int(s.valign), s.edges);
}
