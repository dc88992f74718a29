/*
 * Shows and prints one employee's stored pay for the month whose key is held in shared state. The
 * constructor lays out a RecordFieldSheet built from receiptFields and adds a lookup row with a
 * personal-number box and fetch button. It puts two signature captions beside the print button and
 * wires both buttons. A fetch looks the number up under the month key read at that moment and
 * writes the record into the sheet; printing prints the window as displayed.
 */
#include "salary/ui/frmPrintReceipt.h"

#include "controls/XPButton.h"
#include "platform/Failure.h"
#include "platform/LegacyText.h"
#include "platform/TypedValue.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/PrintWindow.h"
#include "platform/ui/Prompts.h"
#include "salary/SalaryRecords.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The window's fields, in the order of their captions' index.
using S = RecordFieldSheet;

// The indexes run without gaps from 2 to 28: left-column fields 2 to 14, the gross at 15,
// right-column fields 16 to 27 and the deductions total at 28. The constructor's two signature
// captions take the names numbered 29 and 30. Two fields also get an explicit caption name through
// labelled().
std::vector<S::Field> receiptFields() {
    return {S::nameField(15.75),
            S::netPayField(QStringLiteral("kfpg] /sd")),
            S::left(2, ";~ro sf]if g+=", "txtpfnumber"),
            S::left(3, ";fn,dlxgf", "txtdistmonth").labelled(QStringLiteral("dlxgf(2)")),
            S::left(4, "tna :s]n", "txtsalaryscale"),
            S::left(5, "u|]*", "txtgrade"),
            S::left(6, "k||flalws u|]*", "txtPrabidhikGrade"),
            S::left(7, ";~ro sf]if", "txtpfamt"),
            S::left(8, "kf]iffs", "txtposhak"),
            S::left(9, "bz}+", "txtdashain"),
            S::left(10, "dx+uL", "txtmahangi"),
            S::left(11, "k|f]T;fxg eQf", "txtProtsahanBhatta"),
            S::left(12, "/fzg", "txtRation"),
            S::left(13, "lbg", "txtDay"),
            S::left(14, "ladf sf]if", "txtBimaK"),
            S::grossField(15),
            S::right(16, ";fdflhs ;'/Iff s/", "txtonepercenttax"),
            S::right(17, "kfl/>lds s/", "txtfiftpercenttax"),
            S::right(18, ";~ro sf]if yk", "txtAddedPF"),
            S::right(19, "cltl/St s/", "txtatiriktakar"),
            S::right(20, "gful/s sf]if", "txtnalakoshkatti"),
            S::right(21, "sd{rf/L sf]if ;fkl^", "txtpfsapati"),
            S::right(22, "sNofg ls:tf", "txtkalyankista(0)"),
            S::right(23, ":df/s u'l&&", "txtsmarakguthi"),
            S::right(24, "sNof)fsf/L sf]if ", "txtKalyanKosh"),
            S::right(25, "sNof)fsf/L C)f", "txtHomeLoan").labelled(QStringLiteral("Label35")),
            S::right(26, "sNofg ls:tf", "txtkalyankista(1)"),
            S::right(27, "ladf sf]if yk", "txtBimaKThap"),
            S::deductionsField(28)};
}

} // namespace

frmPrintReceipt::frmPrintReceipt() {
    RecordFieldSheet::setUpWindow(this, QStringLiteral("frmPrintReceipt"),
                                  QStringLiteral("Print Receipt"));

    // The sheet is kept in m_fields for the window's life because load, the fetch and the print
    // row all reach it later; its grid can only be read once it exists.
    m_fields = std::make_unique<RecordFieldSheet>(this, receiptFields(), 2);
    QGridLayout* grid = m_fields->grid();

    auto* Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    LegacyFont::setLabel(Label2, QStringLiteral("s=;+=sf]if g+="), LegacyFont::fontasy(), 9.75);
    txtPf = new QLineEdit(this);
    txtPf->setObjectName(QStringLiteral("txtPf"));
    txtPf->setFont(LegacyFont::font(LegacyFont::fontasy(), 11.25));
    cmdjGetEmp = new XPButton(this);
    cmdjGetEmp->setObjectName(QStringLiteral("cmdjGetEmp"));
    LegacyFont::setCaption(cmdjGetEmp, QStringLiteral("lgsfn"), LegacyFont::fontasy(), 14.25);
    cmdjGetEmp->setFixedSize(72, 32);
    // The lookup controls go on grid row 0, with the button spanning two columns from the gap
    // column; row 1 is held at least 8 pixels high as spacing before the fields.
    grid->addWidget(Label2, 0, RecordFieldSheet::LeftColumn);
    grid->addWidget(txtPf, 0, RecordFieldSheet::LeftColumn + 1);
    grid->addWidget(cmdjGetEmp, 0, RecordFieldSheet::GapColumn, 1, 2, Qt::AlignLeft);
    grid->setRowMinimumHeight(1, 8);

    cmdPrint = m_fields->addPrintButton();
    // The signatures share the print button's row, so printRow is read only after addPrintButton
    // has placed the button; each signature spans half the width, one aligned left and one right.
    const int bottom = m_fields->printRow();
    grid->addWidget(RecordFieldSheet::signature(this, QStringLiteral("lblFieldLabel(29)"),
                                                QStringLiteral("a'lemlng]")),
                    bottom, RecordFieldSheet::LeftColumn, 1, RecordFieldSheet::HalfSpan,
                    Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(RecordFieldSheet::signature(this, QStringLiteral("lblFieldLabel(30)"),
                                                QStringLiteral("k|dfl)ft ug]}")),
                    bottom, RecordFieldSheet::RightColumn, 1, RecordFieldSheet::HalfSpan,
                    Qt::AlignRight | Qt::AlignBottom);

    connect(cmdjGetEmp, &XPButton::Click, this, &frmPrintReceipt::cmdjGetEmp_Click);
    connect(cmdPrint, &QToolButton::clicked, this, &frmPrintReceipt::cmdPrint_Click);
}

frmPrintReceipt::~frmPrintReceipt() = default;

void frmPrintReceipt::load() {
    // The column holds the relief amount or the additional tax of the month;
    // the receipt always calls it relief.
    LegacyFont::setLabel(m_fields->label(QStringLiteral("lblFieldLabel(19)")),
                         QStringLiteral("/fxt"), LegacyFont::fontasy(), 9.75);
}

void frmPrintReceipt::cmdjGetEmp_Click() {
    try {
        // The month key is read from shared state at every click, so a month chosen in another
        // window after this one opened is used without reopening it.
        const auto record = SalaryRecords::find(db(), shared().strMonthKey, txtPf->text());
        if (!record) {
            // Letters, a negative number or a number nobody has: the receipt
            // shown stays, and the user is sent back to the number.
            prompts().message(QStringLiteral("No employee has the personal number \"%1\" in "
                                             "the salary records of this month.")
                                  .arg(TypedValue::quoted(Trim(txtPf->text()))));
            // Selecting the whole number lets the next typing replace it at once.
            txtPf->setFocus();
            txtPf->selectAll();
            return;
        }
        // Only a found record writes to the sheet, so the fields change only on success.
        SalaryRecords::receiptFields(*record, m_fields->sink());
    } catch (const Failure& e) {
        showFailure(e);
    }
}

void frmPrintReceipt::cmdPrint_Click() {
    guarded([this] { PrintWindow::printWithDialog(this); });
}
