/*
 * Creates the property object that suits a part's type and moves its values to and from an XML
 * node. The property classes form a tree: FromXml and ToXml run the base class first and then
 * handle their own values, so one node carries the values of the whole chain. Tables of fields
 * drive the reading and writing, split into groups where a document may lack some values. Fittings
 * on an edge store it as a panel index and an edge index, looked up again through the part's
 * shower, so its panels and edges must be there first.
 */
#include "business/PartProperties.h"

#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/Shower.h"
#include "business/StockPanel.h"
#include "core/Raise.h"
#include "core/XmlAttributeTable.h"
#include "core/XmlValues.h"

namespace vardell {

namespace {

// AReference is set right after construction, before a stored clearance is read into the object.
// The constructors pass 1 for a part's first clearance; channels go on with 2 and 3.
std::unique_ptr<TPartClearance> NewClearance(TPart* APart, int AReference) {
    auto clearance = std::make_unique<TPartClearance>(APart);
    clearance->SetReference(AReference);
    return clearance;
}

std::unique_ptr<TCutout> NewCutout(TPart* APart, TCutoutType AType) {
    auto cutout = std::make_unique<TCutout>(APart);
    // For ctNone the setter is not called, and the cutout keeps the kind its own constructor gave
    // it. TPPHandle, for one, picks the kind later in SetHandleType.
    if (AType != TCutoutType::ctNone) {
        cutout->SetCutoutType(AType);
    }
    return cutout;
}

// The cutout's shape when it is a hole kind; nullptr otherwise.
TCPHoleSingle* SingleHole(const TCutout& ACutout) {
    // The cast also succeeds for a double hole, whose class builds on the single one; callers that
    // need exactly one kind must check CutoutType as well. The result points into the cutout and
    // is writable even though ACutout is const, which ReadLegacyHole uses.
    return dynamic_cast<TCPHoleSingle*>(ACutout.Properties());
}

} // namespace

// The caller owns the result. The switch has no default, so a type added to the enumeration needs
// a case here, or parts of that type end in the error below. APart is handed on as the parent
// where the class takes one; edge references later find the shower through it.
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
        // Head bars and head channels share one class, so code that needs to tell them apart must
        // look at the part type rather than cast.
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
    // Reached by a value outside the listed types. Nothing is returned after this call, so it must
    // end in an exception.
    RaiseDeveloperError(rsPartTypeNotHandled);
}

// ---------------------------------------------------------------------------------------------
// TPPGlassPart

TPPGlassPart::TPPGlassPart(TPart* AParent)
    : FParent(AParent) {}

void TPPGlassPart::FromXml(TXmlNode ANode) {
    TPartProperties::FromXml(ANode);
    // The presence of CheckGlassThickness stands for the whole group. Without it the flag and both
    // limits keep the values they had.
    if (ANode.IsNil() || !ANode.HasAttribute("CheckGlassThickness")) {
        return;
    }
    const bool check = ANode.AttributeAsBoolean("CheckGlassThickness");
    // Both limits are read into locals and the fields are assigned together at the end, so an
    // exception from a bad value leaves the flag and the limits as a matching set.
    TZRValue minimum(TUnitType::utLinear);
    TZRValue maximum(TUnitType::utLinear);
    minimum.FromXml(ANode.ChildNamed("MinGlassThickness"));
    maximum.FromXml(ANode.ChildNamed("MaxGlassThickness"));
    FCheckGlassThickness = check;
    FMinGlassThickness = minimum;
    FMaxGlassThickness = maximum;
}

// The group is written without condition, so text from here carries the attribute that FromXml
// looks for, and both limits are read back.
void TPPGlassPart::ToXml(TXmlNode ANode) const {
    TPartProperties::ToXml(ANode);
    ANode.SetAttribute("CheckGlassThickness", GetCheckGlassThickness());
    FMinGlassThickness.ToXml(ANode.AddChild("MinGlassThickness"));
    FMaxGlassThickness.ToXml(ANode.AddChild("MaxGlassThickness"));
}

// A fitting with no edge writes neither attribute, and ReadEdgeReference takes a missing EdgeIndex
// to mean just that. An edge without a parent panel is written with panel index -1.
void TPPGlassPart::WriteEdgeReference(TXmlNode ANode, const TEdge* AEdge) {
    if (AEdge == nullptr) {
        return;
    }
    ANode.SetAttribute("EdgeParentIndex", AEdge->Parent() != nullptr ? AEdge->Parent()->Index() : -1);
    ANode.SetAttribute("EdgeIndex", AEdge->Index());
}

// Without EdgeIndex the caller's pointer is left as it was, not set to null. With it, AEdge
// changes only after LookupEdge has found the edge, because a failed lookup raises before the
// assignment. The result is a plain pointer, so the edge must outlive its use.
void TPPGlassPart::ReadEdgeReference(TXmlNode ANode, TEdge*& AEdge) const {
    if (ANode.IsNil() || !ANode.HasAttribute("EdgeIndex")) {
        return;
    }
    const int panelIndex = ANode.AttributeAsInteger("EdgeParentIndex");
    const int edgeIndex = ANode.AttributeAsInteger("EdgeIndex");
    AEdge = LookupEdge(panelIndex, edgeIndex);
}

// Goes from the part to its shower, then to the panel and then to the edge, and never returns
// null: a missing step raises. Panel index 2 with edge index 1 gives the edge of index 1 on the
// panel of index 2. Callers may therefore use the result without a test.
TEdge* TPPGlassPart::LookupEdge(int APanelIndex, int AEdgeIndex) const {
    const TShower* shower = FParent != nullptr ? FParent->Shower() : nullptr;
    if (shower == nullptr) {
        // A catalogue text carries no design references; one that does is damaged.
        RaiseConvertError(rsPartEdgeReferenceWithoutDesign);
    }
    const TGlassPanel* panel = shower->Panels().ItemBy(APanelIndex);
    TEdge* edge = panel != nullptr ? panel->Edges().ItemBy(AEdgeIndex) : nullptr;
    if (edge == nullptr) {
        RaiseConvertError(rsPartEdgeReferenceMissing);
    }
    return edge;
}

// ---------------------------------------------------------------------------------------------
// TPPHandle

TPPHandle::TPPHandle(TPart* AParent)
    : TPPGlassPart(AParent)
    , FCutout(NewCutout(AParent, TCutoutType::ctNone)) {}

TPPHandle::~TPPHandle() = default;

// Does more than store the type: it also resets FCentreOnPanel and gives the cutout its hole kind,
// one hole for a knob, two for a pull, three for a combo. A choice of CentreOnPanel made before
// this call is lost. An undefined type leaves the cutout's kind alone.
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

// Returned by value, so changing the result does not move the hole. A cutout that is no hole gives
// a new linear value instead.
TZRValue TPPHandle::Inset() const {
    if (TCPHoleSingle* hole = SingleHole(*FCutout)) {
        return hole->HoleOffsetInwards();
    }
    return TZRValue(TUnitType::utLinear);
}

