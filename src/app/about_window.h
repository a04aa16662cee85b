#pragma once
// The About window "VELMOR": picture, thanks, contact, date, and the
// link-like label "关闭" that hides the window.
#include <QLabel>
#include <QWidget>

namespace cwr::app {

// "关闭": purple on light cyan under the pointer, green on light yellow otherwise.
class CloseLabel : public QLabel {
    Q_OBJECT
  public:
    explicit CloseLabel(QWidget* parent = nullptr);
    void SetHot(bool hot);

  signals:
    void clicked();

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class AboutWindow : public QWidget {
    Q_OBJECT
  public:
    explicit AboutWindow(QWidget* parent = nullptr);

  protected:
    // The pointer over the rest of the window turns "关闭" back to its resting colours.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    CloseLabel* close_;
};

}  // namespace cwr::app
