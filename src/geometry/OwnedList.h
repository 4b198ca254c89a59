#pragma once
// The ordered lists of the vector model and the wire frame that own their items: a nil item or
// an index outside the list raises EkwDeveloperException naming the list.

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

} // namespace vardell
