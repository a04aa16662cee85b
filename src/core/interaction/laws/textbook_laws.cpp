#include "interaction/laws/textbook_laws.h"

#include <cmath>

#include "studies/resistance_law.h"

namespace cwr::interaction {

ResistanceLaw MakeRDeltaLaw(double elasticSlip) {
    constexpr int kPoints = 60;        // geometric samples from the elastic slip
    constexpr double kLastSlip = 0.2;  // m: beyond the peak, before the law turns negative
    ResistanceLaw law;
    const double first = elasticSlip * 100;  // cm, as the law takes it
    const double ratio = std::pow(kLastSlip * 100 / first, 1.0 / kPoints);
    double delta = first;
    for (int i = 0; i <= kPoints; ++i, delta *= ratio) {
        const double r = NonlinearResistance(delta) * 100;       // N/cm -> N/m
        if (!law.force.empty() && r <= law.force.back()) break;  // past the peak
        law.slip.push_back(delta / 100);
        law.force.push_back(r);
    }
    return law;
}

bool IsRDeltaLaw(const ResistanceLaw& law) {
    if (law.slip.size() < 2) return false;
    const ResistanceLaw r = MakeRDeltaLaw(law.slip[0]);
    return r.slip == law.slip && r.force == law.force;
}

}  // namespace cwr::interaction
