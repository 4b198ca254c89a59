#pragma once
// The type-specific data of a hardware part: the cutouts a fitting makes in the glass, the
// clearances it asks for on an edge, load limits of hinges and pivots, clamp angles, profile
// lengths, handle geometry and the components of slider hardware. Every part owns exactly one
// properties object whose class follows from its type (CreatePartProperties).
//
// A properties object writes itself into the element its owner gives it: the part's
// "Properties" element in a design, or the class-named child of a "DocumentData" document for
// the catalogue's text form. Writers call their parent's writer first. An attribute read
// without a presence test is required and its absence raises EConvertError.
//
// Edge references ("EdgeParentIndex", "EdgeIndex") are looked up in the design's panels while
// reading; a reference that names a missing panel or edge, or one read without a design (a
// catalogue text), raises EConvertError, so no properties object ever holds a dangling edge.

#include "business/Adjustment.h"
#include "business/Cutout.h"
#include "business/Edge.h"
#include "core/BusinessObjects.h"
#include "core/Types.h"
#include "core/ZRValue.h"

#include <memory>
#include <string>
#include <vector>

namespace vardell {

class TPart;
class TEdge;

inline constexpr const char* rsPartEdgeReferenceWithoutDesign =
    "A part's properties name an edge of a design, but the part belongs to no design.";
inline constexpr const char* rsPartEdgeReferenceMissing =
    "A part's properties name an edge that does not exist.";

// The plain properties of the types without data of their own (and the base of all).
class TPartProperties : public TkwBusinessObject {
public:
    TPartProperties() = default;
    TPartProperties(const TPartProperties&) = delete;
    TPartProperties& operator=(const TPartProperties&) = delete;
    ~TPartProperties() override = default;

    std::string ClassName() const override { return "TPartProperties"; }

    // Set by the part store when a catalogue part's properties come from the account's own
    // override text; not stored in XML.
    bool UserOverridden() const noexcept { return FUserOverridden; }
    void SetUserOverridden(bool AValue) noexcept { FUserOverridden = AValue; }

private:
    bool FUserOverridden = false;
};

// The properties object of the part type: TPartProperties for ptUndefined, ptSilicon,
// ptMiscellaneous and ptSurcharge; the glass-part classes get APart as their parent. A value
// outside the enumeration raises EkwDeveloperException.
std::unique_ptr<TPartProperties> CreatePartProperties(TPartType AType, TPart* APart);

// Any hardware that sits on glass.
class TPPGlassPart : public TPartProperties {
public:
    explicit TPPGlassPart(TPart* AParent);
    std::string ClassName() const override { return "TPPGlassPart"; }

    TPart* Parent() const noexcept { return FParent; }

    // The dimensions of the fitting; only a handle computes them, every other class answers 0.
    // They are neither stored nor copied.
    virtual TZRValue& GetHeight() { return FHeight; }
    virtual TZRValue& GetWidth() { return FWidth; }
    virtual TZRValue& GetDepth() { return FDepth; }
    TZRValue& Height() { return GetHeight(); }
    TZRValue& Width() { return GetWidth(); }
    TZRValue& Depth() { return GetDepth(); }

    // The part fits only glass between the two thickness limits.
    virtual bool GetCheckGlassThickness() const { return FCheckGlassThickness; }
    bool CheckGlassThickness() const { return GetCheckGlassThickness(); }
    void SetCheckGlassThickness(bool AValue) noexcept { FCheckGlassThickness = AValue; }
    TZRValue& MinGlassThickness() noexcept { return FMinGlassThickness; }
    const TZRValue& MinGlassThickness() const noexcept { return FMinGlassThickness; }
    TZRValue& MaxGlassThickness() noexcept { return FMaxGlassThickness; }
    const TZRValue& MaxGlassThickness() const noexcept { return FMaxGlassThickness; }

    // "CheckGlassThickness", children "MinGlassThickness", "MaxGlassThickness". Reading takes
    // the three only when "CheckGlassThickness" is present.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

protected:
    // "EdgeParentIndex" and "EdgeIndex" of AEdge; nothing without an edge.
    static void WriteEdgeReference(TXmlNode ANode, const TEdge* AEdge);
    // When "EdgeIndex" is present: both indexes, and the edge they name in the part's design
    // (EConvertError when there is no design or no such panel or edge). Otherwise AEdge keeps
    // its value.
    void ReadEdgeReference(TXmlNode ANode, TEdge*& AEdge) const;
    // The edge of the part's design with those indexes; EConvertError when there is none.
    TEdge* LookupEdge(int APanelIndex, int AEdgeIndex) const;

