/*
 * Builds the detail window for one stored salary month of one employee: a field sheet laid out
 * from a fixed list of captions and boxes, a print button added to that sheet, and a load step
 * that fills the boxes from the record for the shared month key and personal number. The
 * constructor creates the sheet that load() writes into, so it must run first; printing prints the
 * window as it stands.
 */
#include "salary/ui/frm_SalaryDetail.h"

#include "platform/Failure.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/PrintWindow.h"
#include "platform/ui/Prompts.h"
#include "salary/SalaryRecords.h"

#include <QToolButton>

namespace {

// The window's fields, in the order of their captions' index.
using S = RecordFieldSheet;

// Captions are numbered 2 to 31 in list order, with the name, net pay, gross (16) and deductions
// (32) fields built by their own helpers; the number is each caption's index, so a field inserted
// in the middle shifts every one after it.
std::vector<S::Field> detailFields() {
    return {S::nameField(14.25),
            S::netPayField(QStringLiteral("hDdf kfPsf]")),
            S::left(2, ";~ro sf]if g+=", "txtpfnumber"),
            S::left(3, "dlxgf", "txtdistmonth").labelled(QStringLiteral("dlxgf(2)")),
            S::left(4, ";fn", "txtdistyear"),
            S::left(5, "bhf{", "txtrank"),
            S::left(6, "tna :s]n", "txtsalaryscale"),
            S::left(7, "u|]*", "txtgrade"),
            S::left(8, ";~ro sf]if", "txtpfamt"),
            S::left(9, "kf]iffs", "txtposhak"),
            S::left(10, "bz}+", "txtdashain"),
            S::left(11, "dx+uL", "txtmahangi"),
            S::left(12, ":yflgo", "txtsthaniya"),
            S::left(13, "s=;+=sf]if yk ", "txtpfthap"),
            S::left(14, "ladf sf]if", "txtBimaK"),
            S::left(15, "/fzg", "txtRation"),
            S::grossField(16),
            S::right(17, "Ps k|ltzt s/", "txtonepercenttax"),
            S::right(18, "kfl/>lds s/", "txtfiftpercenttax"),
            S::right(19, "sd{rf/L s/", "txtstafftax"),
            S::right(20, ":kf]^{; sf]if", "txtsportsfund"),
            S::right(21, "cltl/St s/", "txtatiriktakar"),
            S::right(22, "gful/s sf]if", "txtnalakoshkatti"),
            S::right(23, "sd{rf/L sf]if ;fkl^", "txtpfsapati"),
            S::right(24, "sNofg ls:tf", "txtkalyankista"),
            S::right(25, "j[lt ljsf;", "txtbrittibikash"),
            S::right(26, "cfjf;", "txtawash"),
            S::right(27, "ljw't", "txtbidhut"),
            S::right(28, ":df/s u'l&&", "txtsmarakguthi"),
            S::right(29, "sNof)fsf/L sf]if ", "txtKalyanKosh").labelled(QStringLiteral("Label35")),
            S::right(30, "ladf sf]if yk", "txtBimaKThap"),
            S::right(31, "lbg", "txtDay"),
            S::deductionsField(32)};
}

} // namespace

frm_SalaryDetail::frm_SalaryDetail() {
    RecordFieldSheet::setUpWindow(this, QStringLiteral("frm_SalaryDetail"),
                                  QStringLiteral("Detail Previous Salary Record"));

    // The print button belongs to the sheet but is kept in the public cmdPrint so the connect
    // below and other code can reach it.
    m_fields = std::make_unique<RecordFieldSheet>(this, detailFields());
    cmdPrint = m_fields->addPrintButton();

    connect(cmdPrint, &QToolButton::clicked, this, &frm_SalaryDetail::cmdPrint_Click);
}

frm_SalaryDetail::~frm_SalaryDetail() = default;

void frm_SalaryDetail::load() {
    const SharedState& s = shared();
    guarded([&] {
        // A month with no stored record leaves the boxes as built; the query and the fill both run
        // inside guarded(), the same guard the print handler uses.
        const auto record = SalaryRecords::find(db(), s.strMonthKey, s.strPfNumber);
        if (record)
            SalaryRecords::detailFields(*record, m_fields->sink());
    });
}

void frm_SalaryDetail::cmdPrint_Click() {
    guarded([this] { PrintWindow::printWithDialog(this); });
}
