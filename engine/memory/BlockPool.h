#pragma once
// Memory for what comes and goes during play: components, and the lists inside particle effects
// and animators. Blocks are recycled by size: one freed goes on the free list of its size class,
// and the next request of that class takes it, so once the game has run a while, copying a
// template or removing an object asks the heap for nothing. Blocks above kLargest come from the
// heap and go back to it.
//
// Each thread keeps its own lists (a block freed on another thread than the one that took it
// simply joins that thread's lists), and a thread's lists go back to the heap when it ends. A free
// block keeps the link to the next in its first bytes, so the lists never allocate. Under
// AddressSanitizer the rest of a free block is poisoned, so a pointer kept past its object's
// removal is still caught.
#include <cstddef>
#include <new>

namespace eng {

class BlockPool {
public:
    static constexpr std::size_t kLargest = 64 * 1024;

    static void* take(std::size_t bytes);
    static void give(void* block, std::size_t bytes) noexcept;
    // Puts `count` blocks for `bytes` on this thread's free lists ahead of need.
    static void stock(std::size_t bytes, int count);
    // Blocks waiting on this thread's free lists (for tests).
    static std::size_t kept();
};

// A standard allocator over the pool, for the vectors of objects that come and go.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the pool's blocks have the default alignment");
        if (n > kMaxCount) throw std::bad_array_new_length();
        return static_cast<T*>(BlockPool::take(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }

private:
    static constexpr std::size_t kMaxCount = static_cast<std::size_t>(-1) / sizeof(T);
};

}  // namespace eng