// The imperial figure comes first and the metric one second, so the depth is 2 imperial or 50
// metric whatever the handle type. It is assigned again on each call, and a value written through
// the returned reference lasts only until the next one.
TZRValue& TPPHandle::GetDepth() {
    FDepth.Assign(2.0, 50.0);
    return FDepth;
}

// Derived on each call from the cutout. Pulls and combos copy the cutout's height in both unit
// systems, so neither figure is converted from the other here; the other types, towel bars
// included, get 0.
TZRValue& TPPHandle::GetHeight() {
    if (FHandleType == THandleType::htPull || FHandleType == THandleType::htCombo) {
        const TZRValue& height = FCutout->Height();
        FHeight.Assign(height.ValueImperial(), height.ValueMetric());
    } else {
        FHeight.Assign(0.0, 0.0);
    }
    return FHeight;
}

// Worked out on each call from the type and the holes. A combo measures to its third hole and a
// towel bar to its second, plus one hole diameter: with a second hole 18 inwards and a diameter of
// 0.5, the towel bar is 18.5 wide.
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
    // Must run before the table: SetHandleType sets FCentreOnPanel from the type, and the stored
    // CentreOnPanel then replaces it. In the other order a towel bar stored with CentreOnPanel
    // false would come back centred.
    SetHandleType(ReadXmlOrdinal<THandleType>(ANode, "HandleType"));
    VARDELL_XML_READ_FIELDS(VARDELL_HANDLE_FIELDS);
}

void TPPHandle::ToXml(TXmlNode ANode) const {
    TPPGlassPart::ToXml(ANode);
    // HandleType is written apart from the table because reading it has side effects; a table
    // entry would assign the field and leave the cutout's kind unset.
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

// One table serves both directions, so a field added here is both read and written, and renaming
// an entry means that values stored under the old name are no longer found.
#define VARDELL_CUTOUT_PART_FIELDS(F)                                                                        \
    F(Child, "Cutout", *FCutout)                                                                             \
    F(Child, "Clearance", *FClearance)

void TPPCutoutPartProps::FromXml(TXmlNode ANode) {
    TPPGlassPart::FromXml(ANode);
    // The base call returns early on a nil node, but that does not stop this method, so each level
    // tests again before it touches the node.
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

// Angle is the value that the glass clamp, hinge and pivot predicates compare. Wall clamps store
// an attribute of the same name with the FixedFloat kind; the kind selects the read and write
// functions, so the two entries are not interchangeable.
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

// The fields belong to THingeLimits itself, which glass hinges and loaded wall fittings both hold,
// so a limit added here appears in the stored form of both families.
#define VARDELL_HINGE_LIMITS_FIELDS(F)                                                                       \
    F(Child, "MaxWeight2Hinges", MaxWeight2Hinges)                                                           \
    F(Child, "MaxWeight3Hinges", MaxWeight3Hinges)                                                           \
    F(Child, "MaxWidth2Hinges", MaxWidth2Hinges)                                                             \
    F(Child, "MaxWidth3Hinges", MaxWidth3Hinges)

// Read as a pair, and only when "MaxWidthAllowOverride" is present.
#define VARDELL_HINGE_OVERRIDE_FIELDS(F)                                                                     \
    F(Boolean, "MaxWidthAllowOverride", MaxWidthAllowOverride)                                               \
    F(FixedFloat, "MaxWidthTolerance", MaxWidthTolerance)

// Reads from the owner's node, not from a child of its own, and does not test for nil: the callers
// return before this point when the node is nil.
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

// A hinge is two cutouts and an angle from the base classes plus the load limits, whose names must
// not clash with theirs because they share one node.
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

// A pivot inherits from the hinge, so its text also holds the hinge limits, and a cast to
// TPPGlassHinge succeeds for it; only the part type separates the two.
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

// These come on top of the two cutouts and the angle of TPPGlassProps. AngleAdjustableTo is stored
// even when AngleAdjustable is false, so it survives switching the flag off and on again.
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

// Type and IsOperable, together with the Angle from the base class, are what
// IsOperableTransomClamp selects on, so a change to how they are read changes which clamps that
// search finds.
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

// Loaded wall fittings use the same limits as glass hinges but only one cutout, since this branch
// goes to TPPCutoutPartProps directly and skips the second cutout and the angle.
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

// The longest chain on the wall side: glass thickness, then cutout and clearance, then limits,
// then Offset, then ForHeadChannel. Each class handles only its own step, so a class inserted in
// between must call its base in both FromXml and ToXml, or the steps below it are lost.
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

// This angle is separate from the one in TPPGlassProps, which wall clamps do not inherit, so the
// glass angle predicates do not reach it.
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

// A mini clip derives straight from TPPGlassPart and so has neither the cutout nor the clearance
// of the other fittings.
void TPPMiniClip::FromXml(TXmlNode ANode) {
    TPPGlassPart::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    // The staged form is used here as for the hinge override: the type, orientation and angle
    // belong together and are taken over as one set.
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
    // Read last, after the plain values. A profile without EdgeIndex passes with FEdge untouched;
    // one that has it needs a part inside a shower.
    ReadEdgeReference(ANode, FEdge);
}

void TPPProfileProps::ToXml(TXmlNode ANode) const {
    TPPGlassPart::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_PROFILE_FIELDS);
    WriteEdgeReference(ANode, FEdge);
}

// Ceiling and floor take references 2 and 3 because the profile base has already used 1 for the
// channel's ordinary clearance.
TPPChannel::TPPChannel(TPart* AParent)
    : TPPProfileProps(AParent)
    , FCeiling(NewClearance(AParent, 2))
    , FFloor(NewClearance(AParent, 3)) {}

TPPChannel::~TPPChannel() = default;

// The ceiling and floor clearances are read and written whatever IsLiftAndDrop says, so their
// presence does not show that a channel is lift-and-drop.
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
    // Set on the water bar's clearance alone; the other clearances made here keep the setting of
    // their constructor.
    FClearance->SetAlwaysApply(true);
}

TPPWaterBar::~TPPWaterBar() = default;

// The same three names as for a profile, but the water bar is no TPPProfileProps: it can lie on
// several edges, so it keeps a list instead of one FEdge.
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
    // Emptied first, or reading a second time into the same object would add to the edges of the
    // first read.
    FEdges->Clear();
    for (const TXmlNode& child : ANode.Children()) {
        // Clearance, Length and StockLength are children of the same node, so other names are
        // passed over without error.
        if (child.NodeName() != "Edge") {
            continue;
        }
        const int panelIndex = child.AttributeAsInteger("ParentIndex");
        const int edgeIndex = child.AttributeAsInteger("Index");
        // LookupEdge raises instead of returning null, so no null enters the list from here, and
        // ToXml dereferences the entries without a test. The edges are added in the order of the
        // child elements.
        FEdges->Add(LookupEdge(panelIndex, edgeIndex));
    }
}

