#pragma once
// The parts of the interaction model whose stiffness does not depend on the
// state (rail and decks as bars and beams, fixed bearings, supports): their
// tangent, their internal forces, and the applied loads.
#include <Eigen/Core>
#include <array>
#include <utility>
#include <vector>

#include "interaction/linalg/profile_ldlt.h"
#include "interaction/model/mesh.h"
#include "interaction/solve/solver.h"

namespace cwr::interaction {

// Where the entries of a symmetric matrix go: recorded to fix the profile, or
// added into a matrix of that profile.
struct EntrySink {
    ProfileMatrix* matrix = nullptr;
    std::vector<std::pair<int, int>>* pattern = nullptr;

    // Each symmetric pair is added once; fixed unknowns (-1) are skipped.
    void Add(int a, int b, double k) const {
        if (a < 0 || b < 0) return;
        if (pattern) pattern->emplace_back(a, b);
        if (matrix) matrix->Add(a, b, k);
    }
    void Pair(int a, int b, double k) const {
        Add(a, a, k);
        Add(b, b, k);
        Add(a, b, -k);
    }
    template <size_t N>
    void Block(const std::array<int, N>& d, const std::array<std::array<double, N>, N>& k) const {
        for (size_t i = 0; i < N; ++i)
            for (size_t j = i; j < N; ++j) Add(d[i], d[j], k[i][j]);
    }
    // k g g^T over the unknowns d.
    template <size_t N>
    void RankOne(const std::array<int, N>& d, const std::array<double, N>& g, double k) const {
        for (size_t i = 0; i < N; ++i)
            for (size_t j = i; j < N; ++j) Add(d[i], d[j], k * g[i] * g[j]);
    }
};

// The parts of the tangent that do not depend on the state: rail and decks
// as bars and beams, bearing links, supports. The cut rail elements of l carry nothing.
void AddLinearTangent(const Mesh& m, const Loading& l, const EntrySink& k);

// Adds the internal forces of the parts that do not depend on the state (rail
// and decks as bars and beams, fixed bearings, supports), their temperature
// and the decks' prescribed slopes included. `atRest`: u is zero, so the
// beams' bending carries nothing and is skipped.
void AddStructureForces(const Mesh& m, const Eigen::VectorXd& u, const Loading& l, bool atRest,
                        Eigen::VectorXd& r);

// Takes the train's forces on the rail and its vertical loads off r.
void SubtractAppliedLoads(const Mesh& m, const Loading& l, Eigen::VectorXd& r);

// rest less the applied loads, as SubtractAppliedLoads on a copy of rest gives it.
void RestLessApplied(const Mesh& m, const Loading& l, const Eigen::VectorXd& rest,
                     Eigen::VectorXd& r);

// The internal forces of the state-independent parts less the applied loads.
void AddLinearForces(const Mesh& m, const Eigen::VectorXd& u, const Loading& l, Eigen::VectorXd& r);

}  // namespace cwr::interaction
