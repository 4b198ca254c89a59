#pragma once
// The DXF allowances model. It travels as the settings document "TDXFAllowances" with one
// element per list ("DXFGrinding", "DXFCutoutFilletRadiuses", "DXFNotchFilletRadiuses") and
// one "DXFAllowance" element per entry.

#include "business/Glass.h"
#include "core/Container.h"
#include "core/SettingsDocument.h"
#include "models/DXFAllowancesIntf.h"

#include <memory>
#include <string>
#include <vector>

namespace vardell {

class TDXFAllowance : public IDXFAllowance, public IXmlSerialisable {
public:
    TZRValue& GetAmount() override { return FAmount; }
    TGlassThickness& GetThickness() override { return FThickness; }

    // The child "Thickness" (values, then the required "Id") and the child "Amount"; a
    // missing child reads as zero, and a missing thickness keeps its key.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TGlassThickness FThickness;
    TZRValue FAmount{TUnitType::utLinear};
};

class TDXFAllowanceList : public IDXFAllowanceList, public IXmlSerialisable {
public:
    std::shared_ptr<IDXFAllowance> GetAllowance(int AThicknessId) const override;
    TDXFAllowanceItems& GetItems() override { return FList; }
    void InitialiseFromThicknesses(const std::vector<TGlassThickness>& AThicknesses) override;

    // Empties the list, also for a nil element, then adds one entry per child element of
    // ANode, whatever its name, in document order.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TDXFAllowanceItems FList;
};

class TDXFAllowances : public IDXFAllowances, public TSettingsDocument {
public:
    TDXFAllowances();

    std::string ClassName() const override { return "TDXFAllowances"; }

    std::shared_ptr<IDXFAllowanceList> GetCutoutFilletRadiuses() const override {
        return FCutoutFilletRadiuses;
    }
    std::shared_ptr<IDXFAllowanceList> GetGrindingAllowances() const override { return FGrindingAllowances; }
    std::shared_ptr<IDXFAllowanceList> GetNotchFilletRadiuses() const override {
        return FNotchFilletRadiuses;
    }

    // Each list reads its own element; a list whose element is missing ends up empty.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

protected:
    std::shared_ptr<TSettingsDocument> NewInstance() const override;

private:
    const std::shared_ptr<IDXFAllowanceList> FGrindingAllowances;
    const std::shared_ptr<IDXFAllowanceList> FCutoutFilletRadiuses;
    const std::shared_ptr<IDXFAllowanceList> FNotchFilletRadiuses;
};

// Registers the DXF allowances, the allowance list and the allowance, transient, under their
// interfaces.
void RegisterDXFAllowances(TContainer& AContainer);

} // namespace vardell
