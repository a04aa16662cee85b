// The LDL^T kernels of the interaction solver on the tangent's profile of the
// ten 32 m decks on elastic piers (100 m embankments, 0.65 m seats, 840
// seats): a full two-sided factorisation, the refactorisation of the 1100
// rows a train position typically changes, and one solve.
//
// The pattern is the model's: it is built from the mesh with the couplings the
// solver assembles (rail and deck elements as bars and beams, bearing links,
// supports, bearing friction, the seats' slip and vertical springs), so the
// rows reach back exactly as far as in the solver's tangent. The values are a
// stand-in of the same pattern (each coupling a random positive semidefinite
// term, plus a positive diagonal, so the matrix is positive definite): the
// kernels' work depends on the profile only.
#include <benchmark/benchmark.h>

#include <fstream>
#include <initializer_list>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "interaction/io/project_file.h"
#include "interaction/linalg/profile_ldlt.h"
#include "interaction/linalg/twisted_ldlt.h"
#include "interaction/model/mesh.h"

namespace {

using namespace cwr::interaction;

// The model by number as in interaction_bench: 2 rail beam and vertical-plane
// decks (the default), 1 bar rail over vertical-plane decks, 0 all axial.
Mesh ExampleMesh(long model) {
    std::ifstream in(std::string(CWR_EXAMPLES_DIR) + "/ten-spans-32m-elastic-piers.json");
    std::stringstream text;
    text << in.rdbuf();
    Project p;
    ProjectFileError e;
    if (!ReadProject(text.str(), p, e)) throw std::runtime_error(e.Text());
    p.settings.verticalPlane = model >= 1;
    p.settings.railBeam = model >= 2;
    return BuildMesh(p);
}

// A symmetric matrix as the list of its lower entries, summed from coupled groups.
struct Stand {
    int n = 0;
    std::vector<std::pair<int, int>> entries;
    std::vector<double> values;
};

class Builder {
  public:
    explicit Builder(int n) { s_.n = n; }
    // A random rank-one term over the unknowns d (fixed ones, -1, skipped).
    void Group(std::initializer_list<int> d) {
        std::vector<std::pair<int, double>> g;
        for (int i : d)
            if (i >= 0) g.emplace_back(i, value_(rng_));
        for (const auto& [a, ga] : g)
            for (const auto& [b, gb] : g)
                if (a >= b) Add(a, b, ga * gb);
    }
    Stand Finish() {
        for (int i = 0; i < s_.n; ++i) Add(i, i, 1.0);
        return std::move(s_);
    }

  private:
    void Add(int r, int c, double v) {
        s_.entries.emplace_back(r, c);
        s_.values.push_back(v);
    }
    Stand s_;
    std::mt19937 rng_{42};
    std::uniform_real_distribution<double> value_{0.5, 1.5};
};

Stand Tangent(const Mesh& m) {
    Builder b(m.dofCount);
    const int seats = static_cast<int>(m.railX.size());
    for (int e = 0; e + 1 < seats; ++e) {
        b.Group({m.railDof[e], m.railDof[e + 1]});
        if (m.railBeam)
            b.Group({m.railDeflectionDof[e], m.railRotationDof[e], m.railDeflectionDof[e + 1],
                     m.railRotationDof[e + 1]});
    }
    for (const auto& deck : m.decks)
        for (int i = deck.firstNode; i < deck.lastNode; ++i) {
            const auto &p = m.deckNodes[i], &q = m.deckNodes[i + 1];
            b.Group({p.dof, q.dof});
            if (m.verticalPlane)
                b.Group({p.deflectionDof, p.rotationDof, q.deflectionDof, q.rotationDof});
        }
    for (const auto& bearing : m.bearings)
        if (bearing.fixed || bearing.friction > 0) {
            const auto& node = m.deckNodes[bearing.deckNode];
            b.Group({node.dof, node.rotationDof, m.supportDof[bearing.support]});
        }
    for (int s = 0; s < seats; ++s) {
        if (m.tributary[s] <= 0) continue;
        const int node = m.seatDeckNode[s];
        const int rt = m.railBeam ? m.railRotationDof[s] : -1;
        if (node < 0) {
            b.Group({m.railDof[s], rt});
            if (m.railBeam) b.Group({m.railDeflectionDof[s]});
            continue;
        }
        const DeckNode& d = m.deckNodes[node];
        b.Group({m.railDof[s], rt, d.dof, d.rotationDof});
        if (m.railBeam) b.Group({m.railDeflectionDof[s], d.deflectionDof});
    }
    return b.Finish();
}

// The values of `s`, its entries in rows from..to scaled by `scale`.
void Fill(ProfileMatrix& k, const Stand& s, int from = 0, int to = -1, double scale = 1.0) {
    k.Zero();
    for (size_t e = 0; e < s.entries.size(); ++e) {
        const auto [r, c] = s.entries[e];
        k.Add(r, c, s.values[e] * (r >= from && r <= to ? scale : 1.0));
    }
}

struct Setup {
    Stand tangent;
    TwistedLdlt factors;
    ProfileMatrix linear[2];  // two tangents differing in the changed rows
    int from = 0, to = 0;     // the changed rows (inclusive)

    explicit Setup(long model) : tangent(Tangent(ExampleMesh(model))) {
        const int n = tangent.n;
        // The share of rows a train position changes on average (1080 of 4093 in
        // the whole analysis of the default model), in the middle of the track.
        from = n * 3 / 8;
        to = from + n * 264 / 1000;
        factors.SetPattern(n, tangent.entries);
        for (int v = 0; v < 2; ++v) {
            linear[v].SetPattern(n, tangent.entries);
            Fill(linear[v], tangent, from, to, v == 0 ? 1.0 : 1.1);
        }
        factors.Matrix().CopyRows(linear[0], 0, n);
        if (!factors.Factorize(0, n - 1)) throw std::runtime_error("not positive definite");
    }
    void Count(benchmark::State& state) const {
        state.counters["unknowns"] = tangent.n;
        state.counters["changed"] = to - from + 1;
    }
};

// range(0): the model.
void FactorizeAll(benchmark::State& state) {
    Setup s(state.range(0));
    for (auto _ : state) {
        s.factors.Invalidate();
        if (!s.factors.Factorize(0, s.tangent.n - 1)) state.SkipWithError("mechanism");
    }
    s.Count(state);
}
BENCHMARK(FactorizeAll)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The solver's refactorisation: the changed rows reassembled, then factorised
// between the kept downward and upward factors.
void RefactorizeChanged(benchmark::State& state) {
    Setup s(state.range(0));
    int v = 0;
    for (auto _ : state) {
        v = 1 - v;
        s.factors.Matrix().CopyRows(s.linear[v], s.from, s.to + 1);
        if (!s.factors.Factorize(s.from, s.to)) state.SkipWithError("mechanism");
    }
    s.Count(state);
}
BENCHMARK(RefactorizeChanged)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// One solve, the right-hand side copied in first as the solver does.
void Solve(benchmark::State& state) {
    Setup s(state.range(0));
    std::vector<double> rhs(s.tangent.n), x;
    for (int i = 0; i < s.tangent.n; ++i) rhs[i] = 1.0 + 1e-3 * i;
    for (auto _ : state) {
        x = rhs;
        s.factors.Solve(x.data());
        benchmark::DoNotOptimize(x.data());
    }
    s.Count(state);
}
BENCHMARK(Solve)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
