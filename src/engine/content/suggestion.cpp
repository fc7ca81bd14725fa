/*
 * Compares a misspelt name with each known one by edit distance and quotes the nearest within a
 * limit set by the name's length, as text to append to an error message.
 */
#include "engine/content/suggestion.h"

#include <algorithm>
#include <cctype>

namespace twinhand {

namespace {
// Edits (change, insert, delete, swap of neighbours) from a to b, letter case ignored.
size_t Distance(const std::string& a, const std::string& b) {
    const auto same = [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    };
    // d[i][j] is the cost of turning the first i letters of a into the first j of b, so row 0 and
    // column 0 just count letters added or removed.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] =
                std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
            // Swapped neighbours cost one edit instead of two: "ab" to "ba" is d[0][0] + 1.
            if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}
}  // namespace

std::string DidYouMean(const std::string& name, const std::vector<std::string>& known) {
    constexpr size_t kLongest = 64;  // a name longer than any we know is not a misspelling
    if (name.empty() || name.size() > kLongest) return "";
    const size_t limit = std::max<size_t>(1, name.size() / 3);
    const std::string* best = nullptr;
    // One past the limit, so that a distance equal to the limit is still accepted; on a tie the
    // earlier known name stays.
    size_t bestDistance = limit + 1;
    for (const std::string& k : known) {
        if (k == name) continue;
        const size_t distance = Distance(name, k);
        if (distance < bestDistance) {
            best = &k;
            bestDistance = distance;
        }
    }
    return best ? " (did you mean '" + *best + "'?)" : "";
}

}  // namespace twinhand
