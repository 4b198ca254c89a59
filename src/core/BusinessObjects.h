#pragma once
// The positioned business object: an object of the design model that can tell where it is,
// absolutely and relative to its parent, in both measuring systems.

#include "core/BaseObjects.h"
#include "core/DualMode.h"

namespace vardell {

class TkwBusinessObject : public TkwBusinessObjectBase {
public:
    TkwBusinessObject() = default;
    ~TkwBusinessObject() override = default;

    // The absolute position; the base has none and gives a cleared point.
    virtual TkwDualModePoint GetAbsXY() const;
    // The position relative to the parent; the base gives a cleared point.
    virtual TkwDualModePoint GetRelXY() const;

    TkwDualModePoint AbsXY() const { return GetAbsXY(); }
    TkwDualModePoint RelXY() const { return GetRelXY(); }
};

} // namespace vardell
