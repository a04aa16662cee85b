#pragma once
// The titles of the four charts, as the main window shows them.
#include <string>

namespace cwr::pdf {

struct ChartTitleTexts {
    std::string title;
    std::string xTitle;
    std::string yTitle;
};

// 0 case force, 1 case displacement, 2 rail force per case, 3 pier force per case.
const ChartTitleTexts& ChartTitleTextsOf(int index);

}  // namespace cwr::pdf
