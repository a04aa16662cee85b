#pragma once
// The symmetric tangent of the interaction model stored by its profile (the
// envelope of each row's lower part) and factorised as L D L^T in place.
// Unknowns numbered along the track keep every row short, so a factorisation
// costs about n·b² for n unknowns and a row length b, with no fill outside the
// profile and no index lookups in the inner loops.
//
// The rows are held in a band of a fixed width (the diagonal and the `reach`
// columns before it, padded with zeros where a row is shorter), so the inner
// loops have a constant trip count the compiler unrolls. The reach is the
// length nearly all rows fit in; the few rows that reach further back (a
// support tied to its deck's far nodes) keep their earlier columns apart and
// take a general path.
#include <cstddef>
#include <utility>
#include <vector>

namespace cwr::interaction {

class ProfileMatrix {
  public:
    // Sets the profile from the entries (row, col) the matrix will ever hold
    // (either triangle); all values start at zero.
    void SetPattern(int size, const std::vector<std::pair<int, int>>& entries);
    int Size() const { return static_cast<int>(first_.size()); }
    bool HasPattern() const { return !first_.empty(); }
    void Zero();
    // Adds k to entry (row, col) and, by symmetry, (col, row); the entry must lie
    // in the profile.
    void Add(int row, int col, double k) {
        if (row < col) std::swap(row, col);
        Ref(row, col) += k;
    }
    // Entry (row, col) with row >= col, or zero outside the profile.
    double At(int row, int col) const { return col < first_[row] ? 0.0 : Ref(row, col); }
    void Set(int row, int col, double v) { Ref(row, col) = v; }
    int First(int row) const { return first_[row]; }
    void ZeroRows(int from, int to);
    // Takes the values of rows from..n-1 of o (the whole of o when the profiles differ).
    void CopyRowsFrom(const ProfileMatrix& o, int from);
    // Takes the values of rows from..to-1 of o, whose profile must be this one's.
    void CopyRows(const ProfileMatrix& o, int from, int to);
    // Factorises in place, rows from..n-1: the rows before `from` must hold the
    // factors of an earlier factorisation whose rows up to there were the same.
    // False on a zero or non-finite pivot (a mechanism).
    bool Factorize(int from = 0) { return Factorize(from, Size(), Size()); }
    // Rows from..to-1 against the columns before `cols` only: a row before
    // `cols` is factorised completely; a later row only has those columns
    // eliminated (its multipliers l_ij), leaving its diagonal and the columns
    // from `cols` on as they were.
    bool Factorize(int from, int to, int cols);
    // Solves with the factors: b in, x out (the same vector).
    void Solve(double* b) const;
    // The parts of a solve over rows from..to-1 and the columns before `cols`:
    // forward substitution with L, the scaling by 1/d (rows before `cols`
    // only), and back substitution with L^T.
    void Forward(double* x, int from, int to, int cols) const { ForwardOn<1>(x, from, to, cols); }
    void Scale(double* x, int from, int to) const { ScaleOn<1>(x, from, to); }
    void Backward(double* x, int from, int to, int cols) const { BackwardOn<1>(x, from, to, cols); }

  private:
    friend class TwistedLdlt;

    // The profile with a given reach (negative: chosen from the profile).
    void SetPattern(int size, const std::vector<std::pair<int, int>>& entries, int reach);
    bool IsLong(int i) const { return first_[i] < i - reach_; }
    // Two independent eliminations sharing the reach run row by row side by
    // side, so each fills the other's waits: the complete rows [fromA, toA) of
    // a and [fromB, toB) of b; then the substitutions with the complete rows
    // [0, endA) of a on x in order and [0, endB) of b on xb reversed (Dir -1).
    static bool FactorizePair(ProfileMatrix& a, int fromA, int toA, ProfileMatrix& b, int fromB,
                              int toB);
    static void ForwardPair(const ProfileMatrix& a, double* x, int endA, const ProfileMatrix& b,
                            double* xb, int endB);
    static void BackwardPair(const ProfileMatrix& a, double* x, int endA, const ProfileMatrix& b,
                             double* xb, int endB);
    // Rows n-to .. n-1-from of this, the reversed matrix of o (whose reach it
    // shares), from columns from..to-1 of o.
    void ReverseColumnsOf(const ProfileMatrix& o, int from, int to);
    // Entry (row, col) of the profile: in the band, or among a long row's earlier columns.
    double& Ref(int row, int col) {
        return col >= row - reach_ ? band_[Band(row, col)] : far_[Far(row, col)];
    }
    double Ref(int row, int col) const {
        return col >= row - reach_ ? band_[Band(row, col)] : far_[Far(row, col)];
    }
    std::ptrdiff_t Band(int row, int col) const {
        return std::ptrdiff_t(row + reach_) * (reach_ + 1) + (col - row + reach_);
    }
    std::ptrdiff_t Far(int row, int col) const { return farStart_[row] + (col - first_[row]); }
    // Row i's band: slot s holds column i - reach + s, slot reach the diagonal.
    double* BandRow(int i) { return band_.data() + std::size_t(i + reach_) * (reach_ + 1); }
    const double* BandRow(int i) const {
        return band_.data() + std::size_t(i + reach_) * (reach_ + 1);
    }
    const double* Inverse(int i) const { return inverse_.data() + reach_ + i; }
    // Sum of row j's entries (columns lo..hi-1) times v[lo..hi), subtracted
    // from t term by term in column order.
    double SubtractDot(double t, int j, int lo, int hi, const double* v) const;
    bool FactorizeRowGeneral(int i, int cols);
    template <int B>
    bool FactorizeBand(int from, int to);

    // The kernels of a solve on x held in this matrix's order (Dir 1) or in
    // the reverse order, x[-k] being unknown k (Dir -1, x pointing at unknown 0).
    template <int Dir>
    void ForwardOn(double* x, int from, int to, int cols) const;
    template <int Dir>
    void ScaleOn(double* x, int from, int to) const;
    template <int Dir>
    void BackwardOn(double* x, int from, int to, int cols) const;
    template <int Dir>
    void ForwardRowGeneral(double* x, int i, int cols) const;
    template <int Dir>
    void BackwardRowGeneral(double* x, int i, int cols) const;

    int reach_ = 0;                // columns kept in the band before the diagonal
    std::vector<int> first_;       // first column in each row's profile
    std::vector<int> nextLong_;    // first row from i on reaching past the band (n: none)
    std::vector<int> prevLong_;    // last row up to i reaching past the band (-1: none)
    std::vector<double> band_;     // reach_ zero rows, then one row of reach_ + 1 per unknown
    std::vector<int> farStart_;    // offset of row i's columns before the band in far_
    std::vector<double> far_;      // long rows' columns first_[i] .. i - reach_ - 1
    std::vector<double> inverse_;  // reach_ zeros, then 1 / d_i of the factors
    std::vector<double> scratch_;  // one long row while it is factorised
};

}  // namespace cwr::interaction
