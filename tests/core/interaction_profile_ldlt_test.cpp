// The profile LDL^T of the interaction solver against a dense solve, on a
// banded symmetric matrix shaped like the model's (rows of different length),
// including the partial refactorisation after a change low in the matrix.
#include <gtest/gtest.h>

#include "banded_matrix_fixture.h"
#include "interaction/profile_ldlt.h"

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
