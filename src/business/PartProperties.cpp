#include "business/PartProperties.h"

#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/Shower.h"
#include "business/StockPanel.h"
#include "core/Exceptions.h"
#include "core/XmlAttributeTable.h"
#include "core/XmlValues.h"

namespace vardell {

namespace {

std::unique_ptr<TPartClearance> NewClearance(TPart* APart, int AReference) {
    auto clearance = std::make_unique<TPartClearance>(APart);
    clearance->SetReference(AReference);
    return clearance;
}

std::unique_ptr<TCutout> NewCutout(TPart* APart, TCutoutType AType) {
    auto cutout = std::make_unique<TCutout>(APart);
    if (AType != TCutoutType::ctNone) {
        cutout->SetCutoutType(AType);
    }
    return cutout;
}

// The current system's value of a hole dimension of the cutout's shape (0 when the shape has
// no such hole).
TCPHoleSingle* SingleHole(const TCutout& ACutout) {
    return dynamic_cast<TCPHoleSingle*>(ACutout.Properties());
}

} // namespace

std::unique_ptr<TPartProperties> CreatePartProperties(TPartType AType, TPart* APart) {
    using P = TPartType;
    switch (AType) {
    case P::ptUndefined:
    case P::ptSilicon:
    case P::ptMiscellaneous:
    case P::ptSurcharge:
        return std::make_unique<TPartProperties>();
    case P::ptHandle:
        return std::make_unique<TPPHandle>(APart);
    case P::ptGlassHinge:
        return std::make_unique<TPPGlassHinge>(APart);
    case P::ptWallHinge:
        return std::make_unique<TPPWallHinge>(APart);
    case P::ptGlassPivot:
        return std::make_unique<TPPGlassPivot>(APart);
    case P::ptWallPivot:
        return std::make_unique<TPPWallPivot>(APart);
    case P::ptTopBottomPivot:
        return std::make_unique<TPPTopBottomPivot>(APart);
    case P::ptGlassClamp:
        return std::make_unique<TPPGlassClamp>(APart);
    case P::ptWallClamp:
        return std::make_unique<TPPWallClamp>(APart);
    case P::ptTransomClamp:
        return std::make_unique<TPPTransomClamp>(APart);
    case P::ptMiniClip:
        return std::make_unique<TPPMiniClip>(APart);
    case P::ptHeadBar:
    case P::ptHeadChannel:
        return std::make_unique<TPPHeadChannel>(APart);
    case P::ptChannel:
        return std::make_unique<TPPChannel>(APart);
    case P::ptVinylProfile:
        return std::make_unique<TPPVinylProfile>(APart);
    case P::ptWaterBar:
        return std::make_unique<TPPWaterBar>(APart);
    case P::ptSliderKit:
        return std::make_unique<TPPSliderKit>();
    case P::ptSliderTrack:
        return std::make_unique<TPPSliderTrack>(APart);
    case P::ptSliderWallBracket:
        return std::make_unique<TPPSliderWallBracket>(APart);
    case P::ptSliderGlassBracket:
        return std::make_unique<TPPSliderGlassBracket>(APart);
    case P::ptStandoffFitting:
        return std::make_unique<TPPStandoffFitting>(APart);
    case P::ptDoorRoller:
        return std::make_unique<TPPDoorRoller>(APart);
    case P::ptDoorGuide:
        return std::make_unique<TPPDoorGuide>(APart);
    case P::ptDoorStopper:
        return std::make_unique<TPPDoorStopper>(APart);
    case P::ptStockPanel:
        return std::make_unique<TPPStockPanel>();
    }
    throw EkwDeveloperException(rsPartTypeNotHandled);
}

// ---------------------------------------------------------------------------------------------
// TPPGlassPart

TPPGlassPart::TPPGlassPart(TPart* AParent)
    : FParent(AParent) {}

void TPPGlassPart::FromXml(TXmlNode ANode) {
    TPartProperties::FromXml(ANode);
    if (ANode.IsNil() || !ANode.HasAttribute("CheckGlassThickness")) {
        return;
    }
    const bool check = ANode.AttributeAsBoolean("CheckGlassThickness");
    TZRValue minimum(TUnitType::utLinear);
    TZRValue maximum(TUnitType::utLinear);
    minimum.FromXml(ANode.ChildNamed("MinGlassThickness"));
    maximum.FromXml(ANode.ChildNamed("MaxGlassThickness"));
    FCheckGlassThickness = check;
    FMinGlassThickness = minimum;
    FMaxGlassThickness = maximum;
}

void TPPGlassPart::ToXml(TXmlNode ANode) const {
    TPartProperties::ToXml(ANode);
    ANode.SetAttribute("CheckGlassThickness", GetCheckGlassThickness());
    FMinGlassThickness.ToXml(ANode.AddChild("MinGlassThickness"));
    FMaxGlassThickness.ToXml(ANode.AddChild("MaxGlassThickness"));
}

void TPPGlassPart::WriteEdgeReference(TXmlNode ANode, const TEdge* AEdge) {
    if (AEdge == nullptr) {
        return;
    }
    ANode.SetAttribute("EdgeParentIndex", AEdge->Parent() != nullptr ? AEdge->Parent()->Index() : -1);
    ANode.SetAttribute("EdgeIndex", AEdge->Index());
}

void TPPGlassPart::ReadEdgeReference(TXmlNode ANode, TEdge*& AEdge) const {
    if (ANode.IsNil() || !ANode.HasAttribute("EdgeIndex")) {
        return;
    }
    const int panelIndex = ANode.AttributeAsInteger("EdgeParentIndex");
    const int edgeIndex = ANode.AttributeAsInteger("EdgeIndex");
    AEdge = LookupEdge(panelIndex, edgeIndex);
}

TEdge* TPPGlassPart::LookupEdge(int APanelIndex, int AEdgeIndex) const {
    const TShower* shower = FParent != nullptr ? FParent->Shower() : nullptr;
    if (shower == nullptr) {
        // A catalogue text carries no design references; one that does is damaged.
        throw EConvertError(rsPartEdgeReferenceWithoutDesign);
    }
    const TGlassPanel* panel = shower->Panels().ItemBy(APanelIndex);
    TEdge* edge = panel != nullptr ? panel->Edges().ItemBy(AEdgeIndex) : nullptr;
    if (edge == nullptr) {
        throw EConvertError(rsPartEdgeReferenceMissing);
    }
    return edge;
}

// ---------------------------------------------------------------------------------------------
// TPPHandle

TPPHandle::TPPHandle(TPart* AParent)
    : TPPGlassPart(AParent)
    , FCutout(NewCutout(AParent, TCutoutType::ctNone)) {}

TPPHandle::~TPPHandle() = default;

void TPPHandle::SetHandleType(THandleType ANewType) {
    FHandleType = ANewType;
    FCentreOnPanel = ANewType == THandleType::htTowelBar;
    switch (ANewType) {
    case THandleType::htKnob:
    case THandleType::htThruGlassPull:
        FCutout->SetCutoutType(TCutoutType::ctHoleSingle);
        break;
    case THandleType::htPull:
    case THandleType::htTowelBar:
        FCutout->SetCutoutType(TCutoutType::ctHoleDouble);
        break;
    case THandleType::htCombo:
        FCutout->SetCutoutType(TCutoutType::ctHoleTriple);
        break;
    case THandleType::htUndefined:
        break;
    }
}

TZRValue TPPHandle::Inset() const {
    if (TCPHoleSingle* hole = SingleHole(*FCutout)) {
        return hole->HoleOffsetInwards();
    }
    return TZRValue(TUnitType::utLinear);
}

TZRValue& TPPHandle::GetDepth() {
    FDepth.Assign(2.0, 50.0);
    return FDepth;
}

TZRValue& TPPHandle::GetHeight() {
    if (FHandleType == THandleType::htPull || FHandleType == THandleType::htCombo) {
        const TZRValue& height = FCutout->Height();
        FHeight.Assign(height.ValueImperial(), height.ValueMetric());
    } else {
        FHeight.Assign(0.0, 0.0);
    }
    return FHeight;
}

TZRValue& TPPHandle::GetWidth() {
    switch (FHandleType) {
    case THandleType::htKnob:
    case THandleType::htThruGlassPull:
        FWidth.Assign(2.0, 50.0);
        break;
    case THandleType::htTowelBar:
        if (auto* hole = dynamic_cast<TCPHoleDouble*>(FCutout->Properties())) {
            FWidth.SetValue(hole->Hole2OffsetInwards().Value() + hole->HoleDiameter().Value());
        }
        break;
    case THandleType::htCombo:
        if (auto* hole = dynamic_cast<TCPHoleTriple*>(FCutout->Properties())) {
            FWidth.SetValue(hole->Hole3OffsetInwards().Value() + hole->HoleDiameter().Value());
        }
        break;
    case THandleType::htPull:
    case THandleType::htUndefined:
        FWidth.Assign(0.0, 0.0);
        break;
    }
    return FWidth;
}

// After "HandleType", which is read through SetHandleType (it gives the cutout its kind).
#define VARDELL_HANDLE_FIELDS(F)                                                                             \
    F(Boolean, "CentreOnPanel", FCentreOnPanel)                                                              \
    F(Boolean, "PositionBarBelowPull", FPositionBarBelowPull)                                                \
    F(BooleanIfPresent, "DoubleSided", FDoubleSided)                                                         \
    F(BooleanIfPresent, "ComboPullOutside", FComboPullOutside)                                               \
    F(BooleanIfPresent, "PullIsRectangular", FPullIsRectangular)                                             \
    F(Child, "Cutout", *FCutout)

void TPPHandle::FromXml(TXmlNode ANode) {
    TPPGlassPart::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    SetHandleType(ReadXmlOrdinal<THandleType>(ANode, "HandleType"));
    VARDELL_XML_READ_FIELDS(VARDELL_HANDLE_FIELDS);
}

void TPPHandle::ToXml(TXmlNode ANode) const {
    TPPGlassPart::ToXml(ANode);
    XmlWriteOrdinal(ANode, "HandleType", FHandleType);
    VARDELL_XML_WRITE_FIELDS(VARDELL_HANDLE_FIELDS);
}

// ---------------------------------------------------------------------------------------------
// Cutout fittings

TPPCutoutPartProps::TPPCutoutPartProps(TPart* AParent)
    : TPPGlassPart(AParent)
    , FCutout(NewCutout(AParent, TCutoutType::ctNone))
    , FClearance(NewClearance(AParent, 1)) {}

TPPCutoutPartProps::~TPPCutoutPartProps() = default;

#define VARDELL_CUTOUT_PART_FIELDS(F)                                                                        \
    F(Child, "Cutout", *FCutout)                                                                             \
    F(Child, "Clearance", *FClearance)

void TPPCutoutPartProps::FromXml(TXmlNode ANode) {
    TPPGlassPart::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_CUTOUT_PART_FIELDS);
}

