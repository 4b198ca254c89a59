#pragma once
// The ordered lists of the vector model, the wire frame and the 3D scene: a nil item or an index
// outside the list raises EkwDeveloperException naming the list.

#include <cstddef>
#include <memory>
#include <vector>

namespace vardell {

// Raises EkwDeveloperException "<AList>: nil item" or "<AList>: index I out of range (count N)".
[[noreturn]] void RaiseOwnedListNilItem(const char* AList);
[[noreturn]] void RaiseOwnedListIndex(const char* AList, std::size_t AIndex, std::size_t ACount);

template <class T>
class TOwnedList {
public:
    TOwnedList(const TOwnedList&) = delete;
    TOwnedList& operator=(const TOwnedList&) = delete;

    std::size_t Count() const { return FItems.size(); }

    // Appends AItem and returns its index.
    std::size_t Add(std::unique_ptr<T> AItem) {
        if (!AItem) {
            RaiseOwnedListNilItem(FName);
        }
        FItems.push_back(std::move(AItem));
        return FItems.size() - 1;
    }

    T* Item(std::size_t AIndex) const {
        CheckIndex(AIndex);
        return FItems[AIndex].get();
    }

    // Replaces, and frees, the item at AIndex.
    void SetItem(std::size_t AIndex, std::unique_ptr<T> AItem) {
        CheckIndex(AIndex);
        if (!AItem) {
            RaiseOwnedListNilItem(FName);
        }
        FItems[AIndex] = std::move(AItem);
    }

    // Frees every item.
    void Clear() { FItems.clear(); }

    // The first item APredicate accepts; nullptr when none.
    template <class TPredicate>
    T* FindFirst(TPredicate&& APredicate) const {
        for (const std::unique_ptr<T>& Item : FItems) {
            if (APredicate(*Item)) {
                return Item.get();
            }
        }
        return nullptr;
    }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

protected:
    // AName names the list in its errors; it must outlive the list (a literal).
    explicit TOwnedList(const char* AName)
        : FName(AName) {}
    ~TOwnedList() = default;

private:
    void CheckIndex(std::size_t AIndex) const {
        if (AIndex >= FItems.size()) {
            RaiseOwnedListIndex(FName, AIndex, FItems.size());
        }
    }

    const char* FName;
    std::vector<std::unique_ptr<T>> FItems;
};

// An ordered list that only refers to items another object owns (the 3D scene tree): the same
// checks as TOwnedList, and clearing frees nothing.
template <class T>
class TRefList {
public:
    TRefList(const TRefList&) = delete;
    TRefList& operator=(const TRefList&) = delete;

    std::size_t Count() const { return FItems.size(); }

    std::size_t Add(T* AItem) {
        if (AItem == nullptr) {
            RaiseOwnedListNilItem(FName);
        }
        FItems.push_back(AItem);
        return FItems.size() - 1;
    }

    T* mrGetItem(std::size_t AIndex) const {
        CheckIndex(AIndex);
        return FItems[AIndex];
    }

    void mSetItem(std::size_t AIndex, T* AItem) {
        CheckIndex(AIndex);
        if (AItem == nullptr) {
            RaiseOwnedListNilItem(FName);
        }
        FItems[AIndex] = AItem;
    }

    void Clear() { FItems.clear(); }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

protected:
    // AName names the list in its errors; it must outlive the list (a literal).
    explicit TRefList(const char* AName)
        : FName(AName) {}
    ~TRefList() = default;

private:
    void CheckIndex(std::size_t AIndex) const {
        if (AIndex >= FItems.size()) {
            RaiseOwnedListIndex(FName, AIndex, FItems.size());
        }
    }

    const char* FName;
    std::vector<T*> FItems;
};

} // namespace vardell
