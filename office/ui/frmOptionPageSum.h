#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

struct Outcome;
class FlexGrid;
class QGroupBox;
class QLineEdit;
class XPButton;

// "Page Sum Setting": the row counts after which the salary sheet, the
// provident-fund list and the citizen-investment-fund list write a page
// subtotal, one frame per list.
class frmOptionPageSum : public QWidget {
    Q_OBJECT
public:
    frmOptionPageSum();
    void load();

private:
    // One list's frame: Frame1 (SALARY), Frame2 (PF), Frame3 (NALAKOSH).
    struct Frame {
        QString key;
        QGroupBox* frame = nullptr;
        QLineEdit* box = nullptr;
        FlexGrid* grid = nullptr;
        XPButton* save = nullptr;
        XPButton* update = nullptr;
        XPButton* remove = nullptr;
        // The count picked in this frame's grid since the window was loaded.
        std::optional<qint16> picked;
    };
    struct FrameNames {
        const char* frame;
        const char* box;
        const char* grid;
        const char* save;
        const char* update;
        const char* remove;
    };

    void buildFrame(Frame& f, const FrameNames& names, const QString& caption, int top);
    void fillGrid(Frame& f);
    void grid_Click(Frame& f);
    static void run(Frame& f, const std::function<Outcome()>& command);

    std::array<Frame, 3> m_frames;
};
