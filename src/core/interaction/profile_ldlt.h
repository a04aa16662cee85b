#pragma once
// The symmetric tangent of the interaction model stored by its profile (the
// envelope of each row's lower part) and factorised as L D L^T in place.
// Unknowns numbered along the track keep every row short, so a factorisation
// costs about n·b² for n unknowns and a row length b, with no fill outside the
// profile and no index lookups in the inner loops.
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
        values_[start_[row] + (col - first_[row])] += k;
    }
    // Entry (row, col) with row >= col, or zero outside the profile.
    double At(int row, int col) const { return col < first_[row] ? 0.0 : values_[Row(row) + col]; }
    void Set(int row, int col, double v) { values_[Row(row) + col] = v; }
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
    void Forward(double* x, int from, int to, int cols) const;
    void Scale(double* x, int from, int to) const;
    void Backward(double* x, int from, int to, int cols) const;

  private:
    // Offset r such that values_[r + j] is entry (i, j) of row i's profile.
    std::ptrdiff_t Row(int i) const { return std::ptrdiff_t(start_[i]) - first_[i]; }

    std::vector<int> first_;  // first column in each row's profile
    std::vector<int> start_;  // offset of row i's first entry in values_
    std::vector<double> values_;
    std::vector<double> inverse_;  // 1 / d_i of the factors
};

}  // namespace cwr::interaction
