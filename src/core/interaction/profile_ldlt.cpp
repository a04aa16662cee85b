/*
 * Keeps a symmetric matrix's lower triangle row by row, each row stored contiguously from its
 * first held column through the diagonal, and factorises it in place as L D L^T. SetPattern fixes
 * the layout and must come first. Add, Zero and the copies fill the values; Factorize overwrites
 * them with L's multipliers and D on the diagonal, keeping 1/d in inverse_. Solve, or Forward,
 * Scale and Backward over a band, then use those factors.
 */
#include "interaction/profile_ldlt.h"

#include <algorithm>
#include <cmath>

namespace cwr::interaction {

void ProfileMatrix::SetPattern(int size, const std::vector<std::pair<int, int>>& entries) {
    first_.resize(size);
    // Each row starts at its diagonal; an entry (r, c) in either triangle pulls row max(r, c) back
    // to column min(r, c). Example: size 3 with entry (2, 0) gives first_ {0, 1, 0}, row lengths
    // 1, 1, 3 and start_ {0, 1, 2, 5}.
    for (int i = 0; i < size; ++i) first_[i] = i;
    for (const auto& [r, c] : entries) {
        const int row = std::max(r, c), col = std::min(r, c);
        first_[row] = std::min(first_[row], col);
    }
    start_.resize(size + 1);
    start_[0] = 0;
    for (int i = 0; i < size; ++i) start_[i + 1] = start_[i] + (i - first_[i] + 1);
    values_.assign(start_[size], 0.0);
    inverse_.assign(size, 0.0);
}

void ProfileMatrix::Zero() {
    std::fill(values_.begin(), values_.end(), 0.0);
}

// Row by row (Crout): for j < i, t_ij = a_ij - sum_k t_ik l_jk with t_ik = l_ik d_k,
// then l_ij = t_ij / d_j and d_i = a_ii - sum_j t_ij l_ij. Both sums run over
// the overlap of two rows' profiles, contiguous in memory.
void ProfileMatrix::CopyRowsFrom(const ProfileMatrix& o, int from) {
    // Rows of different layouts cannot be matched, so the whole of o, pattern and factors
    // included, is taken.
    if (first_ != o.first_) {
        *this = o;
        return;
    }
    std::copy(o.values_.begin() + start_[from], o.values_.end(), values_.begin() + start_[from]);
}

void ProfileMatrix::CopyRows(const ProfileMatrix& o, int from, int to) {
    std::copy(o.values_.begin() + start_[from], o.values_.begin() + start_[to],
              values_.begin() + start_[from]);
}

void ProfileMatrix::ZeroRows(int from, int to) {
    std::fill(values_.begin() + start_[from], values_.begin() + start_[to], 0.0);
}

bool ProfileMatrix::Factorize(int from, int to, int cols) {
    double* v = values_.data();
    for (int i = from; i < to; ++i) {
        const std::ptrdiff_t row = Row(i);  // v[row + j] is entry (i, j)
        const int fi = first_[i], last = std::min(i, cols);
        for (int j = fi; j < last; ++j) {
            const std::ptrdiff_t other = Row(j);
            double t = v[row + j];
            // Only columns both profiles hold contribute; row i still holds t_ik here, while row j
            // already holds l_jk.
            for (int k = std::max(fi, first_[j]); k < j; ++k) t -= v[row + k] * v[other + k];
            v[row + j] = t;
        }
        // inverse_[j] must already hold 1/d_j for every column j before cols.
        if (i >= cols) {
            for (int j = fi; j < last; ++j) v[row + j] *= inverse_[j];
            continue;
        }
        double d = v[row + i];
        for (int j = fi; j < i; ++j) {
            const double l = v[row + j] * inverse_[j];
            d -= v[row + j] * l;
            v[row + j] = l;
        }
        // Rows before i keep their finished factors; row i is left with its multipliers but its
        // old diagonal.
        if (d == 0.0 || !std::isfinite(d)) return false;
        v[row + i] = d;
        inverse_[i] = 1.0 / d;
    }
    return true;
}

void ProfileMatrix::Solve(double* x) const {
    const int n = Size();
    Forward(x, 0, n, n);
    Scale(x, 0, n);
    Backward(x, 0, n, n);
}

void ProfileMatrix::Forward(double* x, int from, int to, int cols) const {
    const double* v = values_.data();
    for (int i = from; i < to; ++i) {
        const std::ptrdiff_t row = Row(i);
        double s = x[i];
        for (int k = first_[i], last = std::min(i, cols); k < last; ++k) s -= v[row + k] * x[k];
        x[i] = s;
    }
}

void ProfileMatrix::Scale(double* x, int from, int to) const {
    for (int i = from; i < to; ++i) x[i] *= inverse_[i];
}

void ProfileMatrix::Backward(double* x, int from, int to, int cols) const {
    const double* v = values_.data();
    for (int i = to - 1; i >= from; --i) {
        const std::ptrdiff_t row = Row(i);
        const double xi = x[i];
        // L^T is applied through the stored rows: once x_i is final, it is taken from each earlier
        // x_k its row reaches.
        for (int k = first_[i], last = std::min(i, cols); k < last; ++k) x[k] -= v[row + k] * xi;
    }
}

}  // namespace cwr::interaction
