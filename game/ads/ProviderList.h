#pragma once
// The text rules of a provider list: provider keys joined by single commas, no spaces, for example
// "AdMob,Unity,AppLovin". Keys are compared exactly (case and spaces included), so " Unity" or
// "admob" is not a network key. The dispatcher and every network adapter read lists only through
// these functions, so they all agree on what comes next.
#include <optional>
#include <string>
#include <string_view>

class ProviderList {
public:
    static constexpr const char* AdMob = "AdMob";
    static constexpr const char* Unity = "Unity";
    static constexpr const char* AppLovin = "AppLovin";
    static constexpr const char* None = "None";

    // True for "AdMob", "Unity" and "AppLovin": the keys that name an ad network.
    static bool IsNetworkKey(std::string_view key);

    // How many entries the list holds: its commas plus one (so the empty text counts one).
    static int Count(std::string_view list);

    // The text before the first comma, or the whole text when there is none (may be empty).
    static std::string Head(std::string_view list);

    // The first entry; none when the list is empty or begins with a comma: no provider is left.
    static std::optional<std::string> First(std::string_view list);

    // What is left once the first entry has been tried: every entry equal to it is removed, so a key
    // named twice is tried once, and the others keep their order. Removal takes whole entries with
    // their commas: a duplicate never leaves an empty gap that would end the chain early, and a
    // first entry that is part of a longer one ("Ad" in "AdMob") never cuts into it. A list with no
    // first entry is returned unchanged.
    static std::string Rest(std::string_view list);
};
