#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QString>
#include <QWidget>

class QTimer;

// The push button of every window. It paints its own faces (normal, hover,
// pressed, focus, disabled) into a kept image, cuts its four corner pixels off
// with a mask, and raises its click, mouse and key events to the window.
// Windows connect to Click; the other signals are there for any listener.
//
// Mouse buttons and shift states in the signals use the old codes (button: 1
// left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt), key codes the old
// virtual-key numbers (13 Enter, 32 Space, 37..40 arrows, 65..90 letters).
class XPButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ enabledValue WRITE setEnabled)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor ForeColor READ foreColor WRITE setForeColor RESET resetForeColor)
    Q_PROPERTY(QColor ForeHover READ foreHover WRITE setForeHover)

public:
    explicit XPButton(QWidget* parent = nullptr);

    // The value held, not whether a disabled parent blocks the button.
    bool enabledValue() const { return m_Enabled; }
    QString caption() const;
    void setCaption(const QString& caption);
    // Until set, the fore colour follows the palette's button text.
    QColor foreColor() const;
    void setForeColor(const QColor& colour);
    void resetForeColor();
    // Kept for the window layouts only: the hover caption colour is fixed.
    QColor foreHover() const { return m_ForeHover; }
    void setForeHover(const QColor& colour);

    // The access key of a caption in lower case, or a null QChar for none.
    static QChar accessKeyOf(const QString& caption);
    QChar accessKey() const { return m_AccessKey; }

    QSize sizeHint() const override;

public slots:
    // Hides QWidget::setEnabled so that setting the property always repaints.
    void setEnabled(bool enabled);

signals:
    void Click();
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void KeyPress(int keyAscii);
    void KeyDown(int keyCode, int shift);
    void KeyUp(int keyCode, int shift);
    void MouseOver();
    void MouseOut();

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void Redraw(int pressRequest);
    void PaintImage(int pressRequest);
    void DrawFace(QPainter& p);
    void DrawPressed(QPainter& p);
    void DrawDisabled(QPainter& p);
    void DrawHoverRim(QPainter& p);
    void DrawFocusRim(QPainter& p);
    void DrawBorder(QPainter& p);
    void DrawCaption(QPainter& p);
    void ClearToBackColour(QPainter& p);
    void ApplyRegion();
    void SetAccessKey();
    bool IsMouseOver() const;
    void Refresh();
    void PressDown(int button, int shift, float x, float y);
    void ClickDone();
    void HoverTimerTick();

    // Properties.
    bool m_Enabled = true;
    QString m_Caption;
    bool m_CaptionSet = false;
    QColor m_ForeColor; // invalid: the palette's button text
    QColor m_ForeHover = QColor(0, 0, 0);

    // Input state.
    bool m_Hovering = false;
    int m_InsideLatch = 0;
    bool m_HasFocus = false;
    int m_PressButton = 0;
    int m_LastKeyDown = 0;
    // A press on the button whose release may complete a click.
    Qt::MouseButton m_ClickButton = Qt::NoButton;

    // Geometry and drawing.
    QRect m_ClientRect;
    QImage m_Image;
    int m_LastPressRequest = 0;
    QRegion m_WindowRegion;
    QTimer* m_HoverTimer = nullptr;

    QChar m_AccessKey;
    int m_ShortcutId = 0;
};
