#pragma once
// Building message text.
#include <initializer_list>
#include <string>
#include <string_view>

namespace twinhand {

// The pieces joined into one string. Also the way round g++ 12's false -Wrestrict warning on
// "literal" + a std::string temporary.
[[nodiscard]] inline std::string Joined(std::initializer_list<std::string_view> pieces) {
    size_t size = 0;
    for (std::string_view p : pieces) size += p.size();
    std::string out;
    out.reserve(size);
    for (std::string_view p : pieces) out.append(p);
    return out;
}

}  // namespace twinhand
