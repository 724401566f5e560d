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

    void record(int64_t wallNs, int64_t cpuNs);
    int frames() const { return int(wall_.size()); }

    // Nearest-rank percentile (0 < p <= 100) of the wall times, in milliseconds.
    double wallPercentileMs(double p) const;
    double cpuPercentileMs(double p) const;
    double cpuMeanMs() const;

    std::string report() const;   // one line per figure
    static long peakResidentKb();   // the process's peak resident memory so far

    static double percentile(std::vector<int64_t> values, double p);   // nanoseconds

private:
    std::vector<int64_t> wall_;
    std::vector<int64_t> cpu_;
};

}  // namespace sdl
