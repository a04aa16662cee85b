#pragma once
// The report line of a case whose expansion search did not converge.
#include <string>

namespace cwr {

// caseName names the case as the report does, e.g. "跨数 1" or "支座类型 A--OO--A".
inline std::string NonConvergenceLine(const std::string& caseName) {
    return " " + caseName + "：伸缩区长度计算不收敛，本算例其余结果从略";
}

}  // namespace cwr
