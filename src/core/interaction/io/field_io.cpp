/*
 * Reads JSON objects field by field, refusing bad input with a Refusal that names the path and
 * what was expected, and picks the number a value is written back to a file as. Each key that is
 * read, or that receives a fallback, is recorded in seen_, so Finish, called after all reads,
 * refuses any key the reader never asked for. FieldRule supplies the ranges, the demand for whole
 * numbers and the conversion between file units and SI.
 */
#include "interaction/io/field_io.h"

#include <cstdio>
#include <cstdlib>

namespace cwr::interaction {

ObjectReader::ObjectReader(const Json& j, std::string path) : j_(j), path_(std::move(path)) {
    if (!j_.is_object()) throw Refusal{path_, "an object"};
}

const ObjectReader::Json& ObjectReader::Value(const std::string& key) {
    seen_.insert(key);
    if (!j_.contains(key)) throw Refusal{Path(key), "this key (it is missing)"};
    return j_.at(key);
}

double ObjectReader::Number(const FieldRule& f, const std::string& given) {
    // Unless a key is given, the key is the part of the rule's key after the first slash:
    // "group/name" reads "name", and a key without a slash is used whole.
    const std::string key = given.empty() ? SplitKey(f.key).second : given;
    const Json& v = Value(key);
    // A whole rule needs a JSON integer, so 3.0 written with a decimal point is refused.
    const bool number = f.whole ? v.is_number_integer() : v.is_number();
    if (!number || !f.Holds(v.get<double>())) throw Refusal{Path(key), RangeExpected(f)};
    return v.get<double>();
}

double ObjectReader::Number(const FieldRule& f, double fallback, const std::string& given) {
    const std::string key = given.empty() ? SplitKey(f.key).second : given;
    // An absent key is still marked as seen, so Finish accepts it; a key that is present is fully
    // checked and never falls back.
    if (!Has(key)) {
        seen_.insert(key);
        return fallback;
    }
    return Number(f, key);
}

std::vector<double> ObjectReader::Numbers(const FieldRule& f, size_t minCount) {
    const std::string key = f.key;
    const Json& v = Value(key);
    if (!v.is_array() || v.size() < minCount) throw Refusal{Path(key), f.expected};
    std::vector<double> out;
    for (size_t i = 0; i < v.size(); ++i) {
        const Json& x = v[i];
        if (!x.is_number() || !f.Holds(x.get<double>()))
            throw Refusal{Path(key) + "/" + std::to_string(i), RangeExpected(f)};
        out.push_back(x.get<double>());
    }
    return out;
}

std::string ObjectReader::Text(const std::string& key, const std::string& fallback) {
    if (!Has(key)) return fallback;
    const Json& v = Value(key);
    if (!v.is_string()) throw Refusal{Path(key), "a text"};
    return v.get<std::string>();
}

void ObjectReader::Finish() const {
    for (const auto& item : j_.items())
        if (!seen_.count(item.key())) throw Refusal{Path(item.key()), "no such key here"};
}

std::pair<std::string, std::string> SplitKey(const char* key) {
    const std::string k = key;
    const size_t slash = k.find('/');
    if (slash == std::string::npos) return {"", k};
    return {k.substr(0, slash), k.substr(slash + 1)};
}

double FileNumber(const FieldRule& f, double si, double factor) {
    // The plain quotient, or a neighbour of it a few bits away when the
    // quotient loses the last bit on the way back.
    const auto back = [&](double v) { return f.ToSi(v) * factor; };
    const double guess = f.ToFile(si / factor);
    // The shortest decimal that reads back to the value (6110, not 6110.000000000001).
    for (int digits = 1; digits <= 17 && std::isfinite(guess); ++digits) {
        char text[40];
        std::snprintf(text, sizeof text, "%.*g", digits, guess);
        const double v = std::strtod(text, nullptr);
        if (back(v) == si) return v;
    }
    if (back(guess) == si) return guess;
    // If nothing is found, the guess itself is tried and then up to 8 steps of one ulp on each
    // side, up before down; failing all of those, the plain guess is returned.
    double up = guess, down = guess;
    for (int i = 0; i < 8; ++i) {
        up = std::nextafter(up, INFINITY);
        down = std::nextafter(down, -INFINITY);
        if (back(up) == si) return up;
        if (back(down) == si) return down;
    }
    return guess;
}

}  // namespace cwr::interaction
