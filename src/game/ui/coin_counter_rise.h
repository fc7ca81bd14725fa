#pragma once
// Lets the coin counter rise as each coin of a volley lands instead of jumping to the new total
// when the coins are paid. On the counter's label, it reads the stored total after every frame:
// a rise while the volley's panel is shown is held back and given out a share per landed coin
// (volley's counter of arrivals); anything else (a purchase, a start) is shown at once. What is
// held back is let go after holdSeconds, so the label never stays behind the store.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace twinhand {

class CoinsReward;
class Text;

class CoinCounterRise : public Component {
public:
    Weak<Text> label;
    Weak<CoinsReward> volley;
    float holdSeconds = 2.5f;
    int shown = 0;  // run time: the total on the label

    void Start() override;
    void LateUpdate() override;

private:
    int stored_ = 0;  // the stored total last seen
    int held_ = 0;    // of a rise, what the landed coins have not yet shown
    int heldAtStart_ = 0;
    int landedBefore_ = 0;  // the volley's arrivals when the rise was seen
    int coinsLeft_ = 1;     // and the coins then still to land
    double heldSince_ = 0;
};

}  // namespace twinhand
