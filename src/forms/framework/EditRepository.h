#pragma once
// What an image combo or a lookup combo shows, held apart from the control, so that one set of
// items (the lookup module's repository) serves every combo that takes it, and a rebuild of the
// items reaches them all.

#include "core/Variant.h"

#include <QPixmap>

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
    // The pictures the items' ImageIndex names, each shown at its own size (the combo's icons are
    // as large as the largest); an index outside the list shows none.
    std::vector<QPixmap> Images;
    bool ShowDescriptions = true; // false: the icon alone
    bool ImmediatePost = false;

    TImageComboProperties() = default;
    // The subscriptions belong to this object alone: it is neither copied nor moved.
    TImageComboProperties(const TImageComboProperties&) = delete;
    TImageComboProperties& operator=(const TImageComboProperties&) = delete;
    // Tells every subscriber that gave a farewell that the properties go, so that none keeps a
    // reference to them (a combo may outlive the shared items it shows).
    ~TImageComboProperties() {
        const auto listeners = std::move(FListeners);
        FListeners.clear();
        for (const TListener& listener : listeners)
            if (listener.Gone)
                listener.Gone();
    }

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
    // AListener is called after every change of the items (outside an update); combos showing
    // these properties subscribe here. AGone, when given, is called once as the properties are
    // freed; the subscription has ended then and needs no Unsubscribe. Returns a key for
    // Unsubscribe.
    int Subscribe(std::function<void()> AListener, std::function<void()> AGone = {}) {
        FListeners.push_back({++FNextKey, std::move(AListener), std::move(AGone)});
        return FNextKey;
    }
    void Unsubscribe(int AKey) {
        std::erase_if(FListeners, [AKey](const TListener& AEntry) { return AEntry.Key == AKey; });
    }

private:
    struct TListener {
        int Key;
        std::function<void()> Changed;
        std::function<void()> Gone;
    };
    void Changed() {
        if (FUpdateCount > 0)
            return;
        const auto listeners = FListeners; // a listener may unsubscribe
        for (const TListener& listener : listeners)
            listener.Changed();
    }
    int FUpdateCount = 0;
    int FNextKey = 0;
    std::vector<TListener> FListeners;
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
