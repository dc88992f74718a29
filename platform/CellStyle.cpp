/*
 * Layers optional cell formatting and hashes both formats and resolved styles, so that equal ones
 * can share a single entry as hash keys.
 */
#include "platform/CellStyle.h"

// Each test is on whether the optional is set, not on its value, so an explicit false bold or wrap
// still replaces ours.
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

size_t qHash(const CellFormat& f, size_t seed) {
    // Adding 1 to a set field keeps unset apart from a set value that hashes to 0, such as bold
    // set to false.
    auto part = [](const auto& field) { return field ? qHash(*field) + 1 : 0; };
    return qHashMulti(seed, part(f.fontName), part(f.fontSize), part(f.bold), part(f.underline),
                      part(f.numberFormat), part(f.wrap), f.align ? int(*f.align) + 1 : 0,
                      f.valign ? int(*f.valign) + 1 : 0);
}
