/*
 * Turns a Retry-After header into the moment throttling ends. until() relies on parse() and falls
 * back on the default period when that yields nothing. Both forms of the header are capped at
 * kLongest from `now`.
 */
#include "platform/services/config/RetryAfter.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>

namespace services {

std::optional<RetryAfter::Clock::time_point> RetryAfter::parse(const std::string& value, Clock::time_point now) {
    const size_t b = value.find_first_not_of(" \t");
    // A blank value ends here, so the all-digits test below never sees an empty string, for which
    // it would be true.
    if (b == std::string::npos) return std::nullopt;
    const std::string v = value.substr(b, value.find_last_not_of(" \t") + 1 - b);
    if (std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        long long secs = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), secs);
        // A number too big for long long is still a valid long wait, so it gets the cap instead of
        // being refused.
        if (ec == std::errc::result_out_of_range) secs = kLongest.count();
        else if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
        // "120" gives now + 120 s; "1000000" is cut to 604800 s.
        return now + std::min(std::chrono::seconds(secs), kLongest);
    }
    // IMF-fixdate, or the obsolete RFC 850 and asctime forms, all of which curl reads.
    const time_t at = curl_getdate(v.c_str(), nullptr);
    if (at == -1) return std::nullopt;
    // Only the far end is limited: a date already past is returned as it is, earlier than `now`.
    return std::min(Clock::from_time_t(at), now + kLongest);
}

RetryAfter::Clock::time_point RetryAfter::until(const std::optional<std::string>& value, Clock::time_point now) {
    if (value)
        if (auto t = parse(*value, now)) return *t;
    return now + kDefault;
}

}  // namespace services
