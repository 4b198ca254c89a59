#pragma once
// The account's DXF allowances: per glass thickness, a grinding allowance, a cutout fillet
// radius and a notch fillet radius, each kept in a list with one entry per thickness.

#include "core/Xml.h"
#include "core/ZRValue.h"

#include <memory>
#include <string>
#include <vector>

namespace vardell {

// A glass thickness: a linear measurement in both systems that also carries the key of the
// thickness in the server's glass thickness table (-1 when it has none). Its element is that
// of the measurement plus the integer attribute "Id"; a thickness whose two values are zero
// leaves no element, and so no "Id" either.
class TGlassThickness : public TZRValue {
public:
    TGlassThickness()
        : TZRValue(TUnitType::utLinear) {}
    TGlassThickness(int AId, double AValueImperial, double AValueMetric)
        : TZRValue(TUnitType::utLinear, AValueImperial, AValueMetric)
        , FId(AId) {}

    std::string ClassName() const override { return "TGlassThickness"; }

    int Id() const noexcept { return FId; }
    virtual void SetId(int AValue) { FId = AValue; }

    using TZRValue::Assign;
    // Copies both values (through the rounding setters) and the key.
    void Assign(const TGlassThickness& ASource) {
        TZRValue::Assign(static_cast<const TZRValue&>(ASource));
        FId = ASource.FId;
    }

    // When the element is present "Id" is required; a missing element gives zero values and
    // leaves the key as it was.
    void FromXml(TXmlNode ANode) override {
        TZRValue::FromXml(ANode);
        if (!ANode.IsNil()) {
            FId = ANode.AttributeAsInteger("Id");
        }
    }
    void ToXml(TXmlNode ANode) const override {
        const bool zero = ValueImperial() == 0 && ValueMetric() == 0;
        TZRValue::ToXml(ANode); // removes the element of a zero thickness
        if (!zero) {
            ANode.SetAttribute("Id", FId);
        }
    }

private:
    int FId = -1;
};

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
