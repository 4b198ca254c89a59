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
#include "business/CompatibleItems.h"
#include "business/Cutout.h"
#include "business/Edge.h"
#include "business/SeriesIntf.h"
#include "core/BusinessObjects.h"
#include "core/Types.h"
#include "core/ZRValue.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {

class TPart;
class TEdge;
class TGlassPanel;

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

    // The part's cutout and its adjacent cutout, as TPart answers them; nullptr for properties
    // without one.
    virtual TCutout* PartCutout() const noexcept { return nullptr; }
    virtual TCutout* PartCutoutAdj() const noexcept { return nullptr; }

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
    TCutout* PartCutout() const noexcept override { return FCutout.get(); }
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
    TCutout* PartCutout() const noexcept override { return FCutout.get(); }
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
    TCutout* PartCutoutAdj() const noexcept override { return FCutout2.get(); }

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
// Slider hardware. The stock panels' properties are in business/StockPanel.h.

// The hardware set of a sliding door as one catalogue part: the catalogue parts of its
// components (by Id) with their quantities, the seals and clamps that go with it, the door's
// overlap over the fixed panel, the door handle's place and a few switches for the design.
// Every length is one value of the current measuring system. Ids and quantities that are
// optional hold no value until set or read.
class TPPSliderKit : public TPartProperties {
public:
    TPPSliderKit();
    std::string ClassName() const override { return "TPPSliderKit"; }

    // Seal parts and wall or floor clamp parts that fit the kit: part Id -> item code. Edited
    // in place, never replaced.
    const TCompatibleItemsRef& CompatibleSeals() const noexcept { return FCompatibleSeals; }
    const TCompatibleItemsRef& CompatibleClamps() const noexcept { return FCompatibleClamps; }

