#pragma once

#include <QString>

// The entry fields of one staff record, as the register window holds them. The
// checks and the stored forms read and fill these fields in a fixed order;
// in the window each write runs the field's own change handler at once, so the
// order of reads and writes in the core is part of what the user sees.
enum class StaffField {
    PanaNo,                // txtPanaNo(1)
    SthaniyaBhatta,        // txtSthaniyaBhatta
    PanNo,                 // txtPanNo
    BankAccount,           // txtBankAccount
    SanketNo,              // txtSanketNo
    Name,                  // txtName
    EngName,               // txtEngName
    ComputerCode,          // txtComputerCode
    Post,                  // cmbPost
    JoinYear,              // txtStartDate(5)
    JoinMonth,             // txtStartDate(4)
    JoinDay,               // txtStartDate(3)
    PersonalNo,            // txtPersonalNo
    Pf,                    // txtPf
    KaSamSapati,           // txtKaSamSapati
    SalaryScale,           // txtsalaryscale
    Days,                  // txtDays
    StartYear,             // txtStartDate(0)
    StartMonth,            // txtStartDate(1)
    StartDay,              // txtStartDate(2)
    NaLaPercentage,        // txtNaLaPercentage
    NaLaAmt,               // txtNaLaAmt
    OldGrade,              // txtOldGrade
    NewGrade,              // txtNewGrade
    GradeCount,            // txtGradeCount
    NaLaNo,                // txtNaLaNo
    Dept,                  // cmbDept
    ParishramikKar,        // txtparishramikKar
    KalyanKista,           // txtkalyankista
    SpecialLoan,           // txtspecialloan
    SpecialLoanBookNo,     // txtSpecialLoanBookNo
    OnePercentTax,         // txtonepercenttax
    OnePercentDays,        // txtonepercentdays
    FifteenPercent,        // txtFifteenPercent
    FifteenPercentDays,    // txtfifteenpercentdays
    KalyanRinBookNo,       // txtKalyanRinBookNo
    Home,                  // txtHome
    Book,                  // txtBook
    RationAmt,             // txtRationAmt
    RationDays,            // txtRationDays
    TwentyFivePercent,     // txtTwentyFivePercent
    TwentyFivePercentDays, // txttwentyfivepercentdays
    Awas,                  // txtAwas
    BritiBikash,           // txtBritiBikash
    Bidhut,                // txtbidhut
    Place,                 // cmbPlaces(0)
    OfficialNo,            // txtOfficialNo
    BimaNo,                // txtBimaNo
    AtiDays,               // txtAtiDays
    SarbadhikBimaRakam,    // txtSarbadhikBimaRakam
    Nirbrittibharan,       // txtNirbrittibharan
    Kaiphiyat,             // txtKaiphiyat (hidden)
    BimaRakam,             // txtBimaRakam (hidden)
    OrderId,               // txtOrderId(1) (hidden)
    Find,                  // txtFind, the name search above the list
};

// The check boxes; values 0 (clear), 1 (ticked), 2 (greyed, set by code only).
enum class StaffCheck {
    NagrikLaganiKosh, // chkNagrikLaganiKosh
    Deputation,       // Check1, gone on deputation
    KajAeko,          // chkKajAeko, came in on deputation
    Nirbrittibharan,  // chkNirbrittibharan
    More,             // chkMore, salary typed by hand
    Chutrasan,        // chkchutrasan
};

// Controls other than the fields whose state the rules set.
enum class StaffControl {
    SaveButton,        // cmdUpdate
    ChangeButton,      // cmdChange
    RationSplitButton, // Command2
    CameInFields,      // the fields locked while chkKajAeko is ticked
};

// The window as the rules see it: its fields, its other controls and its
// message box. The window implements it over its controls, where every write
// runs the control's own handler at once; tests use a plain map.
class StaffEntry {
public:
    virtual ~StaffEntry() = default;
    virtual QString text(StaffField field) const = 0;
    virtual void setText(StaffField field, const QString& text) = 0;
    virtual int checkValue(StaffCheck box) const = 0;
    virtual void setCheckValue(StaffCheck box, int value) = 0;
    virtual void setEnabled(StaffField field, bool enabled) = 0;
    virtual void setEnabled(StaffControl control, bool enabled) = 0;
    virtual void setFocus(StaffField field) = 0;
    // A message box with an OK button, with the information icon or none.
    virtual void message(const QString& text, bool informationIcon) = 0;
    // Whether the user is typing into the field: a figure worked out for the
    // days is shown there once the typing is done.
    virtual bool typing(StaffField) const { return false; }
    // Whether the field is the figure box the user is in: it shows the
    // record's full-month figure, which is what typing there sets; every
    // other box shows its figure for the days.
    virtual bool showsMonth(StaffField) const { return false; }
    // What the field shows for a full month: a figure box's full-month
    // figure (what it shows while the user is in it), every other box its
    // text. No default: a box's text is the figure for its days.
    virtual QString fullMonthText(StaffField field) const = 0;

    bool ticked(StaffCheck box) const { return checkValue(box) == 1; }
    // Writes the text only when the field is empty (no character at all).
    void fillIfEmpty(StaffField field, const QString& text) {
        if (this->text(field).isEmpty())
            setText(field, text);
    }
};
