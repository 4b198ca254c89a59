#pragma once
// What an image combo or a lookup combo shows, held apart from the control, so that one set of
// items (the lookup module's repository) serves every combo that takes it, and a rebuild of the
// items reaches them all.

#include "core/Variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vardell {

class TDataSource;
class TMemDataTable;

struct TImageComboItem {
    TVariant Value;
    std::string Description;
    int ImageIndex = -1; // -1: no image
};

class TImageComboProperties {
public:
    std::vector<TImageComboItem> Items;
    bool ShowDescriptions = true; // false: the icon alone
    bool ImmediatePost = false;

    void Clear() { Items.clear(); Changed(); }
    void Add(const TVariant& AValue, const std::string& ADescription, int AImageIndex = -1) {
        Items.push_back({AValue, ADescription, AImageIndex});
        Changed();
    }
    // The first item with AValue (the first wins when values repeat), or -1.
    int IndexOfValue(const TVariant& AValue) const {
        for (size_t i = 0; i < Items.size(); ++i)
            if (Items[i].Value == AValue)
                return static_cast<int>(i);
        return -1;
    }

    // Rebuilds between BeginUpdate and EndUpdate tell the combos once, at the last EndUpdate.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate() {
        if (FUpdateCount > 0 && --FUpdateCount == 0)
            Changed();
    }
    // Called after every change of the items (outside an update); combos showing these
    // properties subscribe here. Returns a key for Unsubscribe.
    int Subscribe(std::function<void()> AListener) {
        FListeners.push_back({++FNextKey, std::move(AListener)});
        return FNextKey;
    }
    void Unsubscribe(int AKey) {
        std::erase_if(FListeners, [AKey](const auto& AEntry) { return AEntry.first == AKey; });
    }

private:
    void Changed() {
        if (FUpdateCount > 0)
            return;
        const auto listeners = FListeners; // a listener may unsubscribe
        for (const auto& [key, listener] : listeners)
            listener();
    }
    int FUpdateCount = 0;
    int FNextKey = 0;
    std::vector<std::pair<int, std::function<void()>>> FListeners;
};

enum class TDropDownListStyle { Editable, FixedList };

class TLookupComboProperties {
public:
    TDataSource* ListSource = nullptr;     // the list's rows; not owned unless OwnedListSource is it
    std::string KeyFieldNames = "Id";      // the field whose value the combo's value is
    std::string ListFieldNames;            // "A;B": the columns of the drop-down, in order
    std::vector<int> ListColumnWidths;     // one per list field; empty: automatic
    std::vector<std::string> ListColumnCaptions; // the drop-down's headers; empty: the field names
    int ListFieldIndex = 0;                // the list field the closed combo shows
    int DropDownRows = 20;
    bool DropDownAutoSize = true;
    TDropDownListStyle DropDownListStyle = TDropDownListStyle::FixedList;
    bool ShowHeader = true;
    bool ImmediatePost = false;

    // A list table and source that belong to the combo (made by the lookup set-up procedures).
    std::shared_ptr<TMemDataTable> OwnedListTable;
    std::shared_ptr<TDataSource> OwnedListSource;
};

} // namespace vardell
