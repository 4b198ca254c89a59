#pragma once
// Code points of UTF-8 text, one at a time, and back.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vardell {

// The code point of the UTF-8 sequence at APos of AText, with APos moved past it; nothing, and
// APos unmoved, when the bytes there are not a well-formed sequence (a truncated or overlong
// one, a surrogate, a code point above U+10FFFF). APos must lie within AText.
std::optional<char32_t> NextUtf8CodePoint(std::string_view AText, std::size_t& APos);

// AText with the UTF-8 bytes of ACode (a code point up to U+10FFFF) added.
void AppendUtf8(std::string& AText, char32_t ACode);

} // namespace vardell
