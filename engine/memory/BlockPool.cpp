#include "engine/memory/BlockPool.h"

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

// A free block holds the link to the next one in its first bytes, so that keeping it asks the
// heap for nothing; the rest of it is poisoned while it waits.
struct FreeBlock {
    FreeBlock* next;
};
static_assert(sizeof(FreeBlock) <= kStep);

struct Lists {
    FreeBlock* free[kClasses] = {};
    std::size_t kept = 0;
    ~Lists();
};

// Set once this thread's lists are gone (a block freed during the thread's last destructors goes
// straight back to the heap). Trivial, so it outlives the lists.
thread_local bool tGone = false;
thread_local Lists tLists;

Lists::~Lists() {
    tGone = true;
    for (int c = 0; c < kClasses; ++c)
        while (FreeBlock* b = free[c]) {
            free[c] = b->next;
            ENG_UNPOISON(b, sizeOf(c));
            ::operator delete(b);
        }
}

}  // namespace

void* BlockPool::take(std::size_t bytes) {
    if (bytes > kLargest || tGone) return ::operator new(bytes);
    const int c = classOf(bytes);
    FreeBlock* b = tLists.free[c];
    if (!b) return ::operator new(sizeOf(c));
    tLists.free[c] = b->next;
    --tLists.kept;
    ENG_UNPOISON(b, sizeOf(c));
    return b;
}

void BlockPool::give(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes > kLargest || tGone) {
        ::operator delete(block);
        return;
    }
    const int c = classOf(bytes);
    auto* b = static_cast<FreeBlock*>(block);
    b->next = tLists.free[c];
    tLists.free[c] = b;
    ++tLists.kept;
    ENG_POISON(reinterpret_cast<char*>(b) + sizeof(FreeBlock), sizeOf(c) - sizeof(FreeBlock));
}

void BlockPool::stock(std::size_t bytes, int count) {
    if (bytes > kLargest || tGone) return;
    for (int i = 0; i < count; ++i) give(::operator new(sizeOf(classOf(bytes))), bytes);
}

std::size_t BlockPool::kept() { return tGone ? 0 : tLists.kept; }

}  // namespace eng
