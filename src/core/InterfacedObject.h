#pragma once
// Base of the program's objects that implement interfaces. Interfaces never keep these
// objects alive: their owner frees them.

namespace vardell {

class TkwInterfacedObject {
public:
    TkwInterfacedObject() = default;
    TkwInterfacedObject(const TkwInterfacedObject&) = default;
    TkwInterfacedObject& operator=(const TkwInterfacedObject&) = default;
    virtual ~TkwInterfacedObject() = default;

    // The interface I of this object, or nullptr when the class does not implement it.
    template <class I>
    I* QueryInterface() noexcept {
        return dynamic_cast<I*>(this);
    }
    template <class I>
    const I* QueryInterface() const noexcept {
        return dynamic_cast<const I*>(this);
    }
};

} // namespace vardell
