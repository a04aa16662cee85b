#include "interaction/model/analysis_size.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>
#include <utility>

#include "interaction/model/model.h"
#include "interaction/model/track_images.h"
#include "interaction/model/train_models.h"

namespace cwr::interaction {
namespace {

// Positions closer than this are the same position (m).
constexpr double kSamePosition = 1e-9;

// Seats a length is divided into, as the mesh divides it (the start excluded).
long Divided(double length, double h) {
    return std::max(1L, static_cast<long>(std::ceil(length / h - 1e-9)));
}

// Seats of one deck: its left end, then each piece between its key points.
long DeckSeats(const Deck& d, double h) {
    long seats = 1;
    if (d.overhangLeft > 0) seats += Divided(d.overhangLeft, h);
    for (double span : d.spans) seats += Divided(span, h);
    if (d.overhangRight > 0) seats += Divided(d.overhangRight, h);
    return seats;
}

int AloneSeasons(const Project& p) {
    return HasWinterLaws(p) ? 2 : 1;
}

// The train cases and their solves.
std::pair<long, long> TrainCaseCount(const Project& p, const BridgeEnds& b) {
    double steps = 0;
    for (const TrainModel& t : p.loads.trains)
        steps += (b.end + t.length - b.start) / p.settings.positionStep;
    const double trains = double(p.loads.trains.size());
    // Listed positions, each for every train.
    const double listed = trains * double(p.settings.positions.size());
    // Far beyond any limit: the count is all that matters, not each position
    // (both ways, braking and traction, at the head and at the tail).
    const bool swept = p.settings.positions.empty();
    if ((swept && !(steps < 10.0 * kMaxSolves)) || !(listed < 10.0 * kMaxSolves)) {
        const long perDirection =
            static_cast<long>(std::min(swept ? steps + 3 * trains : listed, 1e15));
        const unsigned g = p.settings.groups;
        const long perHead =
            (g & kGroupCombined ? 8 : 0) +
            AloneSeasons(p) * ((g & kGroupVertical ? 1 : 0) + (g & kGroupBraking ? 2 : 0) +
                               (g & kGroupTraction ? 2 : 0));
        // On several tracks each track alone and each ordered pair: at most tracks² times.
        const long arrangements = long(TrackCount(p)) * TrackCount(p);
        return {8 * perDirection * arrangements, 2 * perDirection * perHead * arrangements};
    }
    const auto cases = TrainCases(p, b.start, b.end);
    return {static_cast<long>(cases.size()), TrainSolves(p, cases)};
}

// The rail-break cuts: every joint (decks + 1) and every fixed bearing, a
// fixed bearing on a deck's right end counting with the joint beside it.
long RailBreakCuts(const Project& p) {
    long cuts = static_cast<long>(p.decks.size()) + 1;
    for (const auto& d : p.decks)
        for (size_t b = 0; b < d.fixed.size(); ++b)
            if (d.fixed[b] && !(b + 1 == d.fixed.size() && d.overhangRight == 0)) ++cuts;
    return cuts;
}

}  // namespace

BridgeEnds BridgeEndsOf(const Project& p) {
    BridgeEnds b;
    if (p.decks.empty()) return b;
    b.start = -p.decks.front().overhangLeft;
    double x = b.start;
    for (const auto& d : p.decks) x += DeckLength(d) + p.jointGap;
    b.end = x - p.jointGap;
    return b;
}

std::vector<double> TrainHeads(const Project& p, const TrainModel& train, double bridgeStart,
                               double bridgeEnd) {
    const double len = train.length, step = p.settings.positionStep;
    std::vector<double> heads = p.settings.positions;  // the project's own, if any
    if (heads.empty()) {
        for (double x = bridgeStart; x < bridgeEnd + len; x += step) heads.push_back(x);
        // Whole bridge loaded with the head at its end; the tail just leaving its start.
        heads.push_back(bridgeEnd);
        heads.push_back(bridgeStart + len);
        heads.push_back(bridgeEnd + len);
    }
    std::sort(heads.begin(), heads.end());
    heads.erase(std::unique(heads.begin(), heads.end(),
                            [](double a, double b) { return std::fabs(a - b) < kSamePosition; }),
                heads.end());
    return heads;
}

long TrainSolves(const Project& p, const std::vector<TrainCase>& cases) {
    const unsigned g = p.settings.groups;
    // Cases had from another's results on alike tracks take no solve.
    const std::vector<CaseImage> images = CaseImages(p, cases);
    std::vector<TrainCase> solved;
    for (size_t c = 0; c < cases.size(); ++c)
        if (IsSolved(images, c)) solved.push_back(cases[c]);
    long solves = g & kGroupCombined ? 2 * static_cast<long>(solved.size()) : 0;
    for (unsigned bit : {kGroupVertical, kGroupBraking, kGroupTraction})
        if (g & bit)
            solves += AloneSeasons(p) *
                      std::count_if(solved.begin(), solved.end(),
                                    [bit](const TrainCase& c) { return RunsAlone(c, bit); });
    return solves;
}

AnalysisSize SizeOf(const Project& p) {
    AnalysisSize s;
    const double h = p.settings.seatSpacing;
    const bool railBeam = p.settings.verticalPlane && p.settings.railBeam;
    long deckSeats = 0, bearingLines = 0;
    for (const auto& d : p.decks) {
        deckSeats += DeckSeats(d, h);
        bearingLines += static_cast<long>(d.spans.size()) + 1;
    }
    // The far left end, both embankments and the right abutment face.
    // Every track has a seat at each station.
    const long tracks = TrackCount(p);
    const long stations =
        deckSeats + 2 + Divided(p.embankmentLeft, h) + Divided(p.embankmentRight, h);
    s.seats = tracks * stations;
    s.unknowns = tracks * (stations - 2) * (railBeam ? 3 : 1) + deckSeats +
                 (p.settings.verticalPlane ? 2 * deckSeats - bearingLines : 0);
    for (const auto& support : p.supports) s.unknowns += MovesUnderLoad(support) ? 1 : 0;
    std::tie(s.trainCases, s.trainSolves) = TrainCaseCount(p, BridgeEndsOf(p));
    s.temperatureSolves = 2 + (p.settings.groups & kGroupRailBreak ? tracks * RailBreakCuts(p) : 0);
    s.solves = s.temperatureSolves + s.trainSolves;
    // On several tracks a station's unknowns are all coupled to the station
    // before, so the factors' rows widen with the tracks and each unknown
    // costs more: weighted by a station's unknowns against one track's.
    const double railPerStation = railBeam ? 3 : 1,
                 deckPerStation = p.settings.verticalPlane ? 3 : 1;
    const double band =
        (double(tracks) * railPerStation + deckPerStation) / (railPerStation + deckPerStation);
    s.work = (double(s.temperatureSolves) * p.settings.temperatureIncrements +
              double(s.trainSolves) * p.settings.trainIncrements) *
             double(s.unknowns) * band;
    return s;
}

}  // namespace cwr::interaction
