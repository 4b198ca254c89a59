#pragma once
// Operating-system services: the temporary folder and temporary files, GUID strings, the computer
// name, the local time zone's offset, the program's version, and the readable names of types.
//
// Date-times are civil values to the second, as in Helpers.h: std::chrono::sys_seconds for UTC,
// std::chrono::local_seconds for the computer's wall-clock time.

#include <chrono>
#include <string>

namespace vardell {

// The temporary folder: $TMPDIR when set and not empty, else "/tmp"; always ending in "/".
std::string TempFolder();

// A new, empty temporary file named TempFolder() + APrefix + NewGuidStr() + AMiddle + AExtension.
// The file is created exclusively with mode 0600, so no other process can have put a file or a
// link of its own under that name; on the unlikely clash with an existing name a new GUID is
// drawn. Returns the file's path; the caller removes the file. Raises EkwException when the file
// cannot be created (for instance when the prefix contains a "/" naming a missing folder).
std::string TempFileName(const std::string& APrefix, const std::string& AMiddle,
                         const std::string& AExtension);

// Creates AFolder and its missing parents, each for the user alone (0700); an existing folder
// is left as it is. Raises EkwException naming the path, AWhat being the folder's description
// ("The cache folder"), when a part of the path is no folder or cannot be made.
void ForcePrivateFolders(const std::string& AFolder, const std::string& AWhat);

// A new random (version 4) GUID in the registry form, upper case inside braces:
// "{XXXXXXXX-XXXX-4XXX-XXXX-XXXXXXXXXXXX}". Raises EkwException when the random source fails.
std::string NewGuidStr();

// The computer's host name; empty when the system cannot tell it.
std::string LocalComputerName();

// The minutes to add to UTC to get local time, for the offset in force now (summer time
// included); 0 when the time zone's state cannot be determined.
int LocalTimeZoneBias();

// ADateTime moved by the offset in force now - not the one in force at ADateTime. Both raise
// EkwException with the system's error text when the time zone's state cannot be determined.
std::chrono::local_seconds UtcToLocal(std::chrono::sys_seconds ADateTime);
std::chrono::sys_seconds LocalToUtc(std::chrono::local_seconds ADateTime);

// Reads a version text "major.minor.release.build" (or with "," in place of "."): all four
// outputs are first set to -1; the text is split on "." when it has one, else on ","; the major
// part is what comes before the first separator; the minor and the release part are each what
// comes before the next separator, staying -1 and leaving the rest whole when there is none; the
// build is what remains. A part that is not an integer gives -1. False, with all four -1, when the
// text has neither separator.
bool ParseVersionNumbers(const std::string& AVersion, int& AMajor, int& AMinor, int& ARelease, int& ABuild);

// The version text AVersion read by ParseVersionNumbers and written "major.minor.release.build"
// when AWithBuild, else "major.minor.release"; empty when it cannot be read. Program files carry
// no version resource on this platform, so this works on the version text itself:
// FileVersionStr(AppVersionStr(), false) is the program's version without the build.
std::string FileVersionStr(const std::string& AVersion, bool AWithBuild);

// The program's version with the build, as set in the build configuration ("0.1.0.0").
std::string AppVersionStr();

// The readable name of the type whose std::type_info::name() is AMangled: "vardell::IFoo" rather
// than "N7vardell4IFooE"; AMangled itself when it does not demangle.
std::string TypeDisplayName(const char* AMangled);

} // namespace vardell
