#pragma once
// Database objects (an object with an Id, -1 until it is stored), indexed database objects (an
// object with an Index, its number in its owning list), and the typed lists of them. The lists
// own their items: an item joins a list as a std::unique_ptr.

#include "core/BusinessObjects.h"

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace vardell {

class TDBObject : public TkwBusinessObject {
public:
    TDBObject() = default;
    ~TDBObject() override = default;
    std::string ClassName() const override { return "TDBObject"; }

    // -1 while the object has never been stored.
    int Id() const noexcept { return FId; }
    virtual void SetId(int AValue) { FId = AValue; }

    // The inherited Clear, then Id -1.
    void Clear() override;
    // "Id" is read when present (an absent attribute keeps Id); text that is not an integer
    // raises EConvertError.
    void FromXml(TXmlNode ANode) override;
    // The inherited attributes, then "Id" (also -1).
    void ToXml(TXmlNode ANode) const override;

private:
    int FId = -1;
};

class TIndexedDBObject : public TDBObject {
public:
    TIndexedDBObject() = default;
    ~TIndexedDBObject() override = default;
    std::string ClassName() const override { return "TIndexedDBObject"; }

    // The number in the owning list; 0 until a list or the XML gives one.
    int Index() const noexcept { return FIndex; }
    void SetIndex(int AValue) noexcept { FIndex = AValue; }

    // "Index" is read when present.
    void FromXml(TXmlNode ANode) override;
    // "Id", then "Index" (always written).
    void ToXml(TXmlNode ANode) const override;

private:
    int FIndex = 0;
};

// The failures of the list templates, kept out of line.
[[noreturn]] void RaiseIndexedListConstructor();
[[noreturn]] void RaiseNotOwningList();
[[noreturn]] void RaiseNilListItem();
[[noreturn]] void RaiseListPosition(int APosition, int ACount);

// AHighest + 1: the Index that follows the highest Index of a list. EkwDeveloperException when
// AHighest is already the greatest integer.
int NextFreeIndex(int AHighest);

// A list of database objects that can find its items by Id.
template <class T>
requires std::derived_from<T, TDBObject>
class TDBObjectList : public TkwBusinessObjectBaseList<T> {
public:
    // The first item with the Id, or nullptr.
    T* ItemById(int AId) const {
        for (const auto& item : this->FItems) {
            if (item && item->Id() == AId) {
                return item.get();
            }
        }
        return nullptr;
    }
    // How many items have the Id.
    int ItemIdCount(int AId) const {
        int count = 0;
        for (const auto& item : this->FItems) {
            if (item && item->Id() == AId) {
                ++count;
            }
        }
        return count;
    }
};

// A list of indexed database objects. With AutoIndex, every item that joins through Add or
// Insert is given the next free Index (the highest Index in the list plus 1); otherwise it
// keeps its own. BeginUpdate / EndUpdate bracket a batch of changes; Changed runs when the
// outermost bracket closes.
template <class T = TIndexedDBObject>
requires std::derived_from<T, TIndexedDBObject>
class TIndexedDBObjectList : public TDBObjectList<T> {
public:
    // The list must be told whether it numbers its items: these two raise EkwDeveloperException.
    TIndexedDBObjectList() { RaiseIndexedListConstructor(); }
    explicit TIndexedDBObjectList(bool /*AOwnsObjects*/) { RaiseIndexedListConstructor(); }
    // The list always owns its items (they join it as std::unique_ptr); AOwnsObjects false
    // raises EkwDeveloperException.
    TIndexedDBObjectList(bool AOwnsObjects, bool AAutoIndex)
        : FAutoIndex(AAutoIndex) {
        if (!AOwnsObjects) {
            RaiseNotOwningList();
        }
    }

    bool AutoIndex() const noexcept { return FAutoIndex; }
    void SetAutoIndex(bool AValue) noexcept { FAutoIndex = AValue; }

    // The highest Index plus 1, counting from 0: 1 for an empty list or one whose indexes are
    // all 0 or less. EkwDeveloperException when an item holds the greatest integer.
    int NextIndex() const {
        int highest = 0;
        for (const auto& item : this->FItems) {
            if (item && item->Index() > highest) {
                highest = item->Index();
            }
        }
        return NextFreeIndex(highest);
    }

    // Appends the item; nullptr raises EkwDeveloperException.
    T* Add(std::unique_ptr<T> AItem) override {
        Prepare(AItem);
        return TDBObjectList<T>::Add(std::move(AItem));
    }
    // Inserts the item at the 0-based list position APosition (0..Count(), not an Index value);
    // any other position raises std::out_of_range, nullptr EkwDeveloperException.
    T* Insert(int APosition, std::unique_ptr<T> AItem) {
        if (APosition < 0 || APosition > this->Count()) {
            RaiseListPosition(APosition, this->Count());
        }
        Prepare(AItem);
        auto where = this->FItems.insert(this->FItems.begin() + APosition, std::move(AItem));
        return where->get();
    }

    // The item at the 0-based list position; std::out_of_range outside the list.
    T* GetItem(int APosition) const { return (*this)[APosition]; }
    // Replaces (and frees) the item at the position; the new item keeps its Index.
    void SetItem(int APosition, std::unique_ptr<T> AValue) {
        if (!AValue) {
            RaiseNilListItem();
        }
        if (APosition < 0 || APosition >= this->Count()) {
            RaiseListPosition(APosition, this->Count());
        }
        this->FItems[static_cast<size_t>(APosition)] = std::move(AValue);
    }

    // The first item in list order with the Index, or nullptr.
    T* ItemByIndex(int AIndex) const {
        for (const auto& item : this->FItems) {
            if (item && item->Index() == AIndex) {
                return item.get();
            }
        }
        return nullptr;
    }

    void BeginUpdate() noexcept { ++FUpdateCount; }
    // Calls Changed when the count goes from 1 to 0. An unmatched EndUpdate drives the count
    // below 0, and the bracket it spoils never calls Changed.
    void EndUpdate() {
        --FUpdateCount;
        if (FUpdateCount == 0) {
            Changed();
        }
    }

    // Reads the items with the indexes stored in the XML; AutoIndex is on afterwards (also
    // when the reading fails).
    void FromXml(TXmlNode ANode) override {
        struct TAutoIndexOn {
            TIndexedDBObjectList* List;
            ~TAutoIndexOn() { List->SetAutoIndex(true); }
        } autoIndexOn{this};
        FAutoIndex = false;
        TDBObjectList<T>::FromXml(ANode);
    }

protected:
    // Runs after a batch of changes; descendants relabel, validate and notify here.
    virtual void Changed() {}

private:
    void Prepare(const std::unique_ptr<T>& AItem) const {
        if (!AItem) {
            RaiseNilListItem();
        }
        if (FAutoIndex) {
            AItem->SetIndex(NextIndex());
        }
    }

    bool FAutoIndex = false;
    int FUpdateCount = 0;
};

} // namespace vardell
