// What the decks themselves do in a solved state: how their ends move, the
// axial force beside the fixed bearing. These size expansion joints and bearings.
#include <cmath>

#include "interaction/analysis/envelopes.h"

namespace cwr::interaction {

std::vector<int> FixedBearingIndices(const Mesh& m) {
    std::vector<int> fixed;
    for (size_t i = 0; i < m.bearings.size(); ++i)
        if (m.bearings[i].fixed) fixed.push_back(int(i));
    return fixed;
}

std::vector<double> DeckAxialForces(const Mesh& m, const StateResults& r) {
    const size_t decks = m.decks.size();
    std::vector<double> fixedX(decks, NAN);
    for (const Bearing& b : m.bearings)
        if (b.fixed && std::isnan(fixedX[size_t(b.deck)]))
            fixedX[size_t(b.deck)] = m.deckNodes[b.deckNode].x;
    // The horizontal forces on each deck up to and from its fixed bearing;
    // the forces at the bearing's own section count on both sides, so each
    // side holds the most it may carry there.
    std::vector<double> before(decks, 0.0), beyond(decks, 0.0);
    auto add = [&](size_t deck, double x, double force) {
        if (x <= fixedX[deck]) before[deck] += force;
        if (x >= fixedX[deck]) beyond[deck] += force;
    };
    for (size_t s = 0; s < m.railX.size(); ++s) {
        const int node = m.seatDeckNode[s];
        if (node >= 0) add(size_t(m.deckNodes[node].deck), m.railX[s], -r.resistance[s]);
    }
    for (size_t i = 0; i < m.bearings.size(); ++i) {
        const Bearing& b = m.bearings[i];
        if (!b.fixed) add(size_t(b.deck), m.deckNodes[b.deckNode].x, -r.bearingForce[i]);
    }
    for (const LawLink& k : m.lawLinks)  // the back walls push the end decks back
        if (k.endSpring >= 0)
            add(size_t(k.deck), m.deckNodes[size_t(k.deckNode)].x,
                -k.supportShare * r.endSpringForce[size_t(k.endSpring)]);
    std::vector<double> axial(decks, 0.0);
    for (size_t d = 0; d < decks; ++d) {
        if (std::isnan(fixedX[d])) continue;
        // The part before the bearing is held by a tension +N at the cut, the
        // part beyond it by -N.
        const double left = -before[d], right = beyond[d];
        axial[d] = std::fabs(left) >= std::fabs(right) ? left : right;
    }
    return axial;
}

std::vector<double> DeckEndSlipPlane(const Mesh& m, const StateResults& r) {
    std::vector<double> ends;
    for (const DeckMesh& d : m.decks) {
        ends.push_back(r.deckTopDisp[size_t(d.firstNode)]);
        ends.push_back(r.deckTopDisp[size_t(d.lastNode)]);
    }
    return ends;
}

std::vector<double> DeckEndBearingLevel(const Mesh& m, const StateResults& r) {
    std::vector<double> ends;
    for (const DeckMesh& d : m.decks)
        for (int node : {d.firstNode, d.lastNode})
            ends.push_back(r.deckDisp[size_t(node)] + d.eBearing * r.deckRotation[size_t(node)]);
    return ends;
}

}  // namespace cwr::interaction
