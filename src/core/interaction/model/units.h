#pragma once
// The units the results are shown in (kN, mm, MPa), from the model's SI.
#include <vector>

namespace cwr::interaction {

inline double Kilonewtons(double newtons) {
    return newtons / 1e3;
}
inline double Millimetres(double metres) {
    return metres * 1e3;
}
inline double Megapascals(double pascals) {
    return pascals / 1e6;
}
// The stress (MPa) of a rail force (N) over the rail's area (m²).
inline double RailStress(double force, double railArea) {
    return Megapascals(force / railArea);
}

// Every value of v in the unit `unit` gives it (Kilonewtons, Millimetres, ...).
template <class Unit>
std::vector<double> InUnit(const std::vector<double>& v, Unit unit) {
    std::vector<double> out;
    out.reserve(v.size());
    for (double x : v) out.push_back(unit(x));
    return out;
}

}  // namespace cwr::interaction
