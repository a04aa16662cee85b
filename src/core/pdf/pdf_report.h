#pragma once
// The printable report: an A4 PDF document with a title block, the report text
// and the charts of the last run.
#include <string>
#include <vector>

#include "state/session.h"

namespace cwr {

// The PDF file's bytes for the session's last run and its report lines.
std::string RenderPdfReport(const Session& session, const std::vector<std::string>& reportLines);

}  // namespace cwr
