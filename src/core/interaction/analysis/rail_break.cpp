// The winter rail break: the rail cut at each joint and fixed bearing in turn
// (where no expansion device cuts it already).
#include <algorithm>

#include "interaction/analysis/run_parts.h"

namespace cwr::interaction {

std::vector<int> RailBreakElements(const Mesh& m) {
    std::vector<int> candidates;
    // Element e spans seats e and e+1; it crosses a joint when one seat is on a deck and the other
    // is not, or when the two lie on different decks.
    for (size_t e = 0; e + 1 < m.railX.size(); ++e) {
        const int a = m.seatDeckNode[e], b = m.seatDeckNode[e + 1];
        const bool joint =
            (a < 0) != (b < 0) || (a >= 0 && b >= 0 && m.deckNodes[a].deck != m.deckNodes[b].deck);
        if (joint) candidates.push_back(int(e));
    }
    // Each fixed bearing adds its seat on every track.
    for (const auto& b : m.bearings)
        for (int t = 0; t < m.trackCount && b.fixed; ++t)
            candidates.push_back(SeatOf(m, t, m.deckNodes[b.deckNode].rail));
    // A joint and a fixed bearing at the same seat would give the same element twice; sorting and
    // unique keep one.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    // Where an expansion device already cuts the rail, at the element or next
    // to it, the rail breaks at the device: a second cut there would leave a
    // seat with no rail element on either side.
    const auto open = [&m](int e) {
        // The bounds test lets the neighbour checks at e-1 and e+1 run at either end of the rail.
        return e >= 0 && e < int(m.railElementOpen.size()) && m.railElementOpen[size_t(e)];
    };
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [&](int e) { return open(e - 1) || open(e) || open(e + 1); }),
                     candidates.end());
    return candidates;
}

// Each candidate is a separate solve from the initial state, with only that element cut. Job
// numbers count up from jobBase, so a failure is ranked after every train job, and the first
// failure ends the loop.
void RunRailBreak(const InteractionModel& winter, InteractionResults& out, FailureSlot& failures,
                  long jobBase, const Tick& tick, const std::atomic<bool>* cancel) {
    const InteractionModel& model = winter;
    const Mesh& m = model.mesh;
    const Loads& loads = model.project.loads;
    long job = jobBase;
    out.trackBreaks.assign(size_t(m.trackCount), TrackBreak{});
    for (int e : RailBreakElements(m)) {
        if (Cancelled(cancel)) return;
        Loading cold;
        cold.deckTemp = loads.deckTempWinter;
        cold.railTemp = loads.railBreakTemp;
        cold.cutElements = {e};
        // x is the middle of the cut element.
        const double x = 0.5 * (m.railX[size_t(e)] + m.railX[size_t(e) + 1]);
        const StepOutcome o = SolveStep(model, InitialState(model), Loading{}, cold, {},
                                        model.project.settings.temperatureIncrements);
        ++out.solves;
        tick(true);
        if (!o.converged) {
            CaseFailure f;
            f.kind = CaseFailure::Kind::kRailBreak;
            f.season = 1;
            f.breakX = m.railX[size_t(e)];
            f.step = 1;
            f.factorReached = o.factorReached;
            f.residual = o.residual;
            failures.Offer(job, f);
            return;
        }
        const StateResults r = Evaluate(model, o.state, cold);
        const double gap = r.railDisp[size_t(e) + 1] - r.railDisp[size_t(e)];
        // All candidates use case -1, so on an equal gap the first element keeps the place; x and
        // support forces change only when this element takes the lead.
        MergeExtreme(out.breakGap, {gap, e, -1});
        out.railBreak.ran = true;
        if (out.breakGap.where == e) {
            out.breakX = x;
            out.railBreak.supportForce = r.supportForce;
        }
        // The same largest-gap rule is kept per track, for TrackView.
        TrackBreak& track = out.trackBreaks[size_t(m.seatTrack[size_t(e)])];
        MergeExtreme(track.gap, {gap, e, -1});
        if (track.gap.where == e) {
            track.x = x;
            track.supportForce = r.supportForce;
        }
        ++job;
    }
}

}  // namespace cwr::interaction
