#pragma once
// A banded symmetric matrix shaped like the interaction model's tangent (rows
// reaching back by different lengths, a few much further), held densely for
// reference solves and as the list of its lower entries for the profile
// factorisations.
#include <Eigen/Dense>
#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace cwr::interaction {

struct Banded {
    Eigen::MatrixXd dense;
    std::vector<std::pair<int, int>> entries;  // (row, col), row >= col
};

// Diagonally dominant: row i reaches back (i % cycle) + 1 columns with
// couplings in [-1, 1], its diagonal is diagonal ± 1.
inline Banded MakeBanded(int n, unsigned seed, int cycle, double diagonal) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    Banded b{Eigen::MatrixXd::Zero(n, n), {}};
    for (int i = 0; i < n; ++i) {
        for (int j = std::max(0, i - (i % cycle) - 1); j < i; ++j) {
            const double v = value(rng);
            b.dense(i, j) = b.dense(j, i) = v;
            b.entries.emplace_back(i, j);
        }
        b.dense(i, i) = diagonal + value(rng);
        b.entries.emplace_back(i, i);
    }
    return b;
}

// Every `every`-th row and the one after it also coupled to the unknowns
// `reach` and reach / 2 columns back (weakly, so the matrix stays dominant),
// as a support is tied to its deck's far nodes: rows reaching past the others,
// zeros between.
inline void AddLongRows(Banded& b, int every, int reach, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> value(-0.3, 0.3);
    const int n = static_cast<int>(b.dense.rows());
    for (int first = every - 1; first < n; first += every)
        for (int i = first; i < std::min(first + 2, n); ++i)
            for (int j : {i - reach, i - reach / 2}) {
                if (j < 0 || b.dense(i, j) != 0.0) continue;
                b.dense(i, j) = b.dense(j, i) = value(rng);
                b.entries.emplace_back(i, j);
            }
}

}  // namespace cwr::interaction
