#pragma once
// One of the world's pass lists (every component, the trigger volumes, the animators): pointers in
// the order the world listed them, each with the serial number it was listed under, which only
// grows. The serials make removal cheap without touching the removed items (they may be freed
// already): a batch of removals finds its entries by binary search and closes the gaps with block
// moves, so it never looks at an item, and never hashes one.
//
// Each entry also keeps whether its item is enabled on a shown object (`live`, kept by the world
// as those change), so that a pass steps over the many waiting items (the hidden effects of a
// hazard's hit, say) without going to them.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

template <class T>
class PassList {
public:
    void add(T* item, uint64_t serial, bool live) {
        items_.push_back(item);
        serials_.push_back(serial);
        live_.push_back(live);
    }

    void reserve(size_t n) {
        items_.reserve(n);
        serials_.reserve(n);
        live_.reserve(n);
    }

    bool live(size_t i) const { return live_[i]; }
    // The entry listed under `serial`, if this list holds one, is now live or not.
    void setLive(uint64_t serial, bool on) {
        auto it = std::lower_bound(serials_.begin(), serials_.end(), serial);
        if (it != serials_.end() && *it == serial) live_[static_cast<size_t>(it - serials_.begin())] = on;
    }

    const std::vector<T*>& items() const { return items_; }
    size_t size() const { return items_.size(); }
    T* operator[](size_t i) const { return items_[i]; }
    // Asks for the item `kAhead` places on from i to be brought into the cache: a pass calls each
    // item once, and the items lie scattered in the pool, so most of a pass over many of them
    // would otherwise be spent waiting for memory.
    static constexpr size_t kAhead = 8;
    void prefetchAhead(size_t i) const {
        if (i + kAhead < items_.size() && live_[i + kAhead]) __builtin_prefetch(items_[i + kAhead]);
    }

    // Drops the entries listed under any of `sorted` (ascending; serials this list does not hold
    // are passed over), keeping the order of the rest.
    void erase(const std::vector<uint64_t>& sorted) { erase(sorted.data(), sorted.data() + sorted.size()); }
    void eraseOne(uint64_t serial) { erase(&serial, &serial + 1); }

    void erase(const uint64_t* first, const uint64_t* last) {
        size_t write = size();
        size_t read = 0;
        for (const uint64_t* s = first; s != last; ++s) {
            const uint64_t serial = *s;
            auto it = std::lower_bound(serials_.begin() + read, serials_.end(), serial);
            if (it == serials_.end()) break;
            if (*it != serial) continue;
            size_t at = static_cast<size_t>(it - serials_.begin());
            if (write == size()) {
                write = at;   // the first gap: nothing before it moves
            } else {
                moveBlock(read, at, write);
                write += at - read;
            }
            read = at + 1;
        }
        if (write == size()) return;   // nothing was found
        moveBlock(read, size(), write);
        write += size() - read;
        items_.resize(write);
        serials_.resize(write);
        live_.resize(write);
    }

    void clear() {
        items_.clear();
        serials_.clear();
        live_.clear();
    }

private:
    void moveBlock(size_t from, size_t to, size_t dest) {
        std::copy(items_.begin() + from, items_.begin() + to, items_.begin() + dest);
        std::copy(serials_.begin() + from, serials_.begin() + to, serials_.begin() + dest);
        std::copy(live_.begin() + from, live_.begin() + to, live_.begin() + dest);
    }

    std::vector<T*> items_;
    std::vector<uint64_t> serials_;
    std::vector<uint8_t> live_;   // bytes, not bits: a pass reads one for every entry
};

}  // namespace eng
