/*
 * Lays out a record form's locked, captioned boxes in a five-column grid from Field descriptions.
 * The Field factories fix control names and legacy fonts. The constructor creates a label and a
 * read-only box per field, places them, and keeps both by name, so set, clear, box and sink later
 * reach boxes by control name. endRow, the row after the fields, is where addPrintButton and the
 * window's own rows below go.
 */
#include "salary/ui/RecordFieldSheet.h"

#include "platform/ProgramError.h"
#include "platform/ui/LegacyFont.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

namespace {
constexpr int LeftCaption = RecordFieldSheet::LeftColumn;
// The columns are left caption 0, left box 1, gap 2, right caption 3 and right box 4.
constexpr int LeftBox = LeftCaption + 1;
constexpr int RightCaption = RecordFieldSheet::RightColumn;
constexpr int RightBox = RightCaption + 1;
} // namespace

RecordFieldSheet::Field RecordFieldSheet::Field::of(Place place, int labelIndex,
                                                    const QString& caption, const QString& box) {
    Field f;
    f.place = place;
    // For example, index 5 names the caption lblFieldLabel(5).
    f.label = QStringLiteral("lblFieldLabel(%1)").arg(labelIndex);
    f.caption = caption;
    f.box = box;
    return f;
}

RecordFieldSheet::Field& RecordFieldSheet::Field::bold(double points) {
    captionBold = boxBold = true;
    // The default 0 only sets bold and keeps the sizes of 9.75 and 11.25 points.
    if (points > 0)
        captionPoints = boxPoints = points;
    return *this;
}

RecordFieldSheet::Field RecordFieldSheet::left(int labelIndex, const char* caption,
                                               const char* box) {
    // The caption's bytes are read as UTF-8; the box name is taken as Latin-1.
    return Field::of(Place::Left, labelIndex, QString::fromUtf8(caption), QLatin1String(box));
}

RecordFieldSheet::Field RecordFieldSheet::right(int labelIndex, const char* caption,
                                                const char* box) {
    return Field::of(Place::Right, labelIndex, QString::fromUtf8(caption), QLatin1String(box));
}

RecordFieldSheet::Field RecordFieldSheet::nameField(double boxPoints) {
    Field f = Field::of(Place::Top, 0, QStringLiteral("gfd"), QStringLiteral("txtfullname"));
    f.captionBold = true;
    f.captionPoints = 11.25;
    // The box alone uses Preeti; the caption stays in FONTASY.
    f.boxFamily = LegacyFont::preeti();
    f.boxPoints = boxPoints;
    return f;
}

RecordFieldSheet::Field RecordFieldSheet::netPayField(const QString& caption) {
    return Field::of(Place::Top, 1, caption, QStringLiteral("txtbankipaune")).bold(12);
}

RecordFieldSheet::Field RecordFieldSheet::grossField(int labelIndex) {
    return Field::of(Place::Left, labelIndex, QStringLiteral("hDdf tna"),
                     QStringLiteral("txttotalsalary"))
        .bold();
}

RecordFieldSheet::Field RecordFieldSheet::deductionsField(int labelIndex) {
    return Field::of(Place::Right, labelIndex, QStringLiteral("hDdf sl\u00a7"),
                     QStringLiteral("txtjammakatti"))
        .bold();
}

