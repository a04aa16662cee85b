#include "interaction/solve/law_links.h"

namespace cwr::interaction {

ResistanceResponse EvaluateLink(const LawLink& k, const SlipHistory& h, double closing) {
    // Elastic: every state lies on the curve through the origin.
    const SlipHistory from = k.memory ? h : SlipHistory{};
    if (k.tension) {
        ResistanceResponse r = EvaluateResistance(k.law, from, closing);
        if (!k.memory) r.history = SlipHistory{};
        return r;
    }
    // A wall bears once the deck end has crossed its gap, and only while
    // pressed: a deck end that has left it (in the gap, or back past the
    // soil's permanent set) carries nothing and leaves its history as it was.
    const ResistanceResponse open{0.0, 0.0, h, 0};
    const double pressed = closing - k.gap;
    if (pressed <= 0) return open;
    ResistanceResponse r = EvaluateResistance(k.law, from, pressed);
    if (r.force <= 0) return open;
    if (!k.memory) r.history = SlipHistory{};
    r.branch = 2 * r.branch + 1;  // odd: bearing, apart from the open piece
    return r;
}

}  // namespace cwr::interaction
