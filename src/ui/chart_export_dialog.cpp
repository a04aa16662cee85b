/*
 * Builds the export dialog: a checkbox for each chart offered, a radio button for each format, and
 * width and height spin boxes. Request reads the current widget state into a ChartExportRequest.
 * Update keeps the OK button and the size boxes in step with that request. It runs on every toggle
 * and once at the end of the constructor, after every widget exists. Both the checkboxes and the
 * PNG button are checked before their signals are connected, so Update never runs while width_,
 * height_ or ok_ are still unset.
 */
#include "ui/chart_export_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace cwr::ui {
namespace {

QSpinBox* SizeBox(const char* name, int value) {
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    // 200 to 8000 px in steps of 100.
    box->setRange(200, 8000);
    box->setSingleStep(100);
    box->setValue(value);
    box->setSuffix(QStringLiteral(" px"));
    return box;
}

}  // namespace

ChartExportDialog::ChartExportDialog(const std::vector<ChartChoice>& charts, QWidget* parent)
    : QDialog(parent), formats_(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("ChartExportDialog"));
    setWindowTitle(QStringLiteral("导出图表"));

    auto* chartGroup = new QGroupBox(QStringLiteral("图表"));
    auto* chartLayout = new QVBoxLayout(chartGroup);
    for (const ChartChoice& choice : charts) {
        auto* box = new QCheckBox(choice.name);
        // The chart's zero-based index becomes a one-based name, so index 0 gives "chart1".
        box->setObjectName(QStringLiteral("chart%1").arg(choice.index + 1));
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, &ChartExportDialog::Update);
        chartLayout->addWidget(box);
        // Kept in the order offered, which is the order Request reports ticked charts.
        boxes_.emplace_back(choice.index, box);
    }

    auto* formatGroup = new QGroupBox(QStringLiteral("格式"));
    auto* formatLayout = new QVBoxLayout(formatGroup);
    const struct {
        const char* name;
        QString caption;
        ChartFormat format;
    } formats[] = {
        {"formatPng", QStringLiteral("PNG 图片"), ChartFormat::Png},
        {"formatSvg", QStringLiteral("SVG 图形"), ChartFormat::Svg},
        {"formatCsv", QStringLiteral("CSV 数据（与命令行 --csv 相同）"), ChartFormat::Csv},
    };
    for (const auto& f : formats) {
        auto* button = new QRadioButton(f.caption);
        button->setObjectName(QString::fromLatin1(f.name));
        // The button id is the enum value, so Request can turn checkedId back into a ChartFormat.
        formats_->addButton(button, int(f.format));
        formatLayout->addWidget(button);
    }
    // PNG starts selected; the group is exclusive, so exactly one format stays checked from here
    // on.
    formats_->button(int(ChartFormat::Png))->setChecked(true);
    // idToggled fires for the button turned off and for the one turned on; Update only reads
    // state, so running twice is harmless.
    connect(formats_, &QButtonGroup::idToggled, this, &ChartExportDialog::Update);

    width_ = SizeBox("width", kDefaultExportSize.width());
    height_ = SizeBox("height", kDefaultExportSize.height());
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(width_);
    sizeRow->addWidget(new QLabel(QStringLiteral("×")));
    sizeRow->addWidget(height_);
    auto* sizeForm = new QFormLayout;
    sizeForm->addRow(QStringLiteral("图片尺寸"), sizeRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Kept so Update can enable or disable it.
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setObjectName(QStringLiteral("exportOk"));
    ok_->setText(QStringLiteral("导出..."));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("exportCancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chartGroup);
    layout->addWidget(formatGroup);
    layout->addLayout(sizeForm);
    layout->addWidget(buttons);
    // Sets the first enabled state, with every chart ticked and PNG selected.
    Update();
}

ChartExportRequest ChartExportDialog::Request() const {
    ChartExportRequest request;
    for (const auto& [index, box] : boxes_)
        if (box->isChecked()) request.charts.push_back(index);
    request.format = ChartFormat(formats_->checkedId());
    request.size = QSize(width_->value(), height_->value());
    return request;
}

// Nothing ticked, nothing to export; a CSV has no size.
void ChartExportDialog::Update() {
    // Reuses Request so the button and the size boxes follow exactly what would be exported.
    const ChartExportRequest request = Request();
    ok_->setEnabled(!request.charts.empty());
    const bool picture = request.format != ChartFormat::Csv;
    width_->setEnabled(picture);
    height_->setEnabled(picture);
}

}  // namespace cwr::ui
