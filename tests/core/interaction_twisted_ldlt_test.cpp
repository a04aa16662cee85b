// The two-sided factorisation of the interaction solver against a dense solve,
// on a banded symmetric matrix with rows of different length, through a run of
// changes that move along the matrix as a train's springs do: each
// refactorisation keeps the factors before and after the changed rows.
#include <gtest/gtest.h>

#include <vector>

#include "banded_matrix_fixture.h"
#include "interaction/linalg/twisted_ldlt.h"

namespace cwr::interaction {
namespace {

// Changes the diagonal and the couplings among rows from..to (inclusive) in both copies.
void Change(Banded& b, TwistedLdlt& t, int from, int to, double k) {
    for (const auto& [r, c] : b.entries) {
        if (r < from || r > to || c < from) continue;
        const double d = r == c ? k : -0.1 * k;
        b.dense(r, c) += d;
        if (r != c) b.dense(c, r) += d;
        t.Matrix().Add(r, c, d);
    }
}

double SolveError(const Banded& b, const TwistedLdlt& t) {
    const int n = int(b.dense.rows());
    Eigen::VectorXd x = Eigen::VectorXd::LinSpaced(n, -2, 3);
    const Eigen::VectorXd rhs = x;
    t.Solve(x.data());
    return (b.dense * x - rhs).lpNorm<Eigen::Infinity>();
}

struct Window {
    int from, to;
};

// Factorises b afresh, then through the changes of each window in turn.
void RunWindows(Banded b, const std::vector<Window>& windows) {
    const int n = int(b.dense.rows());
    TwistedLdlt t;
    t.SetPattern(n, b.entries);
    for (const auto& [r, c] : b.entries) t.Matrix().Add(r, c, b.dense(r, c));
    ASSERT_TRUE(t.Factorize(0, n - 1)) << n;
    EXPECT_LT(SolveError(b, t), 1e-12) << n;
    double k = 1.0;
    for (const auto& w : windows) {
        Change(b, t, w.from, w.to, k);
        k = -0.5 * k + 0.7;
        ASSERT_TRUE(t.Factorize(w.from, w.to)) << n << ": " << w.from << ".." << w.to;
        EXPECT_LT(SolveError(b, t), 1e-12) << n << ": " << w.from << ".." << w.to;
    }
}

TEST(TwistedLdlt, SolvesAsTheDenseFactorisationThroughMovingChanges) {
    // Windows that creep along, jump, touch either end, shrink to one row and
    // cover everything: the twist follows them and the kept factors must too.
    RunWindows(MakeBanded(90, 5, 5, 12), {{30, 50},
                                          {32, 53},
                                          {35, 55},
                                          {60, 85},
                                          {0, 6},
                                          {84, 89},
                                          {44, 44},
                                          {10, 12},
                                          {0, 89},
                                          {70, 75},
                                          {71, 80},
                                          {20, 70}});
}

// Every band width the kernels are built for, and one past the widest (two
// tracks reach 10 columns back, three 13): rows reaching back up to `cycle`
// columns, refactorised through moving windows.
TEST(TwistedLdlt, SolvesWithEveryBandWidth) {
    for (int cycle = 1; cycle <= 15; ++cycle) {
        SCOPED_TRACE(cycle);
        RunWindows(MakeBanded(120, unsigned(cycle), cycle, 2.0 * cycle + 4),
                   {{40, 70}, {43, 74}, {0, 9}, {100, 119}, {60, 60}, {10, 110}});
    }
}

// Rows (and so columns) reaching past the others, as at the supports: the
// twist placed just before, on and after them, and windows at both ends.
TEST(TwistedLdlt, SolvesWithRowsReachingFarBack) {
    Banded b = MakeBanded(90, 17, 5, 12);
    AddLongRows(b, 30, 12, 8);  // rows 29, 30, 59, 60, 89
    RunWindows(b, {{20, 38},
                   {22, 38},
                   {24, 38},
                   {50, 68},
                   {59, 60},
                   {0, 3},
                   {80, 89},
                   {89, 89},
                   {0, 0},
                   {0, 89},
                   {45, 75}});
}

// The smallest matrices, every window of them.
TEST(TwistedLdlt, SolvesTinyMatrices) {
    for (int n = 1; n <= 3; ++n) {
        std::vector<Window> windows;
        for (int from = 0; from < n; ++from)
            for (int to = from; to < n; ++to) windows.push_back({from, to});
        RunWindows(MakeBanded(n, 3, 2, 4), windows);
    }
}

TEST(TwistedLdlt, ReportsASingularMatrixAndRecoversAfterward) {
    const int n = 40;
    Banded b = MakeBanded(n, 9, 5, 12);
    TwistedLdlt t;
    t.SetPattern(n, b.entries);
    for (const auto& [r, c] : b.entries) t.Matrix().Add(r, c, b.dense(r, c));
    ASSERT_TRUE(t.Factorize(0, n - 1));
    // Empty row and column 20: no pivot can be found there, whichever side eliminates it.
    for (const auto& [r, c] : b.entries)
        if (r == 20 || c == 20) t.Matrix().Set(r, c, 0.0);
    EXPECT_FALSE(t.Factorize(15, 25));
    for (const auto& [r, c] : b.entries)
        if (r == 20 || c == 20) t.Matrix().Set(r, c, b.dense(r, c));
    ASSERT_TRUE(t.Factorize(15, 25));
    EXPECT_LT(SolveError(b, t), 1e-12);
}

}  // namespace
}  // namespace cwr::interaction
