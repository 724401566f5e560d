#pragma once
// The broad phase of one physics step: rows of equal height along y (the shaft runs up, and is a
// few units wide), each listing the volumes whose bounds reach into it. Built afresh from the
// step's bounds with a counting sort, in time that grows with the number of volumes; a look-up
// visits only the rows its own bounds reach into, plus the few volumes listed apart (too tall for
// rows, or with a non-finite edge, which meet everything). Each candidate is visited once.
#include <cstdint>
#include <vector>

#include "engine/physics/VolumeBounds.h"

namespace eng {

class VolumeGrid {
public:
    static constexpr float kMinRowHeight = 2.0f;
    static constexpr int kMaxRowsSpanned = 16;

    void build(const std::vector<VolumeBounds>& bounds);

    // Calls visit(i) for each volume i whose bounds may meet `area`, once each, in no set order.
    template <class Visit>
    void visit(const VolumeBounds& area, Visit&& visit) const {
        for (uint32_t i : apart_) visit(i);
        if (rows_ == 0) return;
        if (!area.finite()) {   // meets everything
            for (uint32_t i = 0; i < count_; ++i)
                if (firstRow_[i] >= 0) visit(i);
            return;
        }
        if (area.maxY < origin_ || area.minY > top_) return;
        const int q0 = row(area.minY), q1 = row(area.maxY);
        for (int r = q0; r <= q1; ++r)
            for (uint32_t k = rowStart_[r]; k < rowStart_[r + 1]; ++k) {
                const uint32_t i = items_[k];
                const int first = firstRow_[i] > q0 ? firstRow_[i] : q0;
                if (first == r) visit(i);   // only in the first row both reach
            }
    }

private:
    int row(float y) const;

    uint32_t count_ = 0;
    int rows_ = 0;
    float origin_ = 0, top_ = 0, height_ = kMinRowHeight;
    std::vector<int> firstRow_;   // per volume; -1 for one listed apart
    std::vector<int> lastRow_;
    std::vector<uint32_t> rowStart_;   // rows_ + 1 offsets into items_
    std::vector<uint32_t> items_;
    std::vector<uint32_t> apart_;
};

}  // namespace eng