    // The computed dimensions (a handle fills them in).
    TZRValue FDepth{TUnitType::utLinear};
    TZRValue FHeight{TUnitType::utLinear};
    TZRValue FWidth{TUnitType::utLinear};

private:
    TPart* FParent;
    bool FCheckGlassThickness = false;
    TZRValue FMinGlassThickness{TUnitType::utLinear};
    TZRValue FMaxGlassThickness{TUnitType::utLinear};
};

class TPPHandle : public TPPGlassPart {
public:
    explicit TPPHandle(TPart* AParent);
    ~TPPHandle() override;
    std::string ClassName() const override { return "TPPHandle"; }

    THandleType HandleType() const noexcept { return FHandleType; }
    // Only stores the type (SetHandleType also sets the cutout and CentreOnPanel).
    void StoreHandleType(THandleType AValue) noexcept { FHandleType = AValue; }
    // Stores the type, CentreOnPanel := (towel bar), and gives the cutout the type's hole kind:
    // knob and through-glass pull one hole, pull and towel bar two, combo three; an undefined
    // type leaves the cutout as it is.
    void SetHandleType(THandleType ANewType);
    bool CentreOnPanel() const noexcept { return FCentreOnPanel; }
    void SetCentreOnPanel(bool AValue) noexcept { FCentreOnPanel = AValue; }
    bool PositionBarBelowPull() const noexcept { return FPositionBarBelowPull; }
    void SetPositionBarBelowPull(bool AValue) noexcept { FPositionBarBelowPull = AValue; }
    TCutout& Cutout() const noexcept { return *FCutout; }
    bool DoubleSided() const noexcept { return FDoubleSided; }
    void SetDoubleSided(bool AValue) noexcept { FDoubleSided = AValue; }
    bool ComboPullOutside() const noexcept { return FComboPullOutside; }
    void SetComboPullOutside(bool AValue) noexcept { FComboPullOutside = AValue; }
    bool PullIsRectangular() const noexcept { return FPullIsRectangular; }
    void SetPullIsRectangular(bool AValue) noexcept { FPullIsRectangular = AValue; }
    // The hole offset inwards of the handle's cutout; 0 and 0 when the cutout is no hole kind.
    TZRValue Inset() const;

    // Depth 2 in / 50 mm always; Height the cutout's extent for pulls and combos, else 0;
    // Width 2 in / 50 mm for knobs and through-glass pulls, the far hole's offset plus the hole
    // diameter (current system) for towel bars and combos, else 0.
    TZRValue& GetHeight() override;
    TZRValue& GetWidth() override;
    TZRValue& GetDepth() override;

    // "HandleType", "CentreOnPanel", "PositionBarBelowPull", "DoubleSided", "ComboPullOutside",
    // "PullIsRectangular", child "Cutout". The type is read through SetHandleType, then the
    // flags (the last three only when present).
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    THandleType FHandleType = THandleType::htUndefined;
    bool FCentreOnPanel = false;
    bool FPositionBarBelowPull = false;
    std::unique_ptr<TCutout> FCutout;
    bool FDoubleSided = false;
    bool FComboPullOutside = true;
    bool FPullIsRectangular = false;
};

// A fitting with one cutout and one clearance.
class TPPCutoutPartProps : public TPPGlassPart {
public:
    explicit TPPCutoutPartProps(TPart* AParent);
    ~TPPCutoutPartProps() override;
    std::string ClassName() const override { return "TPPCutoutPartProps"; }

    TCutout& Cutout() const noexcept { return *FCutout; }
    TPartClearance& Clearance() const noexcept { return *FClearance; }

    // Children "Cutout", "Clearance".
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    std::unique_ptr<TCutout> FCutout;
    std::unique_ptr<TPartClearance> FClearance;
};

// A glass-to-glass fitting: a second cutout in the neighbouring glass.
class TPPDoubleCutoutPartProps : public TPPCutoutPartProps {
public:
    explicit TPPDoubleCutoutPartProps(TPart* AParent);
    ~TPPDoubleCutoutPartProps() override;
    std::string ClassName() const override { return "TPPDoubleCutoutPartProps"; }

    TCutout& Cutout2() const noexcept { return *FCutout2; }

