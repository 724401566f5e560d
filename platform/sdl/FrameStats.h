#pragma once
// Per-frame timings of a benchmark run: wall time of update, drawing and present, and the main
// thread's CPU time. Room for every frame is reserved up front so recording never allocates.
#include <cstdint>
#include <string>
#include <vector>

namespace sdl {

class FrameStats {
public:
    explicit FrameStats(int frames);

    static int64_t wallNanos();         // monotonic clock
    static int64_t threadCpuNanos();    // this thread's CPU time

    // A frame that ran from `startNs` to `endNs` (wallNanos) and took `cpuNs` of this thread.
    void record(int64_t startNs, int64_t endNs, int64_t cpuNs);
    int frames() const { return int(wall_.size()); }

    // Nearest-rank percentile (0 < p <= 100) of the wall times, in milliseconds.
    double wallPercentileMs(double p) const;
    double cpuPercentileMs(double p) const;
    double cpuMeanMs() const;

    // One line per figure, ending with the span of the frames kept on the monotonic clock, so
    // that a profile taken on that clock (bench/cpu_split) can keep only their samples.
    std::string report() const;
    static long peakResidentKb();   // the process's peak resident memory so far

    static double percentile(std::vector<int64_t> values, double p);   // nanoseconds

private:
    std::vector<int64_t> wall_;
    std::vector<int64_t> cpu_;
    int64_t firstStart_ = 0, lastEnd_ = 0;
};

}  // namespace sdl
