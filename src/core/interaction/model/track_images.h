#pragma once
// Identical tracks (the same rail, laws, seat springs and expansion devices)
// lie on the deck's one slip plane alike, so swapping them leaves the model as
// it was: a case whose trains stand on such tracks gives the results of the
// case on the first of them, with the tracks' seats swapped, and needs no
// solve of its own. On the standard double-track viaduct that halves the
// train cases solved.
#include <vector>

#include "interaction/model/project.h"
#include "interaction/model/train_models.h"

namespace cwr::interaction {

struct CaseImage {
    int source = -1;  // the case whose solve gives this one's results (itself: solved)
    // Per track: the source's track whose results it takes (empty: the same tracks).
    std::vector<int> tracks;
};

// Whether two tracks are alike in all but their names.
bool SameTrack(const TrackSpec& a, const TrackSpec& b);

// Per case: the case solved for it and how the tracks map.
std::vector<CaseImage> CaseImages(const Project& p, const std::vector<TrainCase>& cases);

// Whether case c is solved (not had from another's results).
inline bool IsSolved(const std::vector<CaseImage>& images, size_t c) {
    return images.empty() || images[c].source == int(c);
}

}  // namespace cwr::interaction
