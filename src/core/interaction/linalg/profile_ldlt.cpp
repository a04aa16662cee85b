#include "interaction/linalg/profile_ldlt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

namespace cwr::interaction {
namespace {

// The widest band kept: a row reaches back one station, and a station holds
// three unknowns per track and three of the deck (one track: 7 columns, one
// row in a cache line; two tracks 10, three 13). The kernels' loops are
// unrolled in full up to it, so their last rows stay in registers.
constexpr int kMaxReach = 13;

// The shortest reach that leaves at most one row in 32 to the general path.
int ChooseReach(const std::vector<int>& first) {
    const int n = static_cast<int>(first.size());
    std::array<int, kMaxReach + 2> rows{};  // rows reaching back r columns (the last: further)
    for (int i = 0; i < n; ++i) ++rows[std::min(i - first[i], kMaxReach + 1)];
    int beyond = n;
    for (int r = 0; r < kMaxReach; ++r) {
        beyond -= rows[r];
        if (beyond <= n / 32) return r;
    }
    return kMaxReach;
}

// Calls f with the reach as a compile-time constant.
template <typename F>
auto WithReach(int reach, F&& f) {
    switch (reach) {
        case 0:
            return f(std::integral_constant<int, 0>{});
        case 1:
            return f(std::integral_constant<int, 1>{});
        case 2:
            return f(std::integral_constant<int, 2>{});
        case 3:
            return f(std::integral_constant<int, 3>{});
        case 4:
            return f(std::integral_constant<int, 4>{});
        case 5:
            return f(std::integral_constant<int, 5>{});
        case 6:
            return f(std::integral_constant<int, 6>{});
        case 7:
            return f(std::integral_constant<int, 7>{});
        case 8:
            return f(std::integral_constant<int, 8>{});
        case 9:
            return f(std::integral_constant<int, 9>{});
        case 10:
            return f(std::integral_constant<int, 10>{});
        case 11:
            return f(std::integral_constant<int, 11>{});
        case 12:
            return f(std::integral_constant<int, 12>{});
        default:
            return f(std::integral_constant<int, kMaxReach>{});
    }
}

// A pivot that is zero, not finite or too small to invert is a mechanism.
bool IsPivot(double d) {
    return std::isfinite(d) && std::isfinite(1.0 / d);
}

// Forward substitution along band rows from row a (x at its unknown, the next
// unknown at x + Dir): x_i -= sum l_ik x_k, in column order. The last B
// results stay in registers for the next rows.
template <int B, int Dir>
struct ForwardSweep {
    const double* a;
    double* x;
    double w[B + 1];  // w[q]: x of unknown i - B + q

    ForwardSweep(const double* row, double* xi) : a(row), x(xi) {
#pragma GCC unroll 16
        for (int q = 0; q < B; ++q) w[q] = x[Dir * (q - B)];
    }
    void Step() {
        double s = x[0];
#pragma GCC unroll 16
        for (int q = 0; q < B; ++q) s -= a[q] * w[q];
        x[0] = s;
        w[B] = s;
#pragma GCC unroll 16
        for (int q = 0; q < B; ++q) w[q] = w[q + 1];
        a += B + 1;
        x += Dir;
    }
};

// Back substitution along band rows from row a to the ones before it (upwards
// in the matrix): x_k -= l_ik x_i. The B unknowns before the row, still
// taking updates, stay in registers; Finish writes them back.
template <int B, int Dir>
struct BackwardSweep {
    const double* a;
    double* x;
    double c[B + 1];  // c[q]: x of unknown i - B + q, c[B] = x_i

