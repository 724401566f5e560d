// A fuzzed provider list, as the remote configuration may send it: walking it always ends, within
// as many steps as it has entries, and never offers the same provider twice.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "game/ads/ProviderList.h"
#include "tests/fuzz/support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string list(reinterpret_cast<const char*>(data), size);
    const int entries = ProviderList::Count(list);
    FUZZ_CHECK(entries >= 1, "every list counts at least one entry");
    std::set<std::string> offered;
    int steps = 0;
    while (auto first = ProviderList::First(list)) {
        FUZZ_CHECK(offered.insert(*first).second, "no provider is offered twice");
        FUZZ_CHECK(*first == ProviderList::Head(list), "the first provider is the head of the list");
        ProviderList::IsNetworkKey(*first);
        std::string rest = ProviderList::Rest(list);
        FUZZ_CHECK(ProviderList::Count(rest) < ProviderList::Count(list) || rest.empty(), "each step shortens the list");
        list = rest;
        FUZZ_CHECK(++steps <= entries, "the walk ends within the list's entries");
    }
    return 0;
}