    // Child "CutoutAdjacent".
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    std::unique_ptr<TCutout> FCutout2;
};

class TPPGlassProps : public TPPDoubleCutoutPartProps {
public:
    using TPPDoubleCutoutPartProps::TPPDoubleCutoutPartProps;
    std::string ClassName() const override { return "TPPGlassProps"; }

    // Degrees.
    double Angle() const noexcept { return FAngle; }
    void SetAngle(double AValue) noexcept { FAngle = AValue; }

    // "Angle" (required) as the shortest text of the number.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    double FAngle = 0;
};

// The load limits of a door on two or three hinges, shared by the glass and wall hinges.
struct THingeLimits {
    TZRValue MaxWeight2Hinges{TUnitType::utWeight};
    TZRValue MaxWeight3Hinges{TUnitType::utWeight};
    TZRValue MaxWidth2Hinges{TUnitType::utLinear};
    TZRValue MaxWidth3Hinges{TUnitType::utLinear};
    bool MaxWidthAllowOverride = true;
    TLength MaxWidthTolerance;

    // Children "MaxWeight2Hinges", "MaxWeight3Hinges", "MaxWidth2Hinges", "MaxWidth3Hinges";
    // "MaxWidthAllowOverride", "MaxWidthTolerance". The tolerance is read (required) only when
    // "MaxWidthAllowOverride" is present.
    void FromXml(TXmlNode ANode);
    void ToXml(TXmlNode ANode) const;
};

class TPPGlassHinge : public TPPGlassProps {
public:
    using TPPGlassProps::TPPGlassProps;
    std::string ClassName() const override { return "TPPGlassHinge"; }

    TZRValue& MaxWeight2Hinges() noexcept { return FLimits.MaxWeight2Hinges; }
    TZRValue& MaxWeight3Hinges() noexcept { return FLimits.MaxWeight3Hinges; }
    TZRValue& MaxWidth2Hinges() noexcept { return FLimits.MaxWidth2Hinges; }
    TZRValue& MaxWidth3Hinges() noexcept { return FLimits.MaxWidth3Hinges; }
    bool MaxWidthAllowOverride() const noexcept { return FLimits.MaxWidthAllowOverride; }
    void SetMaxWidthAllowOverride(bool AValue) noexcept { FLimits.MaxWidthAllowOverride = AValue; }
    TLength MaxWidthTolerance() const noexcept { return FLimits.MaxWidthTolerance; }
    void SetMaxWidthTolerance(TLength AValue) noexcept { FLimits.MaxWidthTolerance = AValue; }
    const THingeLimits& Limits() const noexcept { return FLimits; }

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    THingeLimits FLimits;
};

class TPPGlassPivot : public TPPGlassHinge {
public:
    using TPPGlassHinge::TPPGlassHinge;
    std::string ClassName() const override { return "TPPGlassPivot"; }

    TPartOrientation Orientation() const noexcept { return FOrientation; }
    void SetOrientation(TPartOrientation AValue) noexcept { FOrientation = AValue; }
    // A door-to-transom pivot.
    bool ForTransom() const noexcept { return FForTransom; }
    void SetForTransom(bool AValue) noexcept { FForTransom = AValue; }
    TZRValue& Offset() noexcept { return FOffset; }
    TZRValue& Offset2() noexcept { return FOffset2; }

    // "ForTransom", "Orientation" (both required), children "Offset", "Offset2".
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TPartOrientation FOrientation = TPartOrientation::poUndefined;
    bool FForTransom = false;
    TZRValue FOffset{TUnitType::utLinear};
    TZRValue FOffset2{TUnitType::utLinear};
};

class TPPGlassClamp : public TPPGlassProps {
public:
    using TPPGlassProps::TPPGlassProps;
    std::string ClassName() const override { return "TPPGlassClamp"; }

    bool AngleAdjustable() const noexcept { return FAngleAdjustable; }
    void SetAngleAdjustable(bool AValue) noexcept { FAngleAdjustable = AValue; }
    double AngleAdjustableTo() const noexcept { return FAngleAdjustableTo; }
    void SetAngleAdjustableTo(double AValue) noexcept { FAngleAdjustableTo = AValue; }
    // Fixed inside the enclosure.
    bool InternallyFixed() const noexcept { return FInternallyFixed; }
    void SetInternallyFixed(bool AValue) noexcept { FInternallyFixed = AValue; }
    bool AlwaysOverlap() const noexcept { return FAlwaysOverlap; }
    void SetAlwaysOverlap(bool AValue) noexcept { FAlwaysOverlap = AValue; }
    int OverlapCutoutNumber() const noexcept { return FOverlapCutoutNumber; }
    void SetOverlapCutoutNumber(int AValue) noexcept { FOverlapCutoutNumber = AValue; }

