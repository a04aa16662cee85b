#pragma once
// The discretised model: rail seats along the track, deck nodes under the seats
// on the bridge, the bearings and the supports, and the numbering of the unknowns.
#include <array>
#include <vector>

#include "interaction/model/project.h"

namespace cwr::interaction {

struct DeckNode {
    double x;
    int deck;
    int rail;  // the rail seat above it
    int dof;   // axial displacement of the neutral axis
    int deflectionDof =
        -1;                // deflection (vertical-plane decks; -1 on a bearing line or axial decks)
    int rotationDof = -1;  // rotation w' (vertical-plane decks)
};

struct Bearing {
    int deckNode;
    int support;
    int deck;
    bool fixed;
    double friction = 0;  // N, the most a movable bearing's friction passes on (0: none)
};

struct DeckMesh {
    int firstNode;  // deck nodes firstNode..lastNode, ascending x
    int lastNode;
    double ea;     // N
    double ei;     // N m²
    double alpha;  // 1/K
    double eBearing;
    double eSlip;
    std::vector<int> bearingNodes;  // deck nodes on bearing lines
};

// A horizontal spring whose force follows a law with memory: an abutment's
// back wall against a deck end, or a support whose stiffness is a law. It
// closes by g·u over its unknowns (-1: fixed) plus the prescribed part of a
// deck end's rotation (axial decks), less its gap.
struct LawLink {
    std::array<int, 3> dofs{-1, -1, -1};
    std::array<double, 3> g{0, 0, 0};
    int slopeNode = -1;     // deck node whose prescribed rotation moves the link (axial decks)
    double slopeLever = 0;  // m: movement per unit of that rotation
    ResistanceLaw law;      // force (N) against the closing (m)
    bool memory = true;     // elastic–plastic with memory; false: elastic
    bool tension = true;    // carries force both ways; else only when pressed closed
    double gap = 0;         // m closed before it bears (a link that acts both ways has none)
    int support = -1;       // the support it stands on
    // Force the link puts on that support per unit of its own force: ∓1 for a
    // back wall (the left abutment is pushed towards -x), 0 for a support's
    // own law (its force reaches the support through the bearings).
    double supportShare = 0;
    int endSpring = -1;  // index in Project::endSprings, -1 for a support's law
    int deck = -1;       // the deck a back wall bears on, and its end node
    int deckNode = -1;
};

// The rail as the solve sees it: all rails of the track together.
struct RailProperties {
    double ea = 0;     // N
    double alpha = 0;  // 1/K
    double ei = 0;     // N m², rail beam
    double eRail = 0;  // e_r: rail centroid above the slip plane, m (rail beam; 0 for a bar)
};

// The vertical seat springs per m of track (rail beam).
struct SeatSpringProperties {
    double compression = 0;  // N/m per m of track: pressed down
    double uplift = 0;       // N/m per m of track: lifted off
    double clamp = 0;        // N per m of track holding the rail down (clamp force)
    double liftOff = 0;      // m: the lift at which the clamp force is overcome
};

// The discretised track and bridge: where the seats and deck nodes are, the
// unknowns they carry, and the properties the solve's passes read.
//
// Several tracks on the deck: each track is its own rail over the same x
// stations, its seats one track after the other (track t's seat i is seat
// t·seatsPerTrack + i), each seat tied to the deck node below it through its
// own springs. The rail element from one track's last seat to the next
// track's first joins nothing and is always open.
struct Mesh {
    // Rail seats: x from the first bearing line (m); the two far ends are fixed.
    std::vector<double> railX;
    std::vector<int> railDof;  // -1 at the fixed far ends
    std::vector<int>
        railDeflectionDof;  // rail deflection (rail beam; -1 otherwise and at the far ends)
    std::vector<int> railRotationDof;   // rail rotation w' (rail beam)
    std::vector<bool> railElementOpen;  // element i (seat i to i+1) cut by an expansion device
    std::vector<double> tributary;      // track length each seat's resistance stands for, m
    std::vector<int> seatDeckNode;      // deck node under the seat, -1 on the embankments
    std::vector<DeckNode> deckNodes;
    std::vector<DeckMesh> decks;
    std::vector<Bearing> bearings;
    std::vector<int> supportDof;           // -1 for a rigid support
    std::vector<double> supportStiffness;  // N/m (rigid supports and supports with a law: unused)
    std::vector<LawLink> lawLinks;         // back walls first (in file order), then support laws
    RailProperties rail;                   // the first track's
    SeatSpringProperties seatSprings;      // the first track's
    int trackCount = 1;
    int seatsPerTrack = 0;
    std::vector<int> seatTrack;                    // per seat: its track
    std::vector<RailProperties> rails;             // per track
    std::vector<SeatSpringProperties> trackSeats;  // per track: its vertical seat springs
    // Element stiffnesses, for the passes over the structure: E·A/l and E·I/l³
    // of each rail element, and of each deck element by its first node (0 at a
    // deck's last node).
    std::vector<double> railAxialStiffness, railBendingStiffness, deckAxialStiffness,
        deckBendingStiffness;
    // The model the mesh was built for.
    bool railBeam = false;       // the rail bends in the vertical plane on its seat springs
    bool verticalPlane = false;  // decks bend under eccentric horizontal forces too
    double bridgeStart = 0;      // x of the first deck end
    double bridgeEnd = 0;        // x of the last deck end
    int dofCount = 0;
};

// Seats at most seatSpacing apart, one on each deck end and bearing line.
Mesh BuildMesh(const Project& project);

// Rail element containing x (the element to the right of a seat at x; where
// two seats stand at x, decks that touch, the element between them).
int RailElementAt(const Mesh& mesh, double x);
// The same on a given track.
int RailElementAt(const Mesh& mesh, double x, int track);

// Seat i (counted along one track) of a track.
inline int SeatOf(const Mesh& mesh, int track, int i) {
    return track * mesh.seatsPerTrack + i;
}
// The rail of the track a seat (or the element to its right) belongs to.
inline const RailProperties& RailAt(const Mesh& mesh, int seat) {
    return mesh.rails[size_t(mesh.seatTrack[size_t(seat)])];
}

// The length a rail element's stiffness is taken over (m). Where decks touch
// (no joint gap) the deck-end seats stand at the same x, and the rail piece
// between them is a tie as stiff as this much rail: 1 mm, the shortest gap a
// joint otherwise has, so the rail is continuous across the joint to well
// below a micrometre.
inline constexpr double kRailTieLength = 1e-3;
inline double RailElementLength(const Mesh& mesh, int e) {
    const double l = mesh.railX[size_t(e) + 1] - mesh.railX[size_t(e)];
    return l > kRailTieLength ? l : kRailTieLength;
}

}  // namespace cwr::interaction
