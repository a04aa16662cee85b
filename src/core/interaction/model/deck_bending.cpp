/*
 * Models each deck as a beam of cubic Hermite elements between its nodes and gives a train's load
 * on it in two ways. The constructor numbers each deck's unknowns, leaving out the deflection on
 * bearing nodes so that it is held at zero. It then assembles the beam stiffness and factorises it
 * once. Slopes turns each load part into element loads, solves each loaded deck and reads back the
 * slope at every node. NodalLoads builds the same element loads into one vector of two entries per
 * deck node without solving. PartInterval places each load part on the track, which both of them
 * rely on.
 */
#include "interaction/model/deck_bending.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace cwr::interaction {
namespace {

// Hermite shape functions of a beam element of length l at xi in [0, 1].
std::array<double, 4> Shape(double xi, double l) {
    // Deflection and slope at the start, then at the end; the slope terms carry l. At xi = 0 the
    // result is {1, 0, 0, 0}, at xi = 1 it is {0, 0, 1, 0}.
    const double x2 = xi * xi, x3 = x2 * xi;
    return {1 - 3 * x2 + 2 * x3, l * (xi - 2 * x2 + x3), 3 * x2 - 2 * x3, l * (x3 - x2)};
}

// Unknowns of deck node n: w (or -1 on a bearing line) and the slope.
int WDof(const std::vector<int>& dofOfNode, int local) {
    // Two entries per local node: the even one is w, the odd one is the slope.
    return dofOfNode[2 * local];
}
int TDof(const std::vector<int>& dofOfNode, int local) {
    return dofOfNode[2 * local + 1];
}

// Adds the element loads of one load part on element [xa, xb] to f.
void AddPartLoad(Eigen::VectorXd& f, const std::array<int, 4>& dofs, double xa, double xb,
                 const Interval& cover, const TrainLoadPart& part) {
    const double l = xb - xa;
    // A force at x is shared out by the shape values; a share on a -1 dof (a held bearing
    // deflection) is dropped.
    auto add = [&](double x, double weight) {
        const auto n = Shape((x - xa) / l, l);
        for (int k = 0; k < 4; ++k)
            if (dofs[k] >= 0) f[dofs[k]] -= n[k] * weight;  // loads act downwards
    };
    if (part.point) {
        // The half-open test counts a point load on a node shared by two elements once, in the
        // element that starts there.
        if (cover.from >= xa && cover.from < xb) add(cover.from, part.value);
        return;
    }
    // The distributed load is clipped to the element; when nothing overlaps, nothing is added.
    const double c = std::max(xa, cover.from), d = std::min(xb, cover.to);
    if (d <= c) return;
    // Three-point Gauss rule: exact for a cubic shape times a constant load.
    const double mid = 0.5 * (c + d), half = 0.5 * (d - c), g = std::sqrt(0.6);
    // Weights 5/9, 8/9, 5/9 of the half length: a constant q over an element of length l adds
    // q·l/2·(18/9) = q·l in all.
    add(mid - g * half, part.value * half * 5.0 / 9.0);
    add(mid, part.value * half * 8.0 / 9.0);
    add(mid + g * half, part.value * half * 5.0 / 9.0);
}

}  // namespace

Interval PartInterval(const TrainPlacement& at, const TrainLoadPart& part) {
    // Running forward, the parts lie behind the head: with headX = 100 and a part from 0 to 20,
    // forward gives [80, 100] and backward gives [100, 120].
    if (at.forward) return {at.headX - part.to, at.headX - part.from};
    return {at.headX + part.from, at.headX + part.to};
}

