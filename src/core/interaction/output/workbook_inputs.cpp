/*
 * Builds the 输入 sheet that echoes a project's inputs. Under a title and the project name, blank
 * rows separate five blocks: the parameters of each field table in file units, a row per deck, a
 * row per support, the expansion device positions, and the report's own input lines. Values come
 * from the field tables' InFileUnits or a rule's ToFile, so they read as the input file holds
 * them. They are written in general number form rather than with three fixed decimals.
 */
#include "interaction/io/field_table.h"
#include "interaction/output/interaction_report.h"
#include "interaction/output/workbook_rows.h"
#include "report/number_format.h"

namespace cwr::interaction::workbook {
namespace {

std::string WithUnit(const FieldRule& rule) {
    // A rule without a unit shows its label alone; otherwise the unit follows the label in
    // parentheses.
    const std::string unit = rule.unit;
    return unit.empty() ? rule.label : std::string(rule.label) + "(" + unit + ")";
}

// One row per number of an object of the file: group, name, value in the
// file's unit, unit, key. Numbers in their general form: an expansion
// coefficient has no three decimals to show.
template <class T>
void FieldRows(const std::string& group, const FieldTable<T>& table, const T& object,
               std::vector<WorkbookRow>& rows) {
    // One row per field, in the table's own order.
    for (const auto& f : table)
        rows.push_back({WorkbookCell::Text(group), WorkbookCell::Text(f.rule.label),
                        WorkbookCell::Number(f.InFileUnits(object), false),
                        WorkbookCell::Text(f.rule.unit), WorkbookCell::Text(f.rule.key)});
}

void ParameterRows(const Project& p, std::vector<WorkbookRow>& rows) {
    rows.push_back(HeaderRow({"类别", "参数", "数值", "单位", "文件键"}));
    FieldRows("钢轨", RailFields(), p.rail, rows);
    FieldRows("轨下支承", SeatSpringFields(), p.track.seats, rows);
    FieldRows("线路", ProjectFields(), p, rows);
    FieldRows("荷载", LoadFields(), p.loads, rows);
    // With several trains each block is named "列车 k" with its name, k counting from 1; a single
    // train is just "列车".
    for (size_t k = 0; k < p.loads.trains.size(); ++k)
        FieldRows(p.loads.trains.size() > 1
                      ? "列车 " + std::to_string(k + 1) + " " + p.loads.trains[k].name
                      : std::string("列车"),
                  TrainFields(), p.loads.trains[k], rows);
    FieldRows("限值", LimitFields(), p.limits, rows);
    FieldRows("分析", SettingFields(), p.settings, rows);
}

WorkbookRow DeckRow(const Deck& d) {
    std::string spans, bearings;
    for (size_t i = 0; i < d.spans.size(); ++i) spans += (i ? "+" : "") + FormatCell(d.spans[i]);
    // One character per bearing, 固 for fixed and 活 for movable, e.g. {true, false} gives "固活".
    for (bool f : d.fixed) bearings += f ? "固" : "活";
    WorkbookRow row{WorkbookCell::Text(d.name), WorkbookCell::Text(spans),
                    WorkbookCell::Number(d.overhangLeft, false),
                    WorkbookCell::Number(d.overhangRight, false)};
    // These columns follow DeckFields' order, which must match the header DeckRows builds from the
    // same table.
    for (const auto& f : DeckFields()) row.push_back(WorkbookCell::Number(f.InFileUnits(d), false));
    row.push_back(WorkbookCell::Text(bearings));
    // Friction comes last, after the bearings, as in the header.
    row.push_back(WorkbookCell::Number(rule::kFrictionForce.ToFile(d.movableFriction), false));
    return row;
}

void DeckRows(const Project& p, std::vector<WorkbookRow>& rows) {
    WorkbookRow header = HeaderRow({"梁", "跨度(m)", "左悬出(m)", "右悬出(m)"});
    for (const auto& f : DeckFields()) header.push_back(Header(WithUnit(f.rule)));
    header.push_back(Header("支座(固/活)"));
    header.push_back(Header(WithUnit(rule::kFrictionForce)));
    rows.push_back(header);
    for (const auto& d : p.decks) rows.push_back(DeckRow(d));
}

void SupportRows(const Project& p, const InteractionResults& r, std::vector<WorkbookRow>& rows) {
    rows.push_back(HeaderRow({"墩台", "x(m)", "水平刚度(kN/mm)"}));
    for (size_t k = 0; k < p.supports.size(); ++k) {
        const Support& s = p.supports[k];
        WorkbookRow row{WorkbookCell::Text(s.name)};
        // When the results hold fewer support positions, the x cell is left empty.
        row.push_back(k < r.supportX.size() ? WorkbookCell::Number(r.supportX[k]) : WorkbookCell{});
        // A stiffness of zero or less is written as 刚性 instead of a number.
        row.push_back(s.stiffness > 0
                          ? WorkbookCell::Number(rule::kSupportStiffness.ToFile(s.stiffness), false)
                          : WorkbookCell::Text("刚性"));
        rows.push_back(row);
    }
}

}  // namespace

WorkbookSheet InputSheet(const Project& p, const InteractionResults& r) {
    WorkbookSheet sheet{"输入", {}, 0};
    auto& rows = sheet.rows;
    rows.push_back(Title("桥上无缝线路纵向相互作用分析 输入"));
    rows.push_back({WorkbookCell::Text("项目"), WorkbookCell::Text(p.title)});
    rows.push_back({});
    ParameterRows(p, rows);
    rows.push_back({});
    DeckRows(p, rows);
    rows.push_back({});
    SupportRows(p, r, rows);
    rows.push_back({});
    WorkbookRow devices{Header("钢轨伸缩调节器 x(m)")};
    for (double x : p.expansionDevices) devices.push_back(WorkbookCell::Number(x));
    // With no devices the row reads 无 after its header cell.
    if (p.expansionDevices.empty()) devices.push_back(WorkbookCell::Text("无"));
    rows.push_back(devices);
    rows.push_back({});
    // The report's own echo, for the laws, the train and the model it names in words.
    rows.push_back(Title("报告中的输入"));
    // Each line of the report's input echo is placed in the first cell of its own row.
    for (const std::string& line : InteractionInputLines(p))
        rows.push_back({WorkbookCell::Text(line)});
    return sheet;
}

}  // namespace cwr::interaction::workbook
