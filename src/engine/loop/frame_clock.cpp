/*
 * Measures real time between frames on the steady clock, sleeps until a capped frame is due and
 * hands out a step no longer than maxStep. Tick passes the unclamped time to the statistics, so a
 * long hitch shows there even though the caller gets a shorter step. The first Tick after
 * construction or Reset is left out of them, since it does not span a whole frame.
 */
#include "engine/loop/frame_clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <thread>

namespace twinhand {

void FrameStats::Add(float seconds) {
    if (capacity_ == 0) return;
    if (samples_.size() < capacity_) {
        samples_.push_back(seconds);
    } else {
        // Once full, samples_ is a ring and next_ its oldest entry, so the samples are no longer
        // in time order; Percentile sorts a copy.
        samples_[next_] = seconds;
        next_ = (next_ + 1) % capacity_;
    }
}

float FrameStats::Percentile(float p) const {
    if (samples_.empty()) return 0;
    std::vector<float> sorted(samples_);
    std::sort(sorted.begin(), sorted.end());
    // The rank counts from 1: p95 of 10 samples gives ceil(9.5) = 10, index 9, and p0 gives rank
    // 0, index 0.
    const double rank = std::ceil(std::clamp(p, 0.0f, 100.0f) / 100.0 * static_cast<double>(sorted.size()));
    const size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

float FrameStats::Mean() const {
    if (samples_.empty()) return 0;
    return static_cast<float>(std::accumulate(samples_.begin(), samples_.end(), 0.0) /
                              static_cast<double>(samples_.size()));
}

std::string FrameStats::Summary() const {
    const float mean = Mean();
    char line[200];
    std::snprintf(line, sizeof line, "frames=%zu mean=%.1fms p50=%.1fms p95=%.1fms p99=%.1fms max=%.1fms fps=%.1f",
                  samples_.size(), mean * 1000, Percentile(50) * 1000, Percentile(95) * 1000, Percentile(99) * 1000,
                  Percentile(100) * 1000, mean > 0 ? 1 / mean : 0.0f);
    return line;
}

FrameClock::FrameClock() : last_(Now()) {}

double FrameClock::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

float FrameClock::Tick(float maxStep) {
    double now = Now();
    if (capSeconds_ > 0) {
        // Frames are due on a fixed schedule, so the rate averages out at the cap even though
        // each sleep overshoots a little; a frame late by more than one period starts it afresh.
        if (deadline_ <= 0 || now > deadline_ + capSeconds_) deadline_ = std::max(now, last_ + capSeconds_);
        while (now < deadline_) {  // sleep, never spin: idle frames must leave the CPU alone
            std::this_thread::sleep_for(std::chrono::duration<double>(deadline_ - now));
            now = Now();
        }
        // Counted from the due time, not from now, so an overshoot shortens the next wait.
        deadline_ += capSeconds_;
    }
    const auto elapsed = static_cast<float>(now - last_);
    last_ = now;
    if (measured_) stats_.Add(elapsed);
    measured_ = true;
    return std::min(elapsed, maxStep);
}

void FrameClock::Reset() {
    last_ = Now();
    deadline_ = 0;
    measured_ = false;
}

}  // namespace twinhand