void TPPWaterBar::ToXml(TXmlNode ANode) const {
    TPPGlassPart::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_WATER_BAR_FIELDS);
    // One Edge child per edge, since a single pair of attributes could hold only one. An empty
    // list writes none and reads back as empty.
    for (const TEdge* edge : *FEdges) {
        TXmlNode child = ANode.AddChild("Edge");
        child.SetAttribute("ParentIndex", edge->Parent() != nullptr ? edge->Parent()->Index() : -1);
        child.SetAttribute("Index", edge->Index());
    }
}

// ---------------------------------------------------------------------------------------------
// Slider hardware

namespace {

// The value kinds of the slider hardware's stored forms beside those of core/XmlAttributeTable.h
// (IntegerOrZero and FixedFloatOrZero only read: their values are written as Integer and
// FixedFloat).

// An optional integer that reads 0 when absent and then holds a value; left out when empty.
void XmlReadNullableOrZero(const TXmlNode& ANode, const char* AName, std::optional<int>& AValue) {
    // Absent gives an optional that holds 0, not an empty one. Since the writer leaves out an
    // empty value, one written empty is read back as 0; the difference does not survive a round
    // trip through this kind.
    AValue = ANode.HasAttribute(AName) ? ANode.AttributeAsInteger(AName) : 0;
}
void XmlWriteNullableOrZero(TXmlNode ANode, const char* AName, const std::optional<int>& AValue) {
    WriteXmlOptionalInteger(ANode, AName, AValue);
}

void XmlReadIntegerOrZero(const TXmlNode& ANode, const char* AName, int& AValue) {
    AValue = ANode.HasAttribute(AName) ? ANode.AttributeAsInteger(AName) : 0;
}

void XmlReadFixedFloatOrZero(const TXmlNode& ANode, const char* AName, TLength& AValue) {
    // Zero goes in first because the helper called next leaves AValue alone when the attribute is
    // absent.
    AValue = TLength(0.0);
    XmlReadFixedFloatIfPresent(ANode, AName, AValue);
}

void XmlReadBooleanOrTrue(const TXmlNode& ANode, const char* AName, bool& AValue) {
    // Only a stored false gives false: absent counts as true, present is taken as stored.
    AValue = !ANode.HasAttribute(AName) || ANode.AttributeAsBoolean(AName);
}
void XmlWriteBooleanOrTrue(TXmlNode ANode, const char* AName, bool AValue) {
    XmlWriteBoolean(ANode, AName, AValue);
}

// Older documents keep the hole's size on the fitting ("HoleDiameter", "HoleSetDown", and with
// ASecondHole "Hole2SetDown" for a double hole); it wins over the cutout's. A cutout of no hole
// kind cannot take them, and the document is refused. The hole changes only when every value
// read.
void ReadLegacyHole(const TXmlNode& ANode, const TCutout& ACutout, bool ASecondHole) {
    // HoleDiameter marks the older form. The standoff and roller writers do not store it on the
    // fitting, so text they wrote leaves here at once and the cutout's values stand.
    if (!ANode.HasAttribute("HoleDiameter")) {
        return;
    }
    TCPHoleSingle* hole = SingleHole(ACutout);
    if (hole == nullptr) {
        RaiseBadXmlValue(ANode, "HoleDiameter", "the size of a hole: the fitting's cutout has no hole");
    }
    const double diameter = ReadXmlFixedFloat(ANode, "HoleDiameter");
    const double setDown = ReadXmlFixedFloat(ANode, "HoleSetDown");
    // Both the class and the kind must say double before Hole2SetDown is read. With ASecondHole
    // false, or for a single hole, the attribute is ignored and setDown2 is a filler that is never
    // applied.
    auto* doubleHole = ASecondHole ? dynamic_cast<TCPHoleDouble*>(hole) : nullptr;
    const bool isDouble = doubleHole != nullptr && ACutout.CutoutType() == TCutoutType::ctHoleDouble;
    const double setDown2 = isDouble ? ReadXmlFixedFloat(ANode, "Hole2SetDown") : 0;
    // On a double hole read with ASecondHole, HoleDiameter 0.5, HoleSetDown 2 and Hole2SetDown 3
    // give a diameter of 0.5 with the holes 2 and 3 inwards. The shape is reached through the
    // cutout's pointer, so the fitting's own cutout changes.
    hole->HoleDiameter().SetValue(diameter);
    hole->SetHoleOffsetInwards(setDown);
    if (isDouble) {
        doubleHole->Hole2OffsetInwards().SetValue(setDown2);
    }
}

} // namespace

// The lists are created here and later filled in place, so the pointers are set from the start and
// FromXml never replaces the list objects.
TPPSliderKit::TPPSliderKit()
    : FCompatibleSeals(std::make_shared<TCompatibleItems>())
    , FCompatibleClamps(std::make_shared<TCompatibleItems>()) {}

// The stored order. The reader takes the values in groups of its own (below).
#define VARDELL_SLIDER_KIT_FIELDS(F)                                                                         \
    F(FixedFloat, "DoorOverlap", values.DoorOverlap)                                                         \
    F(Ordinal, "OverlapApplication", values.OverlapApplication)                                              \
    F(FixedFloat, "DoorHandleInset", values.DoorHandleInset)                                                 \
    F(Boolean, "DoorHandleCenterOnDoor", values.DoorHandleCenterOnDoor)                                      \
    F(FixedFloat, "DoorHandleMinHeight", values.DoorHandleMinHeight)                                         \
    F(FixedFloat, "DoorHandleMaxHeight", values.DoorHandleMaxHeight)                                         \
    F(FixedFloat, "DoorHandleDefaultHeight", values.DoorHandleDefaultHeight)                                 \
    F(Integer, "DoorGuideId", values.DoorGuideId)                                                            \
    F(Integer, "DoorGuideQuantity", values.DoorGuideQuantity)                                                \
    F(NullableOrZero, "DoorHandleId", values.DoorHandleId)                                                   \
    F(NullableOrZero, "DoorHandleQuantity", values.DoorHandleQuantity)                                       \
    F(NullableOrZero, "DoorJambId", values.DoorJambId)                                                       \
    F(Integer, "DoorJambQuantity", values.DoorJambQuantity)                                                  \
    F(Integer, "DoorStopperId", values.DoorStopperId)                                                        \
    F(Integer, "DoorStopperQuantity", values.DoorStopperQuantity)                                            \
    F(NullableOrZero, "DoorSweepId", values.DoorSweepId)                                                     \
    F(NullableOrZero, "DoorSweepQuantity", values.DoorSweepQuantity)                                         \
    F(Boolean, "DoubleDoor", values.DoubleDoor)                                                              \
    F(NullableOrZero, "GlassBracket90LeftId", values.GlassBracket90LeftId)                                   \
    F(NullableOrZero, "GlassBracket90RightId", values.GlassBracket90RightId)                                 \
    F(Integer, "GlassBracket90LeftQuantity", values.GlassBracket90LeftQuantity)                              \
    F(Integer, "GlassBracket90RightQuantity", values.GlassBracket90RightQuantity)                            \
    F(Integer, "HeaderId", values.HeaderId)                                                                  \
    F(Integer, "HeaderQuantity", values.HeaderQuantity)                                                      \
    F(NullableOrZero, "StandoffFittingId", values.StandoffFittingId)                                         \
    F(NullableOrZero, "StandoffFittingQuantity", values.StandoffFittingQuantity)                             \
    F(Integer, "WallBracketId", values.WallBracketId)                                                        \
    F(Integer, "WallBracketQuantity", values.WallBracketQuantity)                                            \
    F(NullableOrZero, "ChannelId", values.ChannelId)                                                         \
    F(Integer, "WallClampRequiredQuantity", values.WallClampDefaultQuantity)                                 \
    F(Integer, "FloorClampRequiredQuantity", values.FloorClampDefaultQuantity)                               \
    F(Boolean, "SuppressFixedPanelFixtureWarning", values.SuppressFixedPanelFixtureWarning)                  \
    F(Boolean, "ZeroDeductionsForFixings", values.ZeroDeductionsForFixings)                                  \
    F(FixedFloat, "MaxCurbSlope", values.MaxCurbSlope)                                                       \
    F(NullableOrZero, "WallClampDefaultId", values.WallClampDefaultId)                                       \
    F(NullableOrZero, "FloorClampDefaultId", values.FloorClampDefaultId)                                     \
    F(Integer, "DoorRollerId", values.DoorRollerId)                                                          \
    F(Integer, "DoorRollerQuantity", values.DoorRollerQuantity)                                              \
    F(NullableOrZero, "DoorBottomBumperId", values.DoorBottomBumperId)                                       \
    F(Integer, "DoorBottomBumperQuantity", values.DoorBottomBumperQuantity)

