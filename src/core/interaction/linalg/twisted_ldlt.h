#pragma once
// A profile matrix factorised from both ends at once. The train changes the
// track springs only along part of the track, so the factors of the rows
// before that part (eliminated from the first row down) and of the rows after
// it (eliminated from the last row up) stay valid from one tangent to the
// next. The two eliminations meet at a few separator rows, which couple the
// two sides and are factorised as a small dense block each time.
#include <utility>
#include <vector>

#include "interaction/linalg/profile_ldlt.h"

namespace cwr::interaction {

class TwistedLdlt {
  public:
    void SetPattern(int size, const std::vector<std::pair<int, int>>& entries);
    // The assembled values. After changing rows of it, Factorize says which.
    ProfileMatrix& Matrix() { return matrix_; }
    // Forgets the factors: the next factorisation starts afresh.
    void Invalidate() { valid_ = false; }
    // Factorises the matrix whose rows changedFrom..changedTo (inclusive) are
    // all that changed since the last successful factorisation. False on a
    // zero or non-finite pivot (a mechanism).
    bool Factorize(int changedFrom, int changedTo);
    void Solve(double* x) const;

  private:
    bool FactorizeSeparator();

    ProfileMatrix matrix_;
    ProfileMatrix top_;           // rows [0, twist_) factorised downwards, then the separator
    ProfileMatrix bottom_;        // the matrix in reversed order: rows [meet_, n) upwards
    std::vector<int> meetFor_;    // first row past the separator of each twist
    std::vector<int> columnEnd_;  // one past the last row reaching back to each column
    int twist_ = 0, meet_ = 0;    // separator rows [twist_, meet_)
    bool valid_ = false;
    std::vector<double> separator_;  // dense L D L^T of the separator, row-major
};

}  // namespace cwr::interaction
