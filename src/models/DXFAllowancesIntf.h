#pragma once
// The account's DXF allowances: per glass thickness, a grinding allowance, a cutout fillet
// radius and a notch fillet radius, each kept in a list with one entry per thickness.

#include "core/Xml.h"
#include "core/ZRValue.h"

#include <memory>
#include <string>
#include <vector>

namespace vardell {

class TGlassThickness; // the design model's glass thickness (business/Glass.h)

// One entry: the thickness it is for and the amount, both held by the entry and changed in
// place by callers.
class IDXFAllowance {
public:
    virtual ~IDXFAllowance() = default;

    virtual TZRValue& GetAmount() = 0;
    virtual TGlassThickness& GetThickness() = 0;
};

using TDXFAllowanceItems = std::vector<std::shared_ptr<IDXFAllowance>>;

class IDXFAllowanceList {
public:
    virtual ~IDXFAllowanceList() = default;

    // The first entry whose thickness has the key AThicknessId; nullptr when none has.
    virtual std::shared_ptr<IDXFAllowance> GetAllowance(int AThicknessId) const = 0;
    // The entries themselves, in order.
    virtual TDXFAllowanceItems& GetItems() = 0;
    // Replaces the entries by one zero entry per thickness, in the given order, each with a
    // copy of its thickness (values and key).
    virtual void InitialiseFromThicknesses(const std::vector<TGlassThickness>& AThicknesses) = 0;
};

// Each getter returns the held list itself.
class IDXFAllowances {
public:
    virtual ~IDXFAllowances() = default;

    virtual std::shared_ptr<IDXFAllowanceList> GetCutoutFilletRadiuses() const = 0;
    virtual std::shared_ptr<IDXFAllowanceList> GetGrindingAllowances() const = 0;
    virtual std::shared_ptr<IDXFAllowanceList> GetNotchFilletRadiuses() const = 0;
};

} // namespace vardell