// The components every kit names.
#define VARDELL_SLIDER_KIT_REQUIRED_FIELDS(F)                                                                \
    F(Integer, "DoorGuideId", values.DoorGuideId)                                                            \
    F(Integer, "DoorGuideQuantity", values.DoorGuideQuantity)                                                \
    F(NullableOrZero, "DoorHandleId", values.DoorHandleId)                                                   \
    F(NullableOrZero, "DoorHandleQuantity", values.DoorHandleQuantity)                                       \
    F(NullableOrZero, "DoorJambId", values.DoorJambId)                                                       \
    F(IntegerOrZero, "DoorJambQuantity", values.DoorJambQuantity)                                            \
    F(Integer, "DoorRollerId", values.DoorRollerId)                                                          \
    F(Integer, "DoorRollerQuantity", values.DoorRollerQuantity)                                              \
    F(Integer, "DoorStopperId", values.DoorStopperId)                                                        \
    F(Integer, "DoorStopperQuantity", values.DoorStopperQuantity)                                            \
    F(NullableOrZero, "DoorSweepId", values.DoorSweepId)                                                     \
    F(NullableOrZero, "DoorSweepQuantity", values.DoorSweepQuantity)                                         \
    F(Boolean, "DoubleDoor", values.DoubleDoor)                                                              \
    F(Integer, "HeaderId", values.HeaderId)                                                                  \
    F(NullableOrZero, "StandoffFittingId", values.StandoffFittingId)                                         \
    F(NullableOrZero, "StandoffFittingQuantity", values.StandoffFittingQuantity)                             \
    F(Integer, "WallBracketId", values.WallBracketId)                                                        \
    F(Integer, "WallBracketQuantity", values.WallBracketQuantity)

// Settings that later kits added, each with its default when absent.
#define VARDELL_SLIDER_KIT_SETTINGS_FIELDS(F)                                                                \
    F(IntegerOrZero, "WallClampRequiredQuantity", values.WallClampDefaultQuantity)                           \
    F(IntegerOrZero, "FloorClampRequiredQuantity", values.FloorClampDefaultQuantity)                         \
    F(FixedFloatOrZero, "DoorOverlap", values.DoorOverlap)                                                   \
    F(FixedFloatOrZero, "DoorHandleInset", values.DoorHandleInset)                                           \
    F(BooleanOrFalse, "SuppressFixedPanelFixtureWarning", values.SuppressFixedPanelFixtureWarning)           \
    F(BooleanOrFalse, "ZeroDeductionsForFixings", values.ZeroDeductionsForFixings)                           \
    F(FixedFloatOrZero, "MaxCurbSlope", values.MaxCurbSlope)

// Read only when "DoorHandleCenterOnDoor" is present.
#define VARDELL_SLIDER_KIT_HANDLE_FIELDS(F)                                                                  \
    F(Boolean, "DoorHandleCenterOnDoor", values.DoorHandleCenterOnDoor)                                      \
    F(FixedFloat, "DoorHandleMinHeight", values.DoorHandleMinHeight)                                         \
    F(FixedFloat, "DoorHandleMaxHeight", values.DoorHandleMaxHeight)                                         \
    F(FixedFloat, "DoorHandleDefaultHeight", values.DoorHandleDefaultHeight)

