// Expansion devices that leave a seat with no rail element on one side or on
// either: every model solves, and the rail breaks at no place a device
// already cuts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "interaction/analysis/analysis.h"
#include "interaction/analysis/run_parts.h"
#include "interaction/io/project_file.h"
#include "interaction/model/model.h"

namespace cwr::interaction {
namespace {

Project SingleSpan() {
    std::ifstream in(std::string(CWR_EXAMPLES_DIR) + "/single-span-24m.json");
    std::stringstream s;
    s << in.rdbuf();
    Project p;
    ProjectFileError error;
    EXPECT_TRUE(ReadProject(s.str(), p, error)) << error.Text();
    p.settings.positionStep = 6;
    p.settings.threads = 2;
    return p;
}

TEST(InteractionDevices, DevicesBesideEachOtherOrBesideTheBreakStillSolve) {
    const struct {
        const char* what;
        std::vector<double> devices;
    } cases[] = {
        {"two cuts around one embankment seat", {-10.3, -9.5}},
        {"a cut at the left deck end, beside the joint", {-0.3}},
        {"a cut at the movable bearing, beside the right joint", {24}},
    };
    for (const auto& c : cases)
        for (int model = 0; model < 3; ++model) {
            Project p = SingleSpan();
            p.expansionDevices = c.devices;
            p.settings.verticalPlane = model < 2;
            p.settings.railBeam = model == 0;
            const InteractionResults r = RunInteraction(p);
            EXPECT_TRUE(r.converged) << c.what << ", model " << model;
            // The 300 m train covers this short model alike at some
            // positions, which are solved once: fewer than planned.
            EXPECT_LE(r.solves, PlannedSolves(p)) << c.what;
            const InteractionModel m(p);
            for (int e : RailBreakElements(m.mesh))
                for (int near : {e - 1, e, e + 1})
                    EXPECT_FALSE(m.mesh.railElementOpen[size_t(near)]) << c.what << " " << e;
        }
}

}  // namespace
}  // namespace cwr::interaction