DeckBending::DeckBending(const Mesh& mesh) {
    for (const auto& deck : mesh.decks) {
        Beam beam;
        const int nodes = deck.lastNode - deck.firstNode + 1;
        beam.dofOfNode.assign(2 * nodes, -1);
        for (int i = 0; i < nodes; ++i) {
            const int node = deck.firstNode + i;
            const bool onBearing = std::find(deck.bearingNodes.begin(), deck.bearingNodes.end(),
                                             node) != deck.bearingNodes.end();
            // With three nodes and the middle one on a bearing: w0 = 0, slope0 = 1, slope1 = 2, w2
            // = 3, slope2 = 4, size 5.
            if (!onBearing) beam.dofOfNode[2 * i] = beam.size++;
            beam.dofOfNode[2 * i + 1] = beam.size++;
        }
        std::vector<Eigen::Triplet<double>> t;
        for (int i = 0; i + 1 < nodes; ++i) {
            const double l =
                mesh.deckNodes[deck.firstNode + i + 1].x - mesh.deckNodes[deck.firstNode + i].x;
            // The classic beam matrix times EI/l³, in the order w_i, slope_i, w_j, slope_j.
            const double c = deck.ei / (l * l * l);
            const double k[4][4] = {{12, 6 * l, -12, 6 * l},
                                    {6 * l, 4 * l * l, -6 * l, 2 * l * l},
                                    {-12, -6 * l, 12, -6 * l},
                                    {6 * l, 2 * l * l, -6 * l, 4 * l * l}};
            const std::array<int, 4> d{WDof(beam.dofOfNode, i), TDof(beam.dofOfNode, i),
                                       WDof(beam.dofOfNode, i + 1), TDof(beam.dofOfNode, i + 1)};
            for (int a = 0; a < 4; ++a)
                for (int b = 0; b < 4; ++b)
                    if (d[a] >= 0 && d[b] >= 0) t.emplace_back(d[a], d[b], c * k[a][b]);
        }
        Eigen::SparseMatrix<double> kMat(beam.size, beam.size);
        kMat.setFromTriplets(t.begin(), t.end());
        // Factorised once; the shared_ptr lets copies of a Beam share one factor.
        beam.solver = std::make_shared<Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>>>(kMat);
        beams_.push_back(std::move(beam));
    }
}

std::vector<double> DeckBending::Slopes(const Mesh& mesh, const TrainModel& train,
                                        const TrainPlacement& at) const {
    // Nodes of decks the train does not touch keep a zero slope.
    std::vector<double> slopes(mesh.deckNodes.size(), 0.0);
    for (size_t d = 0; d < mesh.decks.size(); ++d) {
        const auto& deck = mesh.decks[d];
        const double xa = mesh.deckNodes[deck.firstNode].x, xb = mesh.deckNodes[deck.lastNode].x;
        const Beam& beam = beams_[d];
        Eigen::VectorXd f = Eigen::VectorXd::Zero(beam.size);
        bool loaded = false;
        for (const auto& part : train.parts) {
            const Interval cover = PartInterval(at, part);
            if (cover.to < xa || cover.from > xb) continue;
            loaded = true;
            for (int i = 0; deck.firstNode + i < deck.lastNode; ++i) {
                const double x0 = mesh.deckNodes[deck.firstNode + i].x;
                const double x1 = mesh.deckNodes[deck.firstNode + i + 1].x;
                if (cover.to < x0 || cover.from > x1) continue;
                const std::array<int, 4> dofs{WDof(beam.dofOfNode, i), TDof(beam.dofOfNode, i),
                                              WDof(beam.dofOfNode, i + 1),
                                              TDof(beam.dofOfNode, i + 1)};
                AddPartLoad(f, dofs, x0, x1, cover, part);
            }
        }
        // An unloaded deck takes no solve.
        if (!loaded) continue;
        const Eigen::VectorXd w = beam.solver->solve(f);
        // Every node has a slope unknown, so each TDof read is valid.
        for (int i = 0; deck.firstNode + i <= deck.lastNode; ++i)
            slopes[deck.firstNode + i] = w[TDof(beam.dofOfNode, i)];
    }
    return slopes;
}

std::vector<double> DeckBending::NodalLoads(const Mesh& mesh, const TrainModel& train,
                                            const TrainPlacement& at) const {
    // Indexed by deck node: 2n for the force and 2n + 1 for the moment, bearing or not, so no load
    // share is dropped.
    Eigen::VectorXd f = Eigen::VectorXd::Zero(2 * Eigen::Index(mesh.deckNodes.size()));
    for (const auto& deck : mesh.decks)
        for (const auto& part : train.parts) {
            const Interval cover = PartInterval(at, part);
            // The deck's nodes ascend in x: start at the element ending at or after the cover.
            const auto first = std::lower_bound(
                mesh.deckNodes.begin() + deck.firstNode, mesh.deckNodes.begin() + deck.lastNode,
                cover.from, [](const DeckNode& node, double x) { return node.x < x; });
            // lower_bound gives the first node at or past cover.from; one node back is the element
            // holding cover.from, but never before the deck's first node.
            for (int n = std::max(deck.firstNode, int(first - mesh.deckNodes.begin()) - 1);
                 n < deck.lastNode; ++n) {
                const double x0 = mesh.deckNodes[n].x, x1 = mesh.deckNodes[n + 1].x;
                // The nodes ascend, so once an element starts past the cover's end, no later one
                // overlaps.
                if (cover.to < x0) break;
                if (cover.from > x1) continue;
                AddPartLoad(f, {2 * n, 2 * n + 1, 2 * n + 2, 2 * n + 3}, x0, x1, cover, part);
            }
        }
    return std::vector<double>(f.data(), f.data() + f.size());
}

}  // namespace cwr::interaction
