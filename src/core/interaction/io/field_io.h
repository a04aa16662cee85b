#pragma once
// Reading, writing and checking the numbers of a field table: the file
// reader, the canonical writer and the checks on a project each take a
// table's rows through these, so a row added to a table is read, written and
// checked with nothing else to change.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "interaction/io/field_table.h"
#include "interaction/io/project_checks.h"

namespace cwr::interaction {

// Why a file is refused: the key (a JSON pointer) and what was expected there.
struct Refusal {
    std::string key;
    std::string expected;
};

// Reads one JSON object, knowing the pointer of each value for refusals and
// refusing keys it was not asked about.
class ObjectReader {
  public:
    using Json = nlohmann::json;
    ObjectReader(const Json& j, std::string path);

    bool Has(const std::string& key) const { return j_.contains(key); }
    std::string Path(const std::string& key) const { return path_ + "/" + key; }
    // The value of a key the file must hold.
    const Json& Value(const std::string& key);
    ObjectReader Object(const std::string& key) { return ObjectReader(Value(key), Path(key)); }

    // A number of the file's unit that must meet f (key: f's, unless given).
    double Number(const FieldRule& f, const std::string& key = {});
    // A number, or fallback when the file leaves it out.
    double Number(const FieldRule& f, double fallback, const std::string& key = {});
    // A list of numbers each meeting f, at least minCount of them.
    std::vector<double> Numbers(const FieldRule& f, size_t minCount);
    std::string Text(const std::string& key, const std::string& fallback);

    // Refuses the first key nobody asked for (a misspelt key is never silently ignored).
    void Finish() const;

  private:
    const Json& j_;
    std::string path_;
    std::set<std::string> seen_;
};

// The file's key of a row split at its nested object: {"", "E_MPa"} or
// {"deck_temperature_K", "summer"}.
std::pair<std::string, std::string> SplitKey(const char* key);

// Reads the rows of a table from o into object; a row the file leaves out
// keeps the object's value.
template <class T>
void ReadFields(ObjectReader& o, const FieldTable<T>& table, T& object) {
    std::vector<std::string> nested;
    for (const auto& row : table) {
        const auto [outer, inner] = SplitKey(row.rule.key);
        if (!outer.empty()) {
            if (std::find(nested.begin(), nested.end(), outer) == nested.end())
                nested.push_back(outer);
            continue;
        }
        if (o.Has(inner) || !row.rule.optional)
            row.SetSi(object, row.rule.ToSi(o.Number(row.rule)));
    }
    for (const std::string& outer : nested) {
        if (!o.Has(outer)) continue;
        ObjectReader sub = o.Object(outer);
        for (const auto& row : table) {
            const auto [group, inner] = SplitKey(row.rule.key);
            if (group != outer) continue;
            if (sub.Has(inner) || !row.rule.optional)
                row.SetSi(object, row.rule.ToSi(sub.Number(row.rule, inner)));
        }
        sub.Finish();
    }
}

// The number to write for an SI value so that reading it back (times factor)
// gives exactly that value.
double FileNumber(const FieldRule& f, double si, double factor = 1);

// Writes the rows of a table into j, nested rows into their objects.
template <class Json, class T>
void WriteFields(Json& j, const FieldTable<T>& table, const T& object) {
    for (const auto& row : table) {
        const auto [outer, inner] = SplitKey(row.rule.key);
        Json& into = outer.empty() ? j : j[outer];
        if (row.integer)
            into[inner] = object.*row.integer;
        else
            into[inner] = FileNumber(row.rule, row.Si(object));
    }
}

// Adds an issue for every row of the table whose value breaks its range;
// prefix is the pointer of the object ("/rail", "/decks/2").
template <class T>
void CheckFields(std::vector<ProjectIssue>& out, const std::string& prefix,
                 const FieldTable<T>& table, const T& object) {
    for (const auto& row : table)
        if (!row.rule.HoldsSi(row.Si(object)))
            out.push_back({prefix + "/" + row.rule.key, RangeExpected(row.rule)});
}

}  // namespace cwr::interaction
