#include "business/GlassHeader.h"

#include "business/DesignServices.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Shower.h"
#include "core/Logging.h"
#include "core/Raise.h"

#include <exception>
#include <string>
#include <utility>

namespace vardell {

TGlassHeader::TGlassHeader(TShower* AParent)
    : FParent(AParent)
    , FGlassType(std::make_unique<TGlassType>()) {}

TGlassHeader::~TGlassHeader() = default;

void TGlassHeader::SetGlassType(std::unique_ptr<TGlassType> AValue) {
    if (!AValue) {
        RaiseDeveloperError("TGlassHeader.SetGlassType: a glass header always has a glass type");
    }
    FGlassType = std::move(AValue);
}

void TGlassHeader::InitialiseDefaults(IShowerDefaults& AShowerDefaults) {
    const auto glass = AShowerDefaults.GetGlass();
    if (!glass) {
        return;
    }
    const TZRValue& thickness = glass->GetGlassHeaderThickness();
    FThickness.Assign(thickness.ValueImperial(), thickness.ValueMetric());
    FWidth.Assign(glass->GetGlassHeaderWidth().Value());
    try {
        const IDesignCatalogue* catalogue = DesignCatalogue();
        std::unique_ptr<TGlassType> type =
            catalogue != nullptr ? catalogue->GetGlassType(glass->GetGlassHeaderGlassTypeId()) : nullptr;
        // No such type in the catalogue: the header gets an empty one.
        FGlassType = type ? std::move(type) : std::make_unique<TGlassType>();
    } catch (const std::exception& error) {
        // A failing look-up keeps the glass type held.
        Log().Warning(std::string("Glass header type look-up failed: ") + error.what());
    } catch (...) {
        Log().Warning("Glass header type look-up failed");
    }
}

namespace {

// The panels joined straight to the design's first door, left to right; empty without a door.
TGlassPanelList DoorPlane(const TShower* AShower) {
    if (AShower == nullptr) {
        return {};
    }
    TGlassPanel* door = AShower->GetFirstDoorPanel();
    return door != nullptr ? AShower->GetPlane(door) : TGlassPanelList();
}

} // namespace

double TGlassHeader::LeftAngle() const {
    const TGlassPanelList plane = DoorPlane(FParent);
    const TJunction* junction = plane.empty() ? nullptr : plane.front()->LeftJunction();
    return junction != nullptr ? junction->Angle() : 90.0;
}

double TGlassHeader::RightAngle() const {
    const TGlassPanelList plane = DoorPlane(FParent);
    const TJunction* junction = plane.empty() ? nullptr : plane.back()->RightJunction();
    return junction != nullptr ? junction->Angle() : 90.0;
}

void TGlassHeader::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    const bool overrideLength = ANode.AttributeAsBoolean("OverrideLength");
    TkwBusinessObject::FromXml(ANode);
    FGlassType->FromXml(ANode.ChildNamed("GlassType"));
    FThickness.FromXml(ANode.ChildNamed("Thickness"));
    FWidth.FromXml(ANode.ChildNamed("Width"));
    FLength.FromXml(ANode.ChildNamed("Length"));
    FTightLength.FromXml(ANode.ChildNamed("TightLength"));
    FOverrideLength = overrideLength;
}

void TGlassHeader::ToXml(TXmlNode ANode) const {
    TkwBusinessObject::ToXml(ANode);
    FGlassType->ToXml(ANode.AddChild("GlassType"));
    FThickness.ToXml(ANode.AddChild("Thickness"));
    FWidth.ToXml(ANode.AddChild("Width"));
    FLength.ToXml(ANode.AddChild("Length"));
    FTightLength.ToXml(ANode.AddChild("TightLength"));
    ANode.SetAttribute("OverrideLength", FOverrideLength);
}

} // namespace vardell
