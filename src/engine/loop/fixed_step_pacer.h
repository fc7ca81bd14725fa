#pragma once
// Turns real frame times into whole game steps of one fixed length, so the game plays the same
// whatever rate the display runs at: a 120 Hz display gets a step every other frame, a 30 Hz one
// two steps a frame. Frame times within a small tolerance of a whole number of steps count as
// exactly that many (a display at 59.9 or 60.1 Hz gets one step every frame, never a stutter of 0
// then 2), and time owed beyond maxSteps is dropped: a machine too slow for the step slows the
// game down instead of spiralling into ever longer catch-ups.
namespace twinhand {

class FixedStepPacer {
public:
    static constexpr double kDefaultStep = 1.0 / 60;

    explicit FixedStepPacer(double step = kDefaultStep, int maxSteps = 4) : step_(step), maxSteps_(maxSteps) {}
    // Adds the real seconds since the last call; returns the steps due now, 0..maxSteps.
    int Advance(double elapsed);
    // Forgets owed time (after a pause).
    void Reset() { owed_ = 0; }
    [[nodiscard]] double Step() const { return step_; }
    // Real time owed beyond the steps handed out, 0 up to one step: how far past the last game
    // step the display's moment is.
    [[nodiscard]] double Owed() const { return owed_; }

private:
    double step_;
    int maxSteps_;
    double owed_ = 0;
};

}  // namespace twinhand