// Works on a copy of the settings and puts it back only at the end, so an exception on the way
// leaves FValues as it was. The table entries name values.X, which is why the local must be called
// values. Several groups have a marker attribute: when it is missing, the group gets fixed
// defaults and its other attributes are not looked at.
void TPPSliderKit::FromXml(TXmlNode ANode) {
    TPartProperties::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    TValues values = FValues;
    VARDELL_XML_READ_FIELDS(VARDELL_SLIDER_KIT_REQUIRED_FIELDS);
    // The Id decides for both. An absent pair becomes 0 and 0, and the Id then holds a value of 0
    // rather than being empty.
    if (ANode.HasAttribute("DoorBottomBumperId")) {
        XmlReadNullableOrZero(ANode, "DoorBottomBumperId", values.DoorBottomBumperId);
        XmlReadIntegerOrZero(ANode, "DoorBottomBumperQuantity", values.DoorBottomBumperQuantity);
    } else {
        values.DoorBottomBumperId = 0;
        values.DoorBottomBumperQuantity = 0;
    }
    // Defaults to 1, not 0: HeaderId is among the required values, so a missing quantity is taken
    // as one header.
    values.HeaderQuantity =
        ANode.HasAttribute("HeaderQuantity") ? ANode.AttributeAsInteger("HeaderQuantity") : 1;
    // No else branch: when ChannelId is absent it is neither cleared nor zeroed, and the copy
    // keeps the Id the kit had before.
    if (ANode.HasAttribute("ChannelId")) {
        values.ChannelId = ANode.AttributeAsInteger("ChannelId");
    }
    // Each entry here assigns something even when its attribute is absent, so these values never
    // carry over from an earlier read: zero for numbers, false for switches.
    VARDELL_XML_READ_FIELDS(VARDELL_SLIDER_KIT_SETTINGS_FIELDS);
    values.OverlapApplication = ANode.HasAttribute("OverlapApplication")
                                    ? ReadXmlOrdinal<TSliderOverlapApplication>(ANode, "OverlapApplication")
                                    : TSliderOverlapApplication::BothPanelsEqually;
    // Without DoorHandleCenterOnDoor the three handle heights are zeroed even if they are stored,
    // since the marker speaks for the group.
    if (ANode.HasAttribute("DoorHandleCenterOnDoor")) {
        VARDELL_XML_READ_FIELDS(VARDELL_SLIDER_KIT_HANDLE_FIELDS);
    } else {
        values.DoorHandleCenterOnDoor = false;
        values.DoorHandleMinHeight = TLength(0.0);
        values.DoorHandleMaxHeight = TLength(0.0);
        values.DoorHandleDefaultHeight = TLength(0.0);
    }
    // Unlike the bumper Id, an absent group gives empty optionals. When the wall clamp is stored
    // but the floor clamp is not, the floor clamp holds 0, so code that reads it can meet both an
    // empty value and a 0.
    if (ANode.HasAttribute("WallClampDefaultId")) {
        XmlReadNullableOrZero(ANode, "WallClampDefaultId", values.WallClampDefaultId);
        XmlReadNullableOrZero(ANode, "FloorClampDefaultId", values.FloorClampDefaultId);
    } else {
        values.WallClampDefaultId.reset();
        values.FloorClampDefaultId.reset();
    }
    if (ANode.HasAttribute("GlassBracket90Id")) {
        // Older kits name one bracket for both returns.
        values.GlassBracket90LeftId = ANode.AttributeAsInteger("GlassBracket90Id");
        // With GlassBracket90Id 412, left and right both become 412, and the separate names are
        // not looked at. The writer stores only the separate names, so a kit saved again has the
        // newer form.
        values.GlassBracket90RightId = values.GlassBracket90LeftId;
    } else {
        XmlReadNullableOrZero(ANode, "GlassBracket90LeftId", values.GlassBracket90LeftId);
        XmlReadNullableOrZero(ANode, "GlassBracket90RightId", values.GlassBracket90RightId);
    }
    // The left quantity decides for both sides: without it the right one is set to 0 even if it is
    // stored.
    if (ANode.HasAttribute("GlassBracket90LeftQuantity")) {
        XmlReadIntegerOrZero(ANode, "GlassBracket90LeftQuantity", values.GlassBracket90LeftQuantity);
        XmlReadIntegerOrZero(ANode, "GlassBracket90RightQuantity", values.GlassBracket90RightQuantity);
    } else {
        values.GlassBracket90LeftQuantity = 0;
        values.GlassBracket90RightQuantity = 0;
    }
    // Runs before the settings are put back, so an error raised here also leaves FValues
    // unchanged. The lists are filled directly, not through the copy.
    ReadCompatibleItemsChildren(
        ANode, {{"CompatibleSeals", *FCompatibleSeals}, {"CompatibleWallClamps", *FCompatibleClamps}});
    FValues = values;
}

void TPPSliderKit::ToXml(TXmlNode ANode) const {
    TPartProperties::ToXml(ANode);
    const TValues& values = FValues;
    // The clamp quantities are stored as WallClampRequiredQuantity and FloorClampRequiredQuantity
    // although the fields say Default, and the reader expects those stored names.
    VARDELL_XML_WRITE_FIELDS(VARDELL_SLIDER_KIT_FIELDS);
    WriteCompatibleItems(ANode.AddChild("CompatibleSeals"), *FCompatibleSeals);
    WriteCompatibleItems(ANode.AddChild("CompatibleWallClamps"), *FCompatibleClamps);
}

namespace {

// Raises instead of returning null, since the result is a reference. The test is on the class of
// the properties, so a part without properties fails as well.
const TPPSliderKit& KitOf(const TPart& APart) {
    const auto* kit = dynamic_cast<const TPPSliderKit*>(APart.Properties());
    if (kit == nullptr) {
        RaiseDeveloperError("The part is not a slider kit.");
    }
    return *kit;
}

} // namespace

// KitOf runs while the members are set up, so a part that is no kit raises here and no
// TSliderKitPart exists for it. Later use needs no further test of the class.
TSliderKitPart::TSliderKitPart(const TPart& APart)
    : FPart(APart)
    , FKit(KitOf(APart)) {}

int TSliderKitPart::GetId() const {
    return FPart.Id();
}

TPPSliderTrack::TPPSliderTrack(TPart* AParent)
    : TPPGlassPart(AParent)
    , FDoorClearance(NewClearance(AParent, 1))
    , FFixedPanelClearance(NewClearance(AParent, 1)) {}

TPPSliderTrack::~TPPSliderTrack() = default;

// Lists the panels along the track, from the one that holds FEdge through Next to the one marked
// last on the door plane. For three panels in a row with the third marked last, starting at the
// first gives all three. A track without an edge gives an empty list, which GetLength and LastEdge
// both test for.
std::vector<const TGlassPanel*> TPPSliderTrack::SpannedPanels() const {
    std::vector<const TGlassPanel*> panels;
    if (FEdge == nullptr || FEdge->Parent() == nullptr) {
        return panels;
    }
    const TGlassPanel* panel = FEdge->Parent();
    panels.push_back(panel);
    const TShower* shower = panel->Shower();
    // The panel count limits the walk, so links that form a ring or lack a last panel cannot loop
    // for ever. Without a shower the limit is 0 and the list holds the first panel alone.
    const int bound = shower != nullptr ? shower->Panels().Count() : 0;
    for (int step = 0; step < bound && !panel->IsLastOnDoorPlane(); ++step) {
        const TGlassPanel* next = panel->Next();
        if (next == nullptr) {
            break;
        }
        panel = next;
        panels.push_back(panel);
    }
    return panels;
}

// Computed from the spanned panels. Each panel adds its length and the tight gaps on its left and
// right. A track edge of 30 and a second panel with a top edge of 28, with gaps of 0.25 on each of
// the four sides, give 30 + 0.5 + 28 + 0.5 = 59.
TLength TPPSliderTrack::GetLength() const {
    const std::vector<const TGlassPanel*> panels = SpannedPanels();
    if (panels.empty()) {
        return TLength(0.0);
    }
    const auto gaps = [](const TGlassPanel& APanel) {
        double total = 0;
        for (const TEdge* side : {APanel.LeftEdge(), APanel.RightEdge()}) {
            if (side != nullptr) {
                total += side->TightGap().Amount().Value();
            }
        }
        return total;
    };
    // The first panel counts with the track's own edge, not with its TopEdge, so the loop below
    // starts at the second panel. FEdge is not null here, because the list would otherwise be
    // empty.
    double length = FEdge->Length().Value() + gaps(*panels.front());
    for (size_t i = 1; i < panels.size(); ++i) {
        if (const TEdge* top = panels[i]->TopEdge()) {
            length += top->Length().Value();
        }
        length += gaps(*panels[i]);
    }
    return TLength(length);
}

