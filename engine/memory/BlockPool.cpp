#include "engine/memory/BlockPool.h"

#include <vector>

#include "engine/memory/Poison.h"

namespace eng {

namespace {

// Size classes: steps of 16 bytes up to 512 (most components), then powers of two up to kLargest
// (particle pools).
constexpr std::size_t kStep = 16;
constexpr std::size_t kFine = 512;
constexpr int kFineClasses = static_cast<int>(kFine / kStep);
constexpr int kCoarseClasses = 7;   // 1 KiB ... 64 KiB
static_assert((std::size_t{1} << (9 + kCoarseClasses)) == BlockPool::kLargest);
constexpr int kClasses = kFineClasses + kCoarseClasses;

int classOf(std::size_t bytes) {
    if (bytes <= kFine) return bytes == 0 ? 0 : static_cast<int>((bytes - 1) / kStep);
    int c = 0;
    std::size_t size = kFine * 2;
    while (size < bytes) {
        size *= 2;
        ++c;
    }
    return kFineClasses + c;
}

std::size_t sizeOf(int cls) {
    if (cls < kFineClasses) return static_cast<std::size_t>(cls + 1) * kStep;
    return kFine << (cls - kFineClasses + 1);
}

struct Lists {
    std::vector<void*> free[kClasses];
    ~Lists();
};

// Set once this thread's lists are gone (a block freed during the thread's last destructors goes
// straight back to the heap). Trivial, so it outlives the lists.
thread_local bool tGone = false;
thread_local Lists tLists;

Lists::~Lists() {
    tGone = true;
    for (int c = 0; c < kClasses; ++c)
        for (void* p : free[c]) {
            ENG_UNPOISON(p, sizeOf(c));
            ::operator delete(p);
        }
}

}  // namespace

void* BlockPool::take(std::size_t bytes) {
    if (bytes > kLargest || tGone) return ::operator new(bytes);
    const int c = classOf(bytes);
    std::vector<void*>& list = tLists.free[c];
    if (list.empty()) return ::operator new(sizeOf(c));
    void* p = list.back();
    list.pop_back();
    ENG_UNPOISON(p, sizeOf(c));
    return p;
}

void BlockPool::give(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes > kLargest || tGone) {
        ::operator delete(block);
        return;
    }
    const int c = classOf(bytes);
    try {
        tLists.free[c].push_back(block);
    } catch (...) {   // no room for the note: the block goes back to the heap
        ::operator delete(block);
        return;
    }
    ENG_POISON(block, sizeOf(c));
}

std::size_t BlockPool::kept() {
    if (tGone) return 0;
    std::size_t n = 0;
    for (const auto& list : tLists.free) n += list.size();
    return n;
}

}  // namespace eng
