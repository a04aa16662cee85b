#include "interaction/output/interaction_xlsx.h"

#include <locale.h>
#include <stdlib.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "report/display_width.h"

namespace cwr::interaction {
namespace {

namespace fs = std::filesystem;

// The library prints numbers with the C library's printf, which follows the
// thread's locale: under a locale with a decimal comma (the desktop program
// takes the user's) the sheets would hold "1,5" where the file format needs
// "1.5". The workbook is made under the "C" locale, for this thread alone.
class ClassicNumbers {
  public:
    ClassicNumbers() : classic_(newlocale(LC_ALL_MASK, "C", locale_t(0))) {
        if (classic_) previous_ = uselocale(classic_);
    }
    ~ClassicNumbers() {
        if (!classic_) return;
        uselocale(previous_);
        freelocale(classic_);
    }
    ClassicNumbers(const ClassicNumbers&) = delete;
    ClassicNumbers& operator=(const ClassicNumbers&) = delete;

  private:
    locale_t classic_;
    locale_t previous_ = locale_t(0);
};

// A folder only this user may enter, removed with all it holds at the end.
class ScratchFolder {
  public:
    std::string Make() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "cwr-bridge-xlsx-XXXXXX").string();
        if (ec) return "no temporary folder: " + ec.message();
        if (!mkdtemp(pattern.data()))
            return "cannot create a folder like " + pattern + ": " +
                   std::generic_category().message(errno);
        path_ = pattern;
        return {};
    }
    const fs::path& path() const { return path_; }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }

  private:
    fs::path path_;
};

struct Formats {
    lxw_format* header;
    lxw_format* fixed;
    lxw_format* beyond;  // a value beyond its limit: Excel's red "bad" look
};

Formats MakeFormats(lxw_workbook* book) {
    Formats f{workbook_add_format(book), workbook_add_format(book), workbook_add_format(book)};
    format_set_bold(f.header);
    format_set_num_format(f.fixed, "0.000");
    format_set_num_format(f.beyond, "0.000");
    format_set_pattern(f.beyond, LXW_PATTERN_SOLID);
    format_set_bg_color(f.beyond, 0xFFC7CE);
    format_set_font_color(f.beyond, 0x9C0006);
    return f;
}

lxw_format* FormatOf(const Formats& f, const WorkbookCell& c) {
    if (c.header) return f.header;
    if (c.beyond) return f.beyond;
    return c.fixed ? f.fixed : nullptr;
}

lxw_error WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const WorkbookCell& c,
                    const Formats& f) {
    switch (c.kind) {
        case WorkbookCell::Kind::kText:
            return worksheet_write_string(sheet, row, col, c.text.c_str(), FormatOf(f, c));
        case WorkbookCell::Kind::kNumber:
            return worksheet_write_number(sheet, row, col, c.number, FormatOf(f, c));
        case WorkbookCell::Kind::kEmpty:
            break;
    }
    return LXW_NO_ERROR;
}

// Columns wide enough for their cells (a title row spills over its neighbours
// and does not count), within reason.
void SetColumnWidths(lxw_worksheet* sheet, const WorkbookSheet& s) {
    std::vector<int> widths;
    for (const WorkbookRow& row : s.rows) {
        if (row.size() < 2) continue;
        widths.resize(std::max(widths.size(), row.size()), 8);
        for (size_t c = 0; c < row.size(); ++c) {
            const int w = row[c].kind == WorkbookCell::Kind::kText ? DisplayWidth(row[c].text) : 10;
            widths[c] = std::max(widths[c], std::min(w + 2, 60));
        }
    }
    for (size_t c = 0; c < widths.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);
}

std::string FillSheet(lxw_workbook* book, const WorkbookSheet& s, const Formats& f) {
    lxw_worksheet* sheet = workbook_add_worksheet(book, s.name.c_str());
    if (!sheet) return "cannot add the sheet " + s.name;
    for (size_t r = 0; r < s.rows.size(); ++r)
        for (size_t c = 0; c < s.rows[r].size(); ++c)
            if (lxw_error e = WriteCell(sheet, lxw_row_t(r), lxw_col_t(c), s.rows[r][c], f))
                return "sheet " + s.name + ": " + lxw_strerror(e);
    SetColumnWidths(sheet, s);
    if (s.frozenRows > 0) worksheet_freeze_panes(sheet, lxw_row_t(s.frozenRows), 0);
    return {};
}

std::string ReadBack(const fs::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return "cannot read back " + file.string();
    return {};
}

}  // namespace

std::string XlsxBytes(const std::vector<WorkbookSheet>& sheets, std::string& bytes) {
    ScratchFolder scratch;
    if (std::string e = scratch.Make(); !e.empty()) return e;
    const fs::path file = scratch.path() / "results.xlsx";
    ClassicNumbers classic;
    lxw_workbook* book = workbook_new(file.string().c_str());
    if (!book) return "cannot start a workbook in " + scratch.path().string();
    const Formats formats = MakeFormats(book);
    std::string error;
    for (const WorkbookSheet& s : sheets)
        if (error = FillSheet(book, s, formats); !error.empty()) break;
    // Closing writes the file; it also frees the workbook when a sheet failed.
    const lxw_error closed = workbook_close(book);
    if (!error.empty()) return error;
    if (closed != LXW_NO_ERROR)
        return std::string("cannot write the workbook: ") + lxw_strerror(closed);
    return ReadBack(file, bytes);
}

std::string InteractionXlsx(const Project& project, const InteractionResults& results,
                            std::string& bytes) {
    return XlsxBytes(InteractionWorkbook(project, results), bytes);
}

}  // namespace cwr::interaction
