/*
 * Finds the closest known name by edit distance. nearestName strips the dashes, measures each
 * candidate with editDistance and keeps the best one within a limit that grows with the word's
 * length.
 */
#include "app/NearestName.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace app {

namespace {
std::string_view withoutDashes(std::string_view s) {
    while (!s.empty() && s.front() == '-') s.remove_prefix(1);
    return s;
}
}  // namespace

size_t editDistance(std::string_view a, std::string_view b) {
    // One row of the table at a time: row[j] is the distance from a[0..i) to b[0..j).
    std::vector<size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), size_t{0});
    for (size_t i = 1; i <= a.size(); ++i) {
        // Keeps the upper-left cell, which the update of row would otherwise overwrite.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string nearestName(std::string_view word, std::span<const std::string_view> candidates) {
    const std::string_view core = withoutDashes(word);
    // "frames" allows 6 / 3 = 2 edits; words under six letters allow one.
    const size_t allowed = std::max<size_t>(1, core.size() / 3);
    std::string_view best;
    size_t bestDistance = allowed + 1;
    for (std::string_view c : candidates) {
        size_t d = editDistance(core, withoutDashes(c));
        // The second test stops a one-letter word from matching by replacing its only letter.
        if (d < bestDistance && d < core.size()) {
            best = c;
            bestDistance = d;
        }
    }
    return std::string(best);
}

}  // namespace app
