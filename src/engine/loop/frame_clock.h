#pragma once
// The real-time side of the game loop (game_loop.h): measures real frame times, hands out a
// clamped step, optionally caps the frame rate (sleeping, so a waiting frame costs no CPU), and
// keeps the raw times for percentile statistics (--stats). Time is the steady clock's.
#include <cstddef>
#include <string>
#include <vector>

namespace twinhand {

class FrameStats {
public:
    explicit FrameStats(size_t capacity = 1 << 16) : capacity_(capacity) { samples_.reserve(capacity); }
    // Keeps the last capacity samples.
    void Add(float seconds);
    [[nodiscard]] size_t Count() const { return samples_.size(); }
    // p in 0..100 (nearest rank); 0 with no samples.
    [[nodiscard]] float Percentile(float p) const;
    [[nodiscard]] float Mean() const;
    // "frames=N mean=16.7ms p50=16.6ms p95=17.9ms p99=21.0ms max=30.2ms fps=59.9"
    [[nodiscard]] std::string Summary() const;

private:
    size_t capacity_;
    size_t next_ = 0;
    std::vector<float> samples_;
};

class FrameClock {
public:
    FrameClock();
    // Seconds since the previous Tick (or Reset), clamped to maxStep, after sleeping until the
    // frame is due when a frame-rate cap is set. The unclamped time goes to Stats().
    float Tick(float maxStep);
    // Forgets the time spent away (after a pause), so the next step is not one long jump.
    void Reset();
    void SetFrameCap(int fps) { capSeconds_ = fps > 0 ? 1.0 / fps : 0; }
    [[nodiscard]] const FrameStats& Stats() const { return stats_; }

private:
    [[nodiscard]] static double Now();
    double last_;
    double capSeconds_ = 0;
    double deadline_ = 0;  // when the next capped frame is due; 0: from the next Tick on
    bool measured_ = false;
    FrameStats stats_;
};

}  // namespace twinhand
