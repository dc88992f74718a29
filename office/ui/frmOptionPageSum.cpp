/*
 * Builds the page-sum window as three alike frames, one per list key. Each frame has a count box,
 * Save, Update and Delete buttons, and a one-row grid of that key's stored counts. A click on a
 * grid cell copies its count into the box and makes it the frame's pick. The buttons pass the key,
 * the pick and the box text to PageSums through run, which wraps the command in
 * FormControls::runAndReload<frmOptionPageSum>. load resets each grid to a single row, sizes the
 * window and fills the grids.
 */
#include "office/ui/frmOptionPageSum.h"

#include "controls/XPButton.h"
#include "office/PageSums.h"
#include "platform/Failure.h"
#include "platform/LegacyText.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/FieldChain.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypedInput.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

using FormControls::place;

namespace {

// Each frame is FrameHeight twips tall and starts FramePitch twips below the one before, which
// leaves a 60-twip gap between frames.
constexpr int FrameHeight = 1440;
constexpr int FramePitch = 1500;
constexpr int ColWidth = 500; // twips
// A grid always has at least MinCols cells, each ColWidth wide: 10 * 500 = 5000 twips inside a
// grid that is 5640 twips wide.
constexpr int MinCols = 10;

// The window's own font; the frames' legacy font is for their captions only.
QFont formFont() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    return f;
}

} // namespace

frmOptionPageSum::frmOptionPageSum() {
    setObjectName(QStringLiteral("frmOptionPageSum"));
    setWindowTitle(QStringLiteral("Page Sum Setting"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    const QChar endMark(0x00AA); // a letter of the legacy font
    m_frames[0].key = PageSums::Salary;
    buildFrame(m_frames[0],
               {"Frame1", "txtSalary", "msflxSalaryPageSum", "cmdSaveSalary", "cmdUpdateSalary",
                "cmdDeleteSalary"},
               QStringLiteral("tna ekf{O{ kfgf hDdf ;]l^") + endMark, 60);
    m_frames[1].key = PageSums::Pf;
    buildFrame(m_frames[1],
               {"Frame2", "txtPf", "msflxPfPageSum", "cmdSavePf", "cmdUpdatePf", "cmdDeletePf"},
               QStringLiteral(";~rosf]if kfgf hDdf ;]l^") + endMark, 60 + FramePitch);
    m_frames[2].key = PageSums::NaLaKosh;
    buildFrame(m_frames[2],
               {"Frame3", "txtNaLaKosh", "MSFlexGrid1", "XPButton1", "XPButton2", "XPButton3"},
               QStringLiteral("gful/s nufgL sf]if "), 60 + 2 * FramePitch);

    // The hint sits inside the first frame, to the right of its Delete button, which ends at 3210
    // + 900 = 4110 twips.
    auto* Label1 = place(new QLabel(m_frames[0].frame), "Label1", 4260, 300, 1500, 420);
    Label1->setFont(formFont());
    Label1->setWordWrap(true);
    Label1->setText(QStringLiteral("Hint: General Increment 26"));
}

void frmOptionPageSum::buildFrame(Frame& f, const FrameNames& names, const QString& caption,
                                  int top) {
    // All positions below are in twips relative to the frame; only the frame's top differs between
    // the three calls.
    f.frame = place(new QGroupBox(this), names.frame, 60, top, 5880, FrameHeight);
    LegacyFont::setCaption(f.frame, caption, LegacyFont::fontasy(), 12, true);
    f.box = place(new QLineEdit(f.frame), names.box, 120, 330, 1000, 360);
    f.box->setFont(formFont());

    // The three buttons start 990 twips apart (at 1230, 2220 and 3210) and are 900 twips wide
    // each.
    const auto button = [&f](const char* name, const char* caption, int left) {
        auto* b = place(new XPButton(f.frame), name, left, 315, 900, 390);
        b->setFont(formFont());
        b->setCaption(QLatin1String(caption));
        return b;
    };
    f.save = button(names.save, "Save", 1230);
    f.update = button(names.update, "Update", 2220);
    f.remove = button(names.remove, "Delete", 3210);

    f.grid = place(new FlexGrid(f.frame), names.grid, 120, 780, 5640, 570);
    f.grid->setFont(formFont());

    auto* fields = new FieldChain(this);
    fields->colourOnFocus({f.box});
    fields->enter(f.box, f.save);

    // &f refers into m_frames. The handlers stay valid because that array lives as long as the
    // window, and they read the key, pick and box text when clicked, not when connected.
    connect(f.grid, &FlexGrid::Click, this, [this, &f] { grid_Click(f); });
    connect(f.save, &XPButton::Click, this,
            [&f] { run(f, [&f] { return PageSums::save(db(), f.key, f.box->text()); }); });
    connect(f.update, &XPButton::Click, this, [&f] {
        run(f, [&f] { return PageSums::update(db(), f.key, f.picked, f.box->text()); });
    });
    connect(f.remove, &XPButton::Click, this, [&f] {
        run(f, [&f] { return PageSums::remove(db(), f.key, f.picked, f.box->text()); });
    });
}

// A count the command cannot use is told about the frame's box, which gets
// the focus; nothing is stored and the window stays as it is.
void frmOptionPageSum::run(Frame& f, const std::function<Outcome()>& command) {
    QLineEdit* box = f.box;
    guarded([&] {
        FormControls::runAndReload<frmOptionPageSum>([&]() -> Outcome {
            // Only InputRefused is caught here; any other exception passes on to guarded.
            try {
                return command();
            } catch (InputRefused& refusal) {
                TypedInput::refuse(box, refusal);
            }
        });
    });
}

// The grids are first cut to one row with no fixed rows or columns, so each count lands in row 0.
// The window is placed only after that, and the grids are filled last.
void frmOptionPageSum::load() {
    guarded([&] {
        for (Frame& f : m_frames) {
            f.grid->setFixedRows(0);
            f.grid->setFixedCols(0);
            f.grid->setRows(1);
        }
        // The height of 60 + 3 * 1500 = 4560 twips holds all three frames.
        setGeometry(Twips::rect(6375, 2400, 6060, 60 + 3 * FramePitch));
        for (Frame& f : m_frames)
            fillGrid(f);
    });
}

// A list shows every stored count, ten cells at the least.
void frmOptionPageSum::fillGrid(Frame& f) {
    const QStringList counts = PageSums::list(db(), f.key);
    // With 12 stored counts the grid gets 12 columns. With 3 it keeps 10, and this call writes no
    // text into the last 7.
    f.grid->setCols(std::max(MinCols, int(counts.size())));
    for (int c = 0; c < f.grid->cols(); ++c)
        f.grid->setColWidth(c, ColWidth);
    for (int c = 0; c < counts.size(); ++c)
        f.grid->setTextMatrix(0, c, counts.at(c));
}

void frmOptionPageSum::grid_Click(Frame& f) {
    // The box takes the cell's text even when the cell is empty. If CInt throws on the trimmed
    // text, the assignment is skipped and the frame keeps its earlier pick.
    const QString text = f.grid->textMatrix(0, f.grid->col());
    f.box->setText(text);
    guarded([&] { f.picked = CInt(Trim(text)); });
}
