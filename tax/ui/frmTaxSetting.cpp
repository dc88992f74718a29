/*
 * Builds the tax-slab settings window: one line edit per TaxSettingTable column, laid out in a
 * single person's group and a couple's group by kSingle and kCouple, with save and print buttons.
 * load fills the boxes from TaxSettings::load, and the window is unloaded when the read fails. The
 * save converts each box with TaxSettings::typedValue and checks the slab order with orderRefusal
 * before TaxSettings::save stores the row.
 */
#include "tax/ui/frmTaxSetting.h"

#include "controls/XPButton.h"
#include "platform/NumberText.h"
#include "platform/ui/DataStore.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/PrintWindow.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TypedInput.h"
#include "platform/ui/WindowRegistry.h"
#include "tax/TaxSettings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The columns of one half's four rows: from (or up to, in the first row),
// up to, percent; -1 where the row has no such box.
struct SlabRow {
    int from;
    int to;
    int percent;
};
// These column numbers follow TaxSettings's kHalf. Single row 1 is column 0, the first slab's
// upper limit, with percent 7; row 2 runs from column 1 to column 4 with percent 8. The couple's
// rows are the same offsets plus 11.
constexpr SlabRow kSingle[] = {{0, -1, 7}, {1, 4, 8}, {2, 5, 9}, {3, 6, 10}};
constexpr SlabRow kCouple[] = {{11, -1, 18}, {12, 15, 19}, {13, 16, 20}, {14, 17, 21}};

} // namespace

frmTaxSetting::frmTaxSetting(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmTaxSetting"));
    setWindowTitle(QStringLiteral("Tax Setting"));
    setWindowFlag(Qt::Window);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    const QString pt = LegacyFont::preeti();
    const QString fy = LegacyFont::fontasy();
    auto label = [&](const char* caption, const QString& family, double size) {
        auto* l = new QLabel;
        LegacyFont::setLabel(l, QLatin1String(caption), family, size);
        return l;
    };
    auto latin = [](const char* text) { return new QLabel(QLatin1String(text)); };

    for (int i = 0; i < TaxSettingTable::ColumnCount; ++i) {
        auto* box = new QLineEdit;
        box->setObjectName(QStringLiteral("txt") + QLatin1String(TaxSettingTable::Columns[i].name));
        box->setFont(LegacyFont::font(fy, 11.25, true));
        box->setMinimumWidth(90);
        m_boxes[i] = box;
    }
    // Only the percent boxes are centred and narrowed.
    for (const auto* half : {kSingle, kCouple})
        for (int r = 0; r < 4; ++r) {
            m_boxes[half[r].percent]->setAlignment(Qt::AlignCenter);
            m_boxes[half[r].percent]->setMaximumWidth(60);
        }

    auto makeHalf = [&](const char* title, const SlabRow* rows) {
        auto* group = new QGroupBox;
        auto* grid = new QGridLayout(group);
        // The title spans all 8 grid columns. The two headings sit over the amount columns 0 to 4
        // and the percent columns 6 to 7.
        grid->addWidget(label(title, pt, 15.75), 0, 0, 1, 8, Qt::AlignCenter);
        grid->addWidget(label("/sd", pt, 14.25), 1, 0, 1, 5, Qt::AlignCenter);
        grid->addWidget(label("cfos/", pt, 14.25), 1, 6, 1, 2, Qt::AlignCenter);
        for (int r = 0; r < 4; ++r) {
            const SlabRow& s = rows[r];
            const int row = r + 2;
            grid->addWidget(m_boxes[s.from], row, 0);
            grid->addWidget(latin("/-"), row, 1);
            // The first row has no "to" box, so grid columns 2 to 4 stay empty there.
            if (s.to >= 0) {
                grid->addWidget(label("b]vL", pt, 14.25), row, 2);
                grid->addWidget(m_boxes[s.to], row, 3);
                grid->addWidget(latin("/-"), row, 4);
            }
            grid->addWidget(label(";Dd", pt, 14.25), row, 5);
            grid->addWidget(m_boxes[s.percent], row, 6);
            grid->addWidget(latin("%"), row, 7);
        }
        return group;
    };

    auto* save = new XPButton;
    save->setObjectName(QStringLiteral("cmdThikCha"));
    LegacyFont::setCaption(save, QStringLiteral("/fVg]"), fy, 14.25, true);
    save->setMinimumSize(110, 32);
    auto* print = new XPButton;
    print->setObjectName(QStringLiteral("cmdPrint"));
    print->setCaption(QStringLiteral("Print"));
    print->setMinimumSize(110, 32);
    connect(save, &XPButton::Click, this, [this] { cmdThikCha_Click(); });
    connect(print, &XPButton::Click, this, [this] { cmdPrint_Click(); });

    auto* halves = new QHBoxLayout;
    halves->addWidget(makeHalf("Psn JolQmsf] xsdf", kSingle));
    halves->addWidget(makeHalf("bDklQsf] xsdf", kCouple));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(print);
    auto* main = new QVBoxLayout(this);
    main->addLayout(halves);
    main->addLayout(buttons);

    // Until the row is read the boxes show the defaults.
    for (int i = 0; i < TaxSettingTable::ColumnCount; ++i)
        m_boxes[i]->setText(NumberText(TaxSettingTable::Columns[i].defaultValue));
}

void frmTaxSetting::load() {
    const bool read = guarded([this] {
        // guarded returns false when loading throws, which the check below relies on.
        const TaxSettings::Texts texts = TaxSettings::load(db());
        for (int i = 0; i < TaxSettingTable::ColumnCount; ++i)
            m_boxes[i]->setText(texts[i]);
    });
    // The boxes still hold the defaults, which a save would store over the
    // office's own slabs: the window does not stay.
    if (!read)
        WindowRegistry::unload<frmTaxSetting>();
}

void frmTaxSetting::cmdThikCha_Click() {
    guarded([this] {
        TaxSettings::Values values;
        for (int i = 0; i < TaxSettingTable::ColumnCount; ++i) {
            // Boxes are converted in column order, and a refusal goes to TypedInput::refuse with
            // the box it names.
            try {
                values[i] = TaxSettings::typedValue(i, m_boxes[i]->text());
            } catch (InputRefused& refusal) {
                TypedInput::refuse(m_boxes[i], refusal);
            }
        }
        // The order check sees all the converted values, and the refusal's column picks the box to
        // refuse.
        if (const auto backwards = TaxSettings::orderRefusal(values)) {
            InputRefused refusal(backwards->message);
            TypedInput::refuse(m_boxes[backwards->column], refusal);
        }
        // The header says save throws DbError, which guarded shows; the success message follows
        // only when save returns.
        TaxSettings::save(db(), values);
        prompts().message(TaxSettings::savedMessage(), Prompts::Icon::Information);
    });
}

void frmTaxSetting::cmdPrint_Click() {
    guarded([this] {
        // A print that does not go through is reported with its own message.
        if (!PrintWindow::printWithDialog(this))
            prompts().message(QStringLiteral("The tax settings were not printed."));
    });
}
