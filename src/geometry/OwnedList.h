#pragma once
// The ordered lists of the vector model, the wire frame and the 3D scene: a nil item or an index
// outside the list raises EkwDeveloperException naming the list.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace vardell {

// Raises EkwDeveloperException "<AList>: nil item" or "<AList>: index I out of range (count N)".
[[noreturn]] void RaiseOwnedListNilItem(const char* AList);
[[noreturn]] void RaiseOwnedListIndex(const char* AList, std::size_t AIndex, std::size_t ACount);

// The checked list both kinds share: THolder is std::unique_ptr<T> for a list that owns its
// items, T* for one that only refers to them. Iterating gives the holders.
template <class T, class THolder>
class TCheckedList {
public:
    TCheckedList(const TCheckedList&) = delete;
    TCheckedList& operator=(const TCheckedList&) = delete;

    std::size_t Count() const { return FItems.size(); }

    // Appends AItem and returns its index.
    std::size_t Add(THolder AItem) {
        if (!AItem) {
            RaiseOwnedListNilItem(FName);
        }
        FItems.push_back(std::move(AItem));
        return FItems.size() - 1;
    }

    T* Item(std::size_t AIndex) const {
        CheckIndex(AIndex);
        return Raw(FItems[AIndex]);
    }

    // Replaces the item at AIndex (an owning list frees the one it replaces).
    void SetItem(std::size_t AIndex, THolder AItem) {
        CheckIndex(AIndex);
        if (!AItem) {
            RaiseOwnedListNilItem(FName);
        }
        FItems[AIndex] = std::move(AItem);
    }

    // Empties the list (an owning list frees every item).
    void Clear() { FItems.clear(); }

    // The first item APredicate accepts; nullptr when none.
    template <class TPredicate>
    T* FindFirst(TPredicate&& APredicate) const {
        for (const THolder& Item : FItems) {
            if (APredicate(*Item)) {
                return Raw(Item);
            }
        }
        return nullptr;
    }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

protected:
    // AName names the list in its errors; it must outlive the list (a literal).
    explicit TCheckedList(const char* AName)
        : FName(AName) {}
    ~TCheckedList() = default;

private:
    static T* Raw(const std::unique_ptr<T>& AItem) { return AItem.get(); }
    static T* Raw(T* AItem) { return AItem; }

    void CheckIndex(std::size_t AIndex) const {
        if (AIndex >= FItems.size()) {
            RaiseOwnedListIndex(FName, AIndex, FItems.size());
        }
    }

    const char* FName;
    std::vector<THolder> FItems;
};

// An ordered list that owns its items.
template <class T>
class TOwnedList : public TCheckedList<T, std::unique_ptr<T>> {
protected:
    explicit TOwnedList(const char* AName)
        : TCheckedList<T, std::unique_ptr<T>>(AName) {}
    ~TOwnedList() = default;
};

// An ordered list that only refers to items another object owns (the 3D scene tree): the same
// checks as TOwnedList, and clearing frees nothing.
template <class T>
class TRefList : public TCheckedList<T, T*> {
public:
    T* mrGetItem(std::size_t AIndex) const { return this->Item(AIndex); }
    void mSetItem(std::size_t AIndex, T* AItem) { this->SetItem(AIndex, AItem); }

protected:
    explicit TRefList(const char* AName)
        : TCheckedList<T, T*>(AName) {}
    ~TRefList() = default;
};

} // namespace vardell
