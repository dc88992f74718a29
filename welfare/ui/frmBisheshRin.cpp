/*
 * The special-loan window. It adds two labelled post-count boxes to the header's voucher row and a
 * bulk-export button kept hidden. Its export checks the header boxes, then writes the special-loan
 * workbook from the grid. The bulk export makes the same checks and writes a bulk sheet protected
 * with the password from the settings. The header is not restored on load.
 */
#include "welfare/ui/frmBisheshRin.h"

#include "controls/XPButton.h"
#include "platform/GridSnapshot.h"
#include "platform/ui/FieldChain.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/Twips.h"
#include "welfare/LoanWorkbook.h"
#include "welfare/WelfareSettings.h"

#include <QLabel>
#include <QLineEdit>

frmBisheshRin::frmBisheshRin()
    : LoanStatementWindow(LoanStatement::Kind::SpecialLoan, WelfareHeader::Form::SpecialLoan,
                          "frmBisheshRin", QStringLiteral("Bishesh Rin")) {
    // The post counts are the user's notes: nothing reads them.
    const char* labels[] = {"Label5", "Label9"};
    const char* boxes[] = {"txtDarbandiSankhya", "txtKhaliSankhya"};
    const QString captions[] = {QStringLiteral("b/jlGb ;+Vof"), QStringLiteral("vfnL ;+Vof")};
    // Each pair is added label first, then box, so the row reads Label5, its box, Label9, its box,
    // then the voucher label.
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(labels[i]));
        LegacyFont::setLabel(l, captions[i], LegacyFont::preeti(), 15.75);
        auto* b = new QLineEdit(this);
        b->setObjectName(QLatin1String(boxes[i]));
        b->setFont(LegacyFont::font(LegacyFont::fontasy(), 11.25, true));
        b->setFixedWidth(Twips::toPixels(1050));
        m_header->addOwnField(l);
        m_header->addOwnField(b);
    }

    m_bulk = new XPButton(this);
    m_bulk->setObjectName(QStringLiteral("XPButton1"));
    LegacyFont::setCaption(m_bulk, QStringLiteral("PS;]ndf lgsfNg]"), LegacyFont::fontasy(), 14.25);
    // Hidden and connected: the click handler runs only if the button is shown or XPButton1_Click
    // is called directly.
    m_bulk->setVisible(false);
    connect(m_bulk, &XPButton::Click, this, &frmBisheshRin::XPButton1_Click);
}

void frmBisheshRin::exportGrid(const GridSnapshot& grid) {
    // readBoxes only refuses an unusable year or date; no header value goes into this export.
    m_header->readBoxes();
    LoanWorkbook::exportSpecialLoan(grid, showFailure);
}

void frmBisheshRin::XPButton1_Click() {
    guarded([this] {
        m_header->readBoxes();
        // The password is read from the settings on each click.
        LoanWorkbook::exportBulkLoan(gridTable(), WelfareSettings::specialLoanSheetPassword(),
                                     showFailure);
    });
}