// Null for a track without an edge, and also when the last panel has no top edge, so callers must
// test the result. With one spanned panel this is that panel's top edge, not necessarily FEdge.
TEdge* TPPSliderTrack::LastEdge() const {
    const std::vector<const TGlassPanel*> panels = SpannedPanels();
    return panels.empty() ? nullptr : panels.back()->TopEdge();
}

// The stored order: the attributes, then the child elements.
#define VARDELL_SLIDER_TRACK_FIELDS(F)                                                                       \
    F(BooleanOrFalse, "BottomMounted", FBottomMounted)                                                       \
    F(FixedFloat, "Diameter", FDiameter)                                                                     \
    F(FixedFloat, "ProfileDepth", FProfileDepth)                                                             \
    F(FixedFloat, "ProfileHeight", FProfileHeight)                                                           \
    F(Boolean, "Rectangular", FRectangular)                                                                  \
    F(Boolean, "DoubleTrack", FDoubleTrack)                                                                  \
    F(FixedFloat, "DoubleTrackOffset", FDoubleTrackOffset)                                                   \
    F(FixedFloat, "StockLength", FStockLength)                                                               \
    F(FixedFloat, "OffsetFromTop", FOffsetFromTop)                                                           \
    F(BooleanOrFalse, "InternalWallBracket", FInternalWallBracket)                                           \
    F(Child, "DoorClearance", *FDoorClearance)

// Read only when "FixedPanelAttached" is present.
#define VARDELL_SLIDER_TRACK_FIXED_PANEL_FIELDS(F)                                                           \
    F(Boolean, "FixedPanelAttached", FFixedPanelAttached)                                                    \
    F(FixedFloat, "FixedPanelCentreOffset", FFixedPanelCentreOffset)                                         \
    F(Child, "FixedClearance", *FFixedPanelClearance)

void TPPSliderTrack::FromXml(TXmlNode ANode) {
    TPPGlassPart::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_SLIDER_TRACK_FIELDS);
    // Without the marker, the fixed panel settings keep their present values, unlike the handle
    // settings of the slider kit, which are reset.
    if (ANode.HasAttribute("FixedPanelAttached")) {
        VARDELL_XML_READ_FIELDS(VARDELL_SLIDER_TRACK_FIXED_PANEL_FIELDS);
    }
    ReadEdgeReference(ANode, FEdge);
}

void TPPSliderTrack::ToXml(TXmlNode ANode) const {
    TPPGlassPart::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_SLIDER_TRACK_FIELDS);
    // Both groups are written without condition, so the marker FixedPanelAttached is present even
    // when its value is false.
    VARDELL_XML_WRITE_FIELDS(VARDELL_SLIDER_TRACK_FIXED_PANEL_FIELDS);
    WriteEdgeReference(ANode, FEdge);
}

TPPSliderWallBracket::TPPSliderWallBracket(TPart* AParent)
    : TPPGlassPart(AParent)
    , FWallClearance(NewClearance(AParent, 1)) {}

TPPSliderWallBracket::~TPPSliderWallBracket() = default;

#define VARDELL_SLIDER_WALL_BRACKET_FIELDS(F)                                                                \
    F(FixedFloat, "DisplayWidth", FDisplayWidth)                                                             \
    F(FixedFloat, "DisplayHeight", FDisplayHeight)                                                           \
    F(FixedFloat, "DisplayLength", FDisplayLength)                                                           \
    F(Child, "WallClearance", *FWallClearance)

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

// The cutout starts as a single hole, so the hole getters below have a hole to look at before any
// text is read. A derived class with other needs changes it in its constructor, as TPPDoorGuide
// does.
TPPSliderGlassFitting::TPPSliderGlassFitting(TPart* AParent)
    : TPPGlassPart(AParent)
    , FCutout(NewCutout(AParent, TCutoutType::ctHoleSingle)) {}

TPPSliderGlassFitting::~TPPSliderGlassFitting() = default;

namespace {

// The cutout's hole when it is a single or a double hole; nullptr for other kinds.
TCPHoleSingle* FittingHole(const TCutout& ACutout) {
    // The kind is tested as well as the class, because SingleHole alone would accept any shape
    // built on the single hole.
    const TCutoutType type = ACutout.CutoutType();
    if (type != TCutoutType::ctHoleSingle && type != TCutoutType::ctHoleDouble) {
        return nullptr;
    }
    return SingleHole(ACutout);
}

} // namespace

// A double hole answers with its one shared diameter. Other kinds give 0, which callers can take
// as no hole.
TLength TPPSliderGlassFitting::CutoutHoleDiameter() const {
    const TCPHoleSingle* hole = FittingHole(*FCutout);
    return hole != nullptr ? TLength(hole->HoleDiameter().Value()) : TLength(0.0);
}

TLength TPPSliderGlassFitting::CutoutHoleSetDown() const {
    TCPHoleSingle* hole = FittingHole(*FCutout);
    return hole != nullptr ? TLength(hole->HoleOffsetInwards().Value()) : TLength(0.0);
}

TLength TPPSliderGlassFitting::CutoutHole2OffsetInwards() const {
    auto* hole = dynamic_cast<TCPHoleDouble*>(FCutout->Properties());
    if (hole == nullptr || FCutout->CutoutType() != TCutoutType::ctHoleDouble) {
        return TLength(0.0);
    }
    return TLength(hole->Hole2OffsetInwards().Value());
}

#define VARDELL_SLIDER_GLASS_FITTING_FIELDS(F) F(Child, "Cutout", *FCutout)

