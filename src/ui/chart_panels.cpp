#include "ui/chart_panels.h"

#include <QLineSeries>
#include <QLocale>
#include <QValueAxis>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "charts/axis_ticks.h"
#include "charts/chart_titles.h"
#include "charts/comparison_charts.h"
#include "pdf/chart_drawing.h"

namespace cwr::ui {
namespace {

// A cell's number, read as the C locale writes it (the cells' own), the
// whole text between blanks, an optional sign and the digits; none when it is
// no finite number. Read without a QString: a long viaduct's charts hold
// tens of thousands of cells, and the window waits while they are read.
std::optional<double> CellNumber(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (first != last && blank(*first)) ++first;
    while (last != first && blank(last[-1])) --last;
    if (last - first > 1 && *first == '+' && first[1] != '-') ++first;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (first == last || error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QValueAxis* AxisOf(QChart* chart, Qt::Orientation orientation) {
    const auto axes = chart->axes(orientation);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.first());
}

}  // namespace

void FitAxis(QValueAxis* axis, double low, double high) {
    const AxisTicks ticks = AxisOver(low, high);
    // Ticks of the old step over the new range could number millions: fixed first.
    axis->setTickType(QValueAxis::TicksFixed);
    axis->setRange(ticks.low, ticks.high);
    axis->setProperty(kFittedStep, ticks.onSteps ? ticks.step : 0.0);
    if (ticks.onSteps) {
        LabelTicks(axis, ticks.step, 1);
        return;
    }
    axis->setTickCount(ticks.intervals + 1);
    axis->setMinorTickCount(0);
    axis->setLabelFormat(TickLabelFormat(ticks.decimals));
}

namespace {

struct Bounds {
    double xLow = std::numeric_limits<double>::infinity();
    double xHigh = -std::numeric_limits<double>::infinity();
    double yLow = std::numeric_limits<double>::infinity();
    double yHigh = -std::numeric_limits<double>::infinity();
    void Add(double x, double y) {
        xLow = std::min(xLow, x);
        xHigh = std::max(xHigh, x);
        yLow = std::min(yLow, y);
        yHigh = std::max(yHigh, y);
    }
};

// Column pair `pair` of the grid: its label and the rows where both cells are numbers.
ChartLine LineOf(const ChartGrid& grid, int pair) {
    const int xColumn = 2 * pair - 1;
    const int yColumn = 2 * pair;
    std::string label = grid.ColumnLabel(xColumn);
    if (label.empty()) label = grid.ColumnLabel(yColumn);
    ChartLine line{QString::fromStdString(label), {}};
    line.points.reserve(grid.RowCount());
    for (int row = 1; row <= grid.RowCount(); ++row) {
        const auto x = CellNumber(grid.Data(row, xColumn));
        const auto y = CellNumber(grid.Data(row, yColumn));
        if (x && y) line.points.append({*x, *y});
    }
    return line;
}

QLineSeries* SeriesOf(const ChartLine& line, Bounds& bounds) {
    auto* series = new QLineSeries;
    series->setName(line.name);
    QList<QPointF> points;
    points.reserve(line.points.size());
    for (const QPointF& p : line.points) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) continue;
        points.append(p);
        bounds.Add(p.x(), p.y());
    }
    series->replace(points);  // at once: a point at a time costs a signal each
    // A lone point draws no line: series of few points show each of them.
    series->setPointsVisible(series->count() <= kMarkedPointLimit);
    series->setMarkerSize(7);
    return series;
}

}  // namespace

QColor SeriesColour(int k) {
    const pdf::Rgb c = pdf::SeriesColor(size_t(std::max(k, 0)));
    return QColor::fromRgbF(float(c.r), float(c.g), float(c.b));
}

QString TickLabelFormat(int decimals) {
    return QStringLiteral("%.%1f").arg(decimals);
}

void LabelTicks(QValueAxis* axis, double step, int every) {
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step * every);
    axis->setMinorTickCount(every - 1);
    axis->setLabelFormat(TickLabelFormat(TickDecimals(step * every)));
}

ChartTitles ChartTitlesOf(int index, StudyKind study) {
    static const char* const kNames[] = {"MSChart1", "MSChart2", "MSChart3", "MSChart4"};
    const int i = std::clamp(index, 0, 3);
    const ChartTitleTexts texts = cwr::ChartTitlesOf(i, study);
    QString title = QString::fromStdString(texts.title);
    if (i == 0) title += QStringLiteral("  ");  // the force chart's caption as it always read
    return {kNames[i], title, QString::fromStdString(texts.xTitle),
            QString::fromStdString(texts.yTitle)};
}

HoverFormat StudyHoverFormat(int index, StudyKind study) {
    const QString cm = QStringLiteral("cm"), newton = QStringLiteral("N");
    switch (index) {
        case 0:
            return {QStringLiteral("位置"), cm, 3, newton, 3};
        case 1:
            return {QStringLiteral("位置"), cm, 3, QStringLiteral("×1/100000 mm"), 0};
        default:
            break;
    }
    // The comparison charts' X values are the cases' keys, named as in the summary.
    HoverFormat format{QString::fromStdString(ComparisonKeyName(study)), cm, 3, newton, 3};
    if (format.xName.isEmpty()) format.xName = QStringLiteral("算例");
    if (study == StudyKind::SpanCount) {
        format.xUnit.clear();
        format.xDecimals = 0;
    }
    if (index == 3 && study == StudyKind::Flexural) {
        format.yUnit = QStringLiteral("×1/1000000 cm");
        format.yDecimals = 0;
    }
    return format;
}

