/*
 * Gives the chart and axis titles of charts 0 to 3 for a study; any index above 2 gets the titles
 * of the pier-force or flexural chart.
 */
#include "charts/chart_titles.h"

#include "charts/comparison_charts.h"

namespace cwr {
namespace {

const std::string kAlongTheBridge = "位置(cm，以左延伸为起始点)";

// The comparison charts' X axis: the key of the cases, with its unit.
std::string KeyTitle(StudyKind study) {
    const std::string key = ComparisonKeyName(study);
    // A study with no comparison key names the axis by case (算例).
    if (key.empty()) return "算例";
    // Span counts have no unit; the other keys are lengths in cm.
    return study == StudyKind::SpanCount ? key : key + "(cm)";
}

}  // namespace

ChartTitleTexts ChartTitlesOf(int index, StudyKind study) {
    switch (index) {
        case 0:
            return {"伸缩力", kAlongTheBridge, "单位：牛顿"};
        case 1:
            return {"伸缩位移", kAlongTheBridge, "单位：1/100000毫米"};
        case 2:
            return {"钢轨伸缩力", KeyTitle(study), "单位：牛顿"};
        default:
            return {"墩台伸缩力", KeyTitle(study),
                    study == StudyKind::Flexural ? "单位：1/1000000CM" : "单位：牛顿"};
    }
}

}  // namespace cwr