void TPPSliderGlassFitting::FromXml(TXmlNode ANode) {
    TPPGlassPart::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    // Reads the cutout before the derived classes go on, which is what lets ReadLegacyHole in the
    // roller and standoff readers overwrite it.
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

// The hole values here are the bracket's own and do not go through ReadLegacyHole, so HoleDiameter
// and HoleSetDown on this node leave the cutouts alone, unlike on a roller or a standoff. An
// absent UseHoles reads as true, and an absent CutoutInset keeps the field.
#define VARDELL_SLIDER_GLASS_BRACKET_FIELDS(F)                                                               \
    F(Child, "CutoutAdjacent", *FCutout2)                                                                    \
    F(BooleanOrTrue, "UseHoles", FUseHoles)                                                                  \
    F(FixedFloat, "HoleDiameter", FHoleDiameter)                                                             \
    F(FixedFloat, "HoleFixedInset", FHoleFixedInset)                                                         \
    F(FixedFloat, "HoleDoorInset", FHoleDoorInset)                                                           \
    F(FixedFloat, "HoleSetDown", FHoleSetDown)                                                               \
    F(Boolean, "DoubleHole", FDoubleHole)                                                                    \
    F(FixedFloat, "Hole2SetDownFromHole1", FHole2SetDownFromHole1)                                           \
    F(FixedFloat, "Hole2InsetFromHole1", FHole2InsetFromHole1)                                               \
    F(Boolean, "InvertHolesWhenLeftReturn", FInvertHolesWhenLeftReturn)                                      \
    F(Boolean, "Rectangular", FRectangular)                                                                  \
    F(FixedFloat, "DisplayThickness", FDisplayThickness)                                                     \
    F(FixedFloat, "DisplayWidth", FDisplayWidth)                                                             \
    F(FixedFloat, "DisplayHeight", FDisplayHeight)                                                           \
    F(FixedFloat, "DisplayDiameter", FDisplayDiameter)                                                       \
    F(FixedFloatIfPresent, "CutoutInset", FCutoutInset)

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

// The stored name HoleInsetWidthThreshold differs from the field name, and the text must keep it.
// The values for a third fitting are stored whether or not AutoAdd3rdFitting is set.
#define VARDELL_STANDOFF_FIELDS(F)                                                                           \
    F(FixedFloat, "CentrelineOffset", FCentrelineOffset)                                                     \
    F(FixedFloat, "HoleInset", FHoleInset)                                                                   \
    F(Boolean, "HoleInsetChangesOnWidth", FHoleInsetChangesOnWidth)                                          \
    F(FixedFloat, "HoleInsetWidthThreshold", FHoleInsetPanelWidthThreshold)                                  \
    F(FixedFloat, "HoleInsetAwayFromDoor", FHoleInsetAwayFromDoor)                                           \
    F(FixedFloat, "HoleInsetAwayFromOther", FHoleInsetAwayFromOther)                                         \
    F(Boolean, "AutoAdd3rdFitting", FAutoAdd3rdFitting)                                                      \
    F(FixedFloat, "MaxWidthFor3rdFitting", FMaxWidthFor3rdFitting)                                           \
    F(Boolean, "Centre3rdFitting", FCentre3rdFitting)                                                        \
    F(FixedFloat, "InsetFor3rdFitting", FInsetFor3rdFitting)

// Read only when "FittingType" is present.
#define VARDELL_STANDOFF_RECTANGULAR_FIELDS(F)                                                               \
    F(Ordinal, "FittingType", FFittingType)                                                                  \
    F(FixedFloat, "RectangularBackHeight", FRectangularBackHeight)                                           \
    F(FixedFloat, "RectangularBackWidth", FRectangularBackWidth)                                             \
    F(FixedFloat, "RectangularFrontHeight", FRectangularFrontHeight)                                         \
    F(FixedFloat, "RectangularFrontWidth", FRectangularFrontWidth)

void TPPStandoffFitting::FromXml(TXmlNode ANode) {
    TPPSliderGlassFitting::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    // Follows the base call so that the older attributes win over the cutout just read. With
    // false, a Hole2SetDown is ignored even when the cutout is a double hole.
    ReadLegacyHole(ANode, Cutout(), false);
    VARDELL_XML_READ_FIELDS(VARDELL_STANDOFF_FIELDS);
    // Text without FittingType is a round fitting. The rectangular sizes are then left as they
    // were, since only the type is reset.
    if (ANode.HasAttribute("FittingType")) {
        VARDELL_XML_READ_FIELDS(VARDELL_STANDOFF_RECTANGULAR_FIELDS);
    } else {
        FFittingType = TStandoffFittingType::sftRound;
    }
}

void TPPStandoffFitting::ToXml(TXmlNode ANode) const {
    TPPSliderGlassFitting::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_STANDOFF_FIELDS);
    // Round fittings write the rectangular sizes too, so FittingType is there on the next read and
    // the sizes are kept.
    VARDELL_XML_WRITE_FIELDS(VARDELL_STANDOFF_RECTANGULAR_FIELDS);
}

// The stored order; the reader takes them in the groups below.
#define VARDELL_DOOR_ROLLER_FIELDS(F)                                                                        \
    F(Ordinal, "RollerType", FRollerType)                                                                    \
    F(FixedFloat, "CentrelineOffset", FCentrelineOffset)                                                     \
    F(FixedFloat, "HoleInset", FHoleInset)                                                                   \
    F(Boolean, "RequiresPair", FRequiresPair)                                                                \
    F(Integer, "DoorMaxWeight", FDoorMaxWeight)                                                              \
    F(FixedFloat, "DoorMaxWidth", FDoorMaxWidth)                                                             \
    F(FixedFloat, "DoorMaxHeight", FDoorMaxHeight)                                                           \
    F(Boolean, "InsideOnlyMount", FInsideOnlyMount)                                                          \
    F(Boolean, "IsBumber", FIsBumber)                                                                        \
    F(FixedFloat, "RoundClampDiameter", FRoundClampDiameter)                                                 \
    F(FixedFloat, "RoundOuterDiameter", FRoundOuterDiameter)                                                 \
    F(FixedFloat, "RoundInnerDiameter", FRoundInnerDiameter)                                                 \
    F(FixedFloat, "RoundInnerWidth", FRoundInnerWidth)                                                       \
    F(Boolean, "RoundClampInterior", FRoundClampInterior)                                                    \
    F(FixedFloat, "HangingClampDiameter", FHangingClampDiameter)                                             \
    F(FixedFloat, "HangingClampLength", FHangingClampLength)                                                 \
    F(FixedFloat, "CarriageInnerHeight", FCarriageInnerHeight)                                               \
    F(FixedFloat, "CarriageInnerWidth", FCarriageInnerWidth)                                                 \
    F(FixedFloat, "CarriageOverhangInnerHeight", FCarriageOverhangInnerHeight)                               \
    F(FixedFloat, "CarriageThickness", FCarriageThickness)                                                   \
    F(FixedFloat, "CarriageLength", FCarriageLength)                                                         \
    F(FixedFloat, "BottomTrackRectHeight", FBottomTrackRectHeight)                                           \
    F(FixedFloat, "BottomTrackRectWidth", FBottomTrackRectWidth)                                             \
    F(FixedFloat, "BottomTrackRoundDiam", FBottomTrackRoundDiam)

// DoorMaxHeight and InsideOnlyMount keep their value when absent, while an absent IsBumber becomes
// false.
#define VARDELL_DOOR_ROLLER_LIMIT_FIELDS(F)                                                                  \
    F(FixedFloat, "HoleInset", FHoleInset)                                                                   \
    F(Integer, "DoorMaxWeight", FDoorMaxWeight)                                                              \
    F(FixedFloat, "DoorMaxWidth", FDoorMaxWidth)                                                             \
    F(FixedFloatIfPresent, "DoorMaxHeight", FDoorMaxHeight)                                                  \
    F(BooleanIfPresent, "InsideOnlyMount", FInsideOnlyMount)                                                 \
    F(BooleanOrFalse, "IsBumber", FIsBumber)