    // "AngleAdjustable", "AngleAdjustableTo" (fixed number text), "InternallyFixed",
    // "AlwaysOverlap", "OverlapCutoutNumber"; all required.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    bool FAngleAdjustable = false;
    double FAngleAdjustableTo = 0;
    bool FInternallyFixed = true;
    bool FAlwaysOverlap = false;
    int FOverlapCutoutNumber = 0;
};

class TPPTransomClamp : public TPPGlassProps {
public:
    using TPPGlassProps::TPPGlassProps;
    std::string ClassName() const override { return "TPPTransomClamp"; }

    TZRValue& MaxHeight() noexcept { return FMaxHeight; }
    TZRValue& MaxWidth() noexcept { return FMaxWidth; }
    TTransomClampType TransomClampType() const noexcept { return FTransomClampType; }
    void SetTransomClampType(TTransomClampType AValue) noexcept { FTransomClampType = AValue; }
    bool IsOperable() const noexcept { return FIsOperable; }
    void SetIsOperable(bool AValue) noexcept { FIsOperable = AValue; }

    // "Type", "IsOperable" (both required), children "MaxHeight", "MaxWidth".
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TZRValue FMaxHeight{TUnitType::utLinear};
    TZRValue FMaxWidth{TUnitType::utLinear};
    TTransomClampType FTransomClampType = TTransomClampType::tcUndefined;
    bool FIsOperable = false;
};

// A wall fitting carrying a door.
class TPPWallPropsLoaded : public TPPCutoutPartProps {
public:
    using TPPCutoutPartProps::TPPCutoutPartProps;
    std::string ClassName() const override { return "TPPWallPropsLoaded"; }

    bool MaxWidthAllowOverride() const noexcept { return FLimits.MaxWidthAllowOverride; }
    void SetMaxWidthAllowOverride(bool AValue) noexcept { FLimits.MaxWidthAllowOverride = AValue; }
    TLength MaxWidthTolerance() const noexcept { return FLimits.MaxWidthTolerance; }
    void SetMaxWidthTolerance(TLength AValue) noexcept { FLimits.MaxWidthTolerance = AValue; }
    const THingeLimits& Limits() const noexcept { return FLimits; }
    TZRValue& MaxWeight2Hinges() noexcept { return FLimits.MaxWeight2Hinges; }
    TZRValue& MaxWeight3Hinges() noexcept { return FLimits.MaxWeight3Hinges; }
    TZRValue& MaxWidth2Hinges() noexcept { return FLimits.MaxWidth2Hinges; }
    TZRValue& MaxWidth3Hinges() noexcept { return FLimits.MaxWidth3Hinges; }

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    THingeLimits FLimits;
};

class TPPWallHinge : public TPPWallPropsLoaded {
public:
    using TPPWallPropsLoaded::TPPWallPropsLoaded;
    std::string ClassName() const override { return "TPPWallHinge"; }

    bool ForChannel() const noexcept { return FForChannel; }
    void SetForChannel(bool AValue) noexcept { FForChannel = AValue; }

    // "ForChannel" (required).
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    bool FForChannel = false;
};

class TPPWallPivot : public TPPWallPropsLoaded {
public:
    using TPPWallPropsLoaded::TPPWallPropsLoaded;
    std::string ClassName() const override { return "TPPWallPivot"; }

    TZRValue& Offset() noexcept { return FOffset; }

    // Child "Offset".
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TZRValue FOffset{TUnitType::utLinear};
};

class TPPTopBottomPivot : public TPPWallPivot {
public:
    using TPPWallPivot::TPPWallPivot;
    std::string ClassName() const override { return "TPPTopBottomPivot"; }

    // A door-to-head-channel pivot.
    bool ForHeadChannel() const noexcept { return FForHeadChannel; }
    void SetForHeadChannel(bool AValue) noexcept { FForHeadChannel = AValue; }

    // "ForHeadChannel" (required).
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    bool FForHeadChannel = false;
};

class TPPWallClamp : public TPPCutoutPartProps {
public:
    using TPPCutoutPartProps::TPPCutoutPartProps;
    std::string ClassName() const override { return "TPPWallClamp"; }

