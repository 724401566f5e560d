/*
 * Lists each volume in a run of consecutive rows or in the apart list, and records which on the
 * volume itself: gridRows_ counts the rows from gridRow_ up, -1 means apart and 0 not listed.
 * place and remove find a volume by that record alone, so it must change together with the lists.
 * Rows are reached as offsets from base_, which moves when cover adds rows below or trim drops
 * them.
 */
#include "engine/physics/VolumeGrid.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool VolumeGrid::rowOf(float y, int64_t& row) {
    const double r = std::floor(double(y) / kRowHeight);
    // 4e18 lies under the int64_t limit of about 9.2e18, so the cast that follows is defined; NaN
    // fails this comparison too.
    if (!(std::fabs(r) < 4e18)) return false;   // not finite, or no row number
    row = static_cast<int64_t>(r);
    return true;
}

// The last entry fills the gap, so a removal changes the list's order.
void VolumeGrid::removeFrom(std::vector<Collider*>& list, Collider* v) {
    auto it = std::find(list.begin(), list.end(), v);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

bool VolumeGrid::cover(int64_t lo, int64_t hi) {
    if (rows_.empty()) {
        if (hi - lo + 1 > kMaxRows) return false;
        base_ = lo;
    }
    const int64_t first = std::min(base_, lo);
    const int64_t last = std::max(base_ + static_cast<int64_t>(rows_.size()) - 1, hi);
    if (last - first + 1 > kMaxRows) return false;
    auto fresh = [this] {
        std::vector<Collider*> row;
        if (!spare_.empty()) {
            row.swap(spare_.back());
            spare_.pop_back();
        }
        return row;
    };
    if (first < base_) {
        const size_t add = static_cast<size_t>(base_ - first);
        rows_.insert(rows_.begin(), add, std::vector<Collider*>());
        for (size_t i = 0; i < add; ++i) rows_[i] = fresh();
        base_ = first;
    }
    while (base_ + static_cast<int64_t>(rows_.size()) - 1 < last) rows_.push_back(fresh());
    return true;
}

void VolumeGrid::place(Collider& v, const VolumeBounds& b) {
    int64_t lo = 0, hi = 0;
    const bool rows = b.finite() && rowOf(b.minY, lo) && rowOf(b.maxY, hi) && hi - lo < kMaxRowsSpanned;
    // Bounds from y = 1 to 5 give lo 0 and hi 2, kept as gridRow_ 0 and gridRows_ 3; a move within
    // those rows ends here.
    if (rows && v.gridRows_ > 0 && v.gridRow_ == lo && v.gridRows_ == hi - lo + 1) return;   // same rows
    if (!rows && v.gridRows_ < 0) return;   // apart, and stays apart
    remove(v);
    if (rows && cover(lo, hi)) {
        for (int64_t r = lo; r <= hi; ++r) rowAt(r).push_back(&v);
        v.gridRow_ = lo;
        v.gridRows_ = static_cast<int>(hi - lo + 1);
    } else {
        apart_.push_back(&v);
        v.gridRows_ = -1;
    }
}

void VolumeGrid::remove(Collider& v) {
    if (v.gridRows_ > 0)
        for (int64_t r = v.gridRow_; r < v.gridRow_ + v.gridRows_; ++r) removeFrom(rowAt(r), &v);
    else if (v.gridRows_ < 0)
        removeFrom(apart_, &v);
    v.gridRows_ = 0;
}

void VolumeGrid::trim() {
    while (!rows_.empty() && rows_.back().empty()) {
        spare_.push_back(std::move(rows_.back()));
        rows_.pop_back();
    }
    size_t empty = 0;
    while (empty < rows_.size() && rows_[empty].empty()) ++empty;
    // Only when many have gathered at the bottom, so that the shift is paid for by the rows it drops.
    if (empty < 64 || empty * 2 < rows_.size()) return;
    for (size_t i = 0; i < empty; ++i) spare_.push_back(std::move(rows_[i]));
    rows_.erase(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(empty));
    // Moves with the erase, so the remaining rows keep their numbers and each listed gridRow_
    // stays right.
    base_ += static_cast<int64_t>(empty);
}

}  // namespace eng
