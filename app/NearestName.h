#pragma once
// The name a mistyped word most likely meant ("--frame" → "--frames"), for "did you mean" hints.
#include <span>
#include <string>
#include <string_view>

namespace app {

// Levenshtein distance: the fewest insertions, deletions and substitutions from a to b.
size_t editDistance(std::string_view a, std::string_view b);

// The candidate closest to `word`, leading dashes ignored on both sides (so "-frames" finds
// "--frames"), or an empty text when none is close enough to be worth suggesting: at most one
// edit in three letters, and never a word made up from scratch. Ties go to the earlier candidate.
std::string nearestName(std::string_view word, std::span<const std::string_view> candidates);

}  // namespace app
