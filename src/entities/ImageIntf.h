#pragma once
// A picture carried by a record: its file bytes and their format, and the account's logo.

#include "core/Types.h"
#include "entities/DBEntityIntf.h"

#include <string>

namespace vardell {

class IImage : public virtual IDBEntity {
public:
    // The picture's file bytes (a JPEG, GIF or PNG file); empty when there is no picture.
    virtual const std::string& GetImageData() const = 0;
    // Whether the image holds a picture object (possibly still without bytes).
    virtual bool HasImage() const = 0;
    // itJPG, itGIF or itPNG for the picture held; itNone without one.
    virtual TImageType GetImageType() const = 0;
    // The server's version number of the record; 0 for a new one.
    virtual int GetVersion() const = 0;
    // Loads a picture file: a missing file changes nothing; a file over 512000 bytes raises
    // EkwException and changes nothing; the extension chooses the kind (SetImageType), and a
    // JPEG, GIF or PNG file is then read into the picture.
    virtual void LoadFromFile(const std::string& AFileName) = 0;
    // Reads picture bytes into the picture object. Bytes that are not a file of the picture's
    // format raise EkwException and leave the picture empty; without a picture object this is a
    // programming error (EkwDeveloperException).
    virtual void LoadImageData(const std::string& ABytes) = 0;
    // Drops the current picture and makes an empty one of the kind for itJPG, itGIF and itPNG;
    // any other value leaves no picture.
    virtual void SetImageType(TImageType AValue) = 0;
    virtual void SetVersion(int AValue) = 0;
};

// The account's logo.
class IAccountLogo : public virtual IImage {};

} // namespace vardell
