/*
 * Builds the three-case LookupValue and renders it as text, with a Double formatted through
 * NumberText and Null optionally raising InvalidNull.
 */
#include "store/LookupValue.h"

#include "platform/LegacyText.h"
#include "platform/NumberText.h"

LookupValue LookupValue::null() {
    LookupValue v;
    v.m_kind = Kind::Null;
    return v;
}

LookupValue LookupValue::of(const QVariant& value) {
    if (!value.isValid())
        return null();
    LookupValue v;
    v.m_kind = Kind::Value;
    v.m_value = value;
    return v;
}

QString LookupValue::text() const {
    if (m_kind != Kind::Value)
        return {};
    // Doubles take NumberText; any other stored type uses QVariant's own toString.
    if (m_value.typeId() == QMetaType::Double)
        return NumberText(m_value.toDouble());
    return m_value.toString();
}

QString LookupValue::textNullFails() const {
    if (m_kind == Kind::Null)
        LegacyError::raise(LegacyError::InvalidNull);
    return text();
}