    int DoorGuideId() const noexcept { return FValues.DoorGuideId; }
    void SetDoorGuideId(int AValue) noexcept { FValues.DoorGuideId = AValue; }
    int DoorGuideQuantity() const noexcept { return FValues.DoorGuideQuantity; }
    void SetDoorGuideQuantity(int AValue) noexcept { FValues.DoorGuideQuantity = AValue; }
    std::optional<int> DoorHandleId() const noexcept { return FValues.DoorHandleId; }
    void SetDoorHandleId(std::optional<int> AValue) noexcept { FValues.DoorHandleId = AValue; }
    std::optional<int> DoorHandleQuantity() const noexcept { return FValues.DoorHandleQuantity; }
    void SetDoorHandleQuantity(std::optional<int> AValue) noexcept { FValues.DoorHandleQuantity = AValue; }
    std::optional<int> DoorJambId() const noexcept { return FValues.DoorJambId; }
    void SetDoorJambId(std::optional<int> AValue) noexcept { FValues.DoorJambId = AValue; }
    int DoorJambQuantity() const noexcept { return FValues.DoorJambQuantity; }
    void SetDoorJambQuantity(int AValue) noexcept { FValues.DoorJambQuantity = AValue; }
    // How far the sliding door overlaps the fixed panel.
    TLength DoorOverlap() const noexcept { return FValues.DoorOverlap; }
    void SetDoorOverlap(TLength AValue) noexcept { FValues.DoorOverlap = AValue; }
    int DoorRollerId() const noexcept { return FValues.DoorRollerId; }
    void SetDoorRollerId(int AValue) noexcept { FValues.DoorRollerId = AValue; }
    int DoorRollerQuantity() const noexcept { return FValues.DoorRollerQuantity; }
    void SetDoorRollerQuantity(int AValue) noexcept { FValues.DoorRollerQuantity = AValue; }
    int DoorStopperId() const noexcept { return FValues.DoorStopperId; }
    void SetDoorStopperId(int AValue) noexcept { FValues.DoorStopperId = AValue; }
    int DoorStopperQuantity() const noexcept { return FValues.DoorStopperQuantity; }
    void SetDoorStopperQuantity(int AValue) noexcept { FValues.DoorStopperQuantity = AValue; }
    std::optional<int> DoorSweepId() const noexcept { return FValues.DoorSweepId; }
    void SetDoorSweepId(std::optional<int> AValue) noexcept { FValues.DoorSweepId = AValue; }
    std::optional<int> DoorSweepQuantity() const noexcept { return FValues.DoorSweepQuantity; }
    void SetDoorSweepQuantity(std::optional<int> AValue) noexcept { FValues.DoorSweepQuantity = AValue; }
    // A kit for a double sliding door.
    bool DoubleDoor() const noexcept { return FValues.DoubleDoor; }
    void SetDoubleDoor(bool AValue) noexcept { FValues.DoubleDoor = AValue; }
    // The 90-degree glass brackets at a left and a right return. When one bracket serves both,
    // the left quantity holds the whole count and the right one is 0.
    std::optional<int> GlassBracket90LeftId() const noexcept { return FValues.GlassBracket90LeftId; }
    void SetGlassBracket90LeftId(std::optional<int> AValue) noexcept {
        FValues.GlassBracket90LeftId = AValue;
    }
    int GlassBracket90LeftQuantity() const noexcept { return FValues.GlassBracket90LeftQuantity; }
    void SetGlassBracket90LeftQuantity(int AValue) noexcept { FValues.GlassBracket90LeftQuantity = AValue; }
    std::optional<int> GlassBracket90RightId() const noexcept { return FValues.GlassBracket90RightId; }
    void SetGlassBracket90RightId(std::optional<int> AValue) noexcept {
        FValues.GlassBracket90RightId = AValue;
    }
    int GlassBracket90RightQuantity() const noexcept { return FValues.GlassBracket90RightQuantity; }
    void SetGlassBracket90RightQuantity(int AValue) noexcept { FValues.GlassBracket90RightQuantity = AValue; }
    // Both bracket Ids are empty, or both hold the same number.
    bool GlassBracket90SameForBoth() const noexcept {
        return FValues.GlassBracket90LeftId == FValues.GlassBracket90RightId;
    }
    // The slider track.
    int HeaderId() const noexcept { return FValues.HeaderId; }
    void SetHeaderId(int AValue) noexcept { FValues.HeaderId = AValue; }
    int HeaderQuantity() const noexcept { return FValues.HeaderQuantity; }
    void SetHeaderQuantity(int AValue) noexcept { FValues.HeaderQuantity = AValue; }
    std::optional<int> StandoffFittingId() const noexcept { return FValues.StandoffFittingId; }
    void SetStandoffFittingId(std::optional<int> AValue) noexcept { FValues.StandoffFittingId = AValue; }
    std::optional<int> StandoffFittingQuantity() const noexcept { return FValues.StandoffFittingQuantity; }
    void SetStandoffFittingQuantity(std::optional<int> AValue) noexcept {
        FValues.StandoffFittingQuantity = AValue;
    }
    int WallBracketId() const noexcept { return FValues.WallBracketId; }
    void SetWallBracketId(int AValue) noexcept { FValues.WallBracketId = AValue; }
    int WallBracketQuantity() const noexcept { return FValues.WallBracketQuantity; }
    void SetWallBracketQuantity(int AValue) noexcept { FValues.WallBracketQuantity = AValue; }
    std::optional<int> ChannelId() const noexcept { return FValues.ChannelId; }
    void SetChannelId(std::optional<int> AValue) noexcept { FValues.ChannelId = AValue; }
    TLength DoorHandleInset() const noexcept { return FValues.DoorHandleInset; }
    void SetDoorHandleInset(TLength AValue) noexcept { FValues.DoorHandleInset = AValue; }
    // Which panel takes the overlap.
    TSliderOverlapApplication OverlapApplication() const noexcept { return FValues.OverlapApplication; }
    void SetOverlapApplication(TSliderOverlapApplication AValue) noexcept {
        FValues.OverlapApplication = AValue;
    }
    int WallClampDefaultQuantity() const noexcept { return FValues.WallClampDefaultQuantity; }
    void SetWallClampDefaultQuantity(int AValue) noexcept { FValues.WallClampDefaultQuantity = AValue; }
    int FloorClampDefaultQuantity() const noexcept { return FValues.FloorClampDefaultQuantity; }
    void SetFloorClampDefaultQuantity(int AValue) noexcept { FValues.FloorClampDefaultQuantity = AValue; }
    std::optional<int> DoorBottomBumperId() const noexcept { return FValues.DoorBottomBumperId; }
    void SetDoorBottomBumperId(std::optional<int> AValue) noexcept { FValues.DoorBottomBumperId = AValue; }
    int DoorBottomBumperQuantity() const noexcept { return FValues.DoorBottomBumperQuantity; }
    void SetDoorBottomBumperQuantity(int AValue) noexcept { FValues.DoorBottomBumperQuantity = AValue; }
    // The fixed panels of the kit's designs need no channel or clamps of their own.
    bool SuppressFixedPanelFixtureWarning() const noexcept {
        return FValues.SuppressFixedPanelFixtureWarning;
    }
    void SetSuppressFixedPanelFixtureWarning(bool AValue) noexcept {
        FValues.SuppressFixedPanelFixtureWarning = AValue;
    }
    // The door handle is centred on the door; its allowed and default heights.
    bool DoorHandleCenterOnDoor() const noexcept { return FValues.DoorHandleCenterOnDoor; }
    void SetDoorHandleCenterOnDoor(bool AValue) noexcept { FValues.DoorHandleCenterOnDoor = AValue; }
    TLength DoorHandleMinHeight() const noexcept { return FValues.DoorHandleMinHeight; }
    void SetDoorHandleMinHeight(TLength AValue) noexcept { FValues.DoorHandleMinHeight = AValue; }
    TLength DoorHandleMaxHeight() const noexcept { return FValues.DoorHandleMaxHeight; }
    void SetDoorHandleMaxHeight(TLength AValue) noexcept { FValues.DoorHandleMaxHeight = AValue; }
    TLength DoorHandleDefaultHeight() const noexcept { return FValues.DoorHandleDefaultHeight; }
    void SetDoorHandleDefaultHeight(TLength AValue) noexcept { FValues.DoorHandleDefaultHeight = AValue; }
    bool ZeroDeductionsForFixings() const noexcept { return FValues.ZeroDeductionsForFixings; }
    void SetZeroDeductionsForFixings(bool AValue) noexcept { FValues.ZeroDeductionsForFixings = AValue; }
    std::optional<int> WallClampDefaultId() const noexcept { return FValues.WallClampDefaultId; }
    void SetWallClampDefaultId(std::optional<int> AValue) noexcept { FValues.WallClampDefaultId = AValue; }
    std::optional<int> FloorClampDefaultId() const noexcept { return FValues.FloorClampDefaultId; }
    void SetFloorClampDefaultId(std::optional<int> AValue) noexcept { FValues.FloorClampDefaultId = AValue; }
    // The steepest curb (outage of the neighbouring panel's bottom edge) a sliding door takes.
    TLength MaxCurbSlope() const noexcept { return FValues.MaxCurbSlope; }
    void SetMaxCurbSlope(TLength AValue) noexcept { FValues.MaxCurbSlope = AValue; }

