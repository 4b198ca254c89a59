#pragma once
// A snapshot of an entity, taken before editing and restored on cancel.

#include <string>

namespace vardell {

class IMemento {
public:
    virtual ~IMemento() = default;
    // The entity's JSON text form at the moment the snapshot was taken.
    virtual std::string State() const = 0;
    virtual void SetState(const std::string& AValue) = 0;
};

} // namespace vardell
