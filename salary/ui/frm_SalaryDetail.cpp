#include "salary/ui/frm_SalaryDetail.h"

#include "app/data_store.h"
#include "platform/DbError.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/PrintWindow.h"
#include "platform/ui/Prompts.h"
#include "salary/SalaryRecords.h"

#include <QGridLayout>
#include <QToolButton>

namespace {

using Place = RecordFieldSheet::Place;

std::vector<RecordFieldSheet::Field> detailFields() {
    auto field = [](Place place, int index, const char* caption, const char* box) {
        return RecordFieldSheet::Field{place, QStringLiteral("lblFieldLabel(%1)").arg(index),
                                       QString::fromUtf8(caption), QLatin1String(box)};
    };
    auto left = [&](int index, const char* caption, const char* box) {
        return field(Place::Left, index, caption, box);
    };
    auto right = [&](int index, const char* caption, const char* box) {
        return field(Place::Right, index, caption, box);
    };
    RecordFieldSheet::Field name = field(Place::Top, 0, "gfd", "txtfullname");
    name.captionBold = true;
    name.captionPoints = 11.25;
    name.boxFamily = LegacyFont::preeti();
    name.boxPoints = 14.25;
    RecordFieldSheet::Field net = field(Place::Top, 1, "hDdf kfPsf]", "txtbankipaune");
    net.captionBold = net.boxBold = true;
    net.captionPoints = net.boxPoints = 12;

    RecordFieldSheet::Field month = left(3, "dlxgf", "txtdistmonth");
    month.label = QStringLiteral("dlxgf(2)");
    RecordFieldSheet::Field gross = left(16, "hDdf tna", "txttotalsalary");
    gross.captionBold = gross.boxBold = true;
    RecordFieldSheet::Field welfare = right(29, "sNof)fsf/L sf]if ", "txtKalyanKosh");
    welfare.label = QStringLiteral("Label35");
    RecordFieldSheet::Field deductions = right(32, "hDdf sl\u00a7", "txtjammakatti");
    deductions.captionBold = deductions.boxBold = true;

    return {name,
            net,
            left(2, ";~ro sf]if g+=", "txtpfnumber"),
            month,
            left(4, ";fn", "txtdistyear"),
            left(5, "bhf{", "txtrank"),
            left(6, "tna :s]n", "txtsalaryscale"),
            left(7, "u|]*", "txtgrade"),
            left(8, ";~ro sf]if", "txtpfamt"),
            left(9, "kf]iffs", "txtposhak"),
            left(10, "bz}+", "txtdashain"),
            left(11, "dx+uL", "txtmahangi"),
            left(12, ":yflgo", "txtsthaniya"),
            left(13, "s=;+=sf]if yk ", "txtpfthap"),
            left(14, "ladf sf]if", "txtBimaK"),
            left(15, "/fzg", "txtRation"),
            gross,
            right(17, "Ps k|ltzt s/", "txtonepercenttax"),
            right(18, "kfl/>lds s/", "txtfiftpercenttax"),
            right(19, "sd{rf/L s/", "txtstafftax"),
            right(20, ":kf]^{; sf]if", "txtsportsfund"),
            right(21, "cltl/St s/", "txtatiriktakar"),
            right(22, "gful/s sf]if", "txtnalakoshkatti"),
            right(23, "sd{rf/L sf]if ;fkl^", "txtpfsapati"),
            right(24, "sNofg ls:tf", "txtkalyankista"),
            right(25, "j[lt ljsf;", "txtbrittibikash"),
            right(26, "cfjf;", "txtawash"),
            right(27, "ljw't", "txtbidhut"),
            right(28, ":df/s u'l&&", "txtsmarakguthi"),
            welfare,
            right(30, "ladf sf]if yk", "txtBimaKThap"),
            right(31, "lbg", "txtDay"),
            deductions};
}

} // namespace

frm_SalaryDetail::frm_SalaryDetail() {
    setObjectName(QStringLiteral("frm_SalaryDetail"));
    setWindowTitle(QStringLiteral("Detail Previous Salary Record"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    m_fields = std::make_unique<RecordFieldSheet>(this, grid, 0, detailFields());
    const int bottom = m_fields->endRow();
    grid->setRowMinimumHeight(bottom, 12);
    cmdPrint = RecordFieldSheet::printButton(this);
    grid->addWidget(cmdPrint, bottom + 1, RecordFieldSheet::GapColumn, Qt::AlignCenter);

    connect(cmdPrint, &QToolButton::clicked, this, &frm_SalaryDetail::cmdPrint_Click);
}

frm_SalaryDetail::~frm_SalaryDetail() = default;

void frm_SalaryDetail::load() {
    const SharedState& s = shared();
    try {
        const auto record = SalaryRecords::find(s.strMonthKey, s.strPfNumber);
        if (record)
            SalaryRecords::detailFields(*record, [this](const QString& box, const QString& text) {
                m_fields->set(box, text);
            });
    } catch (const DbError& e) {
        prompts().message(e.description());
    }
}

void frm_SalaryDetail::cmdPrint_Click() {
    PrintWindow::printWithDialog(this);
}
