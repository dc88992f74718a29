#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>
#include <vector>

// One full-month figure of the record in the entry fields: what its box
// shows is this figure for the days in its days box.
struct MonthFigure {
    double month = 0;
    // The figure as the record holds it for the days it was picked with: it
    // shows again whenever the days give those days, until the figure is set
    // anew, so a picked record keeps its own figures to the paisa.
    std::optional<int> storedDays;
    double stored = 0;
    // The box holds typed text that is no amount: it stays as typed, and
    // the save names it.
    bool unreadable = false;

    void set(double fullMonth) {
        month = fullMonth;
        storedDays.reset();
        unreadable = false;
    }
    void pick(double fullMonth, double storedFigure, std::optional<int> days) {
        set(fullMonth);
        stored = storedFigure;
        storedDays = days;
    }
    template <class Rule> double forDays(int days, Rule&& rule) const {
        return storedDays == days ? stored : rule(month, days);
    }
};

// Who the entry fields stand for: the record chosen in the list, or a new
// entry, since the window's last load, blank or failed pick. A calculator
// opened from them acts only while they stand for the same (EntryShown).
struct StaffEntryKey {
    double staffId = 0;  // the chosen record; 0 for a new entry
    quint64 session = 0; // counts the blanks and failed picks
    quint64 loads = 0;   // counts the window's loads
    bool operator==(const StaffEntryKey&) const = default;
};

// The staff window's own values. One instance lives as long as the program
// (the window keeps it outside its widgets), because the last chosen record
// survives the window's reloads; load() resets the rest.
struct StaffFormState {
    // The id the next new record takes.
    double dblNextStaffId = 1;
    // The record last copied from the list.
    double dblCurrentStaffId = 0;
    // Whether a record was chosen in the list since the window's last load:
    // change, blank and delete act only on a record chosen in this window.
    bool chosen = false;
    quint64 session = 0;
    quint64 loads = 0;

    // The record chosen last in the register list and its row there, published
    // for the windows that act on the chosen employee (none after a pick that
    // failed).
    double dblSelectedStaffId = 0;
    double dblSelectedRow = 0;

    // The record's full-month figures. The salary is the post's scale, a
    // salary typed (by hand with chkMore), or the record's own; the grade is
    // the post's rate x the grade count, or typed. The retirement fund is 6 %
    // of the pay unless an amount was typed. The three tax parts are prorated
    // by their own days boxes.
    MonthFigure salary;
    MonthFigure technicalGrade;
    MonthFigure grade;
    MonthFigure retirementFund;
    bool retirementFundTyped = false;
    MonthFigure onePercentTax;
    MonthFigure fifteenPercentTax;
    MonthFigure twentyFivePercentTax;
    // Whether each tax part's days box holds days of the part's own (typed
    // there, or so stored) rather than the record's, whatever they equal.
    std::array<bool, 3> ownTaxDays{};

    // The office's rate the ration rate box shows for the chosen record when
    // it holds no rate of its own, and for a new entry. Until the box is
    // typed into or a choice writes it, a change keeps the record's own
    // stored rate and a save stores none, but for a record on ration
    // arrears, which are paid at the stored rate: it stores the rate shown.
    std::optional<QString> officeRationShown;
    // Where clearing the arrears box put the office's rate in the rate box
    // (officeRationShown), what the box showed before: ticked again before
    // anything else writes the box, it shows that again. Until then the
    // record holds no rate of its own.
    struct RationBeforeClearing {
        QString shown;
        std::optional<QString> officeRationShown;
    };
    std::optional<RationBeforeClearing> rationBeforeClearing;
    // The rate box no longer shows an office's rate the register put there.
    void forgetOfficeRation() {
        officeRationShown.reset();
        rationBeforeClearing.reset();
    }

    StaffEntryKey shownEntry() const { return {chosen ? dblCurrentStaffId : 0, session, loads}; }

    // The new entries the register stored, each with the record it became: a
    // calculator opened for such an entry acts for that record.
    struct StoredEntry {
        StaffEntryKey entry;
        double staffId = 0;
    };
    std::vector<StoredEntry> storedEntries;
    // The new entry shown was stored as the record `staffId`.
    void noteStored(double staffId) {
        if (!chosen)
            storedEntries.push_back({shownEntry(), staffId});
    }
    // The record a new entry became; 0 for an entry never stored.
    double recordOf(const StaffEntryKey& entry) const {
        for (const StoredEntry& s : storedEntries)
            if (s.entry == entry)
                return s.staffId;
        return 0;
    }

    void load(double nextStaffId) {
        ++loads;
        dblNextStaffId = nextStaffId;
        clearFigures();
        chosen = false;
        forgetOfficeRation();
    }

    // A new entry starts from no pay: no grades and no tax parts, and a
    // calculator opened before acts on it no more.
    void clearFullMonth() {
        clearFigures();
        ++session;
    }

private:
    void clearFigures() {
        salary = {};
        technicalGrade = {};
        grade = {};
        retirementFund = {};
        retirementFundTyped = false;
        onePercentTax = {};
        fifteenPercentTax = {};
        twentyFivePercentTax = {};
        ownTaxDays = {};
    }
};
