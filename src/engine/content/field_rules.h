#pragma once
// Conditions on authored values beyond their type (see TypeBuilder::Field with a rule): counts
// that would exhaust memory or time, and values that would silently break play, are load errors
// naming the field and the valid range.
#include <string>

#include "engine/content/type_registry.h"

namespace twinhand {

// An integer, or each integer of a list, within min..max.
[[nodiscard]] FieldRule IntegerIn(long long min, long long max);
// An integer of at least min.
[[nodiscard]] FieldRule IntegerAtLeast(long long min);
// A number above min.
[[nodiscard]] FieldRule NumberAbove(double min);
// A name of a file in content/<folder>/ (or "" for none): a plain relative path, see
// IsPlainRelativePath.
[[nodiscard]] FieldRule FileNameIn(const std::string& folder);

// A text of at most maxBytes bytes and maxLines lines.
[[nodiscard]] FieldRule TextWithin(size_t maxBytes, size_t maxLines);

// For a ReflectedType::check: "" when fields holds a list under key with at least one entry.
[[nodiscard]] std::string RequireEntries(const Json& fields, const std::string& key);

}  // namespace twinhand
