#pragma once
// Weak handles: an index and a generation. Zero is empty; a handle whose slot has been freed (and
// perhaps reused) resolves to nothing, so a reference to a removed object or component tests as
// empty instead of dangling.
#include <cstdint>

namespace eng {

struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool empty() const { return generation == 0; }
    bool operator==(const Handle&) const = default;
};

}  // namespace eng
