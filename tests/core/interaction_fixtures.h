#pragma once
// Small bridges for the interaction tests, built directly in SI units.
#include <fstream>
#include <sstream>
#include <string>

#include "interaction/io/project_file.h"
#include "interaction/model/project.h"

namespace cwr::interaction {

// Equal simply supported spans with the fixed bearing at the left of each deck
// on rigid supports; rail of axial stiffness railEA with its centroid in the
// slip plane (e_r = 0); bilinear resistances.
inline Project EqualSpans(int spans, double spanLength, double railEA, double bridgeForce,
                          double groundForce, double u0) {
    Project p;
    p.rail.area = 1;
    p.rail.youngs = railEA;
    p.rail.eRail = 0;
    p.jointGap = 0.001;
    for (int i = 0; i <= spans; ++i) p.supports.push_back({"S" + std::to_string(i), 0});
    for (int i = 0; i < spans; ++i) {
        Deck d;
        d.name = "D" + std::to_string(i + 1);
        d.spans = {spanLength};
        d.youngs = 1e14;  // a deck that does not stretch under its bearing forces
        d.area = 1;
        d.inertia = 1;
        d.fixed = {true, false};
        d.support = {i, i + 1};
        p.decks.push_back(d);
    }
    p.track.bridgeUnloaded = MakeBilinearLaw(bridgeForce, u0);
    p.track.embankmentUnloaded = MakeBilinearLaw(groundForce, u0);
    return p;
}

// The concrete box deck of the tests (a 24 m span's): E 34.5 GPa, A 6.5 m²,
// I 6.2 m⁴, α 1e-5/K, bearings 1.35 m below and the slip plane 0.85 m above
// its neutral axis.
inline void MakeConcreteDecks(Project& p) {
    for (auto& d : p.decks) {
        d.youngs = 34.5e9;
        d.area = 6.5;
        d.inertia = 6.2;
        d.alpha = 1e-5;
        d.eBearing = 1.35;
        d.eSlip = 0.85;
    }
}

// Three 24 m concrete decks on elastic piers (300 kN/mm), 60 m embankments,
// the loaded law 60 kN/m, a coarse train step: a small bridge with every
// kind of joint.
inline Project ThreeElasticDecks() {
    Project p = EqualSpans(3, 24, 210e9 * 153.4e-4, 20e3, 20e3, 2e-3);
    p.rail.alpha = 1.2e-5;
    p.jointGap = 0.1;
    p.supports[1].stiffness = p.supports[2].stiffness = 300e6;
    MakeConcreteDecks(p);
    p.track.bridgeLoaded = p.track.embankmentLoaded = MakeBilinearLaw(60e3, 2e-3);
    p.embankmentLeft = p.embankmentRight = 60;
    p.settings.positionStep = 6;
    p.settings.threads = 2;
    return p;
}

// The file's text of an example project and the project it reads as.
inline std::string ExampleText(const std::string& folder, const std::string& name) {
    std::ifstream in(folder + "/" + name + ".json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
inline Project ExampleProject(const std::string& folder, const std::string& name) {
    Project p;
    ProjectFileError error;
    ReadProject(ExampleText(folder, name), p, error);
    return p;
}

}  // namespace cwr::interaction
