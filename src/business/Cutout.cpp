#include "business/Cutout.h"

#include "business/Shower.h"
#include "core/Exceptions.h"

namespace vardell {

// ---------------------------------------------------------------------------------------------
// TShowerCutoutList

int TShowerCutoutList::IndexOf(const TCutout* ACutout) const noexcept {
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (FItems[i] == ACutout) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TCutout* TShowerCutoutList::ItemByIndex(int AIndex) const noexcept {
    for (TCutout* cutout : FItems) {
        if (cutout->Index() == AIndex) {
            return cutout;
        }
    }
    return nullptr;
}

int TShowerCutoutList::Add(TCutout* ACutout) {
    if (ACutout == nullptr) {
        throw EkwDeveloperException("TShowerCutoutList.Add: no cutout given");
    }
    if (FAutoIndex) {
        int highest = 0;
        for (const TCutout* cutout : FItems) {
            if (cutout->Index() > highest) {
                highest = cutout->Index();
            }
        }
        ACutout->SetIndex(NextFreeIndex(highest));
    }
    FItems.push_back(ACutout);
    return Count() - 1;
}

int TShowerCutoutList::Remove(const TCutout* ACutout) {
    const int position = IndexOf(ACutout);
    if (position >= 0) {
        FItems.erase(FItems.begin() + position);
    }
    return position;
}

// ---------------------------------------------------------------------------------------------
// TManualCutoutList

TManualCutoutList::TManualCutoutList(TShower* AParent)
    : TIndexedDBObjectList<TCutout>(true, true)
    , FParent(AParent) {}

TCutout* TManualCutoutList::Add(std::unique_ptr<TCutout> AItem) {
    TCutout* cutout = TIndexedDBObjectList<TCutout>::Add(std::move(AItem));
    cutout->SetParent(FParent);
    return cutout;
}

int TManualCutoutList::RemoveByIndex(int AIndex) {
    TCutout* cutout = ItemByIndex(AIndex);
    if (cutout == nullptr) {
        return -1;
    }
    const int position = IndexOf(cutout);
    Remove(cutout);
    return position;
}

std::unique_ptr<TCutout> TManualCutoutList::CreateItem(TXmlNode /*AChild*/) {
    return std::make_unique<TCutout>(FParent);
}

} // namespace vardell