void TPPCutoutPartProps::ToXml(TXmlNode ANode) const {
    TPPGlassPart::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_CUTOUT_PART_FIELDS);
}

TPPDoubleCutoutPartProps::TPPDoubleCutoutPartProps(TPart* AParent)
    : TPPCutoutPartProps(AParent)
    , FCutout2(NewCutout(AParent, TCutoutType::ctNone)) {}

TPPDoubleCutoutPartProps::~TPPDoubleCutoutPartProps() = default;

#define VARDELL_DOUBLE_CUTOUT_PART_FIELDS(F) F(Child, "CutoutAdjacent", *FCutout2)

void TPPDoubleCutoutPartProps::FromXml(TXmlNode ANode) {
    TPPCutoutPartProps::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_DOUBLE_CUTOUT_PART_FIELDS);
}

void TPPDoubleCutoutPartProps::ToXml(TXmlNode ANode) const {
    TPPCutoutPartProps::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_DOUBLE_CUTOUT_PART_FIELDS);
}

#define VARDELL_GLASS_PROPS_FIELDS(F) F(GeneralFloat, "Angle", FAngle)

void TPPGlassProps::FromXml(TXmlNode ANode) {
    TPPDoubleCutoutPartProps::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_GLASS_PROPS_FIELDS);
}