    // Degrees.
    double Angle() const noexcept { return FAngle; }
    void SetAngle(double AValue) noexcept { FAngle = AValue; }

    // "Angle" (required, fixed number text).
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    double FAngle = 90.0;
};

class TPPMiniClip : public TPPGlassPart {
public:
    using TPPGlassPart::TPPGlassPart;
    std::string ClassName() const override { return "TPPMiniClip"; }

    TMiniClipType MiniClipType() const noexcept { return FMiniClipType; }
    void SetMiniClipType(TMiniClipType AValue) noexcept { FMiniClipType = AValue; }
    TPartOrientation Orientation() const noexcept { return FOrientation; }
    void SetOrientation(TPartOrientation AValue) noexcept { FOrientation = AValue; }
    double Angle() const noexcept { return FAngle; }
    void SetAngle(double AValue) noexcept { FAngle = AValue; }

    // "Type", "Orientation", "Angle" (shortest number text); all required.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TMiniClipType FMiniClipType = TMiniClipType::mcWall;
    TPartOrientation FOrientation = TPartOrientation::poUndefined;
    double FAngle = 0;
};

class TPPDoorStopper : public TPPGlassPart {
public:
    using TPPGlassPart::TPPGlassPart;
    std::string ClassName() const override { return "TPPDoorStopper"; }
};

// ---------------------------------------------------------------------------------------------
// Profiles, channels and water bars (the members the part itself uses).

class TPPProfileProps : public TPPGlassPart {
public:
    explicit TPPProfileProps(TPart* AParent);
    ~TPPProfileProps() override;
    std::string ClassName() const override { return "TPPProfileProps"; }

    // The edge the profile runs along (not owned).
    TEdge* Edge() const noexcept { return FEdge; }
    void SetEdge(TEdge* AValue) noexcept { FEdge = AValue; }
    TZRValue& Length() noexcept { return FLength; }
    // The length in which the profile is sold.
    TZRValue& StockLength() noexcept { return FStockLength; }
    const TZRValue& StockLength() const noexcept { return FStockLength; }
    // The clearance between the glass and the profile.
    TPartClearance& ProfileClearance() const noexcept { return *FClearance; }

    // Children "Clearance", "Length", "StockLength", then the edge reference.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TEdge* FEdge = nullptr;
    std::unique_ptr<TPartClearance> FClearance;
    TZRValue FLength{TUnitType::utLinear};
    TZRValue FStockLength{TUnitType::utLinear};
};

class TPPVinylProfile : public TPPProfileProps {
public:
    using TPPProfileProps::TPPProfileProps;
    std::string ClassName() const override { return "TPPVinylProfile"; }
    TPartClearance& Clearance() const noexcept { return ProfileClearance(); }
};

class TPPChannel : public TPPProfileProps {
public:
    explicit TPPChannel(TPart* AParent);
    ~TPPChannel() override;
    std::string ClassName() const override { return "TPPChannel"; }

    TPartClearance& Clearance() const noexcept { return ProfileClearance(); }
    bool IsLiftAndDrop() const noexcept { return FIsLiftAndDrop; }
    void SetIsLiftAndDrop(bool AValue) noexcept { FIsLiftAndDrop = AValue; }
    TPartClearance& LiftAndDropClearanceCeiling() const noexcept { return *FCeiling; }
    TPartClearance& LiftAndDropClearanceFloor() const noexcept { return *FFloor; }

    // "IsLiftAndDrop" (required), children "LiftAndDropClearanceCeiling",
    // "LiftAndDropClearanceFloor".
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    bool FIsLiftAndDrop = false;
    std::unique_ptr<TPartClearance> FCeiling;
    std::unique_ptr<TPartClearance> FFloor;
};

// Header channels and support bars.
class TPPHeadChannel : public TPPProfileProps {
public:
    explicit TPPHeadChannel(TPart* AParent);
    ~TPPHeadChannel() override;
    std::string ClassName() const override { return "TPPHeadChannel"; }

    // The clearance at sides and returns.
    TPartClearance& SideClearance() const noexcept { return ProfileClearance(); }
    TPartClearance& DoorClearance() const noexcept { return *FDoorClearance; }

    // Child "DoorClearance".
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    std::unique_ptr<TPartClearance> FDoorClearance;
};

class TPPWaterBar : public TPPGlassPart {
public:
    explicit TPPWaterBar(TPart* AParent);
    ~TPPWaterBar() override;
    std::string ClassName() const override { return "TPPWaterBar"; }

