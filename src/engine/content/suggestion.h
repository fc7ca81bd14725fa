#pragma once
// "did you mean ...?" for a misspelt name in content: the known name nearest to it, when one is
// near enough to be what the author meant (letter case ignored).
#include <string>
#include <vector>

namespace twinhand {

// " (did you mean 'X'?)", or "" when no known name is close (at most a third of its letters
// changed, added, removed or swapped, and at least one).
[[nodiscard]] std::string DidYouMean(const std::string& name, const std::vector<std::string>& known);

}  // namespace twinhand
