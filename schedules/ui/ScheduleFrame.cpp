#include "schedules/ui/ScheduleFrame.h"

#include "controls/VbColor.h"
#include "controls/XPButton.h"
#include "platform/DbError.h"
#include "platform/LegacyText.h"
#include "platform/Programs.h"
#include "platform/Settings.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FieldChain.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypedInput.h"
#include "schedules/ScheduleCommon.h"
#include "store/Lookups.h"
#include "store/StoredForms.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QVBoxLayout>

namespace {

// A button in the legacy font, bold, never narrower than its caption.
XPButton* button(QWidget* parent, const char* name, const QString& caption, double points,
                 int widthTwips, int heightTwips) {
    auto* b = new XPButton(parent);
    b->setObjectName(QLatin1String(name));
    LegacyFont::setCaption(b, caption, LegacyFont::fontasy(), points, true);
    const QSize hint = b->sizeHint();
    b->setMinimumSize(qMax(hint.width(), Twips::toPixels(widthTwips)),
                      qMax(hint.height(), Twips::toPixels(heightTwips)));
    return b;
}

QLabel* heading(QWidget* parent, const char* name, const QString& text, double points,
                bool underline) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    LegacyFont::setLabel(label, text, LegacyFont::fontasy(), points, true);
    if (underline) {
        QFont f = label->font();
        f.setUnderline(true);
        label->setFont(f);
    }
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

void setBase(QWidget* box, quint32 vbColour) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, vbColor(vbColour));
    box->setPalette(p);
}

// A box wide enough for `sample` in its font, and at least its design width.
void fitWidth(QLineEdit* box, const QString& sample, int widthTwips) {
    const int text = box->fontMetrics().horizontalAdvance(sample) + 14;
    box->setFixedWidth(qMax(text, Twips::toPixels(widthTwips)));
}

} // namespace

