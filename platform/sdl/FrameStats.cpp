/*
 * Keeps the wall and CPU durations of measured frames in two parallel vectors and turns them into
 * percentiles, a mean and a printable report. Values stay in nanoseconds until they are read out,
 * when dividing by 1e6 gives milliseconds. The caller reads the clocks around a frame and passes
 * record two wall readings but a CPU time that is already a difference.
 */
#include "platform/sdl/FrameStats.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace sdl {

namespace {
int64_t nanos(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
}  // namespace

FrameStats::FrameStats(int frames) {
    wall_.reserve(size_t(std::max(frames, 0)));
    cpu_.reserve(size_t(std::max(frames, 0)));
}

int64_t FrameStats::wallNanos() { return nanos(CLOCK_MONOTONIC); }
int64_t FrameStats::threadCpuNanos() { return nanos(CLOCK_THREAD_CPUTIME_ID); }

void FrameStats::record(int64_t startNs, int64_t endNs, int64_t cpuNs) {
    // Once the reserved room is full, further frames are dropped, and lastEnd_ stays at the last
    // frame kept.
    if (wall_.size() == wall_.capacity()) return;   // never grow while measuring
    if (wall_.empty()) firstStart_ = startNs;
    lastEnd_ = endNs;
    wall_.push_back(endNs - startNs);
    cpu_.push_back(cpuNs);
}

// Takes its own copy, because sorting the recorded vector would lose the frame order.
double FrameStats::percentile(std::vector<int64_t> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // With 3 values, p = 50 gives 1.5, rounded up to rank 2, the middle one; with 10 values, p =
    // 99 gives rank 10, the slowest.
    size_t rank = size_t(std::ceil(p / 100.0 * double(values.size())));
    // Rank counts from 1, so a p of 0 must be lifted to 1 or the index below would wrap round.
    rank = std::clamp<size_t>(rank, 1, values.size());
    return double(values[rank - 1]);
}

double FrameStats::wallPercentileMs(double p) const { return percentile(wall_, p) / 1e6; }
double FrameStats::cpuPercentileMs(double p) const { return percentile(cpu_, p) / 1e6; }

double FrameStats::cpuMeanMs() const {
    if (cpu_.empty()) return 0;
    double sum = 0;
    for (int64_t v : cpu_) sum += double(v);
    return sum / double(cpu_.size()) / 1e6;
}

std::string FrameStats::report() const {
    char buf[320];
    std::snprintf(buf, sizeof buf,
                  "frames: %d\nwall median ms: %.3f\nwall p99 ms: %.3f\ncpu median ms: %.3f\ncpu mean ms: %.3f\n"
                  "steady frames monotonic ns: %lld %lld\n",
                  frames(), wallPercentileMs(50), wallPercentileMs(99), cpuPercentileMs(50), cpuMeanMs(),
                  static_cast<long long>(firstStart_), static_cast<long long>(lastEnd_));
    return buf;
}

}  // namespace sdl

namespace sdl {
// Gives 0 when the status file cannot be opened or has no such line; atol skips the blanks after
// the label and stops at the unit.
long FrameStats::peakResidentKb() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}
}  // namespace sdl