// RoundClampInterior reads as true when absent. The sizes of both the round and the hanging clamp
// are stored whatever RollerType says, so changing the type loses none of them.
#define VARDELL_DOOR_ROLLER_SIZE_FIELDS(F)                                                                   \
    F(Ordinal, "RollerType", FRollerType)                                                                    \
    F(FixedFloat, "RoundClampDiameter", FRoundClampDiameter)                                                 \
    F(FixedFloat, "RoundOuterDiameter", FRoundOuterDiameter)                                                 \
    F(FixedFloat, "RoundInnerDiameter", FRoundInnerDiameter)                                                 \
    F(FixedFloat, "RoundInnerWidth", FRoundInnerWidth)                                                       \
    F(BooleanOrTrue, "RoundClampInterior", FRoundClampInterior)                                              \
    F(FixedFloat, "HangingClampDiameter", FHangingClampDiameter)                                             \
    F(FixedFloat, "HangingClampLength", FHangingClampLength)

// Read only when "CarriageInnerHeight" is present.
#define VARDELL_DOOR_ROLLER_CARRIAGE_FIELDS(F)                                                               \
    F(FixedFloat, "CarriageInnerHeight", FCarriageInnerHeight)                                               \
    F(FixedFloat, "CarriageInnerWidth", FCarriageInnerWidth)                                                 \
    F(FixedFloat, "CarriageOverhangInnerHeight", FCarriageOverhangInnerHeight)                               \
    F(FixedFloat, "CarriageThickness", FCarriageThickness)                                                   \
    F(FixedFloat, "CarriageLength", FCarriageLength)

// Read only when "BottomTrackRectHeight" is present.
#define VARDELL_DOOR_ROLLER_BOTTOM_TRACK_FIELDS(F)                                                           \
    F(FixedFloat, "BottomTrackRectHeight", FBottomTrackRectHeight)                                           \
    F(FixedFloat, "BottomTrackRectWidth", FBottomTrackRectWidth)                                             \
    F(FixedFloat, "BottomTrackRoundDiam", FBottomTrackRoundDiam)

// Takes the values in other groups than ToXml writes them. That works because attributes are found
// by name, not by place. A field added to the stored table must also go into one of the reading
// groups, or it is written and never read.
void TPPDoorRoller::FromXml(TXmlNode ANode) {
    TPPSliderGlassFitting::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    XmlReadFixedFloat(ANode, "CentrelineOffset", FCentrelineOffset);
    XmlReadBoolean(ANode, "RequiresPair", FRequiresPair);
    // With true, a double-hole cutout takes its second hole from Hole2SetDown as well. The cutout
    // is already read at this point, so these values replace its own.
    ReadLegacyHole(ANode, Cutout(), true);
    VARDELL_XML_READ_FIELDS(VARDELL_DOOR_ROLLER_LIMIT_FIELDS);
    VARDELL_XML_READ_FIELDS(VARDELL_DOOR_ROLLER_SIZE_FIELDS);
    // Carriage and bottom track are two independent groups, each with its first attribute as
    // marker. A missing group leaves its fields unchanged.
    if (ANode.HasAttribute("CarriageInnerHeight")) {
        VARDELL_XML_READ_FIELDS(VARDELL_DOOR_ROLLER_CARRIAGE_FIELDS);
    }
    if (ANode.HasAttribute("BottomTrackRectHeight")) {
        VARDELL_XML_READ_FIELDS(VARDELL_DOOR_ROLLER_BOTTOM_TRACK_FIELDS);
    }
    ReadEdgeReference(ANode, FEdge);
}

// One table covers what the reader splits into groups, so both marker attributes are written and
// the groups are read back whatever their values.
void TPPDoorRoller::ToXml(TXmlNode ANode) const {
    TPPSliderGlassFitting::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_DOOR_ROLLER_FIELDS);
    WriteEdgeReference(ANode, FEdge);
}

TPPDoorGuide::TPPDoorGuide(TPart* AParent)
    : TPPSliderGlassFitting(AParent)
    , FDoorClearance(NewClearance(AParent, 1))
    , FFixedClearance(NewClearance(AParent, 1)) {
    // Undoes the single hole that the base constructor has just set, so a new guide has no hole
    // and CutoutHoleDiameter gives 0. It must stay in the body, after the base and its cutout
    // exist.
    Cutout().SetCutoutType(TCutoutType::ctNone);
}

TPPDoorGuide::~TPPDoorGuide() = default;

// The stored order; the reader takes "TopMounted" and "CutoutInset" apart (below).
#define VARDELL_DOOR_GUIDE_STORED_FIELDS(F)                                                                  \
    F(Boolean, "DoubleDoorGuide", FDoubleDoorGuide)                                                          \
    VARDELL_DOOR_GUIDE_TOP_FIELDS(F)                                                                         \
    VARDELL_DOOR_GUIDE_SIZE_FIELDS(F)

// Uses the size list before that list is defined. This works for macros, which are expanded where
// the table is used and not where it is written.
#define VARDELL_DOOR_GUIDE_FIELDS(F)                                                                         \
    F(Boolean, "DoubleDoorGuide", FDoubleDoorGuide)                                                          \
    VARDELL_DOOR_GUIDE_SIZE_FIELDS(F)

// Shared by the stored table and the reading table, so a size added here reaches both at once.
#define VARDELL_DOOR_GUIDE_SIZE_FIELDS(F)                                                                    \
    F(FixedFloat, "DisplayLength", FDisplayLength)                                                           \
    F(FixedFloat, "DisplayHeight", FDisplayHeight)                                                           \
    F(FixedFloat, "DisplayWidth", FDisplayWidth)                                                             \
    F(FixedFloat, "DisplayMiddleWidth", FDisplayMiddleWidth)                                                 \
    F(Child, "DoorClearance", *FDoorClearance)                                                               \
    F(Child, "FixedClearance", *FFixedClearance)

// Read as a pair, and only when "TopMounted" is present.
#define VARDELL_DOOR_GUIDE_TOP_FIELDS(F)                                                                     \
    F(Boolean, "TopMounted", FTopMounted)                                                                    \
    F(FixedFloat, "CutoutInset", FCutoutInset)

void TPPDoorGuide::FromXml(TXmlNode ANode) {
    TPPSliderGlassFitting::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_DOOR_GUIDE_FIELDS);
    // An absent TopMounted resets both values, so a CutoutInset stored without it is dropped.
    if (ANode.HasAttribute("TopMounted")) {
        VARDELL_XML_READ_FIELDS(VARDELL_DOOR_GUIDE_TOP_FIELDS);
    } else {
        FTopMounted = false;
        FCutoutInset = TLength(0.0);
    }
    ReadEdgeReference(ANode, FEdge);
}

// The stored table puts TopMounted and CutoutInset between DoubleDoorGuide and the sizes, and
// writes them even when TopMounted is false, which keeps a CutoutInset across a save.
void TPPDoorGuide::ToXml(TXmlNode ANode) const {
    TPPSliderGlassFitting::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_DOOR_GUIDE_STORED_FIELDS);
    WriteEdgeReference(ANode, FEdge);
}

} // namespace vardell
