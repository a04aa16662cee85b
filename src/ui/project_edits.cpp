/*
 * Keeps an interaction project's decks and supports in step as decks come, go or change their
 * spans. Supports form one row of bearing lines: a deck of n spans stands on n+1 consecutive lines
 * and shares its first with the previous deck's last, so there is one more support than there are
 * spans in all. Each edit first inserts or erases supports, reading the decks as they were through
 * FirstLine, then changes the decks, then rebuilds every deck's line indices with RenumberSupports
 * and renames the piers with RenamePiers.
 */
#include "ui/project_edits.h"

#include <algorithm>

#include "interaction/analysis/checks.h"
#include "interaction/io/project_file.h"
#include "interaction/model/limit_profiles.h"
#include "interaction/model/train_models.h"

namespace cwr::ui {
namespace {

using interaction::Deck;
using interaction::Project;
using interaction::Support;

// The first bearing line of deck i.
int FirstLine(const Project& p, int i) {
    int line = 0;
    for (int k = 0; k < i; ++k) line += int(p.decks[size_t(k)].spans.size());
    return line;
}

// A new pier is like its neighbour: its stiffness, or its law with its behaviour.
Support NewPier(const Project& p, int near) {
    Support s;
    // Only an interior support is copied; index 0 or the last index (an abutment) leaves a default
    // Support, so a pier added at the far abutment's position starts plain.
    if (near > 0 && near + 1 < int(p.supports.size())) s = p.supports[size_t(near)];
    s.name = "P";
    return s;
}

// Interior supports named "P…" take their line number, so a pier keeps a
// readable name after decks come and go.
void RenamePiers(Project& p) {
    // Only names beginning with 'P' are renumbered, other interior names stay as given; the far
    // support, if named 'A…', takes the last index, e.g. "A5" for six supports.
    for (size_t k = 1; k + 1 < p.supports.size(); ++k)
        if (!p.supports[k].name.empty() && p.supports[k].name[0] == 'P')
            p.supports[k].name = "P" + std::to_string(k);
    if (p.supports.size() >= 2 && p.supports.back().name.size() >= 1 &&
        p.supports.back().name[0] == 'A')
        p.supports.back().name = "A" + std::to_string(p.supports.size() - 1);
}

}  // namespace

Project DefaultProject() {
    Project p;
    p.title = "新工程";
    Deck d;
    d.name = "D1";
    d.spans = {32};
    d.overhangLeft = d.overhangRight = 0.35;
    d.youngs = 34500e6;
    d.area = 7.8;
    d.inertia = 11.5;
    d.eBearing = 1.65;
    d.eSlip = 1.05;
    d.fixed = {true, false};
    p.decks = {d};
    p.supports = {{"A0", 0}, {"A1", 0}};
    // Gives the one deck its bearing lines {0, 1} on A0 and A1.
    RenumberSupports(p);
    p.track.bridgeUnloaded = p.track.embankmentUnloaded =
        interaction::MakeBilinearLaw(kUsualUnloadedResistance, kUsualSlip);
    p.track.bridgeLoaded = p.track.embankmentLoaded =
        interaction::MakeBilinearLaw(kUsualLoadedResistance, kUsualSlip);
    p.loads.trains = {interaction::DefaultTrain()};
    p.limits = interaction::DefaultLimitProfile();
    return p;
}

namespace {
bool DeckNamed(const Project& p, const std::string& name) {
    return std::any_of(p.decks.begin(), p.decks.end(),
                       [&](const Deck& d) { return d.name == name; });
}
}  // namespace

std::string NewDeckName(const Project& p) {
    // Counts up from the deck count plus one: with decks D1 and D3, D3 is taken and D4 is
    // returned.
    for (size_t k = p.decks.size() + 1;; ++k)
        if (const std::string name = "D" + std::to_string(k); !DeckNamed(p, name)) return name;
}

std::string CopyDeckName(const Project& p, const std::string& original) {
    // Adds primes until no deck has the name: copying D1 while D1' exists gives D1''.
    std::string name = original + "'";
    while (DeckNamed(p, name)) name += "'";
    return name;
}

void RenumberSupports(Project& p) {
    // Each deck's lines run on from the previous deck's last: decks of 2 and 3 spans get {0,1,2}
    // and {2,3,4,5}.
    int line = 0;
    for (auto& d : p.decks) {
        d.support.clear();
        for (size_t b = 0; b <= d.spans.size(); ++b) d.support.push_back(line + int(b));
        line += int(d.spans.size());
    }
}

void InsertDeck(Project& p, int at, const Deck& deck) {
    at = std::clamp(at, 0, int(p.decks.size()));
    const int n = int(deck.spans.size());
    const int first = FirstLine(p, at);
    // Appended: the new lines come before the far abutment, which moves on.
    const int where = at == int(p.decks.size()) ? first : first + 1;
    // The new piers copy the support on the insertion line when that line is interior; when
    // appending it is the far abutment, which is not copied.
    const Support pier = NewPier(p, std::max(1, first));
    // n new supports for the n new lines; inserting at deck 0 puts them after A0, which the new
    // deck then stands on, while the old first deck moves onto a new pier.
    p.supports.insert(p.supports.begin() + std::min(where, int(p.supports.size())), size_t(n),
                      pier);
    p.decks.insert(p.decks.begin() + at, deck);
    RenumberSupports(p);
    RenamePiers(p);
}

void RemoveDeck(Project& p, int i) {
    // Out-of-range indices are ignored, as is removing the only deck.
    if (p.decks.size() <= 1 || i < 0 || i >= int(p.decks.size())) return;
    const int n = int(p.decks[size_t(i)].spans.size());
    const int first = FirstLine(p, i);
    // The last deck leaves its far abutment to the deck before it.
    const int from = i + 1 == int(p.decks.size()) ? first : first + 1;
    const int to = std::min(from + n, int(p.supports.size()));
    if (from < to) p.supports.erase(p.supports.begin() + from, p.supports.begin() + to);
    p.decks.erase(p.decks.begin() + i);
    RenumberSupports(p);
    RenamePiers(p);
}

void SetSpans(Project& p, int i, const std::vector<double>& spans) {
    Deck& d = p.decks[size_t(i)];
    const int before = int(d.spans.size()), after = int(spans.size());
    // The far bearing line of the deck: supports come and go just before it.
    const int end = FirstLine(p, i) + before;
    // i must name an existing deck. Going from one span to two inserts one pier just before the
    // far line, which moves on by one; going down erases the interior lines nearest the far end.
    if (after > before)
        p.supports.insert(p.supports.begin() + std::min(end, int(p.supports.size())),
                          size_t(after - before), NewPier(p, end));
    else if (after < before)
        p.supports.erase(p.supports.begin() + (end - (before - after)), p.supports.begin() + end);
    // Bearings: the new lines movable, the far end keeps its kind.
    const bool farFixed = d.fixed.empty() ? false : d.fixed.back();
    // fixed ends with after+1 flags, the last being the old far flag.
    d.fixed.resize(size_t(after), false);
    d.fixed.push_back(farFixed);
    d.spans = spans;
    RenumberSupports(p);
    RenamePiers(p);
}

interaction::TrainModel AsModel(const interaction::TrainModel& t, const std::string& model) {
    if (model == "user") {
        interaction::TrainModel user = t;
        user.name = "user";
        return user;
    }
    // A factor equal to the old model's default is swapped for the new model's default; any other
    // factor is kept.
    const double alpha = t.alpha == interaction::DefaultClassification(t.name)
                             ? interaction::DefaultClassification(model)
                             : t.alpha;
    // An SW/0 train's length is replaced by the default length; trains of other models pass their
    // own length on.
    const double length = t.name == "SW/0" ? interaction::kDefaultTrainLength : t.length;
    return interaction::StandardTrain(model, alpha, length);
}

void RemoveTrain(Project& p, int i) {
    // Out-of-range indices are ignored, as is removing the only train.
    if (p.loads.trains.size() <= 1 || i < 0 || i >= int(p.loads.trains.size())) return;
    p.loads.trains.erase(p.loads.trains.begin() + i);
}

interaction::ResistanceLaw NewSupportLaw(double stiffness) {
    // With 300e6 N/m the law reaches 900 kN at 3 mm and 1500 kN at 15 mm, so its second slope is
    // k/6.
    const double k = stiffness > 0 ? stiffness : 300e6;  // N/m
    return {{3e-3, 15e-3}, {k * 3e-3, k * 5e-3}, true};
}

void SetSupportLaw(Support& s, const interaction::ResistanceLaw& law) {
    s.law = law;
    // The stiffness changes only when the first point has positive slip and force, e.g. 900 kN at
    // 3 mm gives 300e6 N/m; otherwise the support keeps its old stiffness.
    if (!law.slip.empty() && law.slip[0] > 0 && law.force[0] > 0)
        s.stiffness = law.force[0] / law.slip[0];
}

interaction::EndSpring NewEndSpring(const Project& p) {
    bool left = false, right = false;
    // Records which ends already have a back wall.
    for (const auto& e : p.endSprings) (e.right ? right : left) = true;
    interaction::EndSpring e;
    // No wall, or only a left one, gives right; only a right one gives left; walls at both ends
    // give right.
    e.right = !right || left;
    e.level = 1.5;
    e.law = {{10e-3, 60e-3}, {2000e3, 5000e3}, true};
    return e;
}

}  // namespace cwr::ui
