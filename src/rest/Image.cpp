/*
 * Holds a record's picture, filled from a file on disk or from the record's JSON, where the bytes
 * travel as Base64 text. Both ways in follow one path: SetImageType fixes the kind and empties the
 * bytes, then LoadImageData checks the new bytes against that kind's signature and stores them.
 * The kind must therefore come first, and setting it again throws away bytes already loaded. Only
 * JPEG, GIF and PNG are kept as kinds. The JSON helpers turn missing or unsuitable numbers into an
 * empty value or 0 instead of failing.
 */
#include "rest/Image.h"

#include "core/Helpers.h"
#include "core/Raise.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

namespace vardell {

namespace {

// A character's position is its 6-bit value, so this order must agree with the ranges in
// Base64Value: 'a' stands at 26 here and gives 26 there.
constexpr char Base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(unsigned char AChar) {
    if (AChar >= 'A' && AChar <= 'Z') {
        return AChar - 'A';
    }
    if (AChar >= 'a' && AChar <= 'z') {
        return AChar - 'a' + 26;
    }
    if (AChar >= '0' && AChar <= '9') {
        return AChar - '0' + 52;
    }
    if (AChar == '+') {
        return 62;
    }
    if (AChar == '/') {
        return 63;
    }
    return -1;
}

bool StartsWith(const std::string& ABytes, std::string_view APrefix) {
    // The size is tested first, so memcmp does not read past the end of data shorter than the
    // prefix.
    return ABytes.size() >= APrefix.size() && std::memcmp(ABytes.data(), APrefix.data(), APrefix.size()) == 0;
}

// Whether ABytes begin as a file of the picture kind does: the JPEG start-of-image marker, the
// PNG file signature, or a GIF header of either version.
bool HasSignatureOf(TImageType AType, const std::string& ABytes) {
    using namespace std::string_view_literals;
    switch (AType) {
    case TImageType::itJPG:
        return StartsWith(ABytes, "\xFF\xD8\xFF"sv);
    case TImageType::itPNG:
        return StartsWith(ABytes, "\x89PNG\r\n\x1A\n"sv);
    case TImageType::itGIF:
        return StartsWith(ABytes, "GIF87a"sv) || StartsWith(ABytes, "GIF89a"sv);
    default:
        return false;
    }
}

const char* ImageTypeName(TImageType AType) {
    switch (AType) {
    case TImageType::itJPG:
        return "JPEG";
    case TImageType::itPNG:
        return "PNG";
    case TImageType::itGIF:
        return "GIF";
    default:
        return "picture";
    }
}

// A JSON number as a 64-bit integer (fractions dropped); nothing for any other value.
std::optional<int64_t> JsonInteger(const nlohmann::json* AMember) {
    if (AMember == nullptr) {
        return std::nullopt;
    }
    if (AMember->is_number_integer()) {
        // is_number_integer is true for unsigned numbers too; one above 9223372036854775807 would
        // turn negative as int64_t, so it gives nothing.
        if (AMember->is_number_unsigned() &&
            AMember->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return std::nullopt;
        }
        return AMember->get<int64_t>();
    }
    if (AMember->is_number_float()) {
        const double value = AMember->get<double>();
        // The upper bound, 2^63, is excluded because it no longer fits int64_t. NaN fails both
        // comparisons. The cast cuts towards zero: -2.9 gives -2.
        if (value >= -9223372036854775808.0 && value < 9223372036854775808.0) {
            return static_cast<int64_t>(value);
        }
    }
    return std::nullopt;
}

// Gives 0 for a missing, non-numeric or out-of-range member: 3000000000 passes JsonInteger but
// becomes 0 here, not a wrapped number.
int JsonInt32(const nlohmann::json* AMember) {
    const auto value = JsonInteger(AMember);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
        return 0;
    }
    return static_cast<int>(*value);
}

} // namespace

std::string EncodeBase64(const std::string& ABytes) {
    std::string text;
    // Each started group of three bytes takes four characters: 4 bytes need (4 + 2) / 3 * 4 = 8.
    text.reserve((ABytes.size() + 2) / 3 * 4);
    std::size_t index = 0;
    for (; index + 3 <= ABytes.size(); index += 3) {
        // Three bytes form a 24-bit number, cut into four 6-bit indexes from the top: "Man" is
        // 0x4D616E, giving 19, 22, 5 and 46, so "TWFu". The unsigned char casts keep bytes above
        // 127 from spreading their sign over the others.
        const uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(ABytes[index])) << 16 |
                               static_cast<uint32_t>(static_cast<unsigned char>(ABytes[index + 1])) << 8 |
                               static_cast<unsigned char>(ABytes[index + 2]);
        text += Base64Alphabet[group >> 18 & 63];
        text += Base64Alphabet[group >> 12 & 63];
        text += Base64Alphabet[group >> 6 & 63];
        text += Base64Alphabet[group & 63];
    }
    const std::size_t left = ABytes.size() - index;
    if (left > 0) {
        // The missing bytes count as zero bits: a lone "M" gives 19 and 16, then two signs of
        // padding, "TQ==".
        uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(ABytes[index])) << 16;
        if (left == 2) {
            group |= static_cast<uint32_t>(static_cast<unsigned char>(ABytes[index + 1])) << 8;
        }
        text += Base64Alphabet[group >> 18 & 63];
        text += Base64Alphabet[group >> 12 & 63];
        text += left == 2 ? Base64Alphabet[group >> 6 & 63] : '=';
        text += '=';
    }
    return text;
}