void TPPGlassProps::ToXml(TXmlNode ANode) const {
    TPPDoubleCutoutPartProps::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_GLASS_PROPS_FIELDS);
}

#define VARDELL_HINGE_LIMITS_FIELDS(F)                                                                       \
    F(Child, "MaxWeight2Hinges", MaxWeight2Hinges)                                                           \
    F(Child, "MaxWeight3Hinges", MaxWeight3Hinges)                                                           \
    F(Child, "MaxWidth2Hinges", MaxWidth2Hinges)                                                             \
    F(Child, "MaxWidth3Hinges", MaxWidth3Hinges)

// Read as a pair, and only when "MaxWidthAllowOverride" is present.
#define VARDELL_HINGE_OVERRIDE_FIELDS(F)                                                                     \
    F(Boolean, "MaxWidthAllowOverride", MaxWidthAllowOverride)                                               \
    F(FixedFloat, "MaxWidthTolerance", MaxWidthTolerance)

void THingeLimits::FromXml(TXmlNode ANode) {
    VARDELL_XML_READ_FIELDS(VARDELL_HINGE_LIMITS_FIELDS);
    if (ANode.HasAttribute("MaxWidthAllowOverride")) {
        VARDELL_XML_READ_FIELDS_STAGED(VARDELL_HINGE_OVERRIDE_FIELDS);
    }
}