void SetAxisTitles(QChartView* view, const ChartTitles& titles) {
    if (QValueAxis* x = AxisOf(view->chart(), Qt::Horizontal)) x->setTitleText(titles.xTitle);
    if (QValueAxis* y = AxisOf(view->chart(), Qt::Vertical)) y->setTitleText(titles.yTitle);
}

ChartView* MakeChartView(const ChartTitles& titles, QWidget* parent) {
    auto* chart = new QChart;
    chart->setTitle(titles.title);
    QFont titleFont = chart->titleFont();
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->setMargins(QMargins(4, 2, 4, 2));
    auto* x = new QValueAxis;
    x->setTitleText(titles.xTitle);

    auto* y = new QValueAxis;
    y->setTitleText(titles.yTitle);

    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    chart->legend()->setAlignment(Qt::AlignRight);
    // Tick labels in plain digits with thousands separated, as in the printed
    // report; the C locale keeps the decimal point whatever the system's.
    QLocale plain(QLocale::C);
    plain.setNumberOptions(QLocale::DefaultNumberOptions);
    chart->setLocale(plain);
    chart->setLocalizeNumbers(true);
    auto* view = new ChartView(chart, parent);
    view->setObjectName(QString::fromLatin1(titles.name));
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void ShrinkAxisFonts(QChart* chart, qreal factor) {
    for (QAbstractAxis* axis : chart->axes()) {
        QFont labels = axis->labelsFont(), title = axis->titleFont();
        labels.setPointSizeF(labels.pointSizeF() * factor);
        title.setPointSizeF(title.pointSizeF() * factor);
        axis->setLabelsFont(labels);
        axis->setTitleFont(title);
    }
}

namespace {

// The lines' series: those holding a point or a name.
std::vector<QLineSeries*> SeriesOfLines(const std::vector<ChartLine>& lines, Bounds& bounds) {
    std::vector<QLineSeries*> list;
    for (const ChartLine& line : lines) {
        QLineSeries* series = SeriesOf(line, bounds);
        // Columns the run left empty (a bearing layout not chosen) are no series.
        if (series->count() == 0 && series->name().isEmpty())
            delete series;
        else
            list.push_back(series);
    }
    return list;
}

// Gives the chart's series the points of fresh ones of the same names, when
// it holds just those (a new answer of the same project): far cheaper than
// series, legend entries and graphics items made anew. false otherwise.
bool RefillSeries(QChart* chart, const std::vector<QLineSeries*>& fresh) {
    const auto shown = chart->series();
    if (shown.size() != qsizetype(fresh.size())) return false;
    for (size_t k = 0; k < fresh.size(); ++k) {
        auto* line = qobject_cast<QLineSeries*>(shown[qsizetype(k)]);
        // A series hidden from the legend comes back with the new answer, as new series do.
        if (!line || line->name() != fresh[k]->name() || !line->isVisible()) return false;
    }
    for (size_t k = 0; k < fresh.size(); ++k) {
        auto* line = static_cast<QLineSeries*>(shown[qsizetype(k)]);
        line->replace(fresh[k]->points());
        line->setPointsVisible(fresh[k]->pointsVisible());
    }
    return true;
}

}  // namespace

void DrawChartGrid(QChartView* view, const ChartGrid& grid) {
    std::vector<ChartLine> lines;
    for (int pair = 1; 2 * pair <= grid.ColumnCount(); ++pair) lines.push_back(LineOf(grid, pair));
    DrawChartLines(view, lines);
}

void DrawChartLines(QChartView* view, const std::vector<ChartLine>& lines) {
    auto* interactive = qobject_cast<ChartView*>(view);
    if (interactive) interactive->ClearHover();
    QChart* chart = view->chart();
    QValueAxis* x = AxisOf(chart, Qt::Horizontal);
    QValueAxis* y = AxisOf(chart, Qt::Vertical);
    Bounds bounds;
    const std::vector<QLineSeries*> fresh = SeriesOfLines(lines, bounds);
    if (!fresh.empty() && RefillSeries(chart, fresh)) {
        for (QLineSeries* series : fresh) delete series;
        chart->zoomReset();  // the new points start unzoomed
    } else {
        chart->removeAllSeries();
        bool named = false;
        for (QLineSeries* series : fresh) {
            named = named || !series->name().isEmpty();
            series->setColor(SeriesColour(int(chart->series().size())));
            chart->addSeries(series);
            series->attachAxis(x);
            series->attachAxis(y);
        }
        chart->legend()->setVisible(named);
        ConnectLegendToggles(chart);
    }
    FitAxis(x, bounds.xLow, bounds.xHigh);
    FitAxis(y, bounds.yLow, bounds.yHigh);
    if (interactive) {
        interactive->UpdateTicks();
        interactive->ShowEmptyNote(chart->series().isEmpty());
    }
}

bool ChartHasData(QChartView* view) {
    for (QAbstractSeries* series : view->chart()->series())
        if (auto* xy = qobject_cast<QXYSeries*>(series); xy && xy->count() > 0) return true;
    return false;
}

}  // namespace cwr::ui
