#pragma once
// What the rows of the field kinds share: the value behind the untyped address that a registered
// field hands out, and text quoted as messages quote it.
#include <string>

namespace eng {

template <class T>
T& fieldAt(void* field) {
    return *static_cast<T*>(field);
}
template <class T>
const T& fieldAt(const void* field) {
    return *static_cast<const T*>(field);
}

inline std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

}  // namespace eng