void THingeLimits::ToXml(TXmlNode ANode) const {
    VARDELL_XML_WRITE_FIELDS(VARDELL_HINGE_LIMITS_FIELDS);
    VARDELL_XML_WRITE_FIELDS(VARDELL_HINGE_OVERRIDE_FIELDS);
}

void TPPGlassHinge::FromXml(TXmlNode ANode) {
    TPPGlassProps::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FLimits.FromXml(ANode);
}

void TPPGlassHinge::ToXml(TXmlNode ANode) const {
    TPPGlassProps::ToXml(ANode);
    FLimits.ToXml(ANode);
}

#define VARDELL_GLASS_PIVOT_FIELDS(F)                                                                        \
    F(Boolean, "ForTransom", FForTransom)                                                                    \
    F(Ordinal, "Orientation", FOrientation)                                                                  \
    F(Child, "Offset", FOffset)                                                                              \
    F(Child, "Offset2", FOffset2)

void TPPGlassPivot::FromXml(TXmlNode ANode) {
    TPPGlassHinge::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_GLASS_PIVOT_FIELDS);
}

void TPPGlassPivot::ToXml(TXmlNode ANode) const {
    TPPGlassHinge::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_GLASS_PIVOT_FIELDS);
}

#define VARDELL_GLASS_CLAMP_FIELDS(F)                                                                        \
    F(Boolean, "AngleAdjustable", FAngleAdjustable)                                                          \
    F(FixedFloat, "AngleAdjustableTo", FAngleAdjustableTo)                                                   \
    F(Boolean, "InternallyFixed", FInternallyFixed)                                                          \
    F(Boolean, "AlwaysOverlap", FAlwaysOverlap)                                                              \
    F(Integer, "OverlapCutoutNumber", FOverlapCutoutNumber)

void TPPGlassClamp::FromXml(TXmlNode ANode) {
    TPPGlassProps::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_GLASS_CLAMP_FIELDS);
}

void TPPGlassClamp::ToXml(TXmlNode ANode) const {
    TPPGlassProps::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_GLASS_CLAMP_FIELDS);
}

#define VARDELL_TRANSOM_CLAMP_FIELDS(F)                                                                      \
    F(Ordinal, "Type", FTransomClampType)                                                                    \
    F(Boolean, "IsOperable", FIsOperable)                                                                    \
    F(Child, "MaxHeight", FMaxHeight)                                                                        \
    F(Child, "MaxWidth", FMaxWidth)

void TPPTransomClamp::FromXml(TXmlNode ANode) {
    TPPGlassProps::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_TRANSOM_CLAMP_FIELDS);
}

void TPPTransomClamp::ToXml(TXmlNode ANode) const {
    TPPGlassProps::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_TRANSOM_CLAMP_FIELDS);
}

void TPPWallPropsLoaded::FromXml(TXmlNode ANode) {
    TPPCutoutPartProps::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FLimits.FromXml(ANode);
}

void TPPWallPropsLoaded::ToXml(TXmlNode ANode) const {
    TPPCutoutPartProps::ToXml(ANode);
    FLimits.ToXml(ANode);
}

#define VARDELL_WALL_HINGE_FIELDS(F) F(Boolean, "ForChannel", FForChannel)

void TPPWallHinge::FromXml(TXmlNode ANode) {
    TPPWallPropsLoaded::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_WALL_HINGE_FIELDS);
}

void TPPWallHinge::ToXml(TXmlNode ANode) const {
    TPPWallPropsLoaded::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_WALL_HINGE_FIELDS);
}

#define VARDELL_WALL_PIVOT_FIELDS(F) F(Child, "Offset", FOffset)

void TPPWallPivot::FromXml(TXmlNode ANode) {
    TPPWallPropsLoaded::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_WALL_PIVOT_FIELDS);
}

void TPPWallPivot::ToXml(TXmlNode ANode) const {
    TPPWallPropsLoaded::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_WALL_PIVOT_FIELDS);
}

