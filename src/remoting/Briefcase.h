#pragma once
// The briefcase: one table kept in a local file ("<table>.daBriefcase"). Layout: the magic
// "VDBC", a format version (u16), the table stream's length (u32) and its CRC-32, then the
// table stream itself.

#include "remoting/DataTypes.h"

#include <string>
#include <string_view>

namespace vardell {

constexpr uint16_t cBriefcaseVersion = 1;
inline constexpr const char* cBriefcaseExtension = ".daBriefcase";

std::string EncodeBriefcase(const TDATableData& ATable);
// Raises ERemotingFormatError for anything but a whole, intact briefcase of this version.
TDATableData DecodeBriefcase(std::string_view ABytes);

} // namespace vardell
