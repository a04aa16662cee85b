#include "interaction/linalg/twisted_ldlt.h"

#include <algorithm>
#include <cmath>

namespace cwr::interaction {

void TwistedLdlt::SetPattern(int size, const std::vector<std::pair<int, int>>& entries) {
    matrix_.SetPattern(size, entries);
    top_.SetPattern(size, entries);
    std::vector<std::pair<int, int>> reversed;
    reversed.reserve(entries.size());
    for (const auto& [r, c] : entries) reversed.emplace_back(size - 1 - r, size - 1 - c);
    bottom_.SetPattern(size, reversed, matrix_.reach_);
    // Rows from meetFor_[k] on reach no column before k.
    columnEnd_.assign(size, 0);
    for (int i = 0; i < size; ++i)
        for (int j = matrix_.First(i); j <= i; ++j) columnEnd_[j] = i + 1;
    meetFor_.assign(size + 1, 0);
    for (int k = 1; k <= size; ++k) meetFor_[k] = std::max(k, columnEnd_[k - 1]);
    separator_.clear();
    valid_ = false;
}

bool TwistedLdlt::Factorize(int changedFrom, int changedTo) {
    const int n = matrix_.Size();
    int topValid = 0, bottomFrom = n;
    if (valid_) {
        topValid = std::min(twist_, changedFrom);
        bottomFrom = std::max(meet_, changedTo + 1);
    } else {
        changedFrom = 0;
        changedTo = n - 1;
    }
    valid_ = false;
    // The twist in the middle of the change, where the next change most likely lies too.
    const int twist = std::clamp((changedFrom + changedTo + 1) / 2, topValid, bottomFrom);
    const int meet = meetFor_[twist];
    top_.CopyRows(matrix_, topValid, meet);
    const int upper = std::max(meet, bottomFrom);
    bottom_.ReverseColumnsOf(matrix_, twist, upper);
    // Each half's complete rows side by side, then the separator rows' eliminations.
    if (!ProfileMatrix::FactorizePair(top_, topValid, twist, bottom_, n - upper, n - meet) ||
        !top_.Factorize(twist, meet, twist) || !bottom_.Factorize(n - meet, n - twist, n - meet))
        return false;
    twist_ = twist;
    meet_ = meet;
    if (!FactorizeSeparator()) return false;
    valid_ = true;
    return true;
}

// The separator's own block less what both eliminations took from it, as a
// dense L D L^T (unit lower triangle below the diagonal, d on it).
bool TwistedLdlt::FactorizeSeparator() {
    const int n = matrix_.Size(), b = meet_ - twist_;
    separator_.assign(size_t(b) * b, 0.0);
    auto s = [&](int r, int c) -> double& { return separator_[size_t(r) * b + c]; };
    for (int r = 0; r < b; ++r) {
        const int i = twist_ + r, pi = n - 1 - i;
        for (int c = 0; c <= r; ++c) {
            const int j = twist_ + c, pj = n - 1 - j;
            double v = matrix_.At(i, j);
            for (int k = std::max(top_.First(i), top_.First(j)); k < twist_; ++k)
                v -= top_.At(i, k) * top_.At(j, k) * top_.At(k, k);
            for (int k = std::max(bottom_.First(pi), bottom_.First(pj)); k < n - meet_; ++k)
                v -= bottom_.At(pi, k) * bottom_.At(pj, k) * bottom_.At(k, k);
            s(r, c) = v;
        }
    }
    for (int r = 0; r < b; ++r) {
        for (int c = 0; c < r; ++c) {
            double t = s(r, c);
            for (int k = 0; k < c; ++k) t -= s(r, k) * s(c, k) * s(k, k);
            s(r, c) = t / s(c, c);
        }
        double d = s(r, r);
        for (int k = 0; k < r; ++k) d -= s(r, k) * s(r, k) * s(k, k);
        if (d == 0.0 || !std::isfinite(d)) return false;
        s(r, r) = d;
    }
    return true;
}

// Both halves work on x in place: the upward factors read it backwards.
void TwistedLdlt::Solve(double* x) const {
    const int n = matrix_.Size(), b = meet_ - twist_;
    if (n == 0) return;
    double* r = x + (n - 1);  // r[-p] is row p of the reversed matrix
    ProfileMatrix::ForwardPair(top_, x, twist_, bottom_, r, n - meet_);
    top_.ForwardOn<1>(x, twist_, meet_, twist_);
    bottom_.ForwardOn<-1>(r, n - meet_, n - twist_, n - meet_);
    top_.ScaleOn<1>(x, 0, twist_);
    bottom_.ScaleOn<-1>(r, 0, n - meet_);
    // The separator: forward, scale, back with its dense factors.
    auto s = [&](int row, int col) { return separator_[size_t(row) * b + col]; };
    double* y = x + twist_;
    for (int k = 0; k < b; ++k)
        for (int c = 0; c < k; ++c) y[k] -= s(k, c) * y[c];
    for (int k = 0; k < b; ++k) y[k] /= s(k, k);
    for (int k = b - 1; k >= 0; --k)
        for (int c = 0; c < k; ++c) y[c] -= s(k, c) * y[k];
    top_.BackwardOn<1>(x, twist_, meet_, twist_);
    bottom_.BackwardOn<-1>(r, n - meet_, n - twist_, n - meet_);
    ProfileMatrix::BackwardPair(top_, x, twist_, bottom_, r, n - meet_);
}

}  // namespace cwr::interaction