ScheduleFrame::ScheduleFrame(const Design& design) : m_design(design) {
    setObjectName(design.name);
    setWindowTitle(design.caption);

    const QString heading2 =
        design.heading.isEmpty() ? Trim(Settings::reportHeaderLines().value(0)) : design.heading;
    Label2 = heading(this, "Label2", heading2, design.titlePoints, false);
    Label1 = heading(this, "Label1", design.title, design.titlePoints, true);
    // A window without a title carries no headings.
    Label1->setVisible(!design.title.isEmpty());
    Label2->setVisible(!design.title.isEmpty());

    auto* top = new QGridLayout;
    top->setColumnStretch(1, 1);
    top->addWidget(Label2, 0, 1, Qt::AlignHCenter);
    top->addWidget(Label1, 1, 1, Qt::AlignHCenter);
    if (design.refresh) {
        XPButton1 = button(this, "XPButton1", QStringLiteral("l/k|m]; ug'{xf];\\"),
                           design.buttonPoints, 1695, 450);
        top->addWidget(XPButton1, 0, 0);
        connect(XPButton1, &XPButton::Click, this, &ScheduleFrame::XPButton1_Click);
    }
    if (design.calculator) {
        cmdCalc =
            button(this, "cmdCalc", QStringLiteral("Sofns'n]^/"), design.buttonPoints, 1695, 450);
        top->addWidget(cmdCalc, 1, 0);
        connect(cmdCalc, &XPButton::Click, this, &ScheduleFrame::cmdCalc_Click);
    }

    auto* choose = new QHBoxLayout;
    choose->addStretch(1);
    if (design.yearAndMonth) {
        txt_Year = new QLineEdit(this);
        txt_Year->setObjectName(QStringLiteral("txt_Year"));
        txt_Year->setMaxLength(4);
        txt_Year->setFont(LegacyFont::font(LegacyFont::fontasy(), 12, true));
        setBase(txt_Year, 0x80000018);
        txt_Year->setText(design.designYear);
        fitWidth(txt_Year, QStringLiteral("00000"), 735);
        cmbEngMonth = new QComboBox(this);
        cmbEngMonth->setObjectName(QStringLiteral("cmbEngMonth"));
        cmbEngMonth->setEditable(false);
        LegacyFont::setListFont(cmbEngMonth, LegacyFont::fontasy(), 11.25);
        for (const MonthEntry& m : MonthTable())
            LegacyFont::addItem(cmbEngMonth, QString::fromUtf8(m.nepName));
        cmbEngMonth->setCurrentIndex(-1);
        cmbEngMonth->setMinimumWidth(Twips::toPixels(1800));
        setBase(cmbEngMonth, 0x80000018);
        choose->addWidget(txt_Year);
        choose->addWidget(cmbEngMonth);
    }
    if (design.fetch) {
        cmdjGetEmp =
            button(this, "cmdjGetEmp", QStringLiteral("lgsfn"), design.buttonPoints, 1320, 450);
        choose->addWidget(cmdjGetEmp);
        connect(cmdjGetEmp, &XPButton::Click, this, &ScheduleFrame::cmdjGetEmp_Click);
    }
    choose->addStretch(1);
    top->addLayout(choose, 2, 1);

    if (design.dateBoxes != DateBoxes::None) {
        auto* date = new QHBoxLayout;
        Label4 = new QLabel(this);
        Label4->setObjectName(QStringLiteral("Label4"));
        LegacyFont::setLabel(Label4, QStringLiteral("l*kf]lh^ ldlt"), LegacyFont::fontasy(), 11.25);
        date->addWidget(Label4);
        static const int widths[] = {675, 420, 405};
        static const char* samples[] = {"0000", "00", "00"};
        auto* chain = design.dateBoxes == DateBoxes::Full ? new FieldChain(this) : nullptr;
        for (int i = 0; i < 3; ++i) {
            auto* box = new QLineEdit(this);
            box->setObjectName(QStringLiteral("txtStartDate(%1)").arg(i));
            box->setProperty("index", i);
            box->setFont(LegacyFont::font(LegacyFont::fontasy(), 11.25));
            fitWidth(box, QLatin1String(samples[i]), widths[i]);
            txtStartDate[i] = box;
            date->addWidget(box);
            connect(box, &QLineEdit::textChanged, this, [this, i] { txtStartDate_Change(i); });
        }
        if (chain) {
            chain->colourOnFocus({txtStartDate[0], txtStartDate[1], txtStartDate[2]});
            chain->enter(txtStartDate[0], txtStartDate[1]);
            chain->enter(txtStartDate[1], txtStartDate[2]);
            if (cmdjGetEmp)
                chain->enter(txtStartDate[2], cmdjGetEmp);
        }
        top->addLayout(date, 2, 2, Qt::AlignRight);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setFont(LegacyFont::font(design.findFont, 11.25, true));
    txtFind->setVisible(design.find);
    layout->addWidget(txtFind);
    if (design.searchColumn >= 0)
        connect(txtFind, &QLineEdit::textChanged, this, &ScheduleFrame::txtFind_Change);

    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFixedCols(0);
    layout->addWidget(MSFlexGrid1, 1);

    auto* bottom = new QHBoxLayout;
    if (design.exit) {
        cmdExit = button(this, "cmdExit", QStringLiteral("aflx/"), 14.25, 1170, 480);
        bottom->addWidget(cmdExit);
        connect(cmdExit, &XPButton::Click, this, &ScheduleFrame::cmdExit_Click);
    }
    bottom->addStretch(1);
    cmdPreview = button(this, "cmdPreview", QStringLiteral("PS;]ndf lgsfNg]"), 14.25, 2535, 495);
    bottom->addWidget(cmdPreview);
    connect(cmdPreview, &XPButton::Click, this, &ScheduleFrame::cmdPreview_Click);
    m_extra = new QHBoxLayout;
    bottom->addLayout(m_extra);
    bottom->addStretch(1);
    layout->addLayout(bottom);

    setWindowState(Qt::WindowMaximized);
}

void ScheduleFrame::load() {
    guarded([&] {
        if (m_design.defaultYear && txt_Year)
            if (const auto year = GetDefaultYear(db()))
                txt_Year->setText(*year);
        layOutGrid();
    });
}

void ScheduleFrame::txtStartDate_Change(int index) {
    static const int lengths[] = {4, 2, 2};
    if (txtStartDate[index]->text().size() != lengths[index])
        return;
    QWidget* next = index < 2 ? static_cast<QWidget*>(txtStartDate[index + 1]) : cmdjGetEmp;
    if (next)
        next->setFocus(Qt::OtherFocusReason);
}

void ScheduleFrame::txtFind_Change() {
    guarded([&] { MSFlexGrid1->selectPrefixMatch(m_design.searchColumn, txtFind->text()); });
}

void ScheduleFrame::cmdCalc_Click() {
    if (!m_design.calculatorRuns)
        return;
    if (!Programs::startCalculator())
        prompts().message(QStringLiteral("No calculator program could be started. Name one as "
                                         "Programs/Calculator in Tolvanemark.conf."));
}

void ScheduleFrame::XPButton1_Click() {
    unloadSelf(true);
}

void ScheduleFrame::cmdExit_Click() {
    unloadSelf(false);
}

ScheduleTable ScheduleFrame::gridTable() const {
    const FlexGrid* g = MSFlexGrid1;
    return ScheduleTable::fromCells(g->rows(), g->cols(),
                                    [g](int r, int c) { return g->textMatrix(r, c); });
}

void ScheduleFrame::setUpGrid(const QStringList& captions, const QList<int>& widths,
                              const QString& fontName, int cols) {
    FlexGrid* g = MSFlexGrid1;
    g->setCols(qMax(int(captions.size()), cols));
    g->setRows(2);
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->setFontName(fontName);
    for (int c = 0; c < captions.size(); ++c) {
        g->setColAlignment(c, FlexGrid::LeftTop);
        LegacyFont::setCellText(g, 0, c, captions.at(c));
        const int width = c < widths.size() ? widths.at(c) : -1;
        if (width == 0) {
            g->setColWidth(c, 0);
            continue;
        }
        // Never narrower than its caption in the font it is drawn in.
        const int caption = Twips::fromPixels(
            QFontMetrics(g->cellFont(0, c)).horizontalAdvance(g->textMatrix(0, c)) + 10);
        g->setColWidth(c, qMax(width < 0 ? FlexGrid::defaultColWidth : width, caption));
    }
}

void ScheduleFrame::clearRows(int cols) {
    FlexGrid* g = MSFlexGrid1;
    g->setCols(cols);
    g->setRows(2);
    for (int c = 0; c < cols; ++c) {
        g->setTextMatrix(1, c, QString());
        g->setCellPicture(1, c, QPixmap());
    }
}

void ScheduleFrame::fillRows(const QList<QStringList>& rows, int cols) {
    FlexGrid* g = MSFlexGrid1;
    FlexGrid::Fill fill(*g);
    clearRows(cols);
    g->setRows(qMax(2, int(rows.size()) + 1));
    for (int r = 0; r < rows.size(); ++r)
        g->setRowTexts(r + 1, rows.at(r));
}

void ScheduleFrame::fetchInto(int cols, const std::function<void(QList<QStringList>&)>& read) {
    QList<QStringList> rows;
    guarded([&] {
        clearRows(cols);
        try {
            read(rows);
        } catch (const DbError&) {
            fillRows(rows, cols);
            throw;
        }
        fillRows(rows, cols);
    });
}

void ScheduleFrame::report(const DbError& e) {
    showFailure(e);
}

bool ScheduleFrame::monthChosen() const {
    if (!cmbEngMonth->currentText().isEmpty())
        return true;
    prompts().message(ScheduleCommon::NoMonthMessage, Prompts::Icon::Information);
    return false;
}

int ScheduleFrame::year() const {
    return TypedInput::year(txt_Year, QStringLiteral("the year"));
}

TypedValue::BsDate ScheduleFrame::depositDate() const {
    return TypedInput::bsDate(txtStartDate[0], txtStartDate[1], txtStartDate[2],
                              QStringLiteral("the deposit date"), TypedInput::Empty::Zero);
}
