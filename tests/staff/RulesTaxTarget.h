#pragma once

#include "staff/StaffFormRules.h"
#include "tests/tax/MapTaxForm.h"

// The register as the tax save writes into it: the tax parts go to the
// register's rules, the captions and an empty list are plain values.
class RulesTaxTarget : public MapTaxTarget {
public:
    explicit RulesTaxTarget(StaffFormRules& r) : MapTaxTarget(0), rules(r) {}
    void takeTaxParts(const HandedTaxParts& parts) override { rules.takeTaxParts(parts); }
    StaffFormRules& rules;
};