void RecordFieldSheet::setUpWindow(QWidget* window, const QString& name, const QString& title) {
    window->setObjectName(name);
    window->setWindowTitle(title);
    // The flags list no maximise button hint, so the title bar offers no maximise.
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

RecordFieldSheet::RecordFieldSheet(QWidget* window, const std::vector<Field>& fields, int firstRow)
    : m_window(window), m_grid(new QGridLayout(window)) {
    QGridLayout* grid = m_grid;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // For example, firstRow 1 with two Top fields, three Left and two Right gives Top rows 1 and
    // 2, left rows 3 to 5, right rows 3 and 4, and endRow 6.
    int top = firstRow;
    int left = 0;
    int right = 0;
    // Top fields must come before the column fields: left and right rows count from the current
    // top, so a later Top field would share their rows.
    for (const Field& f : fields) {
        auto* caption = new QLabel(window);
        caption->setObjectName(f.label);
        LegacyFont::setLabel(caption, f.caption, LegacyFont::fontasy(), f.captionPoints,
                             f.captionBold);

        auto* box = new QLineEdit(window);
        box->setObjectName(f.box);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::ClickFocus);
        box->setFont(LegacyFont::font(f.boxFamily.isEmpty() ? LegacyFont::fontasy() : f.boxFamily,
                                      f.boxPoints, f.boxBold));
        box->setMinimumWidth(130);

        switch (f.place) {
        case Place::Top:
            grid->addWidget(caption, top, LeftCaption);
            // The wide box spans columns 1 to 4, over the gap and the right half.
            grid->addWidget(box, top, LeftBox, 1, RightBox - LeftBox + 1);
            ++top;
            break;
        case Place::Left:
            grid->addWidget(caption, top + left, LeftCaption);
            grid->addWidget(box, top + left, LeftBox);
            ++left;
            break;
        case Place::Right:
            grid->addWidget(caption, top + right, RightCaption);
            grid->addWidget(box, top + right, RightBox);
            ++right;
            break;
        }
        // A repeated box or label name replaces the earlier entry, so lookups reach the last
        // widget of that name.
        m_boxes.insert(f.box, box);
        m_labels.insert(f.label, caption);
    }
    grid->setColumnMinimumWidth(GapColumn, 24);
    // The taller of the two columns decides where the fields end.
    m_endRow = top + std::max(left, right);
}

QLineEdit* RecordFieldSheet::box(const QString& name) const {
    QLineEdit* b = m_boxes.value(name);
    // A missing name throws rather than doing nothing; label() instead returns null.
    if (!b)
        throw ProgramError(QStringLiteral("Object required: ") + name);
    return b;
}

QLabel* RecordFieldSheet::label(const QString& name) const {
    return m_labels.value(name);
}

void RecordFieldSheet::set(const QString& name, const QString& text) {
    QLineEdit* b = box(name);
    b->setText(LegacyFont::displayText(text));
    // Putting the cursor at 0 keeps the start of a long text in view.
    b->setCursorPosition(0);
}

void RecordFieldSheet::clear() {
    for (QLineEdit* b : std::as_const(m_boxes))
        b->clear();
}

std::function<void(const QString&, const QString&)> RecordFieldSheet::sink() {
    // The function holds this pointer, so it must not be called after the sheet is gone.
    return [this](const QString& name, const QString& text) { set(name, text); };
}

QToolButton* RecordFieldSheet::addPrintButton() {
    // A small printer: paper in, body, paper out.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 9));
    p.setBrush(QColor(0x70, 0x70, 0x70));
    p.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 19, 14, 10));
    p.drawLine(QPointF(12, 23), QPointF(20, 23));
    p.drawLine(QPointF(12, 26), QPointF(20, 26));
    p.end();

    auto* button = new QToolButton(m_window);
    button->setObjectName(QStringLiteral("cmdPrint"));
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
    button->setFixedSize(44, 40);
    // Row endRow gets a 16-pixel minimum height as a gap; the button sits one row below it,
    // centred in the gap column.
    m_grid->setRowMinimumHeight(m_endRow, 16);
    m_grid->addWidget(button, printRow(), GapColumn, Qt::AlignCenter);
    return button;
}

QLabel* RecordFieldSheet::signature(QWidget* window, const QString& name, const QString& caption) {
    auto* label = new QLabel(window);
    label->setObjectName(name);
    LegacyFont::setLabel(label, caption, LegacyFont::fontasy(), 9.75, true);
    QFont f = label->font();
    // Underline is added to the font setLabel gave, keeping its family, size and bold.
    f.setUnderline(true);
    label->setFont(f);
    return label;
}
