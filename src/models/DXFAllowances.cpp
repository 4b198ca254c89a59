#include "models/DXFAllowances.h"

#include <algorithm>

namespace vardell {

namespace {

// An entry's element. Lists write their entries through the interface, so that any entry a
// caller placed in a list is written the same way.
void WriteAllowance(TXmlNode ANode, const TGlassThickness& AThickness, const TZRValue& AAmount) {
    WriteSettingsMeasurement(ANode, "Thickness", AThickness);
    WriteSettingsMeasurement(ANode, "Amount", AAmount);
}

void ReadAllowance(TXmlNode ANode, IDXFAllowance& AAllowance) {
    ReadSettingsMeasurement(ANode, "Thickness", AAllowance.GetThickness());
    ReadSettingsMeasurement(ANode, "Amount", AAllowance.GetAmount());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TDXFAllowance

void TDXFAllowance::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    ReadAllowance(ANode, *this);
}

void TDXFAllowance::ToXml(TXmlNode ANode) const {
    WriteAllowance(ANode, FThickness, FAmount);
}

// ---------------------------------------------------------------------------------------------
// TDXFAllowanceList

std::shared_ptr<IDXFAllowance> TDXFAllowanceList::GetAllowance(int AThicknessId) const {
    const auto found = std::find_if(FList.begin(), FList.end(), [AThicknessId](const auto& AEntry) {
        return AEntry && AEntry->GetThickness().Id() == AThicknessId;
    });
    return found == FList.end() ? nullptr : *found;
}

void TDXFAllowanceList::InitialiseFromThicknesses(const std::vector<TGlassThickness>& AThicknesses) {
    TDXFAllowanceItems entries;
    entries.reserve(AThicknesses.size());
    for (const TGlassThickness& thickness : AThicknesses) {
        auto entry = std::make_shared<TDXFAllowance>();
        entry->GetThickness().Assign(thickness);
        entries.push_back(std::move(entry));
    }
    FList = std::move(entries);
}

void TDXFAllowanceList::FromXml(TXmlNode ANode) {
    FList.clear();
    if (ANode.IsNil()) {
        return;
    }
    for (const TXmlNode& child : ANode.ChildNodes()) {
        auto entry = std::make_shared<TDXFAllowance>();
        FList.push_back(entry);
        entry->FromXml(child);
    }
}

void TDXFAllowanceList::ToXml(TXmlNode ANode) const {
    for (const auto& entry : FList) {
        if (entry) {
            WriteAllowance(ANode.AddChild("DXFAllowance"), entry->GetThickness(), entry->GetAmount());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// TDXFAllowances

TDXFAllowances::TDXFAllowances()
    : FGrindingAllowances(std::make_shared<TDXFAllowanceList>())
    , FCutoutFilletRadiuses(std::make_shared<TDXFAllowanceList>())
    , FNotchFilletRadiuses(std::make_shared<TDXFAllowanceList>()) {}

void TDXFAllowances::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    XmlGroupOf(FGrindingAllowances).FromXml(SettingsChild(ANode, "DXFGrinding"));
    XmlGroupOf(FCutoutFilletRadiuses).FromXml(SettingsChild(ANode, "DXFCutoutFilletRadiuses"));
    XmlGroupOf(FNotchFilletRadiuses).FromXml(SettingsChild(ANode, "DXFNotchFilletRadiuses"));
}

void TDXFAllowances::ToXml(TXmlNode ANode) const {
    WriteSettingsGroup(ANode, "DXFGrinding", XmlGroupOf(FGrindingAllowances));
    WriteSettingsGroup(ANode, "DXFCutoutFilletRadiuses", XmlGroupOf(FCutoutFilletRadiuses));
    WriteSettingsGroup(ANode, "DXFNotchFilletRadiuses", XmlGroupOf(FNotchFilletRadiuses));
}

std::shared_ptr<TSettingsDocument> TDXFAllowances::NewInstance() const {
    return std::make_shared<TDXFAllowances>();
}

void RegisterDXFAllowances(TContainer& AContainer) {
    AContainer.Register<IDXFAllowance, TDXFAllowance>(TLifetime::Transient);
    AContainer.Register<IDXFAllowanceList, TDXFAllowanceList>(TLifetime::Transient);
    AContainer.Register<IDXFAllowances, TDXFAllowances>(TLifetime::Transient);
}

} // namespace vardell
