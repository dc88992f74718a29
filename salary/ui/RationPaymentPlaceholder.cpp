/*
 * Builds the frmRasanBhuktani window titled Rasan Bharpai, holding only a label that says the
 * ration payment is not available yet.
 */
#include "salary/ui/RationPaymentPlaceholder.h"

#include <QLabel>
#include <QVBoxLayout>

RationPaymentPlaceholder::RationPaymentPlaceholder() {
    setObjectName(QStringLiteral("frmRasanBhuktani"));
    setWindowTitle(QStringLiteral("Rasan Bharpai"));
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("The ration payment is not available yet."), this);
    note->setObjectName(QStringLiteral("lblPlaceholder"));
    layout->addWidget(note);
}
