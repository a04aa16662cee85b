#include "report/finite_output.h"

#include <cctype>
#include <limits>
#include <vector>

#include "report/number_format.h"

namespace cwr {
namespace {

// The words the number forms print for NaN and the infinities, taken from the
// forms themselves so that the check follows them.
const std::vector<std::string>& NonFiniteWords() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> found;
        const double inf = std::numeric_limits<double>::infinity();
        for (double v : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
            for (const std::string& form : {FormatPlain(v), FormatFixed(v), FormatCell(v)}) {
                std::string word;
                for (char c : form)
                    if (std::isalpha(static_cast<unsigned char>(c))) word += c;
                bool known = word.empty();
                for (const auto& w : found) known = known || w == word;
                if (!known) found.push_back(word);
            }
        }
        return found;
    }();
    return words;
}

}  // namespace

const std::string kNonFiniteLine =
    " 计算不收敛：结果超出数值范围（非有限数），含此数值的行与图表点从略";

bool HoldsNonFinite(const std::string& text) {
    for (const std::string& word : NonFiniteWords())
        if (text.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace cwr
