#include "app/main_window.h"
#include "constants/constant_checks.h"
#include "ui/constants_window.h"
#include "ui/window_placement.h"

namespace cwr::app {

void MainWindow::OpenConstantsWindow() {
    const bool first = !constantsWindow_;
    if (first) constantsWindow_ = new ui::ConstantsWindow(session_->constants, this);
    if (first) ui::PlaceOver(constantsWindow_, this);
    constantsWindow_->show();
    constantsWindow_->raise();
    constantsWindow_->activateWindow();
}

// The boxes of the constants window write into the session as they are
// edited, so the constants a run would read are those the window shows.
bool MainWindow::ConstantsRefused(StudyKind study, QWidget* owner) {
    const auto family = FamilyOfStudy(study);
    if (!family) return false;
    const auto issues = CheckConstants(session_->constants, *family);
    if (issues.empty()) return false;
    QString text = QStringLiteral("计算常数无效，未进行计算。请在“计算常数”窗口中改正：");
    for (const ConstantIssue& issue : issues) {
        text += QStringLiteral("\n") + QString::fromUtf8(FamilyInfoOf(*family).title) +
                QStringLiteral(" ") + QString::fromUtf8(issue.constant->label) +
                QString::fromStdString(ProblemTextZh(issue.problem));
    }
    if (constantsWindow_ && constantsWindow_->isVisible())
        owner = constantsWindow_;  // where the values are corrected
    ShowMessageOver(owner ? owner : this, QMessageBox::Warning, ui::MessageTitle(), text);
    return true;
}

}  // namespace cwr::app
