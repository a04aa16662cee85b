#include "interaction/model/train_models.h"

namespace cwr::interaction {

TrainModel Lm71(double alpha, double length) {
    TrainModel t{"LM71", {}, length, alpha};
    const double front = (length - 6.4) / 2;
    t.parts.push_back({0, front, 80e3 * alpha, false});
    for (int k = 0; k < 4; ++k) t.parts.push_back({front + 0.8 + 1.6 * k, 0, 250e3 * alpha, true});
    t.parts.push_back({front + 6.4, length, 80e3 * alpha, false});
    return t;
}

TrainModel Sw0(double alpha) {
    return {
        "SW/0", {{0, 15, 133e3 * alpha, false}, {20.3, 35.3, 133e3 * alpha, false}}, 35.3, alpha};
}

TrainModel DefaultTrain() {
    return Lm71(kDefaultClassification, kDefaultTrainLength);
}

LongitudinalAction ClassifiedAction(const Loads& loads, bool braking) {
    const double alpha = loads.train.alpha;
    return braking ? LongitudinalAction{alpha * loads.braking, alpha * loads.brakingMax}
                   : LongitudinalAction{alpha * loads.traction, alpha * loads.tractionMax};
}

TrainModel StandardTrain(const std::string& model, double alpha, double length) {
    return model == "SW/0" ? Sw0(alpha) : Lm71(alpha, length);
}

}  // namespace cwr::interaction
