// The profile LDL^T of the interaction solver against a dense solve, on a
// banded symmetric matrix shaped like the model's (rows of different length),
// including the partial refactorisation after a change low in the matrix.
#include <gtest/gtest.h>

#include <algorithm>

#include "banded_matrix_fixture.h"
#include "interaction/linalg/profile_ldlt.h"

namespace cwr::interaction {
namespace {

void Fill(ProfileMatrix& m, const Banded& b) {
    m.Zero();
    for (const auto& [r, c] : b.entries) m.Add(r, c, b.dense(r, c));
}

Eigen::VectorXd SolveWith(const ProfileMatrix& m, Eigen::VectorXd rhs) {
    m.Solve(rhs.data());
    return rhs;
}

TEST(ProfileLdlt, SolvesAsTheDenseFactorisationDoes) {
    const int n = 60;
    const Banded b = MakeBanded(n, 7, 4, 10);
    ProfileMatrix m;
    m.SetPattern(n, b.entries);
    Fill(m, b);
    ASSERT_TRUE(m.Factorize());
    const Eigen::VectorXd rhs = Eigen::VectorXd::LinSpaced(n, -3, 5);
    const Eigen::VectorXd x = SolveWith(m, rhs);
    EXPECT_LT((b.dense * x - rhs).lpNorm<Eigen::Infinity>(), 1e-12);
}

TEST(ProfileLdlt, RefactorisingFromAChangedRowMatchesAFullFactorisation) {
    const int n = 60;
    Banded b = MakeBanded(n, 11, 4, 10);
    ProfileMatrix full, pristine;
    full.SetPattern(n, b.entries);
    Fill(full, b);
    pristine = full;
    ASSERT_TRUE(full.Factorize());

    // Stiffen the coupling of unknowns 40 and 41: rows from 40 on change.
    for (auto [r, c] : {std::pair{40, 40}, {41, 41}, {40, 41}}) {
        const double k = r == c ? 3.0 : -3.0;
        b.dense(r, c) += k;
        if (r != c) b.dense(c, r) += k;
        pristine.Add(r, c, k);
    }
    ProfileMatrix partial = full;  // factors of the old matrix
    partial.CopyRowsFrom(pristine, 40);
    ASSERT_TRUE(partial.Factorize(40));
    const Eigen::VectorXd rhs = Eigen::VectorXd::Ones(n);
    const Eigen::VectorXd x = SolveWith(partial, rhs);
    EXPECT_LT((b.dense * x - rhs).lpNorm<Eigen::Infinity>(), 1e-12);
}

// A few rows reach much further back than the rest, past the stored band:
// factorised whole, from a row before, at and after such a row, and from the
// last row; then with such a row emptied, which no pivot can fill.
TEST(ProfileLdlt, RowsReachingFarBackFactoriseAndRefactorise) {
    const int n = 70;
    Banded b = MakeBanded(n, 13, 5, 12);
    AddLongRows(b, 17, 12, 3);  // rows 16, 17, 33, 34, 50, 51, 67, 68
    ProfileMatrix m;
    m.SetPattern(n, b.entries);
    Fill(m, b);
    ProfileMatrix pristine = m;
    ASSERT_TRUE(m.Factorize());
    const Eigen::VectorXd rhs = Eigen::VectorXd::LinSpaced(n, 2, -1);
    EXPECT_LT((b.dense * SolveWith(m, rhs) - rhs).lpNorm<Eigen::Infinity>(), 1e-12);

    for (int from : {0, 30, 33, 34, 35, 68, 69}) {
        // Stiffen unknown `from` and its first coupling: rows from `from` on change.
        const int col = std::max(0, from - 1);
        b.dense(from, from) += 2.0;
        pristine.Add(from, from, 2.0);
        if (col != from) {
            b.dense(from, col) -= 0.5;
            b.dense(col, from) -= 0.5;
            pristine.Add(from, col, -0.5);
        }
        m.CopyRowsFrom(pristine, from);
        ASSERT_TRUE(m.Factorize(from)) << from;
        EXPECT_LT((b.dense * SolveWith(m, rhs) - rhs).lpNorm<Eigen::Infinity>(), 1e-12) << from;
    }

    for (const auto& [r, c] : b.entries)
        if (r == 50 || c == 50) pristine.Set(r, c, 0.0);
    m.CopyRowsFrom(pristine, 40);
    EXPECT_FALSE(m.Factorize(40));
}

// The smallest matrices, and pivots that are zero or too small to invert.
TEST(ProfileLdlt, TinyMatricesSolveOrReportTheirMechanism) {
    const struct {
        int n;
        double a00, a10, a11;  // lower triangle (a10, a11 unused when n = 1)
        bool regular;
    } cases[] = {
        {1, 4.0, 0, 0, true},      {1, 0.0, 0, 0, false},
        {1, 1e-310, 0, 0, false},  {2, 4.0, 1.0, 3.0, true},
        {2, 1.0, 1.0, 1.0, false}, {2, 0.0, 0.0, 3.0, false},  // a free first unknown
    };
    for (const auto& c : cases) {
        ProfileMatrix m;
        m.SetPattern(c.n, {{0, 0}, {c.n - 1, 0}, {c.n - 1, c.n - 1}});
        Eigen::MatrixXd dense(c.n, c.n);
        dense(0, 0) = c.a00;
        if (c.n == 2) dense << c.a00, c.a10, c.a10, c.a11;
        for (int r = 0; r < c.n; ++r)
            for (int k = 0; k <= r; ++k) m.Add(r, k, dense(r, k));
        ASSERT_EQ(m.Factorize(), c.regular) << c.n << " " << c.a00;
        if (!c.regular) continue;
        const Eigen::VectorXd rhs = Eigen::VectorXd::LinSpaced(c.n, 1, 2);
        EXPECT_LT((dense * SolveWith(m, rhs) - rhs).lpNorm<Eigen::Infinity>(), 1e-14);
    }
}

TEST(ProfileLdlt, AMechanismIsReportedNotSolved) {
    ProfileMatrix m;
    m.SetPattern(3, {{0, 0}, {0, 1}, {1, 1}, {2, 2}});
    m.Add(0, 0, 1.0);  // unknowns 0 and 1 tied by a spring, 1 and 2 free
    m.Add(1, 1, 1.0);
    m.Add(0, 1, -1.0);
    m.Add(2, 2, 1.0);
    EXPECT_FALSE(m.Factorize());
}

}  // namespace
}  // namespace cwr::interaction