    // Attributes of every value (an empty optional one is left out; the two default clamp
    // quantities as "WallClampRequiredQuantity" and "FloorClampRequiredQuantity"), then the
    // lists "CompatibleSeals" and "CompatibleWallClamps". Reading requires the guide, roller,
    // stopper, wall bracket and header Ids, their quantities (the header's aside) and
    // "DoubleDoor"; the optional Ids and quantities of the handle, jamb, sweep, standoff
    // fitting, bumper and brackets read 0 when absent and then hold a value; an absent header
    // quantity reads 1; without "WallClampDefaultId" both default clamp Ids are empty; an
    // older "GlassBracket90Id" gives both bracket Ids; the lists add to the entries held.
    // Nothing changes when a value fails to read.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    struct TValues {
        int DoorGuideId = 0;
        int DoorGuideQuantity = 0;
        std::optional<int> DoorHandleId;
        std::optional<int> DoorHandleQuantity;
        std::optional<int> DoorJambId;
        int DoorJambQuantity = 0;
        TLength DoorOverlap;
        int DoorRollerId = 0;
        int DoorRollerQuantity = 0;
        int DoorStopperId = 0;
        int DoorStopperQuantity = 0;
        std::optional<int> DoorSweepId;
        std::optional<int> DoorSweepQuantity;
        bool DoubleDoor = false;
        std::optional<int> GlassBracket90LeftId;
        int GlassBracket90LeftQuantity = 0;
        std::optional<int> GlassBracket90RightId;
        int GlassBracket90RightQuantity = 0;
        int HeaderId = 0;
        int HeaderQuantity = 0;
        std::optional<int> StandoffFittingId;
        std::optional<int> StandoffFittingQuantity;
        int WallBracketId = 0;
        int WallBracketQuantity = 0;
        std::optional<int> ChannelId;
        TLength DoorHandleInset;
        TSliderOverlapApplication OverlapApplication = TSliderOverlapApplication::BothPanelsEqually;
        int WallClampDefaultQuantity = 0;
        int FloorClampDefaultQuantity = 0;
        std::optional<int> DoorBottomBumperId;
        int DoorBottomBumperQuantity = 0;
        bool SuppressFixedPanelFixtureWarning = false;
        bool DoorHandleCenterOnDoor = false;
        TLength DoorHandleMinHeight;
        TLength DoorHandleMaxHeight;
        TLength DoorHandleDefaultHeight;
        bool ZeroDeductionsForFixings = false;
        std::optional<int> WallClampDefaultId;
        std::optional<int> FloorClampDefaultId;
        TLength MaxCurbSlope;
    };

    TCompatibleItemsRef FCompatibleSeals;
    TCompatibleItemsRef FCompatibleClamps;
    TValues FValues;
};

// A slider kit part as the part series takes it when the user picks the kit: the part's Id
// and its kit's values, read from the part each time.
class TSliderKitPart final : public ISeriesSliderKit {
public:
    // APart's properties must be a slider kit's (EkwDeveloperException otherwise).
    explicit TSliderKitPart(const TPart& APart);

    int GetId() const override;
    int GetWallClampDefaultQuantity() const override { return FKit.WallClampDefaultQuantity(); }
    int GetFloorClampDefaultQuantity() const override { return FKit.FloorClampDefaultQuantity(); }
    std::optional<int> GetWallClampDefaultId() const override { return FKit.WallClampDefaultId(); }
    std::optional<int> GetFloorClampDefaultId() const override { return FKit.FloorClampDefaultId(); }
    std::optional<int> GetDoorHandleId() const override { return FKit.DoorHandleId(); }
    std::optional<int> GetDoorSweepId() const override { return FKit.DoorSweepId(); }
    std::optional<int> GetChannelId() const override { return FKit.ChannelId(); }
    std::optional<int> GetDoorJambId() const override { return FKit.DoorJambId(); }

private:
    const TPart& FPart;
    const TPPSliderKit& FKit;
};

class TPPSliderTrack : public TPPGlassPart {
public:
    explicit TPPSliderTrack(TPart* AParent);
    ~TPPSliderTrack() override;
    std::string ClassName() const override { return "TPPSliderTrack"; }

