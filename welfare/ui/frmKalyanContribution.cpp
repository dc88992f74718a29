#include "welfare/ui/frmKalyanContribution.h"

#include "controls/XPButton.h"
#include "platform/DbError.h"
#include "platform/Programs.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FieldChain.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypedInput.h"
#include "platform/ui/WindowRegistry.h"
#include "welfare/DepositList.h"
#include "welfare/DepositWorkbook.h"
#include "welfare/StatementGrid.h"
#include "welfare/StoredHeader.h"
#include "welfare/ui/GridCaptions.h"
#include "welfare/ui/WelfareHeader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

using namespace DepositList;

namespace {

// A small box picture on the window background, ticked or empty.
QPixmap boxPicture(bool ticked, const QColor& background) {
    QPixmap p(19, ticked ? 20 : 22);
    p.fill(background);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect frame(2, (p.height() - 15) / 2, 14, 14);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(frame);
    if (ticked) {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(frame.left() + 3, frame.center().y(), frame.left() + 6,
                         frame.bottom() - 3);
        painter.drawLine(frame.left() + 6, frame.bottom() - 3, frame.right() - 2, frame.top() + 3);
    }
    return p;
}

XPButton* button(QWidget* parent, const char* name, const QString& caption, double points,
                 int widthTwips, int heightTwips) {
    auto* b = new XPButton(parent);
    b->setObjectName(QLatin1String(name));
    LegacyFont::setCaption(b, caption, LegacyFont::fontasy(), points, true);
    // Wide enough for the caption in whatever font draws it.
    const int text = QFontMetrics(b->font()).horizontalAdvance(caption) + 20;
    b->setMinimumSize(std::max(Twips::toPixels(widthTwips), text), Twips::toPixels(heightTwips));
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, const QString& family,
              double points) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    LegacyFont::setLabel(l, caption, family, points);
    return l;
}

QLineEdit* countBox(QWidget* parent, const char* name) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setFont(LegacyFont::font(LegacyFont::fontasy(), 11.25, true));
    b->setFixedWidth(Twips::toPixels(1050));
    return b;
}

} // namespace

frmKalyanContribution::frmKalyanContribution() {
    setObjectName(QStringLiteral("frmKalyanContribution"));
    setWindowTitle(QStringLiteral("Kalyan Deposit"));
    build();
    setWindowState(Qt::WindowMaximized);
}

frmKalyanContribution::~frmKalyanContribution() = default;

