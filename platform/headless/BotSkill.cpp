/*
 * Turns the text of a bot skill into numbers, trying the named skills first and then a
 * REACTION/MISS pair; text that fits neither yields nothing and a message in `why`.
 */
#include "platform/headless/BotSkill.h"

#include <charconv>
#include <cmath>

namespace headless {

namespace {
struct Named {
    const char* name;
    double reaction;
    double miss;
};
constexpr Named kSkills[] = {{"low", 0.45, 0.25}, {"medium", 0.25, 0.10}, {"high", 0.12, 0.02}};

// The whole text must be one finite number: from_chars stops at the first character it cannot use,
// so "0.3x" fails the end check, while "inf" and "nan" fail isfinite.
bool number(const std::string& s, double& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}
}  // namespace

std::optional<BotSkill> BotSkill::parse(const std::string& text, std::string& why) {
    for (const Named& n : kSkills)
        if (text == n.name) return BotSkill{n.name, n.reaction, n.miss};
    const size_t slash = text.find('/');
    BotSkill s;
    s.name = text;
    if (slash != std::string::npos && number(text.substr(0, slash), s.reactionSeconds) &&
        number(text.substr(slash + 1), s.missRate) && s.reactionSeconds >= 0 && s.reactionSeconds <= 5 &&
        s.missRate >= 0 && s.missRate <= 1)
        return s;
    why = "--bot: expected low, medium, high or REACTION/MISS (seconds from 0 to 5, a rate from 0 to 1, "
          "such as 0.3/0.15), got \"" + text + "\"";
    return std::nullopt;
}

}  // namespace headless