    // A circular track's diameter, and a rectangular profile's depth and height.
    TLength Diameter() const noexcept { return FDiameter; }
    void SetDiameter(TLength AValue) noexcept { FDiameter = AValue; }
    TLength ProfileDepth() const noexcept { return FProfileDepth; }
    void SetProfileDepth(TLength AValue) noexcept { FProfileDepth = AValue; }
    TLength ProfileHeight() const noexcept { return FProfileHeight; }
    void SetProfileHeight(TLength AValue) noexcept { FProfileHeight = AValue; }
    // A rectangular profile (else circular); true for a new track.
    bool Rectangular() const noexcept { return FRectangular; }
    void SetRectangular(bool AValue) noexcept { FRectangular = AValue; }
    TLength StockLength() const noexcept { return FStockLength; }
    void SetStockLength(TLength AValue) noexcept { FStockLength = AValue; }
    // The edge the track starts on (not owned).
    TEdge* Edge() const noexcept { return FEdge; }
    void SetEdge(TEdge* AValue) noexcept { FEdge = AValue; }
    TLength OffsetFromTop() const noexcept { return FOffsetFromTop; }
    void SetOffsetFromTop(TLength AValue) noexcept { FOffsetFromTop = AValue; }
    TPartClearance& DoorClearance() const noexcept { return *FDoorClearance; }
    // A second track at an offset.
    bool DoubleTrack() const noexcept { return FDoubleTrack; }
    void SetDoubleTrack(bool AValue) noexcept { FDoubleTrack = AValue; }
    TLength DoubleTrackOffset() const noexcept { return FDoubleTrackOffset; }
    void SetDoubleTrackOffset(TLength AValue) noexcept { FDoubleTrackOffset = AValue; }
    bool InternalWallBracket() const noexcept { return FInternalWallBracket; }
    void SetInternalWallBracket(bool AValue) noexcept { FInternalWallBracket = AValue; }
    // The fixed panel is attached to the track, with its clearance and centre offset.
    bool FixedPanelAttached() const noexcept { return FFixedPanelAttached; }
    void SetFixedPanelAttached(bool AValue) noexcept { FFixedPanelAttached = AValue; }
    TPartClearance& FixedPanelClearance() const noexcept { return *FFixedPanelClearance; }
    TLength FixedPanelCentreOffset() const noexcept { return FFixedPanelCentreOffset; }
    void SetFixedPanelCentreOffset(TLength AValue) noexcept { FFixedPanelCentreOffset = AValue; }
    // The track runs along the floor instead of the header.
    bool BottomMounted() const noexcept { return FBottomMounted; }
    void SetBottomMounted(bool AValue) noexcept { FBottomMounted = AValue; }

    // The track the door plane needs: the start edge's length and its panel's two tight gaps,
    // then for every further panel up to the last one of the door plane its top edge and two
    // tight gaps (current system). 0 without an edge. The walk stops at a panel without a next
    // one and never visits more panels than the design has.
    TLength GetLength() const;
    TLength Length() const { return GetLength(); }
    // The top edge of the panel that walk ends on; nullptr without an edge.
    TEdge* LastEdge() const;

    // "BottomMounted", "Diameter", "ProfileDepth", "ProfileHeight", "Rectangular",
    // "DoubleTrack", "DoubleTrackOffset", "StockLength", "OffsetFromTop",
    // "InternalWallBracket", "FixedPanelAttached", "FixedPanelCentreOffset", children
    // "DoorClearance" and "FixedClearance", the edge reference. Reading: the sizes, offsets,
    // "Rectangular" and "DoubleTrack" are required; "FixedPanelAttached" with "FixedClearance"
    // and the required "FixedPanelCentreOffset" only when the flag is present;
    // "InternalWallBracket" and "BottomMounted" when present, else false.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    // The panels the track spans, from its edge's panel on; empty without an edge.
    std::vector<const TGlassPanel*> SpannedPanels() const;

    TLength FDiameter;
    TLength FProfileDepth;
    TLength FProfileHeight;
    bool FRectangular = true;
    TLength FStockLength;
    TEdge* FEdge = nullptr;
    TLength FOffsetFromTop;
    std::unique_ptr<TPartClearance> FDoorClearance;
    bool FDoubleTrack = false;
    TLength FDoubleTrackOffset;
    bool FInternalWallBracket = false;
    bool FFixedPanelAttached = false;
    std::unique_ptr<TPartClearance> FFixedPanelClearance;
    TLength FFixedPanelCentreOffset;
    bool FBottomMounted = false;
};

class TPPSliderWallBracket : public TPPGlassPart {
public:
    explicit TPPSliderWallBracket(TPart* AParent);
    ~TPPSliderWallBracket() override;
    std::string ClassName() const override { return "TPPSliderWallBracket"; }

    // The sizes it is drawn with.
    TLength DisplayWidth() const noexcept { return FDisplayWidth; }
    void SetDisplayWidth(TLength AValue) noexcept { FDisplayWidth = AValue; }
    TLength DisplayHeight() const noexcept { return FDisplayHeight; }
    void SetDisplayHeight(TLength AValue) noexcept { FDisplayHeight = AValue; }
    TLength DisplayLength() const noexcept { return FDisplayLength; }
    void SetDisplayLength(TLength AValue) noexcept { FDisplayLength = AValue; }
    TPartClearance& WallClearance() const noexcept { return *FWallClearance; }

    // "DisplayWidth", "DisplayHeight", "DisplayLength" (required), child "WallClearance".
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TLength FDisplayWidth;
    TLength FDisplayHeight;
    TLength FDisplayLength;
    std::unique_ptr<TPartClearance> FWallClearance;
};

// A slider fitting with a hole in the glass (a single hole after construction).
class TPPSliderGlassFitting : public TPPGlassPart {
public:
    explicit TPPSliderGlassFitting(TPart* AParent);
    ~TPPSliderGlassFitting() override;
    std::string ClassName() const override { return "TPPSliderGlassFitting"; }

    TCutout& Cutout() const noexcept { return *FCutout; }
    TCutout* PartCutout() const noexcept override { return FCutout.get(); }

