#include "ui/reactions_chart.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChartView>
#include <QCursor>
#include <QFontMetricsF>
#include <QLegend>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>

#include "ui/chart_panels.h"
#include "ui/chart_view.h"

namespace cwr::ui {
namespace {

// The chart property holding the supports' names, and the axis property
// saying every how many supports one is named.
constexpr char kSupportNames[] = "cwrSupportNames";
constexpr char kEvery[] = "cwrNameEvery";
constexpr char kFullName[] = "cwrFullName";  // of a bar set

// Names the supports under their bars (bar i stands at x = i): every one, or
// every 2nd, 3rd, ... when side by side they would not fit (Qt would cut
// each name to "...").
void NameSupports(QChart* chart) {
    auto* x = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    if (!x) return;
    const QStringList names = chart->property(kSupportNames).toStringList();
    const QFontMetricsF metrics(x->labelsFont());
    double widest = 0;
    for (const QString& name : names) widest = std::max(widest, metrics.horizontalAdvance(name));
    const double perSupport = chart->plotArea().width() / std::max<qsizetype>(names.size(), 1);
    int every = 1;
    while (every < names.size() && perSupport * every < widest + 8) ++every;
    if (x->categoriesLabels().size() == (names.size() + every - 1) / every &&
        x->property(kEvery).toInt() == every)
        return;  // as shown: relabelling would move the plot area again
    x->setProperty(kEvery, every);
    for (const QString& label : x->categoriesLabels()) x->remove(label);
    for (int i = 0; i < names.size(); i += every) x->append(names[i], i);
    x->setRange(-0.5, std::max<qsizetype>(names.size(), 1) - 0.5);
}

}  // namespace

QString ReactionText(const QBarSet* set, int index, const QStringList& supports) {
    return set->property(kFullName).toString() + QLatin1Char('\n') + supports.value(index) +
           QStringLiteral("：") + QString::number(set->at(index), 'f', 2) + QStringLiteral(" kN");
}

void ClearReactions(QChartView* view) {
    // Nothing of the old drawing may stay on screen: pieces of bars outside
    // the region Qt repaints for the removed series.
    view->chart()->removeAllSeries();
    view->viewport()->update();
    // The chart keeps its axes (axes made anew lose their tick labels to
    // "..." once laid out): only the supports' names go.
    view->chart()->setProperty(kSupportNames, QStringList());
    NameSupports(view->chart());
}

QChartView* MakeReactionsView() {
    auto* chart = new QChart;
    // The unit in the title: the narrow chart keeps its width for the bars.
    chart->setTitle(QStringLiteral("墩台水平力 (kN)"));
    QFont title = chart->titleFont();
    title.setBold(true);
    chart->setTitleFont(title);
    chart->setMargins(QMargins(4, 2, 4, 2));
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setGridLineVisible(false);  // a line through each support's bars says nothing
    x->setStartValue(-0.5);
    auto* y = new QValueAxis;
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    ShrinkAxisFonts(chart, 0.8);
    // As many tick labels and support names as the plot leaves room for.
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [chart] {
        RelabelValueAxes(chart);
        NameSupports(chart);
    });
    auto* view = new QChartView(chart);
    view->setObjectName(QStringLiteral("interactionReactions"));
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void DrawReactions(QChartView* view, const interaction::Project& p,
                   const interaction::InteractionResults& r) {
    ClearReactions(view);
    QChart* chart = view->chart();
    auto* bars = new QBarSeries;
    const char* names[] = {"夏季组合最大", "夏季组合最小", "冬季组合最大", "冬季组合最小"};
    double low = 0, high = 0;
    for (int k = 0; k < 4; ++k) {
        const auto& season = r.seasons[k / 2];
        const auto& values = k % 2 == 0 ? season.supportMax : season.supportMin;
        // Short in the legend the bars share their narrow chart's width with; whole in the tooltip.
        const QString name = QString::fromUtf8(names[k]);
        auto* set = new QBarSet(QString(name).remove(QStringLiteral("组合")));
        set->setProperty(kFullName, name);
        set->setColor(SeriesColour(k));  // as the printed report's bars
        set->setBorderColor(SeriesColour(k));
        for (const auto& e : values) {
            set->append(e.value / 1e3);
            low = std::min(low, e.value / 1e3);
            high = std::max(high, e.value / 1e3);
        }
        bars->append(set);
    }
    chart->addSeries(bars);
    QStringList supports;
    for (const auto& s : p.supports) supports << QString::fromStdString(s.name);
    QObject::connect(bars, &QBarSeries::hovered, view,
                     [view, supports](bool on, int index, QBarSet* set) {
                         if (!on) return QToolTip::hideText();
                         QToolTip::showText(QCursor::pos(), ReactionText(set, index, supports),
                                            view->viewport());
                     });
    chart->setProperty(kSupportNames, supports);
    auto* x = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    bars->attachAxis(x);
    NameSupports(chart);
    // The value axis by the charts' common rule: round ticks, ends just beyond the bars.
    FitAxis(y, low, high);
    bars->attachAxis(y);
    RelabelValueAxes(chart);
    chart->legend()->setVisible(true);
}

}  // namespace cwr::ui
