#pragma once
// Pictures inside records: the image, which writes its own JSON form ("imageData" the file
// bytes in Base64), and the account logo with its route.

#include "core/Container.h"
#include "entities/ImageIntf.h"
#include "rest/DBEntity.h"

#include <cstddef>
#include <string>

namespace vardell {

// The largest picture file LoadFromFile accepts.
inline constexpr std::size_t MaxImageFileSize = 512000;

class TImage : public TDBEntity, public virtual IImage, public IJsonSerialisable {
public:
    const std::string& GetImageData() const override { return FBytes; }
    bool HasImage() const override { return FImageType != TImageType::itNone; }
    TImageType GetImageType() const override { return FImageType; }
    int GetVersion() const override { return FVersion; }
    void LoadFromFile(const std::string& AFileName) override;
    void LoadImageData(const std::string& ABytes) override;
    void SetImageType(TImageType AValue) override;
    void SetVersion(int AValue) override { FVersion = AValue; }

    // Drops the picture; the key and the version stay, so a later update reaches the same record.
    void Clear() override;

    // {"id", "version", "imageFormat", "imageData"}.
    void FromJson(const nlohmann::json& AJson) override;
    void ToJson(nlohmann::json& AJson) const override;

private:
    TImageType FImageType = TImageType::itNone;
    std::string FBytes;
    int FVersion = 0;
};

class TAccountLogo : public TImage, public IAccountLogo, public IAPIRouted {
public:
    TAPIRoute APIRoute() const override { return APIRouteOf<TAccountLogo>("accountlogo"); }
};

// Standard Base64 (A-Z a-z 0-9 "+" "/", padded with "=", no line breaks).
std::string EncodeBase64(const std::string& ABytes);
// Decodes Base64 text, skipping every character outside the alphabet (padding, line breaks,
// blanks); a final group of a single character carries no byte and is dropped.
std::string DecodeBase64(const std::string& AText);

// The picture kind a file name's extension gives, whatever its case: ".bmp" itBMP, ".jpg" and
// ".jpeg" itJPG, ".gif" itGIF, ".png" itPNG, ".wmf" and ".emf" itWMF, anything else itNone.
TImageType ImageTypeOfFileName(const std::string& AFileName);

// Registers the account logo, transient, under IAccountLogo.
void RegisterImageEntities(TContainer& AContainer);

} // namespace vardell
