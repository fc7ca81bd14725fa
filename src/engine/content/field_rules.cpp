/*
 * Builds the rules that narrow a field beyond its type. Each FieldRule joins a check, which
 * returns an empty string or the reason for refusal, with a text for readers and, where JSON
 * Schema can express it, matching keywords. Limits are captured by value because the check
 * outlives the call that made it. The checks read the value as its expected type straight away, so
 * the type must have been verified before they run.
 */
#include "engine/content/field_rules.h"

#include <algorithm>
#include <sstream>

#include "engine/content/content_file.h"

namespace twinhand {

namespace {

// Stream output gives 0.5 as "0.5", where std::to_string would give "0.500000".
std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

// Both ends are allowed. A list is checked entry by entry and stops at the first misfit, whose
// index leads the message: with 0..31, [3, 40] gives "[1]: expected an integer 0..31".
FieldRule IntegerIn(long long min, long long max) {
    const auto check = [min, max](const Json& v) -> std::string {
        const std::string expected = "expected an integer " + std::to_string(min) + ".." + std::to_string(max);
        const auto fits = [&](const Json& x) {
            const long long i = x.get<long long>();
            return i >= min && i <= max;
        };
        if (!v.is_array()) return fits(v) ? "" : expected;
        for (size_t i = 0; i < v.size(); ++i)
            if (!fits(v[i])) return "[" + std::to_string(i) + "]: " + expected;
        return "";
    };
    return FieldRule(check, std::to_string(min) + ".." + std::to_string(max), {{"minimum", min}, {"maximum", max}});
}

FieldRule IntegerAtLeast(long long min) {
    const auto check = [min](const Json& v) -> std::string {
        return v.get<long long>() >= min ? "" : "expected an integer " + std::to_string(min) + " or more";
    };
    return FieldRule(check, std::to_string(min) + " or more", {{"minimum", min}});
}

// The limit itself is refused: with 0, a value of 0 fails and 0.001 passes.
FieldRule NumberAbove(double min) {
    const auto check = [min](const Json& v) -> std::string {
        return v.get<double>() > min ? "" : "expected a number above " + Number(min);
    };
    return FieldRule(check, "above " + Number(min), {{"exclusiveMinimum", min}});
}

FieldRule FileNameIn(const std::string& folder) {
    const auto check = [folder](const Json& v) -> std::string {
        const std::string name = v.get<std::string>();
        // An empty name is accepted; the folder serves only the message.
        if (name.empty() || IsPlainRelativePath(name)) return "";
        return "'" + name + "' is not a plain file name inside content/" + folder +
               " (use letters, digits, '_', '-', '.' and '/', no '..')";
    };
    return FieldRule(check, "", {{"pattern", "^[A-Za-z0-9_./-]*$"}});
}

FieldRule TextWithin(size_t maxBytes, size_t maxLines) {
    const auto check = [maxBytes, maxLines](const Json& v) -> std::string {
        const std::string& text = v.get_ref<const std::string&>();
        // Newlines plus one, so an empty text counts as one line and "a\n" as two.
        const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        if (text.size() <= maxBytes && lines <= maxLines) return "";
        return "expected a text of at most " + std::to_string(maxBytes) + " bytes and " + std::to_string(maxLines) +
               " lines, got " + std::to_string(text.size()) + " bytes and " + std::to_string(lines) + " lines";
    };
    // No schema keywords are given: maxLength counts characters, not bytes, and none counts lines.
    return FieldRule(check, "at most " + std::to_string(maxBytes) + " bytes, " + std::to_string(maxLines) + " lines");
}

// Looks at the whole object because a missing key has no value to check. Missing, null, not a list
// and empty all give the same message.
std::string RequireEntries(const Json& fields, const std::string& key) {
    const auto it = fields.find(key);
    if (it == fields.end() || !it->is_array() || it->empty()) return key + ": expected a list of at least one entry";
    return "";
}

}  // namespace twinhand
