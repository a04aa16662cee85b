#pragma once
// The splash area "Pic1" shown at start: a drawing of a multi-span bridge,
// the title "桥梁系承载参数变化计算机模拟" and the status line "Lab".
#include <QWidget>

class QLabel;

namespace cwr::app {

class SplashArea : public QWidget {
    Q_OBJECT
  public:
    explicit SplashArea(QWidget* parent = nullptr);
    QLabel* status() const { return statusLabel_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* statusLabel_;
};

}  // namespace cwr::app
