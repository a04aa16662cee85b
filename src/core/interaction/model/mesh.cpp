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

// The other tracks' seats: the first track's stations again, one track after
// the other, on the same surfaces.
void RepeatSeats(Mesh& m, int tracks) {
    const size_t n = m.railX.size();
    m.seatsPerTrack = int(n);
    m.trackCount = tracks;
    m.seatTrack.assign(n, 0);
    for (int t = 1; t < tracks; ++t)
        for (size_t i = 0; i < n; ++i) {
            m.railX.push_back(m.railX[i]);
            m.seatDeckNode.push_back(m.seatDeckNode[i]);
            m.tributary.push_back(m.tributary[i]);
            m.seatTrack.push_back(t);
        }
}

// Unknowns numbered along the track, station by station: each track's rail
// seat, the deck node below them, then the support of a bearing on that node,
// so the stiffness matrix stays banded whatever the number of tracks.
void NumberUnknowns(Mesh& m, const Project& p) {
    int dof = 0;
    m.railDof.assign(m.railX.size(), -1);
    m.railDeflectionDof.assign(m.railX.size(), -1);
    m.railRotationDof.assign(m.railX.size(), -1);
    m.supportDof.assign(p.supports.size(), -1);
    for (const auto& s : p.supports)
        m.supportStiffness.push_back(s.law.slip.empty() ? s.stiffness : 0.0);
    const size_t n = size_t(m.seatsPerTrack);
    for (size_t i = 0; i < n; ++i) {
        for (int t = 0; t < m.trackCount && i > 0 && i + 1 < n; ++t) {
            const size_t seat = size_t(SeatOf(m, t, int(i)));
            m.railDof[seat] = dof++;
            if (m.railBeam) {
                m.railDeflectionDof[seat] = dof++;
                // A seat between two expansion devices' cuts carries no rail
                // element that bends: its rotation is no unknown (held at 0).
                if (!(m.railElementOpen[seat - 1] && m.railElementOpen[seat]))
                    m.railRotationDof[seat] = dof++;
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
    for (auto& s : m.trackSeats) s.liftOff = s.compression > 0 ? s.clamp / s.compression : 0.0;
    m.seatSprings = m.trackSeats.front();
    for (size_t e = 0; e + 1 < m.railX.size(); ++e) {
        const double l = RailElementLength(m, int(e));
        const RailProperties& rail = RailAt(m, int(e));
        m.railAxialStiffness.push_back(rail.ea / l);
        m.railBendingStiffness.push_back(rail.ei / (l * l * l));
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

// Each track's rail and seat springs as the solve reads them.
void SetTrackProperties(Mesh& m, const Project& p) {
    for (const TrackSpec& t : ProjectTracks(p)) {
        RailProperties r;
        r.ea = t.rail.youngs * t.rail.area;
        r.alpha = t.rail.alpha;
        r.ei = t.rail.youngs * t.rail.inertia;
        r.eRail = m.railBeam ? t.rail.eRail : 0.0;
        m.rails.push_back(r);
        SeatSpringProperties s;
        s.compression = t.track.seats.compression;
        s.uplift = t.track.seats.uplift;
        s.clamp = t.track.seats.clamp;
        m.trackSeats.push_back(s);
    }
    m.rail = m.rails.front();
}

// Each track's expansion devices cut its own rail; nothing joins one track's
// last seat to the next track's first.
void OpenRailElements(Mesh& m, const Project& p) {
    m.railElementOpen.assign(m.railX.size() - 1, false);
    const std::vector<TrackSpec> tracks = ProjectTracks(p);
    for (int t = 0; t < m.trackCount; ++t) {
        for (double device : tracks[size_t(t)].expansionDevices)
            m.railElementOpen[size_t(RailElementAt(m, device, t))] = true;
        if (t + 1 < m.trackCount) m.railElementOpen[size_t(SeatOf(m, t + 1, 0) - 1)] = true;
    }
}

}  // namespace

Mesh BuildMesh(const Project& p) {
    Mesh m;
    const double h = p.settings.seatSpacing;
    m.verticalPlane = p.settings.verticalPlane;
    m.railBeam = p.settings.verticalPlane && p.settings.railBeam;
    SetTrackProperties(m, p);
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
    RepeatSeats(m, TrackCount(p));
    OpenRailElements(m, p);
    NumberUnknowns(m, p);
    AddLawLinks(m, p);
    SetElementStiffness(m);
    return m;
}

int RailElementAt(const Mesh& mesh, double x) {
    return RailElementAt(mesh, x, 0);
}

int RailElementAt(const Mesh& mesh, double x, int track) {
    // Every track has the first track's stations.
    const auto first = mesh.railX.begin(), last = first + mesh.seatsPerTrack;
    int e = static_cast<int>(std::upper_bound(first, last, x) - first) - 1;
    // Two seats at x (decks that touch): the tie between them.
    if (e > 0 && mesh.railX[size_t(e) - 1] == x) --e;
    return SeatOf(mesh, track, std::clamp(e, 0, mesh.seatsPerTrack - 2));
}

}  // namespace cwr::interaction
