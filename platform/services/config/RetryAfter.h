#pragma once
// The Retry-After header of a throttling answer (HTTP 429 or 503): a number of seconds, or an HTTP
// date. A missing or unreadable header gives the default throttling period.
#include <chrono>
#include <optional>
#include <string>

namespace services {

class RetryAfter {
public:
    using Clock = std::chrono::system_clock;
    static constexpr std::chrono::seconds kDefault{60};
    static constexpr std::chrono::seconds kLongest{7 * 24 * 3600};   // a week; longer is a server's mistake

    // When the throttling ends, for a header `value` received at `now`; nothing when unreadable.
    static std::optional<Clock::time_point> parse(const std::string& value, Clock::time_point now);
    // The same, falling back on `now` + kDefault.
    static Clock::time_point until(const std::optional<std::string>& value, Clock::time_point now);
};

}  // namespace services