void frmKalyanContribution::build() {
    m_header = new WelfareHeader(WelfareHeader::Form::Deposit, this);

    m_refresh = button(this, "XPButton1", QStringLiteral(R"(l/k|m]; ug'{xf];\)"), 12, 1695, 450);
    m_calc = button(this, "cmdCalc", QStringLiteral("Sofns'n]^/"), 12, 1695, 450);
    m_header->addAtTopLeft(m_refresh);
    m_header->addAtTopLeft(m_calc);

    m_amount = countBox(this, "txtDepositedAmtPerPerson");
    m_amount->setText(QStringLiteral("500"));
    m_darbandi = countBox(this, "txtDarbandiSankhya");
    m_khali = countBox(this, "txtKhaliSankhya");
    m_header->addOwnField(label(this, "lblAmountPerPerson",
                                QStringLiteral("l*kf]lh^ /sd k|lt JolSt"), LegacyFont::fontasy(),
                                11.25));
    m_header->addOwnField(m_amount);
    m_header->addOwnField(
        label(this, "lblDarbandi", QStringLiteral("b/jlGb ;+Vof"), LegacyFont::preeti(), 15.75));
    m_header->addOwnField(m_darbandi);
    m_header->addOwnField(
        label(this, "lblKhali", QStringLiteral("vfnL ;+Vof"), LegacyFont::preeti(), 15.75));
    m_header->addOwnField(m_khali);

    const QColor background = palette().color(QPalette::Window);
    m_checked = boxPicture(true, background);
    m_unchecked = boxPicture(false, background);
    m_picChecked = new QLabel(this);
    m_picChecked->setObjectName(QStringLiteral("picChecked"));
    m_picChecked->setPixmap(m_checked);
    m_picUnchecked = new QLabel(this);
    m_picUnchecked->setObjectName(QStringLiteral("picUnchecked"));
    m_picUnchecked->setPixmap(m_unchecked);
    for (QLabel* pic : {m_picChecked, m_picUnchecked}) {
        pic->setFixedSize(Twips::toPixels(450), Twips::toPixels(315));
        pic->setAlignment(Qt::AlignCenter);
        pic->installEventFilter(this);
        m_header->addBesideSearch(pic);
    }

    m_all = new QCheckBox(this);
    m_all->setObjectName(QStringLiteral("chkAll"));
    m_all->setChecked(true);

    m_grid = new FlexGrid(this);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_grid->setRows(2);
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(0);

    m_preview = button(this, "cmdPreview", QStringLiteral("PS;]ndf lgsfNg]"), 14.25, 2535, 495);
    m_exit = button(this, "cmdExit", QStringLiteral("aflx/"), 14.25, 1170, 480);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Twips::toPixels(195), Twips::toPixels(120), Twips::toPixels(195),
                              Twips::toPixels(120));
    outer->addWidget(m_header);
    auto* allRow = new QHBoxLayout;
    allRow->setContentsMargins(Twips::toPixels(90), 0, 0, 0);
    allRow->addWidget(m_all);
    allRow->addStretch(1);
    outer->addLayout(allRow);
    outer->addWidget(m_grid, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_preview);
    bottom->addStretch(1);
    bottom->addWidget(m_exit);
    outer->addLayout(bottom);

    auto* chain = new FieldChain(this);
    chain->colourOnFocus({m_amount, m_darbandi, m_khali, m_header->txtVoucherNo(),
                          m_header->txtKaryalayaCode(), m_header->txtFind()});

    m_header->searchIn(m_grid, ColName);
    connect(m_header->cmdjGetEmp(), &XPButton::Click, this,
            &frmKalyanContribution::cmdjGetEmp_Click);
    connect(m_preview, &XPButton::Click, this, &frmKalyanContribution::cmdPreview_Click);
    connect(m_calc, &XPButton::Click, this, &frmKalyanContribution::cmdCalc_Click);
    connect(m_refresh, &XPButton::Click, this, &frmKalyanContribution::XPButton1_Click);
    connect(m_exit, &XPButton::Click, this, &QWidget::close);
    connect(m_all, &QCheckBox::stateChanged, this, &frmKalyanContribution::chkAll_Click);
    connect(m_grid, &FlexGrid::Click, this, &frmKalyanContribution::MSFlexGrid1_Click);
}

void frmKalyanContribution::load() {
    guarded([this] {
        StoredHeader::load(db(),
                           {StoredHeader::Key::Year, StoredHeader::Key::WelfareDeposit,
                            StoredHeader::Key::BankCode, StoredHeader::Key::VoucherNo,
                            StoredHeader::Key::DarbandiCount, StoredHeader::Key::KhaliCount},
                           [this](StoredHeader::Key key, const QString& value) {
                               using K = StoredHeader::Key;
                               QLineEdit* box = key == K::Year             ? m_header->txt_Year()
                                                : key == K::WelfareDeposit ? m_amount
                                                : key == K::BankCode       ? m_header->txtBankCode()
                                                : key == K::VoucherNo     ? m_header->txtVoucherNo()
                                                : key == K::DarbandiCount ? m_darbandi
                                                                          : m_khali;
                               box->setText(value);
                           });
        m_grid->setCols(ColCount);
        m_grid->setFontName(QStringLiteral("Comic Sans MS"));
        m_grid->setFontSize(11.25);
        const int widths[] = {500, 600, 1400, 3000, 3500, 2385, 0, 0};
        for (int c = 0; c < ColCount; ++c) {
            // The code number is text, whether it holds digits or letters.
            if (c <= ColAmount || c == ColSanketNo)
                m_grid->setColAlignment(c, FlexGrid::LeftTop);
            if (c < int(std::size(widths)))
                m_grid->setColWidth(c, widths[c]);
            m_grid->setTextMatrix(0, c, QLatin1String(headers()[c]));
        }
        GridCaptions::fitWidths(m_grid);
    });
}

void frmKalyanContribution::resetGrid() {
    m_grid->setCols(ColCount);
    m_grid->setRows(2);
    // A fetch that lists nobody shows nobody: the one data row is emptied.
    for (int c = 0; c < ColCount; ++c) {
        m_grid->setTextMatrix(1, c, QString());
        m_grid->setCellPicture(1, c, QPixmap());
    }
}