    TPartClearance& Clearance() const noexcept { return *FClearance; }
    TZRValue& Length() noexcept { return FLength; }
    TZRValue& StockLength() noexcept { return FStockLength; }
    const TZRValue& StockLength() const noexcept { return FStockLength; }
    // The edges the bar runs along (not owned).
    TEdgeList& Edges() noexcept { return *FEdges; }
    const TEdgeList& Edges() const noexcept { return *FEdges; }

    // Children "Clearance", "Length", "StockLength", one "Edge" per edge with "ParentIndex"
    // and "Index". Reading empties the edges first and looks every edge up in the design.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    std::unique_ptr<TPartClearance> FClearance;
    TZRValue FLength{TUnitType::utLinear};
    std::unique_ptr<TEdgeList> FEdges;
    TZRValue FStockLength{TUnitType::utLinear};
};

// ---------------------------------------------------------------------------------------------
// Slider hardware (the members the part and its predicates use). The stock panels' properties
// are in business/StockPanel.h.

class TPPSliderKit : public TPartProperties {
public:
    TPPSliderKit() = default;
    std::string ClassName() const override { return "TPPSliderKit"; }

    // A kit for a double sliding door.
    bool DoubleDoor() const noexcept { return FDoubleDoor; }
    void SetDoubleDoor(bool AValue) noexcept { FDoubleDoor = AValue; }
    // The steepest curb (outage of the neighbouring panel's bottom edge) a sliding door takes.
    TLength MaxCurbSlope() const noexcept { return FMaxCurbSlope; }
    void SetMaxCurbSlope(TLength AValue) noexcept { FMaxCurbSlope = AValue; }
    // The fixed panels of the kit's designs need no channel or clamps of their own.
    bool SuppressFixedPanelFixtureWarning() const noexcept { return FSuppressFixedPanelFixtureWarning; }
    void SetSuppressFixedPanelFixtureWarning(bool AValue) noexcept {
        FSuppressFixedPanelFixtureWarning = AValue;
    }

    // "DoubleDoor" (required).
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    bool FDoubleDoor = false;
    bool FSuppressFixedPanelFixtureWarning = false;
    TLength FMaxCurbSlope;
};

class TPPSliderTrack : public TPPGlassPart {
public:
    explicit TPPSliderTrack(TPart* AParent);
    ~TPPSliderTrack() override;
    std::string ClassName() const override { return "TPPSliderTrack"; }

    TLength StockLength() const noexcept { return FStockLength; }
    void SetStockLength(TLength AValue) noexcept { FStockLength = AValue; }
    // The edge the track starts on (not owned).
    TEdge* Edge() const noexcept { return FEdge; }
    void SetEdge(TEdge* AValue) noexcept { FEdge = AValue; }
    TPartClearance& DoorClearance() const noexcept { return *FDoorClearance; }
    bool FixedPanelAttached() const noexcept { return FFixedPanelAttached; }
    void SetFixedPanelAttached(bool AValue) noexcept { FFixedPanelAttached = AValue; }
    TPartClearance& FixedPanelClearance() const noexcept { return *FFixedPanelClearance; }
    // The track runs along the floor instead of the header.
    bool BottomMounted() const noexcept { return FBottomMounted; }
    void SetBottomMounted(bool AValue) noexcept { FBottomMounted = AValue; }

    // The track the door plane needs: the start edge's length and its panel's two tight gaps,
    // then for every further panel up to the last one of the door plane its top edge and two
    // tight gaps (current system). 0 without an edge. The walk stops at a panel without a next
    // one and never visits more panels than the design has.
    TLength GetLength() const;
    TLength Length() const { return GetLength(); }

    // "BottomMounted", "StockLength", "FixedPanelAttached", children "DoorClearance" and
    // "FixedClearance", the edge reference. Reading: "StockLength" (required), "DoorClearance";
    // "FixedPanelAttached" and "FixedClearance" only when the flag is present; "BottomMounted"
    // when present, else False.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TLength FStockLength;
    TEdge* FEdge = nullptr;
    std::unique_ptr<TPartClearance> FDoorClearance;
    bool FFixedPanelAttached = false;
    std::unique_ptr<TPartClearance> FFixedPanelClearance;
    bool FBottomMounted = false;
};

class TPPSliderWallBracket : public TPPGlassPart {
public:
    explicit TPPSliderWallBracket(TPart* AParent);
    ~TPPSliderWallBracket() override;
    std::string ClassName() const override { return "TPPSliderWallBracket"; }

