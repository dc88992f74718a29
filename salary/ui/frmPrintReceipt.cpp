#include "salary/ui/frmPrintReceipt.h"

#include "app/data_store.h"
#include "controls/XPButton.h"
#include "platform/DbError.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/PrintWindow.h"
#include "platform/ui/Prompts.h"
#include "salary/SalaryRecords.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

using Place = RecordFieldSheet::Place;

std::vector<RecordFieldSheet::Field> receiptFields() {
    auto left = [](int index, const char* caption, const char* box) {
        return RecordFieldSheet::Field{Place::Left, QStringLiteral("lblFieldLabel(%1)").arg(index),
                                       QString::fromUtf8(caption), QLatin1String(box)};
    };
    auto right = [](int index, const char* caption, const char* box) {
        return RecordFieldSheet::Field{Place::Right, QStringLiteral("lblFieldLabel(%1)").arg(index),
                                       QString::fromUtf8(caption), QLatin1String(box)};
    };
    RecordFieldSheet::Field name{Place::Top, QStringLiteral("lblFieldLabel(0)"),
                                 QStringLiteral("gfd"), QStringLiteral("txtfullname")};
    name.captionBold = true;
    name.captionPoints = 11.25;
    name.boxFamily = LegacyFont::preeti();
    name.boxPoints = 15.75;
    RecordFieldSheet::Field net{Place::Top, QStringLiteral("lblFieldLabel(1)"),
                                QStringLiteral("kfpg] /sd"), QStringLiteral("txtbankipaune")};
    net.captionBold = net.boxBold = true;
    net.captionPoints = net.boxPoints = 12;

    RecordFieldSheet::Field month = left(3, ";fn,dlxgf", "txtdistmonth");
    month.label = QStringLiteral("dlxgf(2)");
    RecordFieldSheet::Field gross = left(15, "hDdf tna", "txttotalsalary");
    gross.captionBold = gross.boxBold = true;
    RecordFieldSheet::Field homeLoan = right(25, "sNof)fsf/L C)f", "txtHomeLoan");
    homeLoan.label = QStringLiteral("Label35");
    RecordFieldSheet::Field deductions = right(28, "hDdf sl\u00a7", "txtjammakatti");
    deductions.captionBold = deductions.boxBold = true;

    return {name,
            net,
            left(2, ";~ro sf]if g+=", "txtpfnumber"),
            month,
            left(4, "tna :s]n", "txtsalaryscale"),
            left(5, "u|]*", "txtgrade"),
            left(6, "k||flalws u|]*", "txtPrabidhikGrade"),
            left(7, ";~ro sf]if", "txtpfamt"),
            left(8, "kf]iffs", "txtposhak"),
            left(9, "bz}+", "txtdashain"),
            left(10, "dx+uL", "txtmahangi"),
            left(11, "k|f]T;fxg eQf", "txtProtsahanBhatta"),
            left(12, "/fzg", "txtRation"),
            left(13, "lbg", "txtDay"),
            left(14, "ladf sf]if", "txtBimaK"),
            gross,
            right(16, ";fdflhs ;'/Iff s/", "txtonepercenttax"),
            right(17, "kfl/>lds s/", "txtfiftpercenttax"),
            right(18, ";~ro sf]if yk", "txtAddedPF"),
            right(19, "cltl/St s/", "txtatiriktakar"),
            right(20, "gful/s sf]if", "txtnalakoshkatti"),
            right(21, "sd{rf/L sf]if ;fkl^", "txtpfsapati"),
            right(22, "sNofg ls:tf", "txtkalyankista(0)"),
            right(23, ":df/s u'l&&", "txtsmarakguthi"),
            right(24, "sNof)fsf/L sf]if ", "txtKalyanKosh"),
            homeLoan,
            right(26, "sNofg ls:tf", "txtkalyankista(1)"),
            right(27, "ladf sf]if yk", "txtBimaKThap"),
            deductions};
}

} // namespace

frmPrintReceipt::frmPrintReceipt() {
    setObjectName(QStringLiteral("frmPrintReceipt"));
    setWindowTitle(QStringLiteral("Print Receipt"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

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
    grid->addWidget(Label2, 0, RecordFieldSheet::LeftColumn);
    grid->addWidget(txtPf, 0, RecordFieldSheet::LeftColumn + 1);
    grid->addWidget(cmdjGetEmp, 0, RecordFieldSheet::GapColumn, 1, 2, Qt::AlignLeft);
    grid->setRowMinimumHeight(1, 8);

    m_fields = std::make_unique<RecordFieldSheet>(this, grid, 2, receiptFields());

    const int bottom = m_fields->endRow();
    grid->setRowMinimumHeight(bottom, 16);
    cmdPrint = RecordFieldSheet::printButton(this);
    grid->addWidget(cmdPrint, bottom + 1, RecordFieldSheet::GapColumn, Qt::AlignCenter);
    grid->addWidget(RecordFieldSheet::signature(this, QStringLiteral("lblFieldLabel(29)"),
                                                QStringLiteral("a'lemlng]")),
                    bottom + 1, RecordFieldSheet::LeftColumn, 1, RecordFieldSheet::HalfSpan,
                    Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(RecordFieldSheet::signature(this, QStringLiteral("lblFieldLabel(30)"),
                                                QStringLiteral("k|dfl)ft ug]}")),
                    bottom + 1, RecordFieldSheet::RightColumn, 1, RecordFieldSheet::HalfSpan,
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
        const auto record = SalaryRecords::find(shared().strMonthKey, txtPf->text());
        if (!record)
            return; // the receipt shown stays
        SalaryRecords::receiptFields(
            *record, [this](const QString& box, const QString& text) { m_fields->set(box, text); });
    } catch (const DbError& e) {
        prompts().message(e.description());
    }
}

void frmPrintReceipt::cmdPrint_Click() {
    PrintWindow::printWithDialog(this);
}