#define VARDELL_TOP_BOTTOM_PIVOT_FIELDS(F) F(Boolean, "ForHeadChannel", FForHeadChannel)

void TPPTopBottomPivot::FromXml(TXmlNode ANode) {
    TPPWallPivot::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_TOP_BOTTOM_PIVOT_FIELDS);
}

void TPPTopBottomPivot::ToXml(TXmlNode ANode) const {
    TPPWallPivot::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_TOP_BOTTOM_PIVOT_FIELDS);
}

#define VARDELL_WALL_CLAMP_FIELDS(F) F(FixedFloat, "Angle", FAngle)

void TPPWallClamp::FromXml(TXmlNode ANode) {
    TPPCutoutPartProps::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_WALL_CLAMP_FIELDS);
}

void TPPWallClamp::ToXml(TXmlNode ANode) const {
    TPPCutoutPartProps::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_WALL_CLAMP_FIELDS);
}

// Read as a whole.
#define VARDELL_MINI_CLIP_FIELDS(F)                                                                          \
    F(Ordinal, "Type", FMiniClipType)                                                                        \
    F(Ordinal, "Orientation", FOrientation)                                                                  \
    F(GeneralFloat, "Angle", FAngle)

void TPPMiniClip::FromXml(TXmlNode ANode) {
    TPPGlassPart::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS_STAGED(VARDELL_MINI_CLIP_FIELDS);
}

void TPPMiniClip::ToXml(TXmlNode ANode) const {
    TPPGlassPart::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_MINI_CLIP_FIELDS);
}

// ---------------------------------------------------------------------------------------------
// Profiles

TPPProfileProps::TPPProfileProps(TPart* AParent)
    : TPPGlassPart(AParent)
    , FClearance(NewClearance(AParent, 1)) {}

TPPProfileProps::~TPPProfileProps() = default;

#define VARDELL_PROFILE_FIELDS(F)                                                                            \
    F(Child, "Clearance", *FClearance)                                                                       \
    F(Child, "Length", FLength)                                                                              \
    F(Child, "StockLength", FStockLength)

void TPPProfileProps::FromXml(TXmlNode ANode) {
    TPPGlassPart::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_PROFILE_FIELDS);
    ReadEdgeReference(ANode, FEdge);
}

void TPPProfileProps::ToXml(TXmlNode ANode) const {
    TPPGlassPart::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_PROFILE_FIELDS);
    WriteEdgeReference(ANode, FEdge);
}

TPPChannel::TPPChannel(TPart* AParent)
    : TPPProfileProps(AParent)
    , FCeiling(NewClearance(AParent, 2))
    , FFloor(NewClearance(AParent, 3)) {}

TPPChannel::~TPPChannel() = default;

#define VARDELL_CHANNEL_FIELDS(F)                                                                            \
    F(Boolean, "IsLiftAndDrop", FIsLiftAndDrop)                                                              \
    F(Child, "LiftAndDropClearanceCeiling", *FCeiling)                                                       \
    F(Child, "LiftAndDropClearanceFloor", *FFloor)

void TPPChannel::FromXml(TXmlNode ANode) {
    TPPProfileProps::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_CHANNEL_FIELDS);
}

void TPPChannel::ToXml(TXmlNode ANode) const {
    TPPProfileProps::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_CHANNEL_FIELDS);
}

TPPHeadChannel::TPPHeadChannel(TPart* AParent)
    : TPPProfileProps(AParent)
    , FDoorClearance(NewClearance(AParent, 2)) {}

TPPHeadChannel::~TPPHeadChannel() = default;

#define VARDELL_HEAD_CHANNEL_FIELDS(F) F(Child, "DoorClearance", *FDoorClearance)

void TPPHeadChannel::FromXml(TXmlNode ANode) {
    TPPProfileProps::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_HEAD_CHANNEL_FIELDS);
}

void TPPHeadChannel::ToXml(TXmlNode ANode) const {
    TPPProfileProps::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_HEAD_CHANNEL_FIELDS);
}

TPPWaterBar::TPPWaterBar(TPart* AParent)
    : TPPGlassPart(AParent)
    , FClearance(NewClearance(AParent, 1))
    , FEdges(std::make_unique<TEdgeList>()) {
    FClearance->SetAlwaysApply(true);
}

TPPWaterBar::~TPPWaterBar() = default;