    BackwardSweep(const double* row, double* xi) : a(row), x(xi) {
#pragma GCC unroll 16
        for (int q = 1; q <= B; ++q) c[q] = x[Dir * (q - B)];
    }
    void Step() {
        c[0] = x[-Dir * B];
        const double xi = c[B];
#pragma GCC unroll 16
        for (int q = 0; q < B; ++q) c[q] -= a[q] * xi;
        x[0] = xi;
#pragma GCC unroll 16
        for (int q = B; q >= 1; --q) c[q] = c[q - 1];
        a -= B + 1;
        x -= Dir;
    }
    void Finish() {
#pragma GCC unroll 16
        for (int q = 1; q <= B; ++q) x[Dir * (q - B)] = c[q];
    }
};

// Crout along band rows from row a (inv at 1 / d of its unknown): for j < i,
// t_ij = a_ij - sum_k t_ik l_jk with t_ik = l_ik d_k, then l_ij = t_ij / d_j and
// d_i = a_ii - sum_j t_ij l_ij. Both sums run over fixed slots; the padding
// zeros outside a row's profile stay zero, as no fill reaches before a row's
// first column.
template <int B>
struct FactorSweep {
    static constexpr int W = B + 1;
    double* a;
    double* inv;

    bool Step() {
        double t[W];  // t_ij of the row, in registers once the loops are unrolled
#pragma GCC unroll 16
        for (int s = 0; s < B; ++s) {
            const double* lj = a - (B - s) * W;  // row i-B+s: slot B-s+q is column i-B+q
            double v = a[s];
#pragma GCC unroll 16
            for (int q = 0; q < s; ++q) v -= t[q] * lj[q - s + B];
            t[s] = v;
        }
        double d = a[B];
#pragma GCC unroll 16
        for (int s = 0; s < B; ++s) {
            const double l = t[s] * inv[s - B];
            d -= t[s] * l;
            a[s] = l;
        }
        if (!IsPivot(d)) return false;
        a[B] = d;
        inv[0] = 1.0 / d;
        a += W;
        ++inv;
        return true;
    }
};

// Column j of o's lower triangle, for j in [from, to), into row n-1-j of a
// band of the same reach holding the reversed matrix: slot s of that row is
// entry (j + B - s, j), slot s of o's row j + B - s.
template <int B>
void ReverseBand(const double* o, double* rows, int from, int to, int n) {
    constexpr int W = B + 1;
    const int whole = std::max(from, std::min(to, n - B));  // columns with all B rows below
    for (int j = from; j < whole; ++j) {
        const double* src = o + std::ptrdiff_t(j + 2 * B) * W;  // row j + B, then upwards
        double* dst = rows + std::ptrdiff_t(n - 1 - j + B) * W;
#pragma GCC unroll 16
        for (int s = 0; s <= B; ++s) dst[s] = src[s - s * W];
    }
    for (int j = whole; j < to; ++j) {
        double* dst = rows + std::ptrdiff_t(n - 1 - j + B) * W;
        for (int s = 0; s <= B; ++s) {
            const int i = j + B - s;
            dst[s] = i < n ? o[std::ptrdiff_t(i + B) * W + s] : 0.0;
        }
    }
}

}  // namespace

void ProfileMatrix::SetPattern(int size, const std::vector<std::pair<int, int>>& entries) {
    SetPattern(size, entries, -1);
}

void ProfileMatrix::SetPattern(int size, const std::vector<std::pair<int, int>>& entries,
                               int reach) {
    first_.resize(size);
    for (int i = 0; i < size; ++i) first_[i] = i;
    for (const auto& [r, c] : entries) {
        const int row = std::max(r, c), col = std::min(r, c);
        first_[row] = std::min(first_[row], col);
    }
    reach_ = reach >= 0 ? std::min(reach, kMaxReach) : ChooseReach(first_);
    nextLong_.assign(size + 1, size);
    farStart_.assign(size + 1, 0);
    int longest = 0;
    for (int i = 0; i < size; ++i) {
        farStart_[i + 1] = farStart_[i] + std::max(0, i - reach_ - first_[i]);
        longest = std::max(longest, i - first_[i]);
    }
    for (int i = size - 1; i >= 0; --i) nextLong_[i] = IsLong(i) ? i : nextLong_[i + 1];
    prevLong_.assign(size, -1);
    for (int i = 0; i < size; ++i) prevLong_[i] = IsLong(i) ? i : i > 0 ? prevLong_[i - 1] : -1;
    band_.assign(std::size_t(size + reach_) * (reach_ + 1), 0.0);
    far_.assign(farStart_[size], 0.0);
    inverse_.assign(size + reach_, 0.0);
    scratch_.assign(longest + 1, 0.0);
}

void ProfileMatrix::Zero() {
    std::fill(band_.begin(), band_.end(), 0.0);
    std::fill(far_.begin(), far_.end(), 0.0);
}

void ProfileMatrix::CopyRowsFrom(const ProfileMatrix& o, int from) {
    if (first_ != o.first_ || reach_ != o.reach_) {
        *this = o;
        return;
    }
    CopyRows(o, from, Size());
}

void ProfileMatrix::CopyRows(const ProfileMatrix& o, int from, int to) {
    if (from >= to) return;
    std::copy(o.BandRow(from), o.BandRow(to), BandRow(from));
    std::copy(o.far_.begin() + farStart_[from], o.far_.begin() + farStart_[to],
              far_.begin() + farStart_[from]);
}

void ProfileMatrix::ZeroRows(int from, int to) {
    if (from >= to) return;
    std::fill(BandRow(from), BandRow(to), 0.0);
    std::fill(far_.begin() + farStart_[from], far_.begin() + farStart_[to], 0.0);
}

template <int B>
bool ProfileMatrix::FactorizeBand(int from, int to) {
    FactorSweep<B> f{BandRow(from), inverse_.data() + reach_ + from};
    for (int i = from; i < to; ++i)
        if (!f.Step()) return false;
    return true;
}

void ProfileMatrix::ReverseColumnsOf(const ProfileMatrix& o, int from, int to) {
    const int n = Size();
    WithReach(reach_, [&](auto b) {
        ReverseBand<decltype(b)::value>(o.band_.data(), band_.data(), from, to, n);
    });
    // The columns reaching further down than the band: the long rows' earlier columns.
    for (int p = nextLong_[n - to]; p < n - from; p = nextLong_[p + 1])
        for (int c = first_[p]; c < p - reach_; ++c) far_[Far(p, c)] = o.At(n - 1 - c, n - 1 - p);
}

double ProfileMatrix::SubtractDot(double t, int j, int lo, int hi, const double* v) const {
    const int bandFrom = std::max(lo, j - reach_);
    const std::ptrdiff_t far = std::ptrdiff_t(farStart_[j]) - first_[j];
    for (int k = lo; k < std::min(hi, bandFrom); ++k) t -= v[k - lo] * far_[far + k];
    const std::ptrdiff_t band = std::ptrdiff_t(Band(j, 0));  // band_[band + k] is entry (j, k)
    for (int k = bandFrom; k < hi; ++k) t -= v[k - lo] * band_[band + k];
    return t;
}

// A row reaching past the band, or one with only the columns before `cols`
// eliminated, gathered into a contiguous copy.
bool ProfileMatrix::FactorizeRowGeneral(int i, int cols) {
    const int fi = first_[i], last = std::min(i, cols);
    double* row = scratch_.data();  // row[k - fi] is entry (i, k)
    for (int k = fi; k <= i; ++k) row[k - fi] = Ref(i, k);
    for (int j = fi; j < last; ++j) {
        const int lo = std::max(fi, first_[j]);
        row[j - fi] = SubtractDot(row[j - fi], j, lo, j, row + (lo - fi));
    }
    const double* inv = Inverse(0);
    if (i >= cols) {
        for (int j = fi; j < last; ++j) Ref(i, j) = row[j - fi] * inv[j];
        return true;
    }
    double d = row[i - fi];
    for (int j = fi; j < i; ++j) {
        const double l = row[j - fi] * inv[j];
        d -= row[j - fi] * l;
        Ref(i, j) = l;
    }
    if (!IsPivot(d)) return false;
    Ref(i, i) = d;
    inverse_[reach_ + i] = 1.0 / d;
    return true;
}

bool ProfileMatrix::Factorize(int from, int to, int cols) {
    const int full = std::min(to, cols);  // rows before it are factorised completely
    int i = from;
    while (i < full) {
        if (IsLong(i)) {
            if (!FactorizeRowGeneral(i, cols)) return false;
            ++i;
            continue;
        }
        const int end = std::min(full, nextLong_[i]);
        const bool ok =
            WithReach(reach_, [&](auto b) { return FactorizeBand<decltype(b)::value>(i, end); });
        if (!ok) return false;
        i = end;
    }
    for (; i < to; ++i)
        if (!FactorizeRowGeneral(i, cols)) return false;
    return true;
}

void ProfileMatrix::Solve(double* x) const {
    const int n = Size();
    Forward(x, 0, n, n);
    Scale(x, 0, n);
    Backward(x, 0, n, n);
}

template <int Dir>
void ProfileMatrix::ForwardRowGeneral(double* x, int i, int cols) const {
    double s = x[Dir * i];
    for (int k = first_[i], last = std::min(i, cols); k < last; ++k) s -= Ref(i, k) * x[Dir * k];
    x[Dir * i] = s;
}

template <int Dir>
void ProfileMatrix::BackwardRowGeneral(double* x, int i, int cols) const {
    const double xi = x[Dir * i];
    for (int k = first_[i], last = std::min(i, cols); k < last; ++k) x[Dir * k] -= Ref(i, k) * xi;
}

// The band kernels need the `reach` unknowns before a row, so the first rows
// take the general path too.
template <int Dir>
void ProfileMatrix::ForwardOn(double* x, int from, int to, int cols) const {
    const int full = std::min(to, cols);
    int i = from;
    for (; i < std::min(full, reach_); ++i) ForwardRowGeneral<Dir>(x, i, cols);
    while (i < full) {
        if (IsLong(i)) {
            ForwardRowGeneral<Dir>(x, i, cols);
            ++i;
            continue;
        }
        const int end = std::min(full, nextLong_[i]);
        WithReach(reach_, [&](auto b) {
            ForwardSweep<decltype(b)::value, Dir> f(BandRow(i), x + Dir * i);
            for (int r = i; r < end; ++r) f.Step();
        });
        i = end;
    }
    for (; i < to; ++i) ForwardRowGeneral<Dir>(x, i, cols);
}

template <int Dir>
void ProfileMatrix::ScaleOn(double* x, int from, int to) const {
    const double* inv = Inverse(0);
    for (int i = from; i < to; ++i) x[Dir * i] *= inv[i];
}

template <int Dir>
void ProfileMatrix::BackwardOn(double* x, int from, int to, int cols) const {
    const int full = std::max(from, std::min(to, cols));
    int i = to - 1;
    for (; i >= full; --i) BackwardRowGeneral<Dir>(x, i, cols);
    const int bandFrom = std::max(from, reach_);
    while (i >= bandFrom) {
        if (IsLong(i)) {
            BackwardRowGeneral<Dir>(x, i, cols);
            --i;
            continue;
        }
        const int start = std::max(bandFrom, prevLong_[i] + 1);  // short rows start..i
        WithReach(reach_, [&](auto b) {
            BackwardSweep<decltype(b)::value, Dir> f(BandRow(i), x + Dir * i);
            for (int r = start; r <= i; ++r) f.Step();
            f.Finish();
        });
        i = start - 1;
    }
    for (; i >= from; --i) BackwardRowGeneral<Dir>(x, i, cols);
}

bool ProfileMatrix::FactorizePair(ProfileMatrix& a, int fromA, int toA, ProfileMatrix& b, int fromB,
                                  int toB) {
    int i = fromA, j = fromB;
    while (i < toA && j < toB) {
        if (a.IsLong(i)) {
            if (!a.FactorizeRowGeneral(i, toA)) return false;
            ++i;
        } else if (b.IsLong(j)) {
            if (!b.FactorizeRowGeneral(j, toB)) return false;
            ++j;
        } else {
            const int k =
                std::min(std::min(toA, a.nextLong_[i]) - i, std::min(toB, b.nextLong_[j]) - j);
            const bool ok = WithReach(a.reach_, [&](auto r) {
                constexpr int B = decltype(r)::value;
                FactorSweep<B> f{a.BandRow(i), a.inverse_.data() + B + i};
                FactorSweep<B> g{b.BandRow(j), b.inverse_.data() + B + j};
                for (int q = 0; q < k; ++q)
                    if (!f.Step() || !g.Step()) return false;
                return true;
            });
            if (!ok) return false;
            i += k;
            j += k;
        }
    }
    return a.Factorize(i, toA, toA) && b.Factorize(j, toB, toB);
}

void ProfileMatrix::ForwardPair(const ProfileMatrix& a, double* x, int endA, const ProfileMatrix& b,
                                double* xb, int endB) {
    const int reach = a.reach_;
    int i = std::min(endA, reach), j = std::min(endB, reach);
    a.ForwardOn<1>(x, 0, i, endA);
    b.ForwardOn<-1>(xb, 0, j, endB);
    while (i < endA && j < endB) {
        if (a.IsLong(i)) {
            a.ForwardRowGeneral<1>(x, i++, endA);
        } else if (b.IsLong(j)) {
            b.ForwardRowGeneral<-1>(xb, j++, endB);
        } else {
            const int k =
                std::min(std::min(endA, a.nextLong_[i]) - i, std::min(endB, b.nextLong_[j]) - j);
            WithReach(reach, [&](auto r) {
                constexpr int B = decltype(r)::value;
                ForwardSweep<B, 1> f(a.BandRow(i), x + i);
                ForwardSweep<B, -1> g(b.BandRow(j), xb - j);
                for (int q = 0; q < k; ++q) {
                    f.Step();
                    g.Step();
                }
            });
            i += k;
            j += k;
        }
    }
    a.ForwardOn<1>(x, i, endA, endA);
    b.ForwardOn<-1>(xb, j, endB, endB);
}

void ProfileMatrix::BackwardPair(const ProfileMatrix& a, double* x, int endA,
                                 const ProfileMatrix& b, double* xb, int endB) {
    const int reach = a.reach_;
    int i = endA - 1, j = endB - 1;  // the next rows, going up
    while (i >= reach && j >= reach) {
        if (a.IsLong(i)) {
            a.BackwardRowGeneral<1>(x, i--, endA);
        } else if (b.IsLong(j)) {
            b.BackwardRowGeneral<-1>(xb, j--, endB);
        } else {
            const int k = std::min(i - std::max(reach, a.prevLong_[i] + 1),
                                   j - std::max(reach, b.prevLong_[j] + 1)) +
                          1;
            WithReach(reach, [&](auto r) {
                constexpr int B = decltype(r)::value;
                BackwardSweep<B, 1> f(a.BandRow(i), x + i);
                BackwardSweep<B, -1> g(b.BandRow(j), xb - j);
                for (int q = 0; q < k; ++q) {
                    f.Step();
                    g.Step();
                }
                f.Finish();
                g.Finish();
            });
            i -= k;
            j -= k;
        }
    }
    a.BackwardOn<1>(x, 0, i + 1, endA);
    b.BackwardOn<-1>(xb, 0, j + 1, endB);
}

template void ProfileMatrix::ForwardOn<1>(double*, int, int, int) const;
template void ProfileMatrix::ForwardOn<-1>(double*, int, int, int) const;
template void ProfileMatrix::ScaleOn<1>(double*, int, int) const;
template void ProfileMatrix::ScaleOn<-1>(double*, int, int) const;
template void ProfileMatrix::BackwardOn<1>(double*, int, int, int) const;
template void ProfileMatrix::BackwardOn<-1>(double*, int, int, int) const;

}  // namespace cwr::interaction
