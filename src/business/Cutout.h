#pragma once
// The cutouts of a design: the references to the cutouts its parts make, and the cutouts the
// user adds by hand. A cutout here is only its number in its list; what it cuts, where it
// sits and how it is aligned come with the cutouts themselves.

#include "core/DBObjects.h"

#include <memory>
#include <string>
#include <vector>

namespace vardell {

class TShower;

class TCutout : public TIndexedDBObject {
public:
    // AParent: the owning object (a part, or the shower for a cutout added by hand).
    explicit TCutout(TkwBusinessObjectBase* AParent = nullptr) noexcept
        : FParent(AParent) {}

    std::string ClassName() const override { return "TCutout"; }

    TkwBusinessObjectBase* Parent() const noexcept { return FParent; }
    void SetParent(TkwBusinessObjectBase* AValue) noexcept { FParent = AValue; }

private:
    TkwBusinessObjectBase* FParent;
};

// The design's references to the cutouts of all its parts; it never owns them. A cutout that
// joins is given the next free Index unless the numbering is switched off (while a design is
// read, so that the references keep the numbers stored with them).
class TShowerCutoutList {
public:
    explicit TShowerCutoutList(TShower* AParent) noexcept
        : FParent(AParent) {}
    TShowerCutoutList(const TShowerCutoutList&) = delete;
    TShowerCutoutList& operator=(const TShowerCutoutList&) = delete;

    TShower* Parent() const noexcept { return FParent; }
    bool AutoIndex() const noexcept { return FAutoIndex; }
    void SetAutoIndex(bool AValue) noexcept { FAutoIndex = AValue; }

    int Count() const noexcept { return static_cast<int>(FItems.size()); }
    bool Empty() const noexcept { return FItems.empty(); }
    // std::out_of_range outside the list.
    TCutout* GetItem(int APosition) const { return FItems.at(static_cast<size_t>(APosition)); }
    TCutout* operator[](int APosition) const { return GetItem(APosition); }
    auto begin() const noexcept { return FItems.begin(); }
    auto end() const noexcept { return FItems.end(); }
    int IndexOf(const TCutout* ACutout) const noexcept;
    // The first reference with the Index, or nullptr.
    TCutout* ItemByIndex(int AIndex) const noexcept;

    // Appends the reference (numbering it as above) and answers its list position; nullptr
    // raises EkwDeveloperException.
    int Add(TCutout* ACutout);
    // Drops the reference (the cutout is not freed); its former position, or -1.
    int Remove(const TCutout* ACutout);
    // Drops every reference.
    void Clear() noexcept { FItems.clear(); }

private:
    TShower* FParent;
    bool FAutoIndex = true;
    std::vector<TCutout*> FItems;
};

// The cutouts the user added by hand: owned, numbered, and stored in the design as the
// element "Cutouts" with one "Cutout" child per cutout.
class TManualCutoutList : public TIndexedDBObjectList<TCutout> {
public:
    explicit TManualCutoutList(TShower* AParent);

    TShower* Parent() const noexcept { return FParent; }
    TCutout* GetItemByIndex(int AIndex) const { return ItemByIndex(AIndex); }

    // Takes ownership, gives the cutout the next free Index and the shower as its parent.
    TCutout* Add(std::unique_ptr<TCutout> AItem) override;
    // Removes and frees the first cutout with the Index; its former position, or -1.
    int RemoveByIndex(int AIndex);

protected:
    // Reading (the inherited FromXml) empties the list, then makes one cutout with the shower as
    // parent per child element, whatever its name, and lets it read itself.
    std::unique_ptr<TCutout> CreateItem(TXmlNode AChild) override;

private:
    TShower* FParent;
};

} // namespace vardell
