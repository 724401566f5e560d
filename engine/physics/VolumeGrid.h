#pragma once
// The trigger system's broad phase: rows of equal height along y (the shaft runs up and is a few
// units wide), each listing the volumes whose bounds reach into it. It is kept from step to step:
// a volume is listed again only when its rows change, so the work follows what moved. A look-up
// visits the rows its own bounds reach into, plus the few volumes listed apart (taller than
// kMaxRowsSpanned rows, too far from the rest, or with a non-finite edge, which meets everything);
// each candidate once. Emptied rows keep their storage for the rows that come next, so a steady
// climb allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/physics/VolumeBounds.h"

namespace eng {

class Collider;

class VolumeGrid {
public:
    static constexpr float kRowHeight = 2.0f;
    static constexpr int kMaxRowsSpanned = 16;
    static constexpr int64_t kMaxRows = 1 << 16;   // about 130,000 units from the lowest to the highest row

    // Lists `v` by `b` (moving it if it was listed elsewhere).
    void place(Collider& v, const VolumeBounds& b);
    void remove(Collider& v);
    // Drops empty rows at the ends, keeping their storage.
    void trim();

    // Calls visit(volume) for each listed volume whose rows meet those of `area`, once each, in no
    // set order.
    template <class Visit>
    void visit(const VolumeBounds& area, Visit&& visit) const;

private:
    // The row of y, or false when y is not finite or too far out to be a row.
    static bool rowOf(float y, int64_t& row);
    void removeFrom(std::vector<Collider*>& list, Collider* v);
    std::vector<Collider*>& rowAt(int64_t row) { return rows_[static_cast<size_t>(row - base_)]; }
    // Makes rows_ cover [lo, hi]; false when that would make more than kMaxRows rows.
    bool cover(int64_t lo, int64_t hi);

    std::vector<std::vector<Collider*>> rows_;   // rows base_, base_ + 1, ...
    int64_t base_ = 0;
    std::vector<Collider*> apart_;
    std::vector<std::vector<Collider*>> spare_;   // emptied rows, their storage kept
};

}  // namespace eng

#include "engine/physics/Collider.h"

namespace eng {

template <class Visit>
void VolumeGrid::visit(const VolumeBounds& area, Visit&& visit) const {
    for (Collider* v : apart_) visit(v);
    if (rows_.empty()) return;
    const int64_t last = base_ + static_cast<int64_t>(rows_.size()) - 1;
    int64_t q0 = base_, q1 = last;
    int64_t lo = 0, hi = 0;
    if (rowOf(area.minY, lo) && rowOf(area.maxY, hi)) {   // otherwise every row (a non-finite area)
        if (hi < base_ || lo > last) return;
        q0 = lo > base_ ? lo : base_;
        q1 = hi < last ? hi : last;
    }
    for (int64_t r = q0; r <= q1; ++r)
        for (Collider* v : rows_[static_cast<size_t>(r - base_)])
            if ((v->gridRow_ > q0 ? v->gridRow_ : q0) == r) visit(v);   // in the first row both reach
}

}  // namespace eng
