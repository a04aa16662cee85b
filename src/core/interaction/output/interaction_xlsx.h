#pragma once
// The interaction results as an Excel workbook (.xlsx), made with
// libxlsxwriter. Builds without the library (the Windows cross build) have
// neither this file's routine nor CWR_HAVE_XLSX.
#include <string>
#include <vector>

#include "interaction/analysis/analysis.h"
#include "interaction/output/interaction_workbook.h"

namespace cwr::interaction {

// The bytes of the workbook holding the sheets. The library writes to a file
// of its own, in a private folder under the system's temporary folder, which
// is read back and removed; the front ends then write the bytes through their
// safe writers, as every other output. Returns an empty text on success,
// otherwise what failed.
std::string XlsxBytes(const std::vector<WorkbookSheet>& sheets, std::string& bytes);

// The workbook of a run: InteractionWorkbook's sheets as XlsxBytes.
std::string InteractionXlsx(const Project& project, const InteractionResults& results,
                            std::string& bytes);

}  // namespace cwr::interaction