    // Child "Cutout".
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

protected:
    // The current system's hole diameter and offset inwards of a single or double hole
    // cutout, and the second hole's offset inwards of a double one; 0 for other kinds.
    TLength CutoutHoleDiameter() const;
    TLength CutoutHoleSetDown() const;
    TLength CutoutHole2OffsetInwards() const;
    // The glass thickness limits as current-system lengths; setting changes only the
    // current system's value.
    TLength ThicknessMin() const { return TLength(MinGlassThickness().Value()); }
    TLength ThicknessMax() const { return TLength(MaxGlassThickness().Value()); }

private:
    std::unique_ptr<TCutout> FCutout;
};

// A bracket joining the sliding door's panel and a return.
class TPPSliderGlassBracket : public TPPSliderGlassFitting {
public:
    explicit TPPSliderGlassBracket(TPart* AParent);
    ~TPPSliderGlassBracket() override;
    std::string ClassName() const override { return "TPPSliderGlassBracket"; }

    // The hole in the adjacent glass (a single hole after construction).
    TCutout& Cutout2() const noexcept { return *FCutout2; }
    TLength HoleDiameter() const noexcept { return FHoleDiameter; }
    void SetHoleDiameter(TLength AValue) noexcept { FHoleDiameter = AValue; }
    TLength HoleDoorInset() const noexcept { return FHoleDoorInset; }
    void SetHoleDoorInset(TLength AValue) noexcept { FHoleDoorInset = AValue; }
    TLength HoleFixedInset() const noexcept { return FHoleFixedInset; }
    void SetHoleFixedInset(TLength AValue) noexcept { FHoleFixedInset = AValue; }
    TLength HoleSetDown() const noexcept { return FHoleSetDown; }
    void SetHoleSetDown(TLength AValue) noexcept { FHoleSetDown = AValue; }
    // A second hole, placed from the first.
    bool DoubleHole() const noexcept { return FDoubleHole; }
    void SetDoubleHole(bool AValue) noexcept { FDoubleHole = AValue; }
    TLength Hole2SetDownFromHole1() const noexcept { return FHole2SetDownFromHole1; }
    void SetHole2SetDownFromHole1(TLength AValue) noexcept { FHole2SetDownFromHole1 = AValue; }
    TLength Hole2InsetFromHole1() const noexcept { return FHole2InsetFromHole1; }
    void SetHole2InsetFromHole1(TLength AValue) noexcept { FHole2InsetFromHole1 = AValue; }
    bool InvertHolesWhenLeftReturn() const noexcept { return FInvertHolesWhenLeftReturn; }
    void SetInvertHolesWhenLeftReturn(bool AValue) noexcept { FInvertHolesWhenLeftReturn = AValue; }
    bool Rectangular() const noexcept { return FRectangular; }
    void SetRectangular(bool AValue) noexcept { FRectangular = AValue; }
    TLength DisplayWidth() const noexcept { return FDisplayWidth; }
    void SetDisplayWidth(TLength AValue) noexcept { FDisplayWidth = AValue; }
    TLength DisplayHeight() const noexcept { return FDisplayHeight; }
    void SetDisplayHeight(TLength AValue) noexcept { FDisplayHeight = AValue; }
    TLength DisplayDiameter() const noexcept { return FDisplayDiameter; }
    void SetDisplayDiameter(TLength AValue) noexcept { FDisplayDiameter = AValue; }
    TLength DisplayThickness() const noexcept { return FDisplayThickness; }
    void SetDisplayThickness(TLength AValue) noexcept { FDisplayThickness = AValue; }
    // True for a new bracket.
    bool UseHoles() const noexcept { return FUseHoles; }
    void SetUseHoles(bool AValue) noexcept { FUseHoles = AValue; }
    TLength CutoutInset() const noexcept { return FCutoutInset; }
    void SetCutoutInset(TLength AValue) noexcept { FCutoutInset = AValue; }

    // Child "CutoutAdjacent", then "UseHoles", "HoleDiameter", "HoleFixedInset",
    // "HoleDoorInset", "HoleSetDown", "DoubleHole", "Hole2SetDownFromHole1",
    // "Hole2InsetFromHole1", "InvertHolesWhenLeftReturn", "Rectangular", "DisplayThickness",
    // "DisplayWidth", "DisplayHeight", "DisplayDiameter", "CutoutInset". Reading: "UseHoles"
    // when present, else true; "CutoutInset" when present; the others required.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    std::unique_ptr<TCutout> FCutout2;
    TLength FHoleDiameter;
    TLength FHoleDoorInset;
    TLength FHoleFixedInset;
    TLength FHoleSetDown;
    bool FDoubleHole = false;
    TLength FHole2SetDownFromHole1;
    TLength FHole2InsetFromHole1;
    bool FInvertHolesWhenLeftReturn = false;
    bool FRectangular = false;
    TLength FDisplayWidth;
    TLength FDisplayHeight;
    TLength FDisplayDiameter;
    TLength FDisplayThickness;
    bool FUseHoles = true;
    TLength FCutoutInset;
};

class TPPStandoffFitting : public TPPSliderGlassFitting {
public:
    using TPPSliderGlassFitting::TPPSliderGlassFitting;
    std::string ClassName() const override { return "TPPStandoffFitting"; }
    // The thickness limits always apply.
    bool GetCheckGlassThickness() const override { return true; }

