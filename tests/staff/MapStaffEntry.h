/*
 * Stands in for the staff window in tests. Texts and check values live in two maps, while
 * enabling, focus and messages are recorded in public members, and each changing write calls back
 * into the attached StaffFormRules. Tests set a starting state with preset, which runs no rule,
 * then attach rules and drive writes through setText and setCheckValue before reading the recorded
 * state back.
 */
#pragma once

#include "staff/StaffEntry.h"
#include "staff/StaffFormRules.h"

#include <QMap>
#include <QPair>
#include <QSet>
#include <QStringList>

// The staff window's fields as plain values. Like the window's controls, a
// write that changes a value runs the field's rule at once, nested.
class MapStaffEntry : public StaffEntry {
public:
    QString text(StaffField f) const override { return m_texts.value(f); }
    void setText(StaffField f, const QString& t) override {
        // An equal value returns before any rule runs, so a rule that writes back what is already
        // there ends the nesting.
        if (m_texts.value(f) == t)
            return;
        m_texts[f] = t;
        if (rules)
            rules->fieldChanged(f);
    }
    int checkValue(StaffCheck c) const override { return m_checks.value(c); }
    void setCheckValue(StaffCheck c, int v) override {
        if (m_checks.value(c) == v)
            return;
        m_checks[c] = v;
        if (rules)
            rules->checkChanged(c);
    }
    void setEnabled(StaffField f, bool on) override {
        if (on)
            disabledFields.remove(f);
        else
            disabledFields.insert(f);
    }
    void setEnabled(StaffControl c, bool on) override {
        if (on)
            disabledControls.remove(c);
        else
            disabledControls.insert(c);
    }
    void setFocus(StaffField f) override { focus = f; }
    void message(const QString& t, bool icon) override { messages << qMakePair(t, icon); }
    QString fullMonthText(StaffField f) const override {
        // With no rules attached there is no full month to ask for, so the box's own text is
        // given.
        return rules ? rules->fullMonthText(f) : text(f);
    }

    // Sets without running any rule, as a starting state.
    void preset(StaffField f, const QString& t) { m_texts[f] = t; }
    void preset(StaffCheck c, int v) { m_checks[c] = v; }
    QStringList messageTexts() const {
        QStringList out;
        for (const auto& m : messages)
            out << m.first;
        return out;
    }

    // While this is null, every write only stores the value.
    StaffFormRules* rules = nullptr;
    QSet<StaffField> disabledFields;
    QSet<StaffControl> disabledControls;
    std::optional<StaffField> focus;
    QList<QPair<QString, bool>> messages;

private:
    QMap<StaffField, QString> m_texts;
    QMap<StaffCheck, int> m_checks;
};