#define VARDELL_WATER_BAR_FIELDS(F)                                                                          \
    F(Child, "Clearance", *FClearance)                                                                       \
    F(Child, "Length", FLength)                                                                              \
    F(Child, "StockLength", FStockLength)

void TPPWaterBar::FromXml(TXmlNode ANode) {
    TPPGlassPart::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_WATER_BAR_FIELDS);
    FEdges->Clear();
    for (const TXmlNode& child : ANode.ChildNodes()) {
        if (child.NodeName() != "Edge") {
            continue;
        }
        const int panelIndex = child.AttributeAsInteger("ParentIndex");
        const int edgeIndex = child.AttributeAsInteger("Index");
        FEdges->Add(LookupEdge(panelIndex, edgeIndex));
    }
}

void TPPWaterBar::ToXml(TXmlNode ANode) const {
    TPPGlassPart::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_WATER_BAR_FIELDS);
    for (const TEdge* edge : *FEdges) {
        TXmlNode child = ANode.AddChild("Edge");
        child.SetAttribute("ParentIndex", edge->Parent() != nullptr ? edge->Parent()->Index() : -1);
        child.SetAttribute("Index", edge->Index());
    }
}

// ---------------------------------------------------------------------------------------------
// Slider hardware

#define VARDELL_SLIDER_KIT_FIELDS(F) F(Boolean, "DoubleDoor", FDoubleDoor)

void TPPSliderKit::FromXml(TXmlNode ANode) {
    TPartProperties::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_SLIDER_KIT_FIELDS);
}

void TPPSliderKit::ToXml(TXmlNode ANode) const {
    TPartProperties::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_SLIDER_KIT_FIELDS);
}

TPPSliderTrack::TPPSliderTrack(TPart* AParent)
    : TPPGlassPart(AParent)
    , FDoorClearance(NewClearance(AParent, 1))
    , FFixedPanelClearance(NewClearance(AParent, 1)) {}

TPPSliderTrack::~TPPSliderTrack() = default;

TLength TPPSliderTrack::GetLength() const {
    if (FEdge == nullptr || FEdge->Parent() == nullptr) {
        return TLength(0.0);
    }
    const TGlassPanel* panel = FEdge->Parent();
    const auto gaps = [](const TGlassPanel& APanel) {
        double total = 0;
        for (const TEdge* side : {APanel.LeftEdge(), APanel.RightEdge()}) {
            if (side != nullptr) {
                total += side->TightGap().Amount().Value();
            }
        }
        return total;
    };
    double length = FEdge->Length().Value() + gaps(*panel);
    const TShower* shower = panel->Shower();
    const int bound = shower != nullptr ? shower->Panels().Count() : 0;
    for (int step = 0; step < bound && !panel->IsLastOnDoorPlane(); ++step) {
        const TGlassPanel* next = panel->Next();
        if (next == nullptr) {
            break;
        }
        panel = next;
        if (const TEdge* top = panel->TopEdge()) {
            length += top->Length().Value();
        }
        length += gaps(*panel);
    }
    return TLength(length);
}

#define VARDELL_SLIDER_TRACK_FIELDS(F)                                                                       \
    F(BooleanOrFalse, "BottomMounted", FBottomMounted)                                                       \
    F(FixedFloat, "StockLength", FStockLength)                                                               \
    F(Child, "DoorClearance", *FDoorClearance)

// Read only when "FixedPanelAttached" is present.
#define VARDELL_SLIDER_TRACK_FIXED_PANEL_FIELDS(F)                                                           \
    F(Boolean, "FixedPanelAttached", FFixedPanelAttached)                                                    \
    F(Child, "FixedClearance", *FFixedPanelClearance)

void TPPSliderTrack::FromXml(TXmlNode ANode) {
    TPPGlassPart::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_SLIDER_TRACK_FIELDS);
    if (ANode.HasAttribute("FixedPanelAttached")) {
        VARDELL_XML_READ_FIELDS(VARDELL_SLIDER_TRACK_FIXED_PANEL_FIELDS);
    }
    ReadEdgeReference(ANode, FEdge);
}

void TPPSliderTrack::ToXml(TXmlNode ANode) const {
    TPPGlassPart::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_SLIDER_TRACK_FIELDS);
    VARDELL_XML_WRITE_FIELDS(VARDELL_SLIDER_TRACK_FIXED_PANEL_FIELDS);
    WriteEdgeReference(ANode, FEdge);
}

