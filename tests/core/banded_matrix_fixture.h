#pragma once
// A banded symmetric matrix shaped like the interaction model's tangent (rows
// reaching back by different lengths), held densely for reference solves and
// as the list of its lower entries for the profile factorisations.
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

}  // namespace cwr::interaction
