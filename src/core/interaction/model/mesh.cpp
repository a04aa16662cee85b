#include "interaction/model/mesh.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace cwr::interaction {
namespace {

// A length this little over a whole number of spacings takes no extra seat.
constexpr double kSpacingRoundOff = 1e-9;

// Points from a to b (a excluded, b included) at most h apart, evenly spaced.
void AppendDivided(std::vector<double>& xs, double a, double b, double h) {
    const int n = std::max(1, static_cast<int>(std::ceil((b - a) / h - kSpacingRoundOff)));
    for (int i = 1; i <= n; ++i) xs.push_back(i == n ? b : a + (b - a) * i / n);
}

// Deck end, bearing lines and deck end of one deck, left to right.
std::vector<double> DeckKeyPoints(const Deck& deck, double start) {
    std::vector<double> keys{start};
    double x = start + deck.overhangLeft;
    if (deck.overhangLeft > 0) keys.push_back(x);
    for (double span : deck.spans) {
        x += span;
        keys.push_back(x);
    }
    if (deck.overhangRight > 0) keys.push_back(x + deck.overhangRight);
    return keys;
}

double DeckLength(const Deck& d) {
    return d.overhangLeft + std::accumulate(d.spans.begin(), d.spans.end(), 0.0) + d.overhangRight;
}

void AddDeck(Mesh& m, const Deck& deck, int index, double start, double h) {
    const std::vector<double> keys = DeckKeyPoints(deck, start);
    std::vector<double> xs{keys.front()};
    for (size_t i = 1; i < keys.size(); ++i) AppendDivided(xs, keys[i - 1], keys[i], h);

    DeckMesh dm{static_cast<int>(m.deckNodes.size()),
                0,
                deck.youngs * deck.area,
                deck.youngs * deck.inertia,
                deck.alpha,
                deck.eBearing,
                deck.eSlip,
                {}};
    for (double x : xs) {
        const int seat = static_cast<int>(m.railX.size());
        m.railX.push_back(x);
        m.seatDeckNode.push_back(static_cast<int>(m.deckNodes.size()));
        m.deckNodes.push_back({x, index, seat, -1});
    }
    dm.lastNode = static_cast<int>(m.deckNodes.size()) - 1;
    double bx = start + deck.overhangLeft;
    for (size_t b = 0; b <= deck.spans.size(); ++b) {
        if (b > 0) bx += deck.spans[b - 1];
        int node = dm.firstNode;
        for (int n = dm.firstNode; n <= dm.lastNode; ++n)
            if (std::fabs(m.deckNodes[n].x - bx) < std::fabs(m.deckNodes[node].x - bx)) node = n;
        dm.bearingNodes.push_back(node);
        m.bearings.push_back({node, deck.support[b], index, static_cast<bool>(deck.fixed[b]),
                              deck.fixed[b] ? 0.0 : deck.movableFriction});
    }
    m.decks.push_back(dm);
}

void AddEmbankment(Mesh& m, double from, double to, double h) {
    std::vector<double> xs;
    AppendDivided(xs, from, to, h);
    for (double x : xs) {
        m.railX.push_back(x);
        m.seatDeckNode.push_back(-1);
    }
}

// Each seat stands for half of each neighbouring element that lies on the same
// surface (the same deck, or the ground); a joint gap carries no resistance.
void SetTributaries(Mesh& m) {
    const size_t n = m.railX.size();
    m.tributary.assign(n, 0.0);
    auto surface = [&m](size_t i) {
        const int d = m.seatDeckNode[i];
        return d < 0 ? -1 : m.deckNodes[d].deck;
    };
    for (size_t e = 0; e + 1 < n; ++e) {
        if (surface(e) != surface(e + 1)) continue;
        const double half = 0.5 * (m.railX[e + 1] - m.railX[e]);
        m.tributary[e] += half;
        m.tributary[e + 1] += half;
    }
}

// Unknowns numbered along the track (rail seat, the deck node below it, then the
// support of a bearing on that node), so the stiffness matrix stays banded.
void NumberUnknowns(Mesh& m, const Project& p) {
    int dof = 0;
    m.railDof.assign(m.railX.size(), -1);
    m.railDeflectionDof.assign(m.railX.size(), -1);
    m.railRotationDof.assign(m.railX.size(), -1);
    m.supportDof.assign(p.supports.size(), -1);
    for (const auto& s : p.supports)
        m.supportStiffness.push_back(s.law.slip.empty() ? s.stiffness : 0.0);
    for (size_t i = 0; i < m.railX.size(); ++i) {
        if (i > 0 && i + 1 < m.railX.size()) {
            m.railDof[i] = dof++;
            if (m.railBeam) {
                m.railDeflectionDof[i] = dof++;
                // A seat between two expansion devices' cuts carries no rail
                // element that bends: its rotation is no unknown (held at 0).
                if (!(m.railElementOpen[i - 1] && m.railElementOpen[i]))
                    m.railRotationDof[i] = dof++;
            }
        }
        const int node = m.seatDeckNode[i];
        if (node < 0) continue;
        m.deckNodes[node].dof = dof++;
        if (m.verticalPlane) {
            const auto& bn = m.decks[m.deckNodes[node].deck].bearingNodes;
            if (std::find(bn.begin(), bn.end(), node) == bn.end())
                m.deckNodes[node].deflectionDof = dof++;
            m.deckNodes[node].rotationDof = dof++;
        }
        for (const auto& b : m.bearings)
            if (b.deckNode == node && MovesUnderLoad(p.supports[b.support]) &&
                m.supportDof[b.support] < 0)
                m.supportDof[b.support] = dof++;
    }
    for (size_t s = 0; s < p.supports.size(); ++s)
        if (MovesUnderLoad(p.supports[s]) && m.supportDof[s] < 0) m.supportDof[s] = dof++;
    m.dofCount = dof;
}

// The back walls against the bridge's end decks, then the supports whose
// stiffness is a law.
void AddLawLinks(Mesh& m, const Project& p) {
    for (size_t i = 0; i < p.endSprings.size(); ++i) {
        const EndSpring& e = p.endSprings[i];
        const int deck = e.right ? int(m.decks.size()) - 1 : 0;
        const DeckMesh& dm = m.decks[size_t(deck)];
        const int node = e.right ? dm.lastNode : dm.firstNode;
        const Deck& d = p.decks[size_t(deck)];
        const int support = e.right ? d.support.back() : d.support.front();
        // The deck end moves at the wall's level, e below the slip plane, by
        // u + (e - e_s)·w'; the right wall closes as it moves towards +x, the
        // left one as it moves towards -x.
        const double side = e.right ? 1.0 : -1.0, lever = e.level - dm.eSlip;
        LawLink link;
        link.dofs = {m.deckNodes[size_t(node)].dof, m.deckNodes[size_t(node)].rotationDof,
                     m.supportDof[size_t(support)]};
        link.g = {side, side * lever, -side};
        if (link.dofs[1] < 0) {
            link.slopeNode = node;
            link.slopeLever = side * lever;
        }
        link.law = e.law;
        link.memory = e.lawMemory;
        link.tension = e.tension;
        link.gap = e.gap;
        link.support = support;
        link.supportShare = side;
        link.endSpring = int(i);
        link.deck = deck;
        link.deckNode = node;
        m.lawLinks.push_back(link);
    }
    for (size_t s = 0; s < p.supports.size(); ++s) {
        if (p.supports[s].law.slip.empty()) continue;
        LawLink link;
        link.dofs = {m.supportDof[s], -1, -1};
        link.g = {1.0, 0.0, 0.0};
        link.law = p.supports[s].law;
        link.memory = p.supports[s].lawMemory;
        link.support = int(s);
        m.lawLinks.push_back(link);
    }
}

void SetElementStiffness(Mesh& m) {
    m.seatSprings.liftOff =
        m.seatSprings.compression > 0 ? m.seatSprings.clamp / m.seatSprings.compression : 0.0;
    for (size_t e = 0; e + 1 < m.railX.size(); ++e) {
        const double l = RailElementLength(m, int(e));
        m.railAxialStiffness.push_back(m.rail.ea / l);
        m.railBendingStiffness.push_back(m.rail.ei / (l * l * l));
    }
    m.deckAxialStiffness.assign(m.deckNodes.size(), 0.0);
    m.deckBendingStiffness.assign(m.deckNodes.size(), 0.0);
    for (const auto& deck : m.decks)
        for (int i = deck.firstNode; i < deck.lastNode; ++i) {
            const double l = m.deckNodes[i + 1].x - m.deckNodes[i].x;
            m.deckAxialStiffness[i] = deck.ea / l;
            m.deckBendingStiffness[i] = deck.ei / (l * l * l);
        }
}

}  // namespace