TPPSliderWallBracket::TPPSliderWallBracket(TPart* AParent)
    : TPPGlassPart(AParent)
    , FWallClearance(NewClearance(AParent, 1)) {}

TPPSliderWallBracket::~TPPSliderWallBracket() = default;

#define VARDELL_SLIDER_WALL_BRACKET_FIELDS(F) F(Child, "WallClearance", *FWallClearance)

void TPPSliderWallBracket::FromXml(TXmlNode ANode) {
    TPPGlassPart::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_SLIDER_WALL_BRACKET_FIELDS);
}

void TPPSliderWallBracket::ToXml(TXmlNode ANode) const {
    TPPGlassPart::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_SLIDER_WALL_BRACKET_FIELDS);
}

TPPSliderGlassFitting::TPPSliderGlassFitting(TPart* AParent)
    : TPPGlassPart(AParent)
    , FCutout(NewCutout(AParent, TCutoutType::ctHoleSingle)) {}

TPPSliderGlassFitting::~TPPSliderGlassFitting() = default;

#define VARDELL_SLIDER_GLASS_FITTING_FIELDS(F) F(Child, "Cutout", *FCutout)

void TPPSliderGlassFitting::FromXml(TXmlNode ANode) {
    TPPGlassPart::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_SLIDER_GLASS_FITTING_FIELDS);
}

void TPPSliderGlassFitting::ToXml(TXmlNode ANode) const {
    TPPGlassPart::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_SLIDER_GLASS_FITTING_FIELDS);
}

TPPSliderGlassBracket::TPPSliderGlassBracket(TPart* AParent)
    : TPPSliderGlassFitting(AParent)
    , FCutout2(NewCutout(AParent, TCutoutType::ctHoleSingle)) {}

TPPSliderGlassBracket::~TPPSliderGlassBracket() = default;

#define VARDELL_SLIDER_GLASS_BRACKET_FIELDS(F)                                                               \
    F(Child, "CutoutAdjacent", *FCutout2)                                                                    \
    F(Boolean, "DoubleHole", FDoubleHole)

void TPPSliderGlassBracket::FromXml(TXmlNode ANode) {
    TPPSliderGlassFitting::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_SLIDER_GLASS_BRACKET_FIELDS);
}

void TPPSliderGlassBracket::ToXml(TXmlNode ANode) const {
    TPPSliderGlassFitting::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_SLIDER_GLASS_BRACKET_FIELDS);
}

#define VARDELL_DOOR_ROLLER_FIELDS(F)                                                                        \
    F(Integer, "DoorMaxWeight", FDoorMaxWeight)                                                              \
    F(FixedFloat, "DoorMaxWidth", FDoorMaxWidth)                                                             \
    F(FixedFloatIfPresent, "DoorMaxHeight", FDoorMaxHeight)

void TPPDoorRoller::FromXml(TXmlNode ANode) {
    TPPSliderGlassFitting::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_DOOR_ROLLER_FIELDS);
    ReadEdgeReference(ANode, FEdge);
}

void TPPDoorRoller::ToXml(TXmlNode ANode) const {
    TPPSliderGlassFitting::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_DOOR_ROLLER_FIELDS);
    WriteEdgeReference(ANode, FEdge);
}

TPPDoorGuide::TPPDoorGuide(TPart* AParent)
    : TPPSliderGlassFitting(AParent)
    , FDoorClearance(NewClearance(AParent, 1))
    , FFixedClearance(NewClearance(AParent, 1)) {
    Cutout().SetCutoutType(TCutoutType::ctNone);
}

TPPDoorGuide::~TPPDoorGuide() = default;

// In the order of reading; the attribute and the child elements each keep their own order in the
// written text.
#define VARDELL_DOOR_GUIDE_FIELDS(F)                                                                         \
    F(Child, "DoorClearance", *FDoorClearance)                                                               \
    F(Child, "FixedClearance", *FFixedClearance)                                                             \
    F(BooleanOrFalse, "TopMounted", FTopMounted)

void TPPDoorGuide::FromXml(TXmlNode ANode) {
    TPPSliderGlassFitting::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_DOOR_GUIDE_FIELDS);
    ReadEdgeReference(ANode, FEdge);
}

void TPPDoorGuide::ToXml(TXmlNode ANode) const {
    TPPSliderGlassFitting::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_DOOR_GUIDE_FIELDS);
    WriteEdgeReference(ANode, FEdge);
}

} // namespace vardell