    // From the header's centre line to the inside of the glass.
    TLength CentrelineOffset() const noexcept { return FCentrelineOffset; }
    void SetCentrelineOffset(TLength AValue) noexcept { FCentrelineOffset = AValue; }
    // The hole's inset from the edge.
    TLength HoleInset() const noexcept { return FHoleInset; }
    void SetHoleInset(TLength AValue) noexcept { FHoleInset = AValue; }
    // A hole inset that changes with the panel's width.
    bool HoleInsetChangesOnWidth() const noexcept { return FHoleInsetChangesOnWidth; }
    void SetHoleInsetChangesOnWidth(bool AValue) noexcept { FHoleInsetChangesOnWidth = AValue; }
    TLength HoleInsetAwayFromDoor() const noexcept { return FHoleInsetAwayFromDoor; }
    void SetHoleInsetAwayFromDoor(TLength AValue) noexcept { FHoleInsetAwayFromDoor = AValue; }
    TLength HoleInsetAwayFromOther() const noexcept { return FHoleInsetAwayFromOther; }
    void SetHoleInsetAwayFromOther(TLength AValue) noexcept { FHoleInsetAwayFromOther = AValue; }
    TLength HoleInsetPanelWidthThreshold() const noexcept { return FHoleInsetPanelWidthThreshold; }
    void SetHoleInsetPanelWidthThreshold(TLength AValue) noexcept { FHoleInsetPanelWidthThreshold = AValue; }
    // A third fitting added automatically up to a panel width, centred on the edge or inset.
    bool AutoAdd3rdFitting() const noexcept { return FAutoAdd3rdFitting; }
    void SetAutoAdd3rdFitting(bool AValue) noexcept { FAutoAdd3rdFitting = AValue; }
    TLength MaxWidthFor3rdFitting() const noexcept { return FMaxWidthFor3rdFitting; }
    void SetMaxWidthFor3rdFitting(TLength AValue) noexcept { FMaxWidthFor3rdFitting = AValue; }
    bool Centre3rdFitting() const noexcept { return FCentre3rdFitting; }
    void SetCentre3rdFitting(bool AValue) noexcept { FCentre3rdFitting = AValue; }
    TLength InsetFor3rdFitting() const noexcept { return FInsetFor3rdFitting; }
    void SetInsetFor3rdFitting(TLength AValue) noexcept { FInsetFor3rdFitting = AValue; }
    // Round after construction; the sizes are the rectangular kind's.
    TStandoffFittingType FittingType() const noexcept { return FFittingType; }
    void SetFittingType(TStandoffFittingType AValue) noexcept { FFittingType = AValue; }
    TLength RectangularBackHeight() const noexcept { return FRectangularBackHeight; }
    void SetRectangularBackHeight(TLength AValue) noexcept { FRectangularBackHeight = AValue; }
    TLength RectangularBackWidth() const noexcept { return FRectangularBackWidth; }
    void SetRectangularBackWidth(TLength AValue) noexcept { FRectangularBackWidth = AValue; }
    TLength RectangularFrontHeight() const noexcept { return FRectangularFrontHeight; }
    void SetRectangularFrontHeight(TLength AValue) noexcept { FRectangularFrontHeight = AValue; }
    TLength RectangularFrontWidth() const noexcept { return FRectangularFrontWidth; }
    void SetRectangularFrontWidth(TLength AValue) noexcept { FRectangularFrontWidth = AValue; }
    TLength GlassThicknessMin() const { return ThicknessMin(); }
    void SetGlassThicknessMin(TLength AValue) { MinGlassThickness().SetValue(AValue.FValue); }
    TLength GlassThicknessMax() const { return ThicknessMax(); }
    void SetGlassThicknessMax(TLength AValue) { MaxGlassThickness().SetValue(AValue.FValue); }
    // The cutout's hole: diameter and offset inwards of a single or double hole, the second
    // hole's offset inwards of a double one; 0 for other kinds.
    TLength HoleDiameter() const { return CutoutHoleDiameter(); }
    TLength HoleSetDown() const { return CutoutHoleSetDown(); }
    TLength Hole2OffsetInwards() const { return CutoutHole2OffsetInwards(); }

    // "CentrelineOffset", "HoleInset", "HoleInsetChangesOnWidth", "HoleInsetWidthThreshold",
    // "HoleInsetAwayFromDoor", "HoleInsetAwayFromOther", "AutoAdd3rdFitting",
    // "MaxWidthFor3rdFitting", "Centre3rdFitting", "InsetFor3rdFitting", "FittingType" and the
    // four rectangular sizes. Reading: an older document's "HoleDiameter" and "HoleSetDown"
    // go into the cutout's hole (a cutout of no hole kind fails the read); the ten values up
    // to "InsetFor3rdFitting" are required; without "FittingType" the fitting is round and the
    // sizes keep their values.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TLength FCentrelineOffset;
    TLength FHoleInset;
    bool FHoleInsetChangesOnWidth = false;
    TLength FHoleInsetAwayFromDoor;
    TLength FHoleInsetAwayFromOther;
    TLength FHoleInsetPanelWidthThreshold;
    bool FAutoAdd3rdFitting = false;
    TLength FMaxWidthFor3rdFitting;
    bool FCentre3rdFitting = false;
    TLength FInsetFor3rdFitting;
    TStandoffFittingType FFittingType = TStandoffFittingType::sftRound;
    TLength FRectangularBackHeight;
    TLength FRectangularBackWidth;
    TLength FRectangularFrontHeight;
    TLength FRectangularFrontWidth;
};

