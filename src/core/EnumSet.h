#pragma once

// A small bit set over an enumeration: the C++ form of the design's Pascal sets
// ("set of TPartType"). Header only, constexpr throughout.
//
// Bit n of the set stands for the enumerator whose ordinal is n, so the set holds
// enumerations whose ordinals lie in 0 .. 63. Members are always listed in ordinal order.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace vardell {

// The ordinal of an enumerator (Pascal's Ord): its underlying value.
template <typename E>
requires std::is_enum_v<E>
constexpr std::underlying_type_t<E> Ord(E aValue) noexcept {
    return static_cast<std::underlying_type_t<E>>(aValue);
}

template <typename E>
requires std::is_enum_v<E>
class TEnumSet {
public:
    using value_type = E;
    using bits_type = std::uint64_t;

    // Ordinals a set can hold: 0 .. Capacity - 1.
    static constexpr int Capacity = 64;

    // Whether an enumerator's ordinal fits in a set.
    static constexpr bool Fits(E aValue) noexcept {
        const auto ord = static_cast<long long>(Ord(aValue));
        return ord >= 0 && ord < Capacity;
    }

    // Forward iterator over the members in ordinal order.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = E;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = E;

        constexpr const_iterator() noexcept = default;
        constexpr E operator*() const noexcept { return static_cast<E>(std::countr_zero(FRemaining)); }
        constexpr const_iterator& operator++() noexcept {
            FRemaining &= FRemaining - 1; // drop the lowest member
            return *this;
        }
        constexpr const_iterator operator++(int) noexcept {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        friend constexpr bool operator==(const_iterator, const_iterator) noexcept = default;

    private:
        friend class TEnumSet;
        constexpr explicit const_iterator(bits_type aRemaining) noexcept
            : FRemaining(aRemaining) {}
        bits_type FRemaining = 0;
    };
    using iterator = const_iterator;

    constexpr TEnumSet() noexcept = default;

    // Throws std::out_of_range for an enumerator whose ordinal is not in 0 .. 63
    // (in a constant expression that is a compile-time error).
    constexpr TEnumSet(std::initializer_list<E> aValues) {
        for (E value : aValues) {
            Include(value);
        }
    }

    // The set whose members are the set bits of aBits (bit n = ordinal n).
    static constexpr TEnumSet FromBits(bits_type aBits) noexcept {
        TEnumSet result;
        result.FBits = aBits;
        return result;
    }
    constexpr bits_type Bits() const noexcept { return FBits; }

    // Adds a member. Throws std::out_of_range when the ordinal is not in 0 .. 63.
    constexpr TEnumSet& Include(E aValue) {
        FBits |= Bit(aValue);
        return *this;
    }
    // Removes a member; a value that cannot be a member is ignored.
    constexpr TEnumSet& Exclude(E aValue) noexcept {
        if (Fits(aValue)) {
            FBits &= ~UncheckedBit(aValue);
        }
        return *this;
    }
    // False for any value that cannot be a member (ordinal outside 0 .. 63).
    constexpr bool Contains(E aValue) const noexcept { return Fits(aValue) && (FBits & UncheckedBit(aValue)) != 0; }

    constexpr bool empty() const noexcept { return FBits == 0; }
    constexpr int size() const noexcept { return std::popcount(FBits); }
    constexpr void clear() noexcept { FBits = 0; }

    // True when every member of this set is a member of aOther.
    constexpr bool IsSubsetOf(TEnumSet aOther) const noexcept { return (FBits & ~aOther.FBits) == 0; }
    constexpr bool Intersects(TEnumSet aOther) const noexcept { return (FBits & aOther.FBits) != 0; }

    constexpr const_iterator begin() const noexcept { return const_iterator(FBits); }
    constexpr const_iterator end() const noexcept { return const_iterator(0); }

    // The members in ordinal order.
    std::vector<E> Members() const {
        std::vector<E> result;
        result.reserve(static_cast<std::size_t>(size()));
        for (E value : *this) {
            result.push_back(value);
        }
        return result;
    }

    // Union (Pascal +), intersection (Pascal *), difference (Pascal -).
    friend constexpr TEnumSet operator|(TEnumSet a, TEnumSet b) noexcept {
        return FromBits(a.FBits | b.FBits);
    }
    friend constexpr TEnumSet operator&(TEnumSet a, TEnumSet b) noexcept {
        return FromBits(a.FBits & b.FBits);
    }
    friend constexpr TEnumSet operator-(TEnumSet a, TEnumSet b) noexcept {
        return FromBits(a.FBits & ~b.FBits);
    }
    constexpr TEnumSet& operator|=(TEnumSet aOther) noexcept {
        FBits |= aOther.FBits;
        return *this;
    }
    constexpr TEnumSet& operator&=(TEnumSet aOther) noexcept {
        FBits &= aOther.FBits;
        return *this;
    }
    constexpr TEnumSet& operator-=(TEnumSet aOther) noexcept {
        FBits &= ~aOther.FBits;
        return *this;
    }
    friend constexpr bool operator==(TEnumSet, TEnumSet) noexcept = default;

private:
    static constexpr bits_type Bit(E aValue) {
        if (!Fits(aValue)) {
            throw std::out_of_range("TEnumSet: enumerator ordinal outside 0..63");
        }
        return UncheckedBit(aValue);
    }
    // Only for a value that Fits.
    static constexpr bits_type UncheckedBit(E aValue) noexcept {
        return bits_type{1} << static_cast<unsigned>(Ord(aValue));
    }

    bits_type FBits = 0;
};

} // namespace vardell