void frmKalyanContribution::cmdjGetEmp_Click() {
    guarded([this] {
        Input in;
        in.month = m_header->month();
        in.officeCode = m_header->txtKaryalayaCode()->text();
        in.bankCode = m_header->txtBankCode()->text();
        in.amount = m_amount->text();
        in.darbandiCount = m_darbandi->text();
        in.khaliCount = m_khali->text();
        in.voucherNo = m_header->txtVoucherNo()->text();
        if (checkInput(in).isEmpty()) {
            TypedInput::amount(m_amount, AmountRole);
            TypedInput::count(m_darbandi, DarbandiRole, 0, TypedInput::Empty::Zero);
            TypedInput::count(m_khali, KhaliRole, 0, TypedInput::Empty::Zero);
        }
        const Result r = fetch(db(), in);
        if (r.gridReset) {
            resetGrid();
            FlexGrid::Fill fill(*m_grid);
            m_grid->setRows(std::max(2, int(r.rows.size()) + 1));
            for (size_t i = 0; i < r.rows.size(); ++i) {
                const Row& row = r.rows[i];
                const int g = int(i) + 1;
                m_grid->setRowTexts(g,
                                    {QString::number(g), row.computerCode, row.designation,
                                     row.name, row.amount, QStringLiteral("1"), row.id,
                                     row.sanketNo},
                                    ColSerial);
                m_grid->setCellPicture(g, ColMark, m_checked);
            }
        }
        if (!r.message.isEmpty())
            prompts().message(r.message, Prompts::Icon::Information);
    });
}

void frmKalyanContribution::cmdPreview_Click() {
    guarded([this] {
        const StatementGrid grid =
            StatementGrid::fromCells(m_grid->rows(), m_grid->cols(),
                                     [this](int r, int c) { return m_grid->textMatrix(r, c); });
        DepositWorkbook::exportList(db(), grid, showFailure);
    });
}

void frmKalyanContribution::setMark(int row, bool marked) {
    m_grid->setCellPicture(row, ColMark, marked ? m_checked : m_unchecked);
    if (m_grid->cols() > ColMarkText)
        m_grid->setTextMatrix(row, ColMarkText, marked ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmKalyanContribution::chkAll_Click() {
    guarded([this] {
        const bool marked = m_all->isChecked();
        for (int r = 1; r < m_grid->rows(); ++r) {
            m_grid->setRow(r);
            m_grid->setCol(ColMark);
            setMark(r, marked);
        }
    });
}

void frmKalyanContribution::MSFlexGrid1_Click() {
    guarded([this] {
        const int row = m_grid->row();
        const int col = m_grid->col();
        if (col != ColMark)
            return;
        const bool marked = m_grid->cellPicture(row, col).cacheKey() == m_checked.cacheKey();
        setMark(row, !marked);
        m_grid->setRow(row);
        m_grid->setCol(col);
    });
}

void frmKalyanContribution::markRowOfCurrentSerial(bool marked) {
    guarded([&] {
        // The row named by the serial number of the current row; while the
        // grid lists nobody there is none, and nothing changes.
        bool ok = false;
        const int row = m_grid->textMatrix(m_grid->row(), ColSerial).trimmed().toInt(&ok);
        if (!ok || row < 1 || row >= m_grid->rows())
            return;
        m_grid->setRow(row);
        m_grid->setCol(ColMark);
        setMark(row, marked);
    });
}

void frmKalyanContribution::picChecked_Click() {
    markRowOfCurrentSerial(false);
}

void frmKalyanContribution::picUnchecked_Click() {
    markRowOfCurrentSerial(true);
}

void frmKalyanContribution::cmdCalc_Click() {
    guarded([] {
        if (!Programs::startCalculator())
            throw DbError(DbError::General, QStringLiteral("The calculator could not be started."));
    });
}

void frmKalyanContribution::XPButton1_Click() {
    // The window goes once this click is done; the new one loads afresh.
    WindowRegistry::unload<frmKalyanContribution>();
    WindowRegistry::show<frmKalyanContribution>();
}

bool frmKalyanContribution::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        if (watched == m_picChecked)
            picChecked_Click();
        else if (watched == m_picUnchecked)
            picUnchecked_Click();
    }
    return QWidget::eventFilter(watched, e);
}
