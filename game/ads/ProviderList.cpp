/*
 * Takes provider lists apart at their commas and joins them again. The split pieces are views into
 * the caller's text, so results are copied into strings before they leave.
 */
#include "game/ads/ProviderList.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<std::string_view> split(std::string_view list) {
    std::vector<std::string_view> entries;
    size_t from = 0;
    while (true) {
        size_t comma = list.find(',', from);
        if (comma == std::string_view::npos) {
            entries.push_back(list.substr(from));
            return entries;
        }
        entries.push_back(list.substr(from, comma - from));
        from = comma + 1;
    }
}
}  // namespace

bool ProviderList::IsNetworkKey(std::string_view key) { return key == AdMob || key == Unity || key == AppLovin; }

int ProviderList::Count(std::string_view list) {
    return static_cast<int>(std::count(list.begin(), list.end(), ',')) + 1;
}

std::string ProviderList::Head(std::string_view list) { return std::string(list.substr(0, list.find(','))); }

std::optional<std::string> ProviderList::First(std::string_view list) {
    std::string head = Head(list);
    if (head.empty()) return std::nullopt;
    return head;
}

std::string ProviderList::Rest(std::string_view list) {
    std::optional<std::string> first = First(list);
    if (!first) return std::string(list);
    std::string rest;
    bool any = false;
    // "AdMob,Unity,AdMob" leaves "Unity"; "AdMob" alone leaves the empty text, for which First
    // reports none.
    for (std::string_view entry : split(list)) {
        if (entry == *first) continue;
        // Tracked apart from rest being empty, so an empty entry keeps its comma: "AdMob,,Unity"
        // leaves ",Unity", which First reads as ended.
        if (any) rest += ',';
        rest += entry;
        any = true;
    }
    return rest;
}
