#include "business/PartProperties.h"

#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/Shower.h"
#include "core/Exceptions.h"
#include "core/XmlValues.h"

namespace vardell {

namespace {

// The plain angles of glass-to-glass fittings and mini clips: the shortest text of the number.
void WriteXmlGeneralFloat(TXmlNode ANode, const std::string& AName, double AValue) {
    ANode.SetAttribute(AName, AValue);
}

double ReadXmlGeneralFloat(TXmlNode ANode, const std::string& AName) {
    return ANode.AttributeAsFloat(AName);
}

void WriteLength(TXmlNode ANode, const std::string& AName, TLength AValue) {
    WriteXmlFixedFloat(ANode, AName, static_cast<double>(AValue));
}

TLength ReadLength(TXmlNode ANode, const std::string& AName) {
    return TLength(ReadXmlFixedFloat(ANode, AName));
}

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

void TPPHandle::FromXml(TXmlNode ANode) {
    TPPGlassPart::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    SetHandleType(ReadXmlOrdinal<THandleType>(ANode, "HandleType"));
    FCentreOnPanel = ANode.AttributeAsBoolean("CentreOnPanel");
    FPositionBarBelowPull = ANode.AttributeAsBoolean("PositionBarBelowPull");
    if (ANode.HasAttribute("DoubleSided")) {
        FDoubleSided = ANode.AttributeAsBoolean("DoubleSided");
    }
    if (ANode.HasAttribute("ComboPullOutside")) {
        FComboPullOutside = ANode.AttributeAsBoolean("ComboPullOutside");
    }
    if (ANode.HasAttribute("PullIsRectangular")) {
        FPullIsRectangular = ANode.AttributeAsBoolean("PullIsRectangular");
    }
    FCutout->FromXml(ANode.ChildNamed("Cutout"));
}

void TPPHandle::ToXml(TXmlNode ANode) const {
    TPPGlassPart::ToXml(ANode);
    ANode.SetAttribute("HandleType", static_cast<int>(FHandleType));
    ANode.SetAttribute("CentreOnPanel", FCentreOnPanel);
    ANode.SetAttribute("PositionBarBelowPull", FPositionBarBelowPull);
    ANode.SetAttribute("DoubleSided", FDoubleSided);
    ANode.SetAttribute("ComboPullOutside", FComboPullOutside);
    ANode.SetAttribute("PullIsRectangular", FPullIsRectangular);
    FCutout->ToXml(ANode.AddChild("Cutout"));
}

// ---------------------------------------------------------------------------------------------
// Cutout fittings

TPPCutoutPartProps::TPPCutoutPartProps(TPart* AParent)
    : TPPGlassPart(AParent)
    , FCutout(NewCutout(AParent, TCutoutType::ctNone))
    , FClearance(NewClearance(AParent, 1)) {}

TPPCutoutPartProps::~TPPCutoutPartProps() = default;

void TPPCutoutPartProps::FromXml(TXmlNode ANode) {
    TPPGlassPart::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FCutout->FromXml(ANode.ChildNamed("Cutout"));
    FClearance->FromXml(ANode.ChildNamed("Clearance"));
}

void TPPCutoutPartProps::ToXml(TXmlNode ANode) const {
    TPPGlassPart::ToXml(ANode);
    FCutout->ToXml(ANode.AddChild("Cutout"));
    FClearance->ToXml(ANode.AddChild("Clearance"));
}

TPPDoubleCutoutPartProps::TPPDoubleCutoutPartProps(TPart* AParent)
    : TPPCutoutPartProps(AParent)
    , FCutout2(NewCutout(AParent, TCutoutType::ctNone)) {}

TPPDoubleCutoutPartProps::~TPPDoubleCutoutPartProps() = default;

void TPPDoubleCutoutPartProps::FromXml(TXmlNode ANode) {
    TPPCutoutPartProps::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FCutout2->FromXml(ANode.ChildNamed("CutoutAdjacent"));
}

void TPPDoubleCutoutPartProps::ToXml(TXmlNode ANode) const {
    TPPCutoutPartProps::ToXml(ANode);
    FCutout2->ToXml(ANode.AddChild("CutoutAdjacent"));
}

void TPPGlassProps::FromXml(TXmlNode ANode) {
    TPPDoubleCutoutPartProps::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FAngle = ReadXmlGeneralFloat(ANode, "Angle");
}

void TPPGlassProps::ToXml(TXmlNode ANode) const {
    TPPDoubleCutoutPartProps::ToXml(ANode);
    WriteXmlGeneralFloat(ANode, "Angle", FAngle);
}

void THingeLimits::FromXml(TXmlNode ANode) {
    MaxWeight2Hinges.FromXml(ANode.ChildNamed("MaxWeight2Hinges"));
    MaxWeight3Hinges.FromXml(ANode.ChildNamed("MaxWeight3Hinges"));
    MaxWidth2Hinges.FromXml(ANode.ChildNamed("MaxWidth2Hinges"));
    MaxWidth3Hinges.FromXml(ANode.ChildNamed("MaxWidth3Hinges"));
    if (ANode.HasAttribute("MaxWidthAllowOverride")) {
        const bool allow = ANode.AttributeAsBoolean("MaxWidthAllowOverride");
        MaxWidthTolerance = ReadLength(ANode, "MaxWidthTolerance");
        MaxWidthAllowOverride = allow;
    }
}

void THingeLimits::ToXml(TXmlNode ANode) const {
    MaxWeight2Hinges.ToXml(ANode.AddChild("MaxWeight2Hinges"));
    MaxWeight3Hinges.ToXml(ANode.AddChild("MaxWeight3Hinges"));
    MaxWidth2Hinges.ToXml(ANode.AddChild("MaxWidth2Hinges"));
    MaxWidth3Hinges.ToXml(ANode.AddChild("MaxWidth3Hinges"));
    ANode.SetAttribute("MaxWidthAllowOverride", MaxWidthAllowOverride);
    WriteLength(ANode, "MaxWidthTolerance", MaxWidthTolerance);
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

void TPPGlassPivot::FromXml(TXmlNode ANode) {
    TPPGlassHinge::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FForTransom = ANode.AttributeAsBoolean("ForTransom");
    FOrientation = ReadXmlOrdinal<TPartOrientation>(ANode, "Orientation");
    FOffset.FromXml(ANode.ChildNamed("Offset"));
    FOffset2.FromXml(ANode.ChildNamed("Offset2"));
}

void TPPGlassPivot::ToXml(TXmlNode ANode) const {
    TPPGlassHinge::ToXml(ANode);
    ANode.SetAttribute("ForTransom", FForTransom);
    ANode.SetAttribute("Orientation", static_cast<int>(FOrientation));
    FOffset.ToXml(ANode.AddChild("Offset"));
    FOffset2.ToXml(ANode.AddChild("Offset2"));
}

void TPPGlassClamp::FromXml(TXmlNode ANode) {
    TPPGlassProps::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FAngleAdjustable = ANode.AttributeAsBoolean("AngleAdjustable");
    FAngleAdjustableTo = ReadXmlFixedFloat(ANode, "AngleAdjustableTo");
    FInternallyFixed = ANode.AttributeAsBoolean("InternallyFixed");
    FAlwaysOverlap = ANode.AttributeAsBoolean("AlwaysOverlap");
    FOverlapCutoutNumber = ANode.AttributeAsInteger("OverlapCutoutNumber");
}

void TPPGlassClamp::ToXml(TXmlNode ANode) const {
    TPPGlassProps::ToXml(ANode);
    ANode.SetAttribute("AngleAdjustable", FAngleAdjustable);
    WriteXmlFixedFloat(ANode, "AngleAdjustableTo", FAngleAdjustableTo);
    ANode.SetAttribute("InternallyFixed", FInternallyFixed);
    ANode.SetAttribute("AlwaysOverlap", FAlwaysOverlap);
    ANode.SetAttribute("OverlapCutoutNumber", FOverlapCutoutNumber);
}

void TPPTransomClamp::FromXml(TXmlNode ANode) {
    TPPGlassProps::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FTransomClampType = ReadXmlOrdinal<TTransomClampType>(ANode, "Type");
    FIsOperable = ANode.AttributeAsBoolean("IsOperable");
    FMaxHeight.FromXml(ANode.ChildNamed("MaxHeight"));
    FMaxWidth.FromXml(ANode.ChildNamed("MaxWidth"));
}

void TPPTransomClamp::ToXml(TXmlNode ANode) const {
    TPPGlassProps::ToXml(ANode);
    ANode.SetAttribute("Type", static_cast<int>(FTransomClampType));
    ANode.SetAttribute("IsOperable", FIsOperable);
    FMaxHeight.ToXml(ANode.AddChild("MaxHeight"));
    FMaxWidth.ToXml(ANode.AddChild("MaxWidth"));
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

void TPPWallHinge::FromXml(TXmlNode ANode) {
    TPPWallPropsLoaded::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FForChannel = ANode.AttributeAsBoolean("ForChannel");
}

void TPPWallHinge::ToXml(TXmlNode ANode) const {
    TPPWallPropsLoaded::ToXml(ANode);
    ANode.SetAttribute("ForChannel", FForChannel);
}

void TPPWallPivot::FromXml(TXmlNode ANode) {
    TPPWallPropsLoaded::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FOffset.FromXml(ANode.ChildNamed("Offset"));
}

void TPPWallPivot::ToXml(TXmlNode ANode) const {
    TPPWallPropsLoaded::ToXml(ANode);
    FOffset.ToXml(ANode.AddChild("Offset"));
}

void TPPTopBottomPivot::FromXml(TXmlNode ANode) {
    TPPWallPivot::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FForHeadChannel = ANode.AttributeAsBoolean("ForHeadChannel");
}

void TPPTopBottomPivot::ToXml(TXmlNode ANode) const {
    TPPWallPivot::ToXml(ANode);
    ANode.SetAttribute("ForHeadChannel", FForHeadChannel);
}

void TPPWallClamp::FromXml(TXmlNode ANode) {
    TPPCutoutPartProps::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FAngle = ReadXmlFixedFloat(ANode, "Angle");
}

void TPPWallClamp::ToXml(TXmlNode ANode) const {
    TPPCutoutPartProps::ToXml(ANode);
    WriteXmlFixedFloat(ANode, "Angle", FAngle);
}

void TPPMiniClip::FromXml(TXmlNode ANode) {
    TPPGlassPart::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    const TMiniClipType type = ReadXmlOrdinal<TMiniClipType>(ANode, "Type");
    const TPartOrientation orientation = ReadXmlOrdinal<TPartOrientation>(ANode, "Orientation");
    const double angle = ReadXmlGeneralFloat(ANode, "Angle");
    FMiniClipType = type;
    FOrientation = orientation;
    FAngle = angle;
}

void TPPMiniClip::ToXml(TXmlNode ANode) const {
    TPPGlassPart::ToXml(ANode);
    ANode.SetAttribute("Type", static_cast<int>(FMiniClipType));
    ANode.SetAttribute("Orientation", static_cast<int>(FOrientation));
    WriteXmlGeneralFloat(ANode, "Angle", FAngle);
}

// ---------------------------------------------------------------------------------------------
// Profiles

TPPProfileProps::TPPProfileProps(TPart* AParent)
    : TPPGlassPart(AParent)
    , FClearance(NewClearance(AParent, 1)) {}

TPPProfileProps::~TPPProfileProps() = default;

void TPPProfileProps::FromXml(TXmlNode ANode) {
    TPPGlassPart::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FClearance->FromXml(ANode.ChildNamed("Clearance"));
    FLength.FromXml(ANode.ChildNamed("Length"));
    FStockLength.FromXml(ANode.ChildNamed("StockLength"));
    ReadEdgeReference(ANode, FEdge);
}

void TPPProfileProps::ToXml(TXmlNode ANode) const {
    TPPGlassPart::ToXml(ANode);
    FClearance->ToXml(ANode.AddChild("Clearance"));
    FLength.ToXml(ANode.AddChild("Length"));
    FStockLength.ToXml(ANode.AddChild("StockLength"));
    WriteEdgeReference(ANode, FEdge);
}

TPPChannel::TPPChannel(TPart* AParent)
    : TPPProfileProps(AParent)
    , FCeiling(NewClearance(AParent, 2))
    , FFloor(NewClearance(AParent, 3)) {}

TPPChannel::~TPPChannel() = default;

void TPPChannel::FromXml(TXmlNode ANode) {
    TPPProfileProps::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FIsLiftAndDrop = ANode.AttributeAsBoolean("IsLiftAndDrop");
    FCeiling->FromXml(ANode.ChildNamed("LiftAndDropClearanceCeiling"));
    FFloor->FromXml(ANode.ChildNamed("LiftAndDropClearanceFloor"));
}

void TPPChannel::ToXml(TXmlNode ANode) const {
    TPPProfileProps::ToXml(ANode);
    ANode.SetAttribute("IsLiftAndDrop", FIsLiftAndDrop);
    FCeiling->ToXml(ANode.AddChild("LiftAndDropClearanceCeiling"));
    FFloor->ToXml(ANode.AddChild("LiftAndDropClearanceFloor"));
}

TPPHeadChannel::TPPHeadChannel(TPart* AParent)
    : TPPProfileProps(AParent)
    , FDoorClearance(NewClearance(AParent, 2)) {}

TPPHeadChannel::~TPPHeadChannel() = default;

void TPPHeadChannel::FromXml(TXmlNode ANode) {
    TPPProfileProps::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FDoorClearance->FromXml(ANode.ChildNamed("DoorClearance"));
}

void TPPHeadChannel::ToXml(TXmlNode ANode) const {
    TPPProfileProps::ToXml(ANode);
    FDoorClearance->ToXml(ANode.AddChild("DoorClearance"));
}

TPPWaterBar::TPPWaterBar(TPart* AParent)
    : TPPGlassPart(AParent)
    , FClearance(NewClearance(AParent, 1))
    , FEdges(std::make_unique<TEdgeList>()) {
    FClearance->SetAlwaysApply(true);
}

TPPWaterBar::~TPPWaterBar() = default;

void TPPWaterBar::FromXml(TXmlNode ANode) {
    TPPGlassPart::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FClearance->FromXml(ANode.ChildNamed("Clearance"));
    FLength.FromXml(ANode.ChildNamed("Length"));
    FStockLength.FromXml(ANode.ChildNamed("StockLength"));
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
    FClearance->ToXml(ANode.AddChild("Clearance"));
    FLength.ToXml(ANode.AddChild("Length"));
    FStockLength.ToXml(ANode.AddChild("StockLength"));
    for (const TEdge* edge : *FEdges) {
        TXmlNode child = ANode.AddChild("Edge");
        child.SetAttribute("ParentIndex", edge->Parent() != nullptr ? edge->Parent()->Index() : -1);
        child.SetAttribute("Index", edge->Index());
    }
}

// ---------------------------------------------------------------------------------------------
// Slider hardware

void TPPSliderKit::FromXml(TXmlNode ANode) {
    TPartProperties::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FDoubleDoor = ANode.AttributeAsBoolean("DoubleDoor");
}

void TPPSliderKit::ToXml(TXmlNode ANode) const {
    TPartProperties::ToXml(ANode);
    ANode.SetAttribute("DoubleDoor", FDoubleDoor);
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

void TPPSliderTrack::FromXml(TXmlNode ANode) {
    TPPGlassPart::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FStockLength = ReadLength(ANode, "StockLength");
    FDoorClearance->FromXml(ANode.ChildNamed("DoorClearance"));
    if (ANode.HasAttribute("FixedPanelAttached")) {
        FFixedPanelAttached = ANode.AttributeAsBoolean("FixedPanelAttached");
        FFixedPanelClearance->FromXml(ANode.ChildNamed("FixedClearance"));
    }
    FBottomMounted = ANode.HasAttribute("BottomMounted") && ANode.AttributeAsBoolean("BottomMounted");
    ReadEdgeReference(ANode, FEdge);
}

void TPPSliderTrack::ToXml(TXmlNode ANode) const {
    TPPGlassPart::ToXml(ANode);
    ANode.SetAttribute("BottomMounted", FBottomMounted);
    WriteLength(ANode, "StockLength", FStockLength);
    ANode.SetAttribute("FixedPanelAttached", FFixedPanelAttached);
    FDoorClearance->ToXml(ANode.AddChild("DoorClearance"));
    FFixedPanelClearance->ToXml(ANode.AddChild("FixedClearance"));
    WriteEdgeReference(ANode, FEdge);
}

TPPSliderWallBracket::TPPSliderWallBracket(TPart* AParent)
    : TPPGlassPart(AParent)
    , FWallClearance(NewClearance(AParent, 1)) {}

TPPSliderWallBracket::~TPPSliderWallBracket() = default;

void TPPSliderWallBracket::FromXml(TXmlNode ANode) {
    TPPGlassPart::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FWallClearance->FromXml(ANode.ChildNamed("WallClearance"));
}

void TPPSliderWallBracket::ToXml(TXmlNode ANode) const {
    TPPGlassPart::ToXml(ANode);
    FWallClearance->ToXml(ANode.AddChild("WallClearance"));
}

TPPSliderGlassFitting::TPPSliderGlassFitting(TPart* AParent)
    : TPPGlassPart(AParent)
    , FCutout(NewCutout(AParent, TCutoutType::ctHoleSingle)) {}

TPPSliderGlassFitting::~TPPSliderGlassFitting() = default;

void TPPSliderGlassFitting::FromXml(TXmlNode ANode) {
    TPPGlassPart::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FCutout->FromXml(ANode.ChildNamed("Cutout"));
}

void TPPSliderGlassFitting::ToXml(TXmlNode ANode) const {
    TPPGlassPart::ToXml(ANode);
    FCutout->ToXml(ANode.AddChild("Cutout"));
}

TPPSliderGlassBracket::TPPSliderGlassBracket(TPart* AParent)
    : TPPSliderGlassFitting(AParent)
    , FCutout2(NewCutout(AParent, TCutoutType::ctHoleSingle)) {}

TPPSliderGlassBracket::~TPPSliderGlassBracket() = default;

void TPPSliderGlassBracket::FromXml(TXmlNode ANode) {
    TPPSliderGlassFitting::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FCutout2->FromXml(ANode.ChildNamed("CutoutAdjacent"));
    FDoubleHole = ANode.AttributeAsBoolean("DoubleHole");
}

void TPPSliderGlassBracket::ToXml(TXmlNode ANode) const {
    TPPSliderGlassFitting::ToXml(ANode);
    FCutout2->ToXml(ANode.AddChild("CutoutAdjacent"));
    ANode.SetAttribute("DoubleHole", FDoubleHole);
}

void TPPDoorRoller::FromXml(TXmlNode ANode) {
    TPPSliderGlassFitting::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FDoorMaxWeight = ANode.AttributeAsInteger("DoorMaxWeight");
    FDoorMaxWidth = ReadLength(ANode, "DoorMaxWidth");
    if (ANode.HasAttribute("DoorMaxHeight")) {
        FDoorMaxHeight = ReadLength(ANode, "DoorMaxHeight");
    }
    ReadEdgeReference(ANode, FEdge);
}

void TPPDoorRoller::ToXml(TXmlNode ANode) const {
    TPPSliderGlassFitting::ToXml(ANode);
    ANode.SetAttribute("DoorMaxWeight", FDoorMaxWeight);
    WriteLength(ANode, "DoorMaxWidth", FDoorMaxWidth);
    WriteLength(ANode, "DoorMaxHeight", FDoorMaxHeight);
    WriteEdgeReference(ANode, FEdge);
}

TPPDoorGuide::TPPDoorGuide(TPart* AParent)
    : TPPSliderGlassFitting(AParent)
    , FDoorClearance(NewClearance(AParent, 1))
    , FFixedClearance(NewClearance(AParent, 1)) {
    Cutout().SetCutoutType(TCutoutType::ctNone);
}

TPPDoorGuide::~TPPDoorGuide() = default;

void TPPDoorGuide::FromXml(TXmlNode ANode) {
    TPPSliderGlassFitting::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FDoorClearance->FromXml(ANode.ChildNamed("DoorClearance"));
    FFixedClearance->FromXml(ANode.ChildNamed("FixedClearance"));
    FTopMounted = ANode.HasAttribute("TopMounted") && ANode.AttributeAsBoolean("TopMounted");
    ReadEdgeReference(ANode, FEdge);
}

void TPPDoorGuide::ToXml(TXmlNode ANode) const {
    TPPSliderGlassFitting::ToXml(ANode);
    ANode.SetAttribute("TopMounted", FTopMounted);
    FDoorClearance->ToXml(ANode.AddChild("DoorClearance"));
    FFixedClearance->ToXml(ANode.AddChild("FixedClearance"));
    WriteEdgeReference(ANode, FEdge);
}

} // namespace vardell