class TPPDoorRoller : public TPPSliderGlassFitting {
public:
    using TPPSliderGlassFitting::TPPSliderGlassFitting;
    std::string ClassName() const override { return "TPPDoorRoller"; }
    bool GetCheckGlassThickness() const override { return true; }

    TLength CentrelineOffset() const noexcept { return FCentrelineOffset; }
    void SetCentrelineOffset(TLength AValue) noexcept { FCentrelineOffset = AValue; }
    // Limits of the door the roller carries; 0 means no limit. The weight is in the current
    // system's weight unit.
    int DoorMaxWeight() const noexcept { return FDoorMaxWeight; }
    void SetDoorMaxWeight(int AValue) noexcept { FDoorMaxWeight = AValue; }
    TLength DoorMaxWidth() const noexcept { return FDoorMaxWidth; }
    void SetDoorMaxWidth(TLength AValue) noexcept { FDoorMaxWidth = AValue; }
    TLength DoorMaxHeight() const noexcept { return FDoorMaxHeight; }
    void SetDoorMaxHeight(TLength AValue) noexcept { FDoorMaxHeight = AValue; }
    // The sizes of the hanging kind.
    TLength HangingClampDiameter() const noexcept { return FHangingClampDiameter; }
    void SetHangingClampDiameter(TLength AValue) noexcept { FHangingClampDiameter = AValue; }
    TLength HangingClampLength() const noexcept { return FHangingClampLength; }
    void SetHangingClampLength(TLength AValue) noexcept { FHangingClampLength = AValue; }
    TLength HoleInset() const noexcept { return FHoleInset; }
    void SetHoleInset(TLength AValue) noexcept { FHoleInset = AValue; }
    // Rollers come in pairs.
    bool RequiresPair() const noexcept { return FRequiresPair; }
    void SetRequiresPair(bool AValue) noexcept { FRequiresPair = AValue; }
    TDoorRollerType RollerType() const noexcept { return FRollerType; }
    void SetRollerType(TDoorRollerType AValue) noexcept { FRollerType = AValue; }
    // The sizes of the round kind.
    TLength RoundClampDiameter() const noexcept { return FRoundClampDiameter; }
    void SetRoundClampDiameter(TLength AValue) noexcept { FRoundClampDiameter = AValue; }
    TLength RoundInnerDiameter() const noexcept { return FRoundInnerDiameter; }
    void SetRoundInnerDiameter(TLength AValue) noexcept { FRoundInnerDiameter = AValue; }
    TLength RoundInnerWidth() const noexcept { return FRoundInnerWidth; }
    void SetRoundInnerWidth(TLength AValue) noexcept { FRoundInnerWidth = AValue; }
    TLength RoundOuterDiameter() const noexcept { return FRoundOuterDiameter; }
    void SetRoundOuterDiameter(TLength AValue) noexcept { FRoundOuterDiameter = AValue; }
    // The sizes of the carriage kind.
    TLength CarriageInnerHeight() const noexcept { return FCarriageInnerHeight; }
    void SetCarriageInnerHeight(TLength AValue) noexcept { FCarriageInnerHeight = AValue; }
    TLength CarriageInnerWidth() const noexcept { return FCarriageInnerWidth; }
    void SetCarriageInnerWidth(TLength AValue) noexcept { FCarriageInnerWidth = AValue; }
    TLength CarriageOverhangInnerHeight() const noexcept { return FCarriageOverhangInnerHeight; }
    void SetCarriageOverhangInnerHeight(TLength AValue) noexcept { FCarriageOverhangInnerHeight = AValue; }
    TLength CarriageThickness() const noexcept { return FCarriageThickness; }
    void SetCarriageThickness(TLength AValue) noexcept { FCarriageThickness = AValue; }
    TLength CarriageLength() const noexcept { return FCarriageLength; }
    void SetCarriageLength(TLength AValue) noexcept { FCarriageLength = AValue; }
    TEdge* Edge() const noexcept { return FEdge; }
    void SetEdge(TEdge* AValue) noexcept { FEdge = AValue; }
    // The sizes of the bottom-track kinds.
    TLength BottomTrackRectHeight() const noexcept { return FBottomTrackRectHeight; }
    void SetBottomTrackRectHeight(TLength AValue) noexcept { FBottomTrackRectHeight = AValue; }
    TLength BottomTrackRectWidth() const noexcept { return FBottomTrackRectWidth; }
    void SetBottomTrackRectWidth(TLength AValue) noexcept { FBottomTrackRectWidth = AValue; }
    TLength BottomTrackRoundDiam() const noexcept { return FBottomTrackRoundDiam; }
    void SetBottomTrackRoundDiam(TLength AValue) noexcept { FBottomTrackRoundDiam = AValue; }
    bool InsideOnlyMount() const noexcept { return FInsideOnlyMount; }
    void SetInsideOnlyMount(bool AValue) noexcept { FInsideOnlyMount = AValue; }
    bool RoundClampInterior() const noexcept { return FRoundClampInterior; }
    void SetRoundClampInterior(bool AValue) noexcept { FRoundClampInterior = AValue; }
    // A bottom bumper rather than a roller.
    bool IsBumber() const noexcept { return FIsBumber; }
    void SetIsBumber(bool AValue) noexcept { FIsBumber = AValue; }
    TLength GlassThicknessMin() const { return ThicknessMin(); }
    void SetGlassThicknessMin(TLength AValue) { MinGlassThickness().SetValue(AValue.FValue); }
    TLength GlassThicknessMax() const { return ThicknessMax(); }
    void SetGlassThicknessMax(TLength AValue) { MaxGlassThickness().SetValue(AValue.FValue); }
    // As for the standoff fitting.
    TLength HoleDiameter() const { return CutoutHoleDiameter(); }
    TLength HoleSetDown() const { return CutoutHoleSetDown(); }
    TLength Hole2OffsetInwards() const { return CutoutHole2OffsetInwards(); }

