/*
 * Looks up the fixed title texts of one of the four charts by its chart number.
 */
#include "pdf/chart_titles.h"

#include <algorithm>

namespace cwr::pdf {

const ChartTitleTexts& ChartTitleTextsOf(int index) {
    static const ChartTitleTexts kTitles[4] = {
        {"伸缩力", "挠曲力(以左延伸为起始点)", "单位：牛顿"},
        {"伸缩位移", "挠曲力位移(以左延伸为起始点)", "单位：1/100000毫米"},
        {"钢轨伸缩力", "钢轨伸缩力(以左延伸为起始点)", "单位：牛顿"},
        {"墩台伸缩力", "墩台伸缩力(以左延伸为起始点)", "单位：1/1000000CM"},
    };
    // Any index below 0 gives the first entry and any above 3 gives the last.
    return kTitles[std::clamp(index, 0, 3)];
}

}  // namespace cwr::pdf
