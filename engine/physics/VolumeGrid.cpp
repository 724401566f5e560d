#include "engine/physics/VolumeGrid.h"

#include <algorithm>
#include <cmath>

namespace eng {

int VolumeGrid::row(float y) const {
    const float r = (y - origin_) / height_;
    if (!(r > 0)) return 0;
    return r >= float(rows_ - 1) ? rows_ - 1 : static_cast<int>(r);
}

void VolumeGrid::build(const std::vector<VolumeBounds>& bounds) {
    count_ = static_cast<uint32_t>(bounds.size());
    rows_ = 0;
    apart_.clear();
    firstRow_.assign(count_, -1);
    lastRow_.assign(count_, -1);
    bool any = false;
    float lo = 0, hi = 0;
    for (const VolumeBounds& b : bounds) {
        if (!b.finite()) continue;
        lo = any ? std::min(lo, b.minY) : b.minY;
        hi = any ? std::max(hi, b.maxY) : b.maxY;
        any = true;
    }
    if (!any) {
        for (uint32_t i = 0; i < count_; ++i) apart_.push_back(i);
        return;
    }
    // About two rows a volume at most, and never lower than a volume of the game is tall.
    origin_ = lo;
    top_ = hi;
    const float span = hi - lo;
    height_ = std::max(kMinRowHeight, span / float(2 * count_));
    rows_ = static_cast<int>(std::min<double>(std::floor(double(span) / height_) + 1, 2.0 * count_ + 1));
    rowStart_.assign(static_cast<size_t>(rows_) + 1, 0);
    for (uint32_t i = 0; i < count_; ++i) {
        const VolumeBounds& b = bounds[i];
        if (!b.finite()) {
            apart_.push_back(i);
            continue;
        }
        const int a = row(b.minY), z = row(b.maxY);
        if (z - a + 1 > kMaxRowsSpanned) {
            apart_.push_back(i);
            continue;
        }
        firstRow_[i] = a;
        lastRow_[i] = z;
        for (int r = a; r <= z; ++r) ++rowStart_[r + 1];
    }
    for (int r = 0; r < rows_; ++r) rowStart_[r + 1] += rowStart_[r];
    items_.resize(rowStart_[rows_]);
    // Fill each row from its start; rowStart_ is shifted by one while filling and put back after.
    for (uint32_t i = 0; i < count_; ++i)
        for (int r = firstRow_[i]; r >= 0 && r <= lastRow_[i]; ++r) items_[rowStart_[r]++] = i;
    for (int r = rows_; r > 0; --r) rowStart_[r] = rowStart_[r - 1];
    rowStart_[0] = 0;
}

}  // namespace eng
