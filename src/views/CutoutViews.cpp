/*
 * Turns a cutout's place on a glass edge into drawing points and picks the view class for its
 * type. A view finds its edge view through its owners, takes scale and direction from it, puts the
 * cutout's centre on the edge, steps back half a length to the raw start, and projects the raw
 * ends onto the edge line or the allowance line. The points are worked out again on each call, so
 * they follow the design. CreateCutoutView builds a view in two steps, constructor then
 * AfterConstruction, and the owner chain must already stand by then.
 */
#include "views/CutoutViews.h"

#include "business/Cutout.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Shower.h"
#include "core/Raise.h"
#include "core/ZRValue.h"
#include "views/CutoutDimensionViews.h"
#include "views/DimensionViews.h"
#include "views/EdgeCutoutViews.h"
#include "views/EdgeViews.h"
#include "views/HoleCutoutViews.h"
#include "views/InsetCutoutViews.h"
#include "views/PanelViews.h"

namespace vardell {

// Used by ProjectOntoLine, which reads the current mode's value on each call. It has to exceed the
// distance from a raw point to the line it is projected onto.
TkwDualModeValue ConstructionReach = TkwDualModeValue::Create(400, 10000);

// A null result means that no cutout view owns this object; IsSubCutout rests on that.
TCutoutViewBase* TkwViewObjectBase::CutoutViewOwner() const {
    return NearestOwner<TCutoutViewBase>();
}

// --- TCutoutViewBase ---------------------------------------------------------------------

TCutoutViewBase::TCutoutViewBase(TkwViewObjectBase* AOwner, TCutout* ACutout)
    : TkwViewObjectContainer(AOwner)
    , FCutout(ACutout) {
    // Checked once here, because Cutout() and the placement methods dereference FCutout without a
    // test.
    if (FCutout == nullptr) {
        RaiseDeveloperError("TCutoutViewBase: a cutout view needs its cutout");
    }
}

// The grinding container goes with the view. FDimensionView is a plain pointer, and its object was
// handed to a list of the panel view.
TCutoutViewBase::~TCutoutViewBase() = default;

// Kept out of the constructor because CreatePrimitives and CreateDimensions are virtual: called
// from the base constructor they would not reach the derived class.
void TCutoutViewBase::AfterConstruction() {
    // Must come first, since AddGrindingPrimitive dereferences this container while the primitives
    // are being made.
    FGrindingContainer = std::make_unique<TGrindingCutoutContainer>(this);
    CreatePrimitives();
    // An inset and its sub-cutout share one place on the edge, so only the outer view gets an
    // offset dimension.
    if (!IsSubCutout()) {
        CreateDimensions();
    }
}

void TCutoutViewBase::CreatePrimitives() {
    const std::string label = FCutout->DistinctLabel();
    if (!label.empty() && !IsSubCutout()) {
        // The text gets a function instead of a point, so the label moves along when the edge or
        // the cutout changes. The lambda holds this view, which owns the text as its child.
        AddPrimitive<TTextViewBase>(label, [this] { return LabelCentre(); }, 0, TLayerType::layCutoutLabels);
    }
}

// Without a list for this edge type or without a panel view no dimension is made, and
// DimensionView() stays null.
void TCutoutViewBase::CreateDimensions() {
    if (TDimensionViewList* list = CutoutDimensionList()) {
        FDimensionView = list->Children().Add(std::make_unique<TCutoutOffsetDimensionView>(this, FCutout));
    }
}

// Goes to the middle of the cutout on the edge line, then outward by half the text's extent across
// the edge, so that the text's near side meets the edge. On a vertical edge that extent is the
// width, on others the height: a width of 30 moves the centre out by 15.
TPointDouble TCutoutViewBase::LabelCentre() const {
    TPointDouble result = Translated(StartPoint(), Length() / 2, LengthRotation());
    const double half = EdgeView().Edge().IsVertical() ? TextWidthM.GetValue() / 2 : TextHeightM.GetValue() / 2;
    result.Translate(half, OutwardRotation());
    return result;
}

// The sub-cutout's container is drawn directly, not through its own DrawGrindingOutline, so
// exactly one level of nesting is followed.
void TCutoutViewBase::DrawGrindingOutline(IVirtual2DCanvas& ACanvas) {
    OnLayer(ACanvas, TLayerType::layGrindingCutouts, [&] {
        FGrindingContainer->Draw2D(ACanvas);
        if (TEdgeCutoutViewBase* subCutout = FGrindingContainer->SubCutout()) {
            subCutout->GrindingContainer().Draw2D(ACanvas);
        }
    });
}

bool TCutoutViewBase::IsScaled() const {
    return EdgeView().IsScaled();
}

// The cutout's own height is its extent along the edge. With a height of 80 on an edge of 2000
// drawn 500 long, the scale is 0.25 and the result 20. A zero height returns before the scale is
// asked for.
double TCutoutViewBase::Length() const {
    const double height = FCutout->Height().Value();
    return height == 0 ? 0 : ScaleFactor() * height;
}

// Shares out the edge view's rise by length: a cutout 50 long on an edge 1000 long that rises 20
// gets 1. The zero test keeps an edge without length from dividing by zero.
double TCutoutViewBase::Height() const {
    const TEdgeViewBase& edgeView = EdgeView();
    const double edgeLength = edgeView.Length();
    return edgeLength == 0 ? 0 : Length() / edgeLength * edgeView.Height();
}

TPointDouble TCutoutViewBase::StartPoint() const {
    return ProjectOntoLine(RawStartPoint(), EdgeView().EdgeLine());
}

TPointDouble TCutoutViewBase::EndPoint() const {
    return ProjectOntoLine(RawEndPoint(), EdgeView().EdgeLine());
}

// Starts from the raw point, not from StartPoint(), so a start point handed to an inset's
// sub-cutout has no effect here.
TPointDouble TCutoutViewBase::GrindingStartPoint() const {
    return ProjectOntoLine(RawStartPoint(), EdgeView().AllowanceLine());
}

TPointDouble TCutoutViewBase::GrindingEndPoint() const {
    return ProjectOntoLine(RawEndPoint(), EdgeView().AllowanceLine());
}

// Lays a line through the point across the edge and returns where it meets ALine. Its direction
// comes from OutwardRotation and InwardRotation, so the perpendicular setting decides whether the
// point slides at right angles to the sloped edge or along the edge view's nominal direction.
TPointDouble TCutoutViewBase::ProjectOntoLine(const TPointDouble& APoint, const TLineDouble& ALine) const {
    const double reach = ConstructionReach.GetValue();
    const TLineDouble construction = LineFromPoints(Translated(APoint, reach, OutwardRotation()),
                                                    Translated(APoint, reach, InwardRotation()));
    return LineIntersection(ALine, construction);
}

double TCutoutViewBase::Rotation() const {
    return CutoutsPerpendicular() ? EdgeView().EdgeAngle() : EdgeView().Rotation();
}

double TCutoutViewBase::HeightRotation() const {
    return NormaliseAngle(Rotation() + 90);
}

// Searches the owners on each call and never returns null, so the placement methods can use the
// result unchecked. The message carries ClassName(), which names the actual view class.
TEdgeViewBase& TCutoutViewBase::EdgeView() const {
    TEdgeViewBase* edgeView = EdgeViewOwner();
    if (edgeView == nullptr) {
        RaiseDeveloperError(ClassName() + ": a cutout view needs the edge view it lies on");
    }
    return *edgeView;
}

TGlassPanel* TCutoutViewBase::GlassPanel() const {
    return EdgeView().Edge().Parent();
}

// Drawn length per unit of design length. A scaled view already draws in design units, so its
// factor is 1. Otherwise the design length is the divisor and must not be zero.
double TCutoutViewBase::ScaleFactor() const {
    if (IsScaled()) {
        return 1;
    }
    return DrawnEdgeLength() / EdgeView().Edge().Length().Value();
}

namespace {

bool IsElbowEdge(const TEdgeViewBase& AEdgeView) {
    return AEdgeView.Edge().Outage().IsElbow();
}

} // namespace

// An elbow edge is drawn as segments, and a cutout's offset counts along the whole panel edge.
// Taking one segment's length here would give segments of 100 and 300 different scales for the
// same cutout; the panel edge view's length gives both the same one.
double TCutoutViewBase::DrawnEdgeLength() const {
    const TEdgeViewBase& edgeView = EdgeView();
    if (IsElbowEdge(edgeView)) {
        return PanelEdgeView().Length();
    }
    return edgeView.Length();
}

const TkwViewObjectBase& TCutoutViewBase::PanelEdgeView() const {
    const TkwViewObjectBase* panelEdge = NearestOwner<TPanelEdgeView>();
    if (panelEdge == nullptr) {
        RaiseDeveloperError(ClassName() + ": a cutout on an elbow edge needs the panel edge view it lies on");
    }
    return *panelEdge;
}

// Read afresh from the design defaults on each call. Rotation, InwardRotation and OutwardRotation
// all ask it, so placing a cutout needs a panel, its shower, the shower's defaults and their glass
// defaults; a missing link raises an error instead of choosing a direction silently.
bool TCutoutViewBase::CutoutsPerpendicular() const {
    TGlassPanel* panel = GlassPanel();
    TShower* shower = panel == nullptr ? nullptr : panel->Shower();
    if (shower == nullptr || shower->ShowerDefaults() == nullptr) {
        RaiseDeveloperError(ClassName() + ": the cutout's panel has no design defaults to draw it by");
    }
    const std::shared_ptr<IGlassDefaults> glass = shower->ShowerDefaults()->GetGlass();
    if (glass == nullptr) {
        RaiseDeveloperError(ClassName() + ": the design defaults have no glass defaults to draw the cutout by");
    }
    return glass->GetCutoutsPerpendicular();
}

// Inward is a quarter turn added to the edge's angle and outward a quarter turn taken off: an edge
// at 5 degrees has inward at 95. ProjectOntoLine needs the two to be opposite, so change them
// together.
double TCutoutViewBase::InwardRotation() const {
    return CutoutsPerpendicular() ? NormaliseAngle(EdgeView().EdgeAngle() + 90) : EdgeView().InwardRotation();
}

double TCutoutViewBase::OutwardRotation() const {
    return CutoutsPerpendicular() ? NormaliseAngle(EdgeView().EdgeAngle() - 90) : EdgeView().OutwardRotation();
}

double TCutoutViewBase::CentreOffset() const {
    return ScaleFactor() * FCutout->GetRelXY().FX.GetValue();
}

// The distance from the edge's end back to the cutout's centre. For a design length of 2000 and an
// offset of 500 a scaled view gives 1500. Drawn 400 long the factor is 0.2, the offset 100 and the
// result 300.
double TCutoutViewBase::CentreOffsetFromEnd() const {
    if (IsScaled()) {
        return EdgeView().Edge().Length().Value() - FCutout->GetRelXY().FX.GetValue();
    }
    return DrawnEdgeLength() - CentreOffset();
}

// On an elbow edge this picks the point that offsets from the start count from. A right edge's
// segment after the elbow, or a left edge's before it, begins at the elbow, so the whole panel
// edge's start is taken instead. Other edge types keep the edge view's own start.
TPointDouble TCutoutViewBase::ReferenceStartPoint() const {
    const TEdgeViewBase& edgeView = EdgeView();
    if (IsElbowEdge(edgeView)) {
        const TEdgeType type = edgeView.EdgeType();
        const TElbowLocation elbow = edgeView.ElbowLocation();
        if ((type == TEdgeType::etRight && elbow == TElbowLocation::elAfter) ||
            (type == TEdgeType::etLeft && elbow == TElbowLocation::elBefore)) {
            return PanelEdgeView().StartPoint();
        }
    }
    return edgeView.StartPoint();
}

// The mirror of ReferenceStartPoint, with the elbow locations swapped. A left or right segment
// that lies before or after the elbow therefore borrows exactly one end from the panel edge and
// keeps the other as its own.
TPointDouble TCutoutViewBase::ReferenceEndPoint() const {
    const TEdgeViewBase& edgeView = EdgeView();
    if (IsElbowEdge(edgeView)) {
        const TEdgeType type = edgeView.EdgeType();
        const TElbowLocation elbow = edgeView.ElbowLocation();
        if ((type == TEdgeType::etRight && elbow == TElbowLocation::elBefore) ||
            (type == TEdgeType::etLeft && elbow == TElbowLocation::elAfter)) {
            return PanelEdgeView().EndPoint();
        }
    }
    return edgeView.EndPoint();
}

// Finds the centre from whichever end the cutout is measured from, then steps back half the
// length. On an edge of 1000 with offset 300 and length 80, the start route goes forward 300 and
// the end route goes back 700. Both reach 300, so the raw start is at 260 and the raw end at 340.
TPointDouble TCutoutViewBase::RawStartPoint() const {
    const double along = LengthRotation();
    TPointDouble result = FCutout->IsOffsetFromEdgeStart()
                              ? Translated(ReferenceStartPoint(), CentreOffset(), along)
                              : Translated(ReferenceEndPoint(), CentreOffsetFromEnd(), OppositeAngle(along));
    result.Translate(Length() / 2, OppositeAngle(along));
    return result;
}

TPointDouble TCutoutViewBase::RawEndPoint() const {
    return Translated(RawStartPoint(), Length(), LengthRotation());
}

// Raked and radius edges never follow the outage. A vertical edge follows only otVertRight, and
// any other edge only otHorzFall; with the remaining outage types PlusHeight returns its point
// unchanged.
bool TCutoutViewBase::FollowsOutage() const {
    const TEdge& edge = EdgeView().Edge();
    if (edge.IsRake() || edge.IsRadius()) {
        return false;
    }
    const TOutageType outage = edge.Outage().OutageType();
    return edge.IsVertical() ? outage == TOutageType::otVertRight : outage == TOutageType::otHorzFall;
}

// The shift is the cutout's own share of the rise, from Height(), not the rise of the whole edge.
TPointDouble TCutoutViewBase::PlusHeight(const TPointDouble& APoint) const {
    return FollowsOutage() ? Translated(APoint, Height(), HeightRotation()) : APoint;
}

TDimensionViewList* TCutoutViewBase::CutoutDimensionList() const {
    const TGlassPanelViewBase* panelView = PanelViewOwner();
    TDimensionViewListContainer* container = panelView == nullptr ? nullptr : panelView->DimensionContainer();
    if (container == nullptr) {
        return nullptr;
    }
    // Notch edges share the list of the side they run along: vertical ones go to the left or
    // right, both horizontal ones to the bottom. A new edge type gets no offset dimension until it
    // has a case here.
    switch (EdgeView().EdgeType()) {
    case TEdgeType::etLeft:
    case TEdgeType::etNotchLeftVert:
        return &container->LeftCutouts();
    case TEdgeType::etRight:
    case TEdgeType::etNotchRightVert:
        return &container->RightCutouts();
    case TEdgeType::etTop:
        return &container->TopCutouts();
    case TEdgeType::etBottom:
    case TEdgeType::etNotchLeftHorz:
    case TEdgeType::etNotchRightHorz:
        return &container->BottomCutouts();
    default:
        return nullptr;
    }
}

// Raises an error without a panel view, where CutoutDimensionList just returns null: a missing
// dimension can be left out, but a grinding circle cannot be sized without the allowance.
double TCutoutViewBase::GrindingAllowance() const {
    const TGlassPanelViewBase* panelView = PanelViewOwner();
    if (panelView == nullptr) {
        RaiseDeveloperError(ClassName() + ": a cutout view needs its panel view for the grinding allowance");
    }
    return panelView->GrindingAllowance();
}

bool TCutoutViewBase::IsSubCutout() const {
    return CutoutViewOwner() != nullptr;
}

// Y grows upward, so the top is at the larger Y: a centre of (10, 10) with radius 4 gives (6, 14)
// here and (14, 6) from CircleBottomRight.
TPointDouble TCutoutViewBase::CircleTopLeft(const TPointDouble& APoint, double ARadius) {
    return PointDouble(APoint.X - ARadius, APoint.Y + ARadius);
}

TPointDouble TCutoutViewBase::CircleBottomRight(const TPointDouble& APoint, double ARadius) {
    return PointDouble(APoint.X + ARadius, APoint.Y - ARadius);
}

// --- THoleCutoutViewBase -----------------------------------------------------------------

TPointDouble THoleCutoutViewBase::HolesOrigin() const {
    return Cutout().FlipVertical() ? EndPoint() : StartPoint();
}

// --- TEdgeCutoutViewBase -----------------------------------------------------------------

TEdgeCutoutViewBase::TEdgeCutoutViewBase(TkwViewObjectBase* AOwner, TCutout* ACutout,
                                         TPointDoubleMethod AStartPoint, TPointDoubleMethod AEndPoint)
    : TCutoutViewBase(AOwner, ACutout)
    , FStartPoint(std::move(AStartPoint))
    , FEndPoint(std::move(AEndPoint)) {}

// The base call is qualified because a plain StartPoint() would call this override again. Length()
// and the raw points still come from the cutout, even when the ends are supplied.
TPointDouble TEdgeCutoutViewBase::StartPoint() const {
    return FStartPoint ? FStartPoint() : TCutoutViewBase::StartPoint();
}

TPointDouble TEdgeCutoutViewBase::EndPoint() const {
    return FEndPoint ? FEndPoint() : TCutoutViewBase::EndPoint();
}

// --- Text views --------------------------------------------------------------------------

TPointDouble TEdgeLabelTextView::TextPosition(IVirtual2DCanvas& ACanvas) {
    TPointDouble result = Centre();
    if (TEdgeViewBase* edgeView = EdgeViewOwner()) {
        // The label moves once, by the full length of the object under it, and the new position is
        // not tested again.
        if (TkwViewObjectBase* under = edgeView->GetObjectUnderMe(ACanvas, this)) {
            result.Translate(under->Length(), under->LengthRotation());
        }
    }
    return result;
}

THoleDiameterTextView::THoleDiameterTextView(TkwViewObjectBase* AOwner, THoleView* AHole, std::string AText,
                                             TPointDoubleMethod ACentre)
    : TTextViewBase(AOwner, std::move(AText), std::move(ACentre), 0, TLayerType::layDefault)
    , FHole(AHole) {
    // TextPosition dereferences the hole without a test, so a null one is refused here.
    if (FHole == nullptr) {
        RaiseDeveloperError("THoleDiameterTextView: a diameter text needs its hole");
    }
}

// TextPosition measures the text with the canvas's font, so this size must be set before it for
// the gap to fit the text drawn.
void THoleDiameterTextView::SetupFont(IVirtual2DCanvas& ACanvas) {
    ACanvas.Font().Size = 8;
}

TPointDouble THoleDiameterTextView::TextPosition(IVirtual2DCanvas& ACanvas) {
    const TCutoutViewBase* cutoutView = CutoutViewOwner();
    if (cutoutView == nullptr) {
        RaiseDeveloperError("THoleDiameterTextView: a diameter text needs the cutout view of its hole");
    }
    // Half the text's extent across the edge, as in LabelCentre, but measured on the canvas with
    // the actual text.
    const double half = cutoutView->EdgeView().Edge().IsVertical() ? ACanvas.TextWidth(Text()) / 2
                                                                   : ACanvas.TextHeight(Text()) / 2;
    TPointDouble result = Centre();
    // With the text centred on the hole, a radius of 6 and a text height of 10 move it 12 + 5 = 17
    // inward. Its near side is then 12 from the hole's centre, one radius clear of the rim.
    result.Translate(2 * FHole->Radius() + half, cutoutView->InwardRotation());
    return result;
}

TPointDouble TGlassLogoTextView::TextPosition(IVirtual2DCanvas& ACanvas) {
    TPointDouble result = Centre();
    if (TGlassPanelViewBase* panelView = PanelViewOwner()) {
        if (TkwViewObjectBase* under = panelView->GetObjectUnderMe(ACanvas, this)) {
            // Off a cutout the text moves into the glass by its own height. Off anything else it
            // moves along that object, past its length and twice the text's width. Either way it
            // moves once, without a second test.
            if (const auto* cutoutView = dynamic_cast<const TCutoutViewBase*>(under)) {
                result.Translate(ACanvas.TextHeight(Text()), cutoutView->InwardRotation());
            } else {
                result.Translate(2 * ACanvas.TextWidth(Text()) + under->Length(), under->LengthRotation());
            }
        }
    }
    return result;
}

// --- The view classes --------------------------------------------------------------------

std::unique_ptr<TCutoutViewBase> CreateCutoutView(TkwViewObjectBase* AOwner, TCutout* ACutout) {
    if (ACutout == nullptr) {
        RaiseDeveloperError("CreateCutoutView: no cutout to make a view of");
    }
    // The inset type is looked at first and wins: a cutout with an inset gets the inset's view
    // whatever its CutoutType. Only citNone goes on to the second switch. MakeCutoutView runs
    // AfterConstruction at once, so AOwner must already lead to the panel view for the offset
    // dimension to be made.
    switch (ACutout->InsetType()) {
    case TCutoutInsetType::citNone:
        break;
    case TCutoutInsetType::citRadius:
        return MakeCutoutView<TRadiusInsetEdgeCutoutView>(AOwner, ACutout);
    case TCutoutInsetType::citRound:
        return MakeCutoutView<TRoundInsetEdgeCutoutView>(AOwner, ACutout);
    case TCutoutInsetType::citSquare:
        return MakeCutoutView<TSquareInsetEdgeCutoutView>(AOwner, ACutout);
    case TCutoutInsetType::citRake:
        return MakeCutoutView<TRakedInsetEdgeCutoutView>(AOwner, ACutout);
    default:
        RaiseDeveloperError("Cutout View type not supported!");
    }
    switch (ACutout->CutoutType()) {
    case TCutoutType::ctHoleSingle:
        return MakeCutoutView<TSingleHoleCutoutView>(AOwner, ACutout);
    case TCutoutType::ctHoleDouble:
        return MakeCutoutView<TDoubleHoleCutoutView>(AOwner, ACutout);
    case TCutoutType::ctHoleTriple:
        return MakeCutoutView<TTripleHoleCutoutView>(AOwner, ACutout);
    case TCutoutType::ctHoleCountersunk:
        return MakeCutoutView<TSingleHoleCounterSunkCutoutView>(AOwner, ACutout);
    case TCutoutType::ctHoleDoubleCountersunk:
        return MakeCutoutView<TDoubleHoleCounterSunkCutoutView>(AOwner, ACutout);
    case TCutoutType::ctHoleQuadruple:
        return MakeCutoutView<TQuadrupleHoleCutoutView>(AOwner, ACutout);
    case TCutoutType::ctRectangle:
        return MakeCutoutView<TRectangleCutoutView>(AOwner, ACutout);
    case TCutoutType::ctRoundedRectangle:
        return MakeCutoutView<TRoundedRectangleCutoutView>(AOwner, ACutout);
    case TCutoutType::ctRoundedRectangleSingleHole:
        return MakeCutoutView<TRoundedRectangleSingleHoleCutoutView>(AOwner, ACutout);
    case TCutoutType::ctRoundedRectangleDoubleHole:
        return MakeCutoutView<TRoundedRectangleDoubleHoleCutoutView>(AOwner, ACutout);
    case TCutoutType::ctNotchRectRoundedSingleKeyHole:
        return MakeCutoutView<TRoundedRectangleSingleKeyHoleCutoutView>(AOwner, ACutout);
    case TCutoutType::ctKeyHole:
        return MakeCutoutView<TKeyHoleCutoutView>(AOwner, ACutout);
    case TCutoutType::ctDoubleKeyHole:
        return MakeCutoutView<TDoubleKeyHoleCutoutView>(AOwner, ACutout);
    case TCutoutType::ctUNotch:
        return MakeCutoutView<TUNotchCutoutView>(AOwner, ACutout);
    // Both kinds share one view class, which has to tell them apart from the cutout itself if they
    // are to differ.
    case TCutoutType::ctMouseEars:
    case TCutoutType::ctMouseEarsAlt:
        return MakeCutoutView<TMouseEarsCutoutView>(AOwner, ACutout);
    case TCutoutType::ctRound:
        return MakeCutoutView<TRoundCutoutView>(AOwner, ACutout);
    // A new cutout type raises an error here until it is given a case, so it cannot go missing
    // from a drawing unnoticed.
    default:
        RaiseDeveloperError("Cutout View type not supported!");
    }
}

} // namespace vardell
