#pragma once
// Vertical bending of the decks under the train: each deck a beam on its
// bearing lines (simply supported or continuous), the slope w' at every deck
// node. A point at height z above the neutral axis then moves -z w' lengthwise.
#include <Eigen/SparseCholesky>
#include <memory>
#include <vector>

#include "interaction/model/mesh.h"

namespace cwr::interaction {

// Where the train stands: head at headX, running towards +x (forward) or -x.
struct TrainPlacement {
    double headX = 0;
    bool forward = true;
};

// Span [from, to] of track covered by a load part of the train at this placement.
struct Interval {
    double from;
    double to;
};
Interval PartInterval(const TrainPlacement& at, const TrainLoadPart& part);

// Beam stiffness of every deck, factorised once.
class DeckBending {
  public:
    explicit DeckBending(const Mesh& mesh);
    // Slope (positive when the deck rises towards +x) at every deck node.
    std::vector<double> Slopes(const Mesh& mesh, const TrainModel& train,
                               const TrainPlacement& at) const;

    // The train as element loads on the deck nodes, 2 per node: the vertical
    // force (N, upwards +) and the moment (N m), for decks solved in the vertical plane.
    std::vector<double> NodalLoads(const Mesh& mesh, const TrainModel& train,
                                   const TrainPlacement& at) const;

  private:
    struct Beam {
        std::vector<int> dofOfNode;  // per deck node of this deck: w dof (-1 on a bearing)
        int size = 0;
        std::shared_ptr<Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>>> solver;
    };
    std::vector<Beam> beams_;
};

}  // namespace cwr::interaction
