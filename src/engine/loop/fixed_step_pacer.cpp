#include "engine/loop/fixed_step_pacer.h"

#include <cmath>

namespace twinhand {

namespace {
constexpr double kSnapFraction = 0.03;  // of a step: how far off a whole number of steps still counts as one
}

int FixedStepPacer::Advance(double elapsed) {
    if (!(elapsed > 0)) return 0;
    const double whole = std::round(elapsed / step_);
    if (whole >= 1 && std::fabs(elapsed - whole * step_) < kSnapFraction * step_) elapsed = whole * step_;
    owed_ += elapsed;
    // A hair below a whole step (rounding of the sums) counts as the step.
    int steps = static_cast<int>(std::floor(owed_ / step_ + 1e-6));
    if (steps > maxSteps_) {
        owed_ = 0;
        return maxSteps_;
    }
    owed_ = std::fmax(0.0, owed_ - steps * step_);
    return steps;
}

}  // namespace twinhand