Mesh BuildMesh(const Project& p) {
    Mesh m;
    const double h = p.settings.seatSpacing;
    m.rail.ea = p.rail.youngs * p.rail.area;
    m.rail.alpha = p.rail.alpha;
    m.verticalPlane = p.settings.verticalPlane;
    m.railBeam = p.settings.verticalPlane && p.settings.railBeam;
    m.rail.ei = p.rail.youngs * p.rail.inertia;
    m.rail.eRail = m.railBeam ? p.rail.eRail : 0.0;
    m.seatSprings.compression = p.track.seats.compression;
    m.seatSprings.uplift = p.track.seats.uplift;
    m.seatSprings.clamp = p.track.seats.clamp;
    const double start = -p.decks.front().overhangLeft;
    m.bridgeStart = start;
    const double abutmentLeft = start - p.jointGap;
    m.railX.push_back(abutmentLeft - p.embankmentLeft);
    m.seatDeckNode.push_back(-1);
    AddEmbankment(m, m.railX.front(), abutmentLeft, h);
    double x = start;
    for (size_t d = 0; d < p.decks.size(); ++d) {
        AddDeck(m, p.decks[d], static_cast<int>(d), x, h);
        x += DeckLength(p.decks[d]) + p.jointGap;
    }
    m.bridgeEnd = x - p.jointGap;
    m.railX.push_back(x);  // right abutment face, on the ground
    m.seatDeckNode.push_back(-1);
    AddEmbankment(m, x, x + p.embankmentRight, h);
    SetTributaries(m);
    m.railElementOpen.assign(m.railX.size() - 1, false);
    for (double device : p.expansionDevices) m.railElementOpen[RailElementAt(m, device)] = true;
    NumberUnknowns(m, p);
    AddLawLinks(m, p);
    SetElementStiffness(m);
    return m;
}

int RailElementAt(const Mesh& mesh, double x) {
    const auto it = std::upper_bound(mesh.railX.begin(), mesh.railX.end(), x);
    int e = static_cast<int>(it - mesh.railX.begin()) - 1;
    // Two seats at x (decks that touch): the tie between them.
    if (e > 0 && mesh.railX[size_t(e) - 1] == x) --e;
    return std::clamp(e, 0, static_cast<int>(mesh.railX.size()) - 2);
}

}  // namespace cwr::interaction
