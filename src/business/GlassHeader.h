#pragma once
// The strip of glass across the top of the door plane that holds the panels up when the part
// series chooses a glass header as the head support: its glass type, thickness, width and
// length, and the tight length of the opening it spans.

#include "business/Glass.h"
#include "core/BusinessObjects.h"
#include "core/ZRValue.h"
#include "models/ShowerDefaultsIntf.h"

#include <memory>
#include <string>

namespace vardell {

class TShower;

class TGlassHeader : public TkwBusinessObject {
public:
    // Four zero values, an empty glass type, the length not overridden.
    explicit TGlassHeader(TShower* AParent);
    TGlassHeader(const TGlassHeader&) = delete;
    TGlassHeader& operator=(const TGlassHeader&) = delete;
    ~TGlassHeader() override;

    std::string ClassName() const override { return "TGlassHeader"; }

    TShower* Parent() const noexcept { return FParent; }
    TZRValue& Thickness() noexcept { return FThickness; }
    const TZRValue& Thickness() const noexcept { return FThickness; }
    TZRValue& Width() noexcept { return FWidth; }
    const TZRValue& Width() const noexcept { return FWidth; }
    TZRValue& Length() noexcept { return FLength; }
    const TZRValue& Length() const noexcept { return FLength; }
    TZRValue& TightLength() noexcept { return FTightLength; }
    const TZRValue& TightLength() const noexcept { return FTightLength; }
    // The user fixed the length: the design no longer works it out.
    bool OverrideLength() const noexcept { return FOverrideLength; }
    void SetOverrideLength(bool AValue) noexcept { FOverrideLength = AValue; }

    // Never nullptr. The setter frees the type held and owns the new one; nullptr raises
    // EkwDeveloperException and keeps the type held.
    TGlassType& GlassType() noexcept { return *FGlassType; }
    const TGlassType& GlassType() const noexcept { return *FGlassType; }
    void SetGlassType(std::unique_ptr<TGlassType> AValue);

    // From the glass defaults: the thickness in both systems, the width in the current system,
    // and the glass type of the catalogue with the defaults' glass header type Id (an empty
    // type when the catalogue has none; a look-up that raises anything keeps the type held).
    void InitialiseDefaults(IShowerDefaults& AShowerDefaults);

    // The angles, in degrees, at the two ends of the door plane the header spans: the angle of
    // the left junction of the plane's leftmost panel and of the right junction of its
    // rightmost panel, the plane being the panels joined straight to the design's first door.
    // 90 without a door or without a junction at that end.
    double LeftAngle() const;
    double RightAngle() const;

    // Children "GlassType", "Thickness", "Width", "Length", "TightLength" (a zero value leaves
    // no element), then the attribute "OverrideLength". Reading a missing element changes
    // nothing; otherwise "OverrideLength" is required (EConvertError), the glass type is read
    // into the type held and a missing value reads as zero.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TShower* FParent;
    TZRValue FThickness{TUnitType::utLinear};
    TZRValue FWidth{TUnitType::utLinear};
    TZRValue FLength{TUnitType::utLinear};
    TZRValue FTightLength{TUnitType::utLinear};
    bool FOverrideLength = false;
    std::unique_ptr<TGlassType> FGlassType;
};

} // namespace vardell