    TPartClearance& WallClearance() const noexcept { return *FWallClearance; }

    // Child "WallClearance".
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    std::unique_ptr<TPartClearance> FWallClearance;
};

// A slider fitting with a hole in the glass (a single hole after construction).
class TPPSliderGlassFitting : public TPPGlassPart {
public:
    explicit TPPSliderGlassFitting(TPart* AParent);
    ~TPPSliderGlassFitting() override;
    std::string ClassName() const override { return "TPPSliderGlassFitting"; }

    TCutout& Cutout() const noexcept { return *FCutout; }

    // Child "Cutout".
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    std::unique_ptr<TCutout> FCutout;
};

class TPPSliderGlassBracket : public TPPSliderGlassFitting {
public:
    explicit TPPSliderGlassBracket(TPart* AParent);
    ~TPPSliderGlassBracket() override;
    std::string ClassName() const override { return "TPPSliderGlassBracket"; }

    // The hole in the adjacent glass (a single hole after construction).
    TCutout& Cutout2() const noexcept { return *FCutout2; }
    bool DoubleHole() const noexcept { return FDoubleHole; }
    void SetDoubleHole(bool AValue) noexcept { FDoubleHole = AValue; }

    // Child "CutoutAdjacent", then "DoubleHole" (required).
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    std::unique_ptr<TCutout> FCutout2;
    bool FDoubleHole = false;
};

class TPPStandoffFitting : public TPPSliderGlassFitting {
public:
    using TPPSliderGlassFitting::TPPSliderGlassFitting;
    std::string ClassName() const override { return "TPPStandoffFitting"; }
    // The thickness limits always apply.
    bool GetCheckGlassThickness() const override { return true; }
};

class TPPDoorRoller : public TPPSliderGlassFitting {
public:
    using TPPSliderGlassFitting::TPPSliderGlassFitting;
    std::string ClassName() const override { return "TPPDoorRoller"; }
    bool GetCheckGlassThickness() const override { return true; }

    // Limits of the door the roller carries; 0 means no limit. The weight is in the current
    // system's weight unit.
    int DoorMaxWeight() const noexcept { return FDoorMaxWeight; }
    void SetDoorMaxWeight(int AValue) noexcept { FDoorMaxWeight = AValue; }
    TLength DoorMaxWidth() const noexcept { return FDoorMaxWidth; }
    void SetDoorMaxWidth(TLength AValue) noexcept { FDoorMaxWidth = AValue; }
    TLength DoorMaxHeight() const noexcept { return FDoorMaxHeight; }
    void SetDoorMaxHeight(TLength AValue) noexcept { FDoorMaxHeight = AValue; }
    TEdge* Edge() const noexcept { return FEdge; }
    void SetEdge(TEdge* AValue) noexcept { FEdge = AValue; }

    // "DoorMaxWeight", "DoorMaxWidth" (required), "DoorMaxHeight" (when present), then the
    // edge reference.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    int FDoorMaxWeight = 0;
    TLength FDoorMaxWidth;
    TEdge* FEdge = nullptr;
    TLength FDoorMaxHeight;
};

class TPPDoorGuide : public TPPSliderGlassFitting {
public:
    // Its cutout is of kind ctNone after construction.
    explicit TPPDoorGuide(TPart* AParent);
    ~TPPDoorGuide() override;
    std::string ClassName() const override { return "TPPDoorGuide"; }

    TPartClearance& DoorClearance() const noexcept { return *FDoorClearance; }
    TPartClearance& FixedClearance() const noexcept { return *FFixedClearance; }
    TEdge* Edge() const noexcept { return FEdge; }
    void SetEdge(TEdge* AValue) noexcept { FEdge = AValue; }
    bool TopMounted() const noexcept { return FTopMounted; }
    void SetTopMounted(bool AValue) noexcept { FTopMounted = AValue; }

    // "TopMounted", children "DoorClearance" and "FixedClearance", the edge reference.
    // "TopMounted" absent reads False.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    std::unique_ptr<TPartClearance> FDoorClearance;
    std::unique_ptr<TPartClearance> FFixedClearance;
    TEdge* FEdge = nullptr;
    bool FTopMounted = false;
};

} // namespace vardell
