#pragma once
// The window "计算常数": every engineer's constant of the four study families
// in a labelled box with its unit. What the boxes show is what the next run
// uses: each edit goes straight into the session's constants, and a value the
// run cannot take is marked at its box.
#include <QWidget>
#include <utility>
#include <vector>

#include "constants/constant_checks.h"

class QLineEdit;
class QGroupBox;

namespace cwr::ui {

class ConstantsWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ConstantsWindow(StudyConstants& constants, QWidget* parent = nullptr);

    // The box of a constant (object name: family key + code name, e.g. "spanTwoEF").
    QLineEdit* box(const ConstantInfo& info) const;
    // Puts the defaults of every study back into the boxes and the constants.
    void RestoreDefaults();

  private:
    QGroupBox* BuildGroup(const FamilyInfo& family);
    void Edited(const ConstantInfo& info, const QString& text);
    void FillBoxes();
    void MarkIssues();

    StudyConstants& constants_;
    std::vector<std::pair<const ConstantInfo*, QLineEdit*>> boxes_;
};

}  // namespace cwr::ui
