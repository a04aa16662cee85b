#include "pdf/pdf_report.h"

namespace cwr {

// Not built yet: an empty document.
std::string RenderPdfReport(const Session&, const std::vector<std::string>&) {
    return {};
}

}  // namespace cwr