    // "RollerType", "CentrelineOffset", "HoleInset", "RequiresPair", "DoorMaxWeight",
    // "DoorMaxWidth", "DoorMaxHeight", "InsideOnlyMount", "IsBumber", the round, hanging,
    // carriage and bottom-track sizes with "RoundClampInterior", then the edge reference.
    // Reading: an older document's "HoleDiameter", "HoleSetDown" (and "Hole2SetDown" for a
    // double hole) go into the cutout's hole (a cutout of no hole kind fails the read);
    // "DoorMaxHeight" and "InsideOnlyMount" when present; "IsBumber" when present, else false;
    // "RoundClampInterior" when present, else true; the carriage sizes only with
    // "CarriageInnerHeight" and the bottom-track sizes only with "BottomTrackRectHeight"; the
    // others required.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TLength FCentrelineOffset;
    int FDoorMaxWeight = 0;
    TLength FDoorMaxWidth;
    TLength FHangingClampDiameter;
    TLength FHangingClampLength;
    TLength FHoleInset;
    bool FRequiresPair = false;
    TDoorRollerType FRollerType = TDoorRollerType::drtRound;
    TLength FRoundClampDiameter;
    TLength FRoundInnerDiameter;
    TLength FRoundInnerWidth;
    TLength FRoundOuterDiameter;
    TLength FCarriageInnerHeight;
    TLength FCarriageInnerWidth;
    TLength FCarriageOverhangInnerHeight;
    TLength FCarriageThickness;
    TLength FCarriageLength;
    TEdge* FEdge = nullptr;
    TLength FDoorMaxHeight;
    TLength FBottomTrackRectHeight;
    TLength FBottomTrackRectWidth;
    TLength FBottomTrackRoundDiam;
    bool FInsideOnlyMount = false;
    bool FRoundClampInterior = false;
    bool FIsBumber = false;
};

class TPPDoorGuide : public TPPSliderGlassFitting {
public:
    // Its cutout is of kind ctNone after construction.
    explicit TPPDoorGuide(TPart* AParent);
    ~TPPDoorGuide() override;
    std::string ClassName() const override { return "TPPDoorGuide"; }

    TPartClearance& DoorClearance() const noexcept { return *FDoorClearance; }
    TPartClearance& FixedClearance() const noexcept { return *FFixedClearance; }
    bool DoubleDoorGuide() const noexcept { return FDoubleDoorGuide; }
    void SetDoubleDoorGuide(bool AValue) noexcept { FDoubleDoorGuide = AValue; }
    TEdge* Edge() const noexcept { return FEdge; }
    void SetEdge(TEdge* AValue) noexcept { FEdge = AValue; }
    // The sizes it is drawn with.
    TLength DisplayLength() const noexcept { return FDisplayLength; }
    void SetDisplayLength(TLength AValue) noexcept { FDisplayLength = AValue; }
    TLength DisplayHeight() const noexcept { return FDisplayHeight; }
    void SetDisplayHeight(TLength AValue) noexcept { FDisplayHeight = AValue; }
    TLength DisplayWidth() const noexcept { return FDisplayWidth; }
    void SetDisplayWidth(TLength AValue) noexcept { FDisplayWidth = AValue; }
    TLength DisplayMiddleWidth() const noexcept { return FDisplayMiddleWidth; }
    void SetDisplayMiddleWidth(TLength AValue) noexcept { FDisplayMiddleWidth = AValue; }
    bool TopMounted() const noexcept { return FTopMounted; }
    void SetTopMounted(bool AValue) noexcept { FTopMounted = AValue; }
    TLength CutoutInset() const noexcept { return FCutoutInset; }
    void SetCutoutInset(TLength AValue) noexcept { FCutoutInset = AValue; }

    // "DoubleDoorGuide", "TopMounted", "CutoutInset", "DisplayLength", "DisplayHeight",
    // "DisplayWidth", "DisplayMiddleWidth", children "DoorClearance" and "FixedClearance", the
    // edge reference. Reading: "TopMounted" with the required "CutoutInset" when present, else
    // false and 0; the others required.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    std::unique_ptr<TPartClearance> FDoorClearance;
    std::unique_ptr<TPartClearance> FFixedClearance;
    bool FDoubleDoorGuide = false;
    TEdge* FEdge = nullptr;
    TLength FDisplayLength;
    TLength FDisplayHeight;
    TLength FDisplayWidth;
    TLength FDisplayMiddleWidth;
    bool FTopMounted = false;
    TLength FCutoutInset;
};

} // namespace vardell