std::string DecodeBase64(const std::string& AText) {
    std::string bytes;
    bytes.reserve(AText.size() / 4 * 3 + 2);
    uint32_t group = 0;
    int count = 0;
    for (const char c : AText) {
        const int value = Base64Value(static_cast<unsigned char>(c));
        if (value < 0) {
            continue;
        }
        group = group << 6 | static_cast<uint32_t>(value);
        if (++count == 4) {
            bytes += static_cast<char>(group >> 16 & 0xFF);
            bytes += static_cast<char>(group >> 8 & 0xFF);
            bytes += static_cast<char>(group & 0xFF);
            group = 0;
            count = 0;
        }
    }
    // Two characters left over hold 12 bits, one byte and 4 spare bits; three hold 18 bits, two
    // bytes and 2 spare bits. The shifts drop the spare ones: "TWE=" collects 79236, whose >> 10
    // is 77 ('M') and whose >> 2 has 97 ('a') in its low byte.
    if (count == 2) {
        bytes += static_cast<char>(group >> 4 & 0xFF);
    } else if (count == 3) {
        bytes += static_cast<char>(group >> 10 & 0xFF);
        bytes += static_cast<char>(group >> 2 & 0xFF);
    }
    return bytes;
}

TImageType ImageTypeOfFileName(const std::string& AFileName) {
    const std::string extension = LowerCase(std::filesystem::path(AFileName).extension().string());
    if (extension == ".bmp") {
        return TImageType::itBMP;
    }
    if (extension == ".jpg" || extension == ".jpeg") {
        return TImageType::itJPG;
    }
    if (extension == ".gif") {
        return TImageType::itGIF;
    }
    if (extension == ".png") {
        return TImageType::itPNG;
    }
    if (extension == ".wmf" || extension == ".emf") {
        return TImageType::itWMF;
    }
    return TImageType::itNone;
}

// A path that is missing or not a regular file, or whose size cannot be read, returns silently
// with the present picture untouched. A file over the limit raises, also before anything has
// changed.
void TImage::LoadFromFile(const std::string& AFileName) {
    std::error_code error;
    const std::filesystem::path path(AFileName);
    if (!std::filesystem::is_regular_file(path, error)) {
        return;
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return;
    }
    if (size > MaxImageFileSize) {
        RaiseException("Images must be less than " + std::to_string(MaxImageFileSize / 1024) + " KB");
    }
    SetImageType(ImageTypeOfFileName(AFileName));
    // The former picture is already gone here. An extension such as ".bmp" or ".txt" has left the
    // kind at itNone, for which LoadImageData would raise.
    if (!HasImage()) {
        return;
    }
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that could not be opened has failbit set without eofbit and raises here, rather than
    // passing as an empty picture.
    if (!file.good() && !file.eof()) {
        RaiseException("The picture file " + AFileName + " cannot be read");
    }
    LoadImageData(bytes);
}

void TImage::LoadImageData(const std::string& ABytes) {
    if (!HasImage()) {
        RaiseDeveloperError("Error Message");
    }
    // Emptied before the check, so refused data leaves the kind set with no bytes, not the former
    // picture.
    FBytes.clear();
    // No bytes leave the picture empty, as a picture without bytes is written.
    if (!ABytes.empty() && !HasSignatureOf(FImageType, ABytes)) {
        RaiseException(std::string("The picture data is not a valid ") + ImageTypeName(FImageType) +
                       " image");
    }
    FBytes = ABytes;
}

// The bytes go even when the kind stays the same; bytes checked against one kind must not remain
// under another. itBMP and itWMF end as itNone.
void TImage::SetImageType(TImageType AValue) {
    FBytes.clear();
    switch (AValue) {
    case TImageType::itJPG:
    case TImageType::itGIF:
    case TImageType::itPNG:
        FImageType = AValue;
        break;
    default:
        FImageType = TImageType::itNone;
        break;
    }
}

void TImage::Clear() {
    FBytes.clear();
    FImageType = TImageType::itNone;
}

void TImage::FromJson(const nlohmann::json& AJson) {
    const auto id = JsonInteger(JsonMember(AJson, "id"));
    FId = id ? TVariant(*id) : TVariant();
    FVersion = JsonInt32(JsonMember(AJson, "version"));
    const int format = JsonInt32(JsonMember(AJson, "imageFormat"));
    // The range is checked before the cast, so an unknown number becomes itNone. This must precede
    // LoadImageData, which needs a kind.
    SetImageType(format >= 0 && format <= static_cast<int>(TImageType::itWMF)
                     ? static_cast<TImageType>(format)
                     : TImageType::itNone);
    if (HasImage()) {
        const nlohmann::json* data = JsonMember(AJson, "imageData");
        // A missing or non-string member loads as no bytes: the kind stays and the picture is
        // empty. Bytes without the right signature raise, after id and version have already been
        // taken over.
        LoadImageData(data != nullptr && data->is_string() ? DecodeBase64(data->get_ref<const std::string&>())
                                                           : std::string());
    }
}

void TImage::ToJson(nlohmann::json& AJson) const {
    const auto id = FId.AsOptionalInteger();
    // A key with no integer value is written as null, which FromJson reads back as an empty
    // TVariant.
    AJson["id"] = id ? nlohmann::json(*id) : nlohmann::json(nullptr);
    AJson["version"] = FVersion;
    AJson["imageFormat"] = static_cast<int>(GetImageType());
    AJson["imageData"] = EncodeBase64(FBytes);
}

void RegisterImageEntities(TContainer& AContainer) {
    AContainer.Register<IAccountLogo, TAccountLogo>(TLifetime::Transient);
}

} // namespace vardell
