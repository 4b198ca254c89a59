/*
 * Builds and draws the tree of view objects for one glass panel. A panel view is made in two
 * steps: the constructor stores the panel, then AfterConstruction adds the dimension lists, the
 * ring of corners and edges, and the texts. The ring fills itself by calling back into the panel
 * view, whose scaled or standardised kind picks the classes of the edge and corner views. The ring
 * also sets the panel view's shortcuts, non-owning pointers into the children that the width, text
 * and logo calculations read later. Drawing runs over the children first, then the cutting outline
 * by ring member, then the grinding by edge view.
 */
#include "views/PanelViews.h"

#include "business/Corner.h"
#include "business/Edge.h"
#include "business/Glass.h"
#include "business/GlassPanel.h"
#include "business/Outage.h"
#include "core/Draw.h"
#include "core/Raise.h"
#include "core/SessionLookups.h"
#include "core/ZRValue.h"
#include "models/CacheIntf.h"
#include "models/DXFAllowancesIntf.h"
#include "models/ReportSettingsIntf.h"
#include "models/ShowerDefaultsIntf.h"
#include "views/CutoutViews.h"
#include "views/DimensionViews.h"
#include "views/EdgeDimensionViews.h"
#include "views/OutageViews.h"
#include "views/PrimitiveViews.h"
#include "views/TopDownViews.h"

#include <exception>

namespace vardell {

// The fixed allowance TGlassPanelViewStandardised answers for any glass; the scaled kind looks its
// allowance up by glass thickness instead.
TkwDualModeValue StandardisedGrindingAllowance{0.375, 10};
// GlassLogoCentre applies this distance twice, once along the edge and once inward from it.
TkwDualModeValue GlassLogoInset{3, 75};

namespace {

// The account of the session's data cache; EkwDeveloperException naming what is missing.
std::shared_ptr<IMyAccount> PanelViewAccount() {
    // Either way of having no cache, an exception from the lookup or a null answer, ends in the
    // same kind of developer error, so callers handle one failure and get an account that is not
    // null.
    std::shared_ptr<IDataCache> cache;
    try {
        cache = SessionDataCache();
    } catch (const std::exception& error) {
        RaiseDeveloperError(std::string("TGlassPanelViewBase: no data cache is installed (") + error.what() + ")");
    }
    if (!cache) {
        RaiseDeveloperError("TGlassPanelViewBase: no data cache is installed");
    }
    std::shared_ptr<IMyAccount> account = cache->GetMyAccount();
    if (!account) {
        RaiseDeveloperError("TGlassPanelViewBase: the data cache has no account");
    }
    return account;
}

// Decides which edge view class the two panel view kinds create: these four types get the rake or
// radius class, other types the straight one.
bool RakeOrRadiusType(TEdgeType AEdgeType) {
    return AEdgeType == TEdgeType::etRakeLeft || AEdgeType == TEdgeType::etRakeRight ||
           AEdgeType == TEdgeType::etRadiusLeft || AEdgeType == TEdgeType::etRadiusRight;
}

// Every edge view below AContainer, depth first, in child order.
void CollectEdgeViews(const TkwViewObjectContainer& AContainer, std::vector<TEdgeViewBase*>& AEdges) {
    const TkwViewObjectList& children = AContainer.Children();
    for (int index = 0; index < children.Count(); ++index) {
        TkwViewObjectBase* child = children.Items(index);
        // An edge view is taken as a leaf and its own children are not searched. The pointers put
        // in AEdges are not owned, so they hold only as long as the tree is left as it is.
        if (auto* edgeView = dynamic_cast<TEdgeViewBase*>(child)) {
            AEdges.push_back(edgeView);
        } else if (const auto* container = dynamic_cast<const TkwViewObjectContainer*>(child)) {
            CollectEdgeViews(*container, AEdges);
        }
    }
}

} // namespace

// Answers null when there is no such owner, which TEdgeViewContainer::PanelView turns into a
// developer error.
TGlassPanelViewBase* TkwViewObjectBase::PanelViewOwner() const {
    return NearestOwner<TGlassPanelViewBase>();
}

TPanelCornerView* TkwViewObjectBase::PanelCornerOwner() const {
    return NearestOwner<TPanelCornerView>();
}

TPanelEdgeView* TkwViewObjectBase::PanelEdgeOwner() const {
    return NearestOwner<TPanelEdgeView>();
}

// --- TDimensionViewListContainer -------------------------------------------------------------

TDimensionViewListContainer::TDimensionViewListContainer(TkwViewObjectBase* AOwner)
    : TkwViewObjectContainer(AOwner) {
    // The child list owns the eight dimension lists and the fields merely point at them. Each
    // side's list is followed by its cutouts list, going round bottom, right, top, left.
    FBottom = Children().Add(std::make_unique<TDimensionViewListBottom>(this));
    FBottomCutouts = Children().Add(std::make_unique<TDimensionViewListBottomCutouts>(this));
    FRight = Children().Add(std::make_unique<TDimensionViewListRight>(this));
    FRightCutouts = Children().Add(std::make_unique<TDimensionViewListRightCutouts>(this));
    FTop = Children().Add(std::make_unique<TDimensionViewListTop>(this));
    FTopCutouts = Children().Add(std::make_unique<TDimensionViewListTopCutouts>(this));
    FLeft = Children().Add(std::make_unique<TDimensionViewListLeft>(this));
    FLeftCutouts = Children().Add(std::make_unique<TDimensionViewListLeftCutouts>(this));
}

// --- TGlassPanelViewBase ---------------------------------------------------------------------

TGlassPanelViewBase::TGlassPanelViewBase(TkwViewObjectBase* AOwner, TGlassPanel* AGlassPanel)
    : TkwViewObjectContainer(AOwner)
    , FGlassPanel(AGlassPanel) {}

TGlassPanelViewBase::~TGlassPanelViewBase() {
    // The shortcuts point into the children, which go first.
    FEdges.clear();
    // Clearing here destroys the children while the members of this class still exist. Left to the
    // base class destructor, they would go after those members are gone.
    Children().Clear();
}

// Gives the panel as a reference, so callers need no null check of their own; a view made without
// a panel raises here.
TGlassPanel& TGlassPanelViewBase::Panel() const {
    if (FGlassPanel == nullptr) {
        RaiseDeveloperError(ClassName() + ": the panel view has no panel");
    }
    return *FGlassPanel;
}

// The four methods that depend on the kind of view raise in this base class. TGlassPanelViewScaled
// and TGlassPanelViewStandardised override them, so a plain base view fails as soon as its ring is
// built.
std::unique_ptr<TEdgeViewBase> TGlassPanelViewBase::NewEdgeViewOf(TkwViewObjectBase* /*AOwner*/, TEdge* /*AEdge*/,
                                                                  TElbowLocation /*AElbowLocation*/) {
    RaiseDeveloperError(ClassName() + ": a panel view of no kind makes no edge views");
}

std::unique_ptr<TPanelCornerView> TGlassPanelViewBase::NewCornerView(TkwViewObjectBase* /*AOwner*/,
                                                                   TCorner* /*ACorner*/) {
    RaiseDeveloperError(ClassName() + ": a panel view of no kind makes no corner views");
}

std::unique_ptr<TkwViewObjectBase> TGlassPanelViewBase::NewTopDownView() {
    RaiseDeveloperError(ClassName() + ": a panel view of no kind makes no top-down view");
}

double TGlassPanelViewBase::GrindingAllowance() const {
    RaiseDeveloperError(ClassName() + ": a panel view of no kind has no grinding allowance");
}

// Must be called once the object is complete, not from the constructor: building the ring calls
// NewCornerView and NewEdgeViewOf, and a virtual call during base construction would reach the
// raising versions above. The panel, account and settings checks come before the first child is
// added, so a missing setting leaves no half-built tree.
void TGlassPanelViewBase::AfterConstruction() {
    if (FGlassPanel == nullptr) {
        RaiseDeveloperError(ClassName() + ": a panel view needs its panel");
    }
    const std::shared_ptr<IMyAccount> account = PanelViewAccount();
    FAllowances = account->GetDXFSettings();
    if (!FAllowances) {
        RaiseDeveloperError("TGlassPanelViewBase: the account has no DXF settings");
    }
    const std::shared_ptr<IReportSettings> reportSettings = account->GetReportSettings();
    if (!reportSettings || !reportSettings->GetGlassOrder()) {
        RaiseDeveloperError("TGlassPanelViewBase: the account has no glass order report settings");
    }
    // Affects just the wording of the shared hole label further down.
    const bool polishedHoles = reportSettings->GetGlassOrder()->GetAddPolishedLabelForHoles();
    FEdges.clear();

    // The dimension lists must exist before the ring is filled, because each corner and edge adds
    // its dimension views to them while it is being built.
    FDimensionContainer = Children().Add(std::make_unique<TDimensionViewListContainer>(this));
    FEdgeRing = Children().Add(std::make_unique<TGlassPanelEdgeContainer>(this));
    FEdgeContainer = FEdgeRing;
    // Fills the ring and sets this view's edge and corner shortcuts; until it has run they are not
    // usable.
    FEdgeRing->AfterConstruction();
    // Can run only after the ring is filled. FEdges then holds the edge views in ring order,
    // starting with those of the bottom left corner, for the grinding lines and the extents.
    CollectEdgeViews(*FEdgeRing, FEdges);

    TGlassPanel& panel = *FGlassPanel;
    if (panel.HasLeftOrRightMitre()) {
        Children().Add(NewTopDownView());
    }
    if (panel.ShowGlassLogo()) {
        // The logo text stays empty when the defaults, their glass part or its stamp defaults are
        // missing; the logo view is added all the same.
        std::string logo;
        const std::shared_ptr<IShowerDefaults>& defaults = panel.ShowerDefaults();
        if (defaults && defaults->GetGlass() && defaults->GetGlass()->GetStampDefaults()) {
            logo = defaults->GetGlass()->GetStampDefaults()->GetGlassStampLogo();
        }
        // The position is passed as a lambda, so it is worked out from the edge views at the time
        // it is called. Capturing this is sound because the text view is a child and is destroyed
        // with the panel view.
        Children().Add(std::make_unique<TGlassLogoTextView>(this, logo, [this] { return GlassLogoCentre(); }, 0,
                                                            TLayerType::layGlassLogo));
    }
    // One text replaces a finish label for the whole panel, so it is added only when all the edges
    // agree.
    if (panel.AllEdgesSameFinish()) {
        Children().Add(std::make_unique<TTextViewBase>(this, "All Edges " + panel.AllEdgesDescription(),
                                                       [this] { return AllEdgesTextCentre(); }, 0,
                                                       TLayerType::layGlassPanelText));
    }
    if (panel.AllHolesSameDiameter()) {
        const int count = panel.AllHolesSameDiameterCount();
        // Three holes give "3 x Holes", or "3 x Polished Holes" with the report setting on; a
        // single hole gives "1 x Hole". The diameter text follows in each case.
        std::string label = polishedHoles ? "Polished Hole" : "Hole";
        if (count > 1) {
            label += "s";
        }
        // The two escaped bytes are the UTF-8 form of the diameter sign Ø. The space after them
        // also ends the hexadecimal escape, which would otherwise swallow a following hexadecimal
        // digit.
        const std::string text = std::to_string(count) + " x " + label + " \xC3\x98 " + panel.AllHolesSameDiameterText();
        Children().Add(std::make_unique<TTextViewBase>(this, text, [this] { return HolesTextCentre(); }, 0,
                                                       TLayerType::layGlassPanelText));
    }
}

// A panel view inside a larger shower view takes the answer of that root, so the whole picture
// agrees. The comparison with this keeps a view that is its own root from asking itself without
// end. With no other root, each kind but the standardised one counts as scaled.
bool TGlassPanelViewBase::IsScaled() const {
    if (const TAbstractViewBase* root = ShowerViewOwner(); root != nullptr && static_cast<const TkwViewObjectBase*>(root) != this) {
        return root->IsScaled();
    }
    return dynamic_cast<const TGlassPanelViewStandardised*>(this) == nullptr;
}

// In a list of views, each panel view after the first is moved 200 further along X, which leaves a
// gap to its neighbour. A view outside a list, or first in it, keeps the container's start.
TPointDouble TGlassPanelViewBase::StartPoint() const {
    TPointDouble start = TkwViewObjectContainer::StartPoint();
    if (InList() != nullptr && !IsFirst()) {
        start.X += 200;
    }
    return start;
}

// The room taken includes the dimension lists at both sides as well as the glass: a bottom width
// of 30 with side lists of 4 and 5 ends 39 from the start. The lists add their Height because they
// are stacked sideways from the panel.
TPointDouble TGlassPanelViewBase::EndPoint() const {
    double length = BottomWidth();
    if (FDimensionContainer != nullptr) {
        length += FDimensionContainer->Left().Height() + FDimensionContainer->Right().Height();
    }
    return Translated(StartPoint(), length, LengthRotation());
}

// A later view copies the rotation of the view before it. Where that one is a panel view too, the
// question passes back down the list until the first, which takes its owner's rotation, or 0
// without an owner.
double TGlassPanelViewBase::Rotation() const {
    if (InList() == nullptr || IsFirst()) {
        return Owner() != nullptr ? Owner()->Rotation() : 0;
    }
    return InList()->Items(MyIndex() - 1)->Rotation();
}

// The bottom edge view covers the stretch between the corner views, so the full width is the sum
// of the three: an edge of 40 between two notches of 5 gives 50. Parts that are not set add
// nothing.
double TGlassPanelViewBase::BottomWidth() const {
    double width = 0;
    // The casts bring the edge and corner pointers to one common type, which the braced list
    // needs.
    for (const TkwViewObjectBase* part : {static_cast<const TkwViewObjectBase*>(FBottomEdge),
                                          static_cast<const TkwViewObjectBase*>(FBottomLeftCorner),
                                          static_cast<const TkwViewObjectBase*>(FBottomRightCorner)}) {
        if (part != nullptr) {
            width += part->Length();
        }
    }
    return width;
}

// The counterpart of BottomWidth for the top edge and its two corners.
double TGlassPanelViewBase::TopWidth() const {
    double width = 0;
    for (const TkwViewObjectBase* part : {static_cast<const TkwViewObjectBase*>(FTopEdge),
                                          static_cast<const TkwViewObjectBase*>(FTopLeftCorner),
                                          static_cast<const TkwViewObjectBase*>(FTopRightCorner)}) {
        if (part != nullptr) {
            width += part->Length();
        }
    }
    return width;
}

// Looks for the ring among the children by its type rather than through the shortcut, and answers
// null when no ring or no edge of that type is found.
TEdgeViewBase* TGlassPanelViewBase::GetEdgeView(TEdgeType AEdgeType) const {
    const TkwViewObjectList& children = Children();
    for (int index = 0; index < children.Count(); ++index) {
        if (const auto* edges = dynamic_cast<const TGlassPanelEdgeContainer*>(children.Items(index))) {
            return edges->GetEdgeView(AEdgeType);
        }
    }
    return nullptr;
}

// Places the text a quarter of the way down the longer side and half the panel width inward. With
// a right side of 80 and a width of 30, the centre lies 20 back from the side's end and 15 into
// the panel. Sides of equal length use the right one.
TPointDouble TGlassPanelViewBase::AllEdgesTextCentre() const {
    if (FLeftEdge == nullptr || FRightEdge == nullptr) {
        RaiseDeveloperError("TGlassPanelViewBase: the panel view has no side edge views");
    }
    TPointDouble centre;
    double rotation = 0;
    // The edges run round the panel, so the left one starts at the top and the right one ends
    // there. That is why one branch goes forward from the start and the other backward from the
    // end.
    if (FLeftEdge->Length() > FRightEdge->Length()) {
        rotation = FLeftEdge->Rotation();
        centre = Translated(FLeftEdge->StartPoint(), FLeftEdge->Length() / 4, rotation);
    } else {
        rotation = FRightEdge->Rotation();
        centre = Translated(FRightEdge->EndPoint(), FRightEdge->Length() / 4, OppositeAngle(rotation));
    }
    // With a rake or radius the width is taken at the bottom instead of the top.
    const double width = Panel().HasRakeOrRadius() ? BottomWidth() : TopWidth();
    // Turning 90 degrees from an edge's direction of travel points into the panel on both sides,
    // since the right edge runs up and the left edge runs down.
    return Translated(centre, width / 2, NormaliseAngle(rotation + 90));
}

// Stands half a double text height further along the left edge's direction, which is down, from
// the place of the all-edges text, so the two texts do not share a centre.
TPointDouble TGlassPanelViewBase::HolesTextCentre() const {
    return Translated(AllEdgesTextCentre(), DoubleTextHeight.GetValue() / 2, FLeftEdge->Rotation());
}

// Starts at the end of the bottom or top edge nearest the wanted corner, goes the inset along the
// edge, then the inset inward. With an inset of 3 at the bottom left, that is 3 from the bottom
// edge's start and 3 into the panel. The edge lies between the corner views, so beside a notch the
// inset counts from where the edge begins, not from the panel's outer corner.
TPointDouble TGlassPanelViewBase::GlassLogoCentre() const {
    TGlassStampPosition position = Panel().GlassStampPosition();
    // The default is resolved once through the panel. If the panel answers the default again, no
    // case below matches and the method raises.
    if (position == TGlassStampPosition::gspDefault) {
        position = Panel().GetGlassStampPositionDefault();
    }
    const double d = GlassLogoInset.GetValue();
    const TStraightEdgeViewBase* edge = nullptr;
    TPointDouble start;
    double along = 0;
    switch (position) {
    case TGlassStampPosition::gspBottomLeft:
        edge = FBottomEdge;
        if (edge != nullptr) {
            start = edge->StartPoint();
            along = edge->LengthRotation();
        }
        break;
    case TGlassStampPosition::gspBottomRight:
        edge = FBottomEdge;
        if (edge != nullptr) {
            start = edge->EndPoint();
            along = OppositeAngle(edge->LengthRotation());
        }
        break;
    // The top edge runs from right to left, so its end is the top left corner and its start the
    // top right, the reverse of the bottom edge.
    case TGlassStampPosition::gspTopLeft:
        edge = FTopEdge;
        if (edge != nullptr) {
            start = edge->EndPoint();
            along = OppositeAngle(edge->LengthRotation());
        }
        break;
    case TGlassStampPosition::gspTopRight:
        edge = FTopEdge;
        if (edge != nullptr) {
            start = edge->StartPoint();
            along = edge->LengthRotation();
        }
        break;
    default:
        break;
    }
    // Reached with no edge when the position names no corner or when the shortcut for that edge is
    // null.
    if (edge == nullptr) {
        RaiseDeveloperError("TGlassPanelViewBase: the glass logo has no corner to stand in");
    }
    return Translated(Translated(start, d, along), d, edge->InwardRotation());
}

// Grinding and cutting lines are offset from the glass by an allowance and can lie outside the
// children's own extents. When either layer shows, the edge views' extents are merged in, and
// Finalise must come after the last Update.
TkwWorldExtents TGlassPanelViewBase::GetMaxExtents(IVirtual2DCanvas& ACanvas) const {
    TkwWorldExtents result = TkwViewObjectContainer::GetMaxExtents(ACanvas);
    if (ACanvas.LayerVisible(TLayerType::layGrinding) || ACanvas.LayerVisible(TLayerType::layCutting)) {
        for (const TEdgeViewBase* edgeView : FEdges) {
            result.Update(edgeView->GetMaxExtents(ACanvas));
        }
        result.Finalise();
    }
    return result;
}

// Cutting goes through the ring members, because a notch corner needs its neighbours to find its
// cutting lines. Grinding needs no neighbours and goes straight over the collected edge views.
void TGlassPanelViewBase::Draw2D(IVirtual2DCanvas& ACanvas) {
    TkwViewObjectContainer::Draw2D(ACanvas);
    if (ACanvas.LayerVisible(TLayerType::layCutting)) {
        DrawCutting(ACanvas);
    }
    if (ACanvas.LayerVisible(TLayerType::layGrinding)) {
        for (TEdgeViewBase* edgeView : FEdges) {
            edgeView->DrawGrinding(ACanvas);
        }
    }
}

void TGlassPanelViewBase::DrawCutting(IVirtual2DCanvas& ACanvas) {
    OnLayer(ACanvas, TLayerType::layCutting, [&] {
        // Before AfterConstruction has run there is no ring, and nothing is drawn.
        if (FEdgeRing == nullptr) {
            return;
        }
        // Each corner and edge container draws its own stretch, so together the ring members give
        // the outline of the piece to cut.
        TkwViewObjectList& ring = FEdgeRing->Children();
        for (int index = 0; index < ring.Count(); ++index) {
            if (auto* member = dynamic_cast<TEdgeViewContainer*>(ring.Items(index))) {
                member->DrawCutting(ACanvas);
            }
        }
    });
}

// --- the two kinds ---------------------------------------------------------------------------

std::unique_ptr<TEdgeViewBase> TGlassPanelViewScaled::NewEdgeViewOf(TkwViewObjectBase* AOwner, TEdge* AEdge,
                                                                    TElbowLocation AElbowLocation) {
    // A null edge skips the type test and goes on to the straight view class.
    if (AEdge != nullptr && RakeOrRadiusType(AEdge->EdgeType())) {
        return NewEdgeView<TRakeOrRadiusEdgeViewScaled>(AOwner, AEdge, AElbowLocation);
    }
    return NewEdgeView<TStraightEdgeViewScaled>(AOwner, AEdge, AElbowLocation);
}

std::unique_ptr<TPanelCornerView> TGlassPanelViewScaled::NewCornerView(TkwViewObjectBase* AOwner, TCorner* ACorner) {
    auto view = std::make_unique<TPanelCornerViewScaled>(AOwner, ACorner);
    // Fills the corner with its edge and dimension views before the caller adds it to the ring.
    // Code run from here can reach the panel view through the owner, but must not count on the
    // corner's neighbours yet.
    view->AfterConstruction();
    return view;
}

std::unique_ptr<TkwViewObjectBase> TGlassPanelViewScaled::NewTopDownView() {
    return std::make_unique<TGlassPanelTopDownViewScaled>(this, GlassPanel());
}

// The account's allowance for the thickness of this panel's glass. Missing settings, or no entry
// for that thickness, give 0, so the cutting and grinding views get a plain number in each case.
double TGlassPanelViewScaled::GrindingAllowance() const {
    const std::shared_ptr<IDXFAllowances>& allowances = Allowances();
    if (!allowances || !allowances->GetGrindingAllowances()) {
        return 0;
    }
    const std::shared_ptr<IDXFAllowance> allowance =
        allowances->GetGrindingAllowances()->GetAllowance(Panel().Glass().Thickness().Id());
    return allowance ? allowance->GetAmount().GetValue() : 0;
}

// The same choice by edge type as in the scaled kind, with the standardised classes.
std::unique_ptr<TEdgeViewBase> TGlassPanelViewStandardised::NewEdgeViewOf(TkwViewObjectBase* AOwner, TEdge* AEdge,
                                                                          TElbowLocation AElbowLocation) {
    if (AEdge != nullptr && RakeOrRadiusType(AEdge->EdgeType())) {
        return NewEdgeView<TRakeOrRadiusEdgeViewStandardised>(AOwner, AEdge, AElbowLocation);
    }
    return NewEdgeView<TStraightEdgeViewStandardised>(AOwner, AEdge, AElbowLocation);
}

std::unique_ptr<TPanelCornerView> TGlassPanelViewStandardised::NewCornerView(TkwViewObjectBase* AOwner,
                                                                           TCorner* ACorner) {
    auto view = std::make_unique<TPanelCornerViewStandardised>(AOwner, ACorner);
    // As in the scaled kind, the corner is complete before it is handed to the ring.
    view->AfterConstruction();
    return view;
}

std::unique_ptr<TkwViewObjectBase> TGlassPanelViewStandardised::NewTopDownView() {
    return std::make_unique<TGlassPanelTopDownViewStandardised>(this, GlassPanel());
}

// Independent of the glass and of the account's settings.
double TGlassPanelViewStandardised::GrindingAllowance() const {
    return StandardisedGrindingAllowance.GetValue();
}

// --- TGlassPanelEdgeContainer ----------------------------------------------------------------

TGlassPanelEdgeContainer::TGlassPanelEdgeContainer(TGlassPanelViewBase* AOwner)
    : TkwViewObjectContainer(AOwner)
    , FPanelView(AOwner) {
    if (FPanelView == nullptr) {
        RaiseDeveloperError("TGlassPanelEdgeContainer: the edge ring needs its panel view");
    }
}

// Adds corners and edges in turn, going round from the bottom left corner: corner, bottom, corner,
// right, corner, top, corner, left. The order matters, because a notch corner draws its cutting
// lines from the panel edges before and after it. A panel that lacks a corner or a main edge
// raises, and the members added before that point stay in the ring.
void TGlassPanelEdgeContainer::AfterConstruction() {
    TGlassPanelViewBase& panelView = PanelView();
    TGlassPanel& panel = panelView.Panel();
    // A dynamic_cast of null gives null, so the notch shortcuts are simply null for a corner
    // without a notch.
    const auto straight = [](TEdgeViewBase* AView) { return dynamic_cast<TStraightEdgeViewBase*>(AView); };
    const auto addCorner = [&](TCorner* ACorner) {
        if (ACorner == nullptr) {
            RaiseDeveloperError("TGlassPanelEdgeContainer: the panel lacks a corner");
        }
        return Children().Add(panelView.NewCornerView(this, ACorner));
    };
    const auto addEdge = [&](TEdge* AEdge) {
        if (AEdge == nullptr) {
            RaiseDeveloperError("TGlassPanelEdgeContainer: the panel lacks a main edge");
        }
        auto view = std::make_unique<TPanelEdgeView>(this, AEdge);
        // The edge container is filled before it joins the ring. It needs just its owner for this,
        // through which it finds the panel view and the dimension lists.
        view->AfterConstruction();
        return Children().Add(std::move(view));
    };

    TPanelCornerView* bottomLeft = addCorner(panel.BottomLeftCorner());
    panelView.FBottomLeftCorner = bottomLeft;
    // The two notch edges are children of the corner view, not of the ring, so they are fetched
    // from the corner by type.
    panelView.FNotchLeftHorzEdge = straight(bottomLeft->GetEdgeView(TEdgeType::etNotchLeftHorz));
    panelView.FNotchLeftVertEdge = straight(bottomLeft->GetEdgeView(TEdgeType::etNotchLeftVert));

    TPanelEdgeView* bottom = addEdge(panel.BottomEdge());
    // The bottom and top shortcuts point at the straight edge view inside the edge container,
    // whereas the right and left shortcuts point at the container itself.
    panelView.FBottomEdge = straight(bottom->GetEdgeView(TEdgeType::etBottom));

    TPanelCornerView* bottomRight = addCorner(panel.BottomRightCorner());
    panelView.FBottomRightCorner = bottomRight;
    panelView.FNotchRightHorzEdge = straight(bottomRight->GetEdgeView(TEdgeType::etNotchRightHorz));
    panelView.FNotchRightVertEdge = straight(bottomRight->GetEdgeView(TEdgeType::etNotchRightVert));

    panelView.FRightEdge = addEdge(panel.RightEdge());
    panelView.FTopRightCorner = addCorner(panel.TopRightCorner());

    TPanelEdgeView* top = addEdge(panel.TopEdge());
    panelView.FTopEdge = straight(top->GetEdgeView(TEdgeType::etTop));

    panelView.FTopLeftCorner = addCorner(panel.TopLeftCorner());
    panelView.FLeftEdge = addEdge(panel.LeftEdge());
}

// The ring starts where the dimension lists do, so glass and dimensions share one origin; without
// the lists it falls back to the panel view's start.
TPointDouble TGlassPanelEdgeContainer::StartPoint() const {
    if (const TDimensionViewListContainer* dimensions = FPanelView->DimensionContainer()) {
        return dimensions->StartPoint();
    }
    return FPanelView->StartPoint();
}

// Asks the members in ring order and answers the first match, or null. Edges of corners, such as
// notches and rakes, are found in this way as well as the main edges.
TEdgeViewBase* TGlassPanelEdgeContainer::GetEdgeView(TEdgeType AEdgeType) const {
    const TkwViewObjectList& children = Children();
    for (int index = 0; index < children.Count(); ++index) {
        if (const auto* container = dynamic_cast<const TEdgeViewContainer*>(children.Items(index))) {
            if (TEdgeViewBase* found = container->GetEdgeView(AEdgeType)) {
                return found;
            }
        }
    }
    return nullptr;
}

// --- TEdgeViewContainer ----------------------------------------------------------------------

void TEdgeViewContainer::AfterConstruction() {
    // The edge views must come first: the dimension views are built from them, and a measured
    // corner without them raises.
    CreateEdgeViews();
    CreateDimensionViews();
}

// Searches the direct children only. Both segments of an edge with an elbow carry the same edge
// type, so for such an edge the first one in child order is answered.
TEdgeViewBase* TEdgeViewContainer::GetEdgeView(TEdgeType AEdgeType) const {
    const TkwViewObjectList& children = Children();
    for (int index = 0; index < children.Count(); ++index) {
        auto* edgeView = dynamic_cast<TEdgeViewBase*>(children.Items(index));
        if (edgeView != nullptr && edgeView->Edge().EdgeType() == AEdgeType) {
            return edgeView;
        }
    }
    return nullptr;
}

// Child order follows the edge's direction of travel, so this is the segment where the edge
// begins. Without an elbow FirstEdgeView and LastEdgeView give the same view.
TEdgeViewBase* TEdgeViewContainer::FirstEdgeView() const {
    const TkwViewObjectList& children = Children();
    for (int index = 0; index < children.Count(); ++index) {
        if (auto* edgeView = dynamic_cast<TEdgeViewBase*>(children.Items(index))) {
            return edgeView;
        }
    }
    return nullptr;
}

// The segment where the edge ends. Children that are not edge views are passed over from the back.
TEdgeViewBase* TEdgeViewContainer::LastEdgeView() const {
    const TkwViewObjectList& children = Children();
    for (int index = children.Count() - 1; index >= 0; --index) {
        if (auto* edgeView = dynamic_cast<TEdgeViewBase*>(children.Items(index))) {
            return edgeView;
        }
    }
    return nullptr;
}

// Works while the container is still being filled, since it goes by the owner and not by the place
// in the ring.
TGlassPanelViewBase& TEdgeViewContainer::PanelView() const {
    TGlassPanelViewBase* panelView = PanelViewOwner();
    if (panelView == nullptr) {
        RaiseDeveloperError(ClassName() + ": the container is not in a panel view");
    }
    return *panelView;
}

// --- TPanelCornerView ------------------------------------------------------------------------

TPanelCornerView::TPanelCornerView(TkwViewObjectBase* AOwner, TCorner* ACorner)
    : TEdgeViewContainer(AOwner)
    , FCorner(ACorner) {
    if (FCorner == nullptr) {
        RaiseDeveloperError("TPanelCornerView: a corner view needs its corner");
    }
}

void TPanelCornerView::WriteXml(TXmlNode ANode) const {
    // The corner's own attributes are written first, then the base class adds its part to the same
    // node.
    ANode.SetAttribute("CornerType", CornerTypeText(FCorner->CornerType()));
    ANode.SetAttribute("CornerLocation", CornerLocationText(FCorner->Location()));
    TEdgeViewContainer::WriteXml(ANode);
}

void TPanelCornerView::CreateEdgeViews() {
    TGlassPanelViewBase& panelView = PanelView();
    // A corner's edges are never split at an elbow, hence elNone. Null entries in the corner's
    // list are skipped, so a plain corner may end up with no edge views.
    for (TEdge* edge : FCorner->Edges()) {
        if (edge != nullptr) {
            Children().Add(panelView.NewEdgeViewOf(this, edge, TElbowLocation::elNone));
        }
    }
}

// A notch has separate horizontal and vertical edges, while a rake or radius has one edge that
// serves as both. A normal corner answers null, as does a corner whose edge view has not been
// created.
TEdgeViewBase* TPanelCornerView::HorzEdgeView() const {
    const bool left = FCorner->Location() == TCornerLocation::clTopLeft ||
                      FCorner->Location() == TCornerLocation::clBottomLeft;
    switch (FCorner->CornerType()) {
    case TCornerType::Notch:
        return GetEdgeView(FCorner->Location() == TCornerLocation::clBottomLeft ? TEdgeType::etNotchLeftHorz
                                                                               : TEdgeType::etNotchRightHorz);
    case TCornerType::Rake:
        return GetEdgeView(left ? TEdgeType::etRakeLeft : TEdgeType::etRakeRight);
    case TCornerType::Radius:
        return GetEdgeView(left ? TEdgeType::etRadiusLeft : TEdgeType::etRadiusRight);
    case TCornerType::Normal:
        break;
    }
    return nullptr;
}

TEdgeViewBase* TPanelCornerView::VertEdgeView() const {
    if (FCorner->CornerType() == TCornerType::Notch) {
        return GetEdgeView(FCorner->Location() == TCornerLocation::clBottomLeft ? TEdgeType::etNotchLeftVert
                                                                               : TEdgeType::etNotchRightVert);
    }
    // For a rake or radius this is the same view as the horizontal one, and for a normal corner it
    // is null.
    return HorzEdgeView();
}

// A notch is measured by the adjusted display length of its horizontal edge, a rake or radius by
// the corner's width, as its slanting edge has no horizontal length of its own. The pointer leads
// into the edge or corner, which must outlive its use.
const TZRValue* TPanelCornerView::HorzDimensionValue() const {
    switch (FCorner->CornerType()) {
    case TCornerType::Notch:
        if (TEdgeViewBase* edgeView = HorzEdgeView()) {
            return &edgeView->Edge().AdjustedDisplayLength();
        }
        return nullptr;
    case TCornerType::Rake:
    case TCornerType::Radius:
        return &FCorner->Width();
    case TCornerType::Normal:
        break;
    }
    return nullptr;
}

// As for the horizontal value, with the vertical notch edge and the corner's height.
const TZRValue* TPanelCornerView::VertDimensionValue() const {
    switch (FCorner->CornerType()) {
    case TCornerType::Notch:
        if (TEdgeViewBase* edgeView = VertEdgeView()) {
            return &edgeView->Edge().AdjustedDisplayLength();
        }
        return nullptr;
    case TCornerType::Rake:
    case TCornerType::Radius:
        return &FCorner->Height();
    case TCornerType::Normal:
        break;
    }
    return nullptr;
}

// Top corners are measured in the top list and bottom corners in the bottom list. The error at the
// end is also what a panel view without dimension lists leads to.
TDimensionViewList& TPanelCornerView::HorzDimensionList() const {
    TDimensionViewListContainer* dimensions = PanelView().DimensionContainer();
    switch (FCorner->Location()) {
    case TCornerLocation::clTopLeft:
    case TCornerLocation::clTopRight:
        if (dimensions != nullptr) {
            return dimensions->Top();
        }
        break;
    case TCornerLocation::clBottomLeft:
    case TCornerLocation::clBottomRight:
        if (dimensions != nullptr) {
            return dimensions->Bottom();
        }
        break;
    }
    RaiseDeveloperError("Could not calculate the correct horz dimension list");
}

// Goes by side instead of by top and bottom, so the bottom left corner puts its width in the
// bottom list and its height in the left one.
TDimensionViewList& TPanelCornerView::VertDimensionList() const {
    TDimensionViewListContainer* dimensions = PanelView().DimensionContainer();
    switch (FCorner->Location()) {
    case TCornerLocation::clTopLeft:
    case TCornerLocation::clBottomLeft:
        if (dimensions != nullptr) {
            return dimensions->Left();
        }
        break;
    case TCornerLocation::clTopRight:
    case TCornerLocation::clBottomRight:
        if (dimensions != nullptr) {
            return dimensions->Right();
        }
        break;
    }
    RaiseDeveloperError("Could not calculate the correct vert dimension list");
}

// For a rake or radius both views are the same, so the answer is the view passed in. A view that
// is not the horizontal one gets the horizontal one back.
TEdgeViewBase* TPanelCornerView::OtherEdgeView(const TEdgeViewBase* AEdgeView) const {
    TEdgeViewBase* horz = HorzEdgeView();
    return AEdgeView == horz ? VertEdgeView() : horz;
}

void TPanelCornerView::CreateDimensionViews() {
    const TCornerType type = FCorner->CornerType();
    // A normal corner takes up nothing to measure and adds no dimensions.
    if (type != TCornerType::Notch && type != TCornerType::Rake && type != TCornerType::Radius) {
        return;
    }
    TEdgeViewBase* horz = HorzEdgeView();
    TEdgeViewBase* vert = VertEdgeView();
    if (horz == nullptr || vert == nullptr) {
        RaiseDeveloperError("TPanelCornerView: the corner has no edge views to measure");
    }
    TDimensionViewList& horzList = HorzDimensionList();
    // The dimension view goes into the panel's list, not into this corner, yet its lambda holds
    // this corner. The length is asked for when the lambda is called, so it follows the scaled or
    // standardised kind through the virtual Length.
    horzList.Children().Add(std::make_unique<TCornerDimensionView>(this, &horz->Edge(), horz, HorzDimensionValue(),
                                                                   [this] { return Length(); }));
    TDimensionViewList& vertList = VertDimensionList();
    vertList.Children().Add(std::make_unique<TCornerDimensionView>(this, &vert->Edge(), vert, VertDimensionValue(),
                                                                   [this] { return Height(); }));
}

// The glass is cut square at a notch, so the outline runs past it to the outer corner. If the left
// cutting line is X = -1 and the bottom one Y = -1, with a at (-1, 8) and b at (5, -1), then c is
// (-1, -1), and the lines go from a to c and from c to b.
void TPanelCornerView::DrawCutting(IVirtual2DCanvas& ACanvas) {
    OnLayer(ACanvas, TLayerType::layCutting, [&] {
        switch (FCorner->CornerType()) {
        case TCornerType::Notch: {
            // The neighbours must be panel edges with at least one edge view each; the ring's
            // alternating order provides this once it is complete.
            const auto* previous = dynamic_cast<const TPanelEdgeView*>(Prev());
            const auto* next = dynamic_cast<const TPanelEdgeView*>(Next());
            if (previous == nullptr || next == nullptr || previous->LastEdgeView() == nullptr ||
                next->FirstEdgeView() == nullptr) {
                RaiseDeveloperError("TPanelCornerView: a notch corner lies between two panel edges");
            }
            const TPointDouble a = previous->LastEdgeView()->AllowanceEndPoint();
            const TPointDouble b = next->FirstEdgeView()->AllowanceStartPoint();
            // Must choose the same line that TPanelEdgeView::DrawCutting draws for the neighbour,
            // or the two would not meet. With an internal outage that is the straight line over
            // the whole edge; otherwise it is the allowance line of the segment next to this
            // corner, which is the last one of the previous edge or the first one of the next.
            const auto cuttingLine = [](const TPanelEdgeView& AMember, bool ALast) {
                if (AMember.Edge().OutageIsInternal()) {
                    return LineFromPoints(AMember.FirstEdgeView()->AllowanceStartPoint(),
                                          AMember.LastEdgeView()->AllowanceEndPoint());
                }
                return ALast ? AMember.LastEdgeView()->AllowanceLine() : AMember.FirstEdgeView()->AllowanceLine();
            };
            const TPointDouble c = LineIntersection(cuttingLine(*previous, true), cuttingLine(*next, false));
            ACanvas.Line(a, c);
            ACanvas.Line(c, b);
            break;
        }
        case TCornerType::Rake:
        case TCornerType::Radius:
            // The single slanting or curved edge draws its own cutting line, and no neighbours are
            // needed.
            if (TEdgeViewBase* first = FirstEdgeView()) {
                first->DrawCutting(ACanvas);
            }
            break;
        case TCornerType::Normal:
            break;
        }
    });
}

// An internal outage on the notch's vertical edge takes its room out of the corner's width: a
// width of 6 with an outage view 0.5 high gives 5.5. The outage view's Height is measured across
// its edge, so for a vertical edge it counts horizontally.
double TPanelCornerView::ScaledLength() const {
    double length = FCorner->Width().GetValue();
    if (FCorner->CornerType() == TCornerType::Notch) {
        const auto* vert = dynamic_cast<const TStraightEdgeViewBase*>(VertEdgeView());
        if (vert != nullptr && vert->Edge().OutageIsInternal() && vert->OutageView() != nullptr) {
            length -= vert->OutageView()->Height();
        }
    }
    return length;
}

// The same deduction turned round: an internal outage on the horizontal notch edge shortens the
// corner's height.
double TPanelCornerView::ScaledHeight() const {
    double height = FCorner->Height().GetValue();
    if (FCorner->CornerType() == TCornerType::Notch) {
        const auto* horz = dynamic_cast<const TStraightEdgeViewBase*>(HorzEdgeView());
        if (horz != nullptr && horz->Edge().OutageIsInternal() && horz->OutageView() != nullptr) {
            height -= horz->OutageView()->Height();
        }
    }
    return height;
}

double TPanelCornerViewScaled::Length() const {
    return ScaledLength();
}

double TPanelCornerViewScaled::Height() const {
    return ScaledHeight();
}

double TPanelCornerViewStandardised::Length() const {
    TGlassPanel* panel = Corner().Parent();
    return Corner().Width().GetValue() * (panel != nullptr ? panel->GetWidthScale() : 1);
}

// The outage is taken off in real units before the scale is applied, so a height of 8 with an
// outage of 1 at a scale of 0.5 gives 3.5.
double TPanelCornerViewStandardised::Height() const {
    TGlassPanel* panel = Corner().Parent();
    return ScaledHeight() * (panel != nullptr ? panel->GetHeightScale() : 1);
}

// --- TPanelEdgeView --------------------------------------------------------------------------

TPanelEdgeView::TPanelEdgeView(TkwViewObjectBase* AOwner, TEdge* AEdge)
    : TEdgeViewContainer(AOwner)
    , FEdge(AEdge) {
    if (FEdge == nullptr) {
        RaiseDeveloperError("TPanelEdgeView: a panel edge view needs its edge");
    }
}

// Taken from the edge itself and not from the view before it in the ring, so each side keeps its
// own direction.
double TPanelEdgeView::Rotation() const {
    return FEdge->Rotation();
}

void TPanelEdgeView::WriteXml(TXmlNode ANode) const {
    ANode.SetAttribute("EdgeType", EdgeTypeText(FEdge->EdgeType()));
    TEdgeViewContainer::WriteXml(ANode);
}

namespace {

// Whether the segment before the elbow comes first along the edge's direction of travel.
bool BeforeElbowFirst(TEdgeType AEdgeType) {
    // Bottom and right edges start with the segment before the elbow; left and top edges start
    // with the one after it. CreateEdgeViews and CreateDimensionViews must both go by this answer
    // so that segments and lengths match.
    return AEdgeType == TEdgeType::etBottom || AEdgeType == TEdgeType::etRight ||
           AEdgeType == TEdgeType::etNotchLeftHorz || AEdgeType == TEdgeType::etNotchRightHorz;
}

} // namespace

// An edge with an elbow gets two views of the same edge that differ in elbow location, added in
// the direction of travel. FirstEdgeView, LastEdgeView and the notch corners next door depend on
// that order.
void TPanelEdgeView::CreateEdgeViews() {
    TGlassPanelViewBase& panelView = PanelView();
    if (FEdge->Outage().IsElbow()) {
        const bool beforeFirst = BeforeElbowFirst(FEdge->EdgeType());
        Children().Add(panelView.NewEdgeViewOf(this, FEdge, beforeFirst ? TElbowLocation::elBefore
                                                                         : TElbowLocation::elAfter));
        Children().Add(panelView.NewEdgeViewOf(this, FEdge, beforeFirst ? TElbowLocation::elAfter
                                                                         : TElbowLocation::elBefore));
    } else {
        Children().Add(panelView.NewEdgeViewOf(this, FEdge, TElbowLocation::elNone));
    }
}

// Handles the four main edges alone. Notch, rake and radius edges belong to corners, which choose
// their lists themselves, so any other type here raises.
TDimensionViewList& TPanelEdgeView::DimensionList() const {
    TDimensionViewListContainer* dimensions = PanelView().DimensionContainer();
    if (dimensions == nullptr) {
        RaiseDeveloperError("TPanelEdgeView: the panel view has no dimension lists");
    }
    switch (FEdge->EdgeType()) {
    case TEdgeType::etLeft:
        return dimensions->Left();
    case TEdgeType::etBottom:
        return dimensions->Bottom();
    case TEdgeType::etRight:
        return dimensions->Right();
    case TEdgeType::etTop:
        return dimensions->Top();
    default:
        break;
    }
    RaiseDeveloperError("TPanelEdgeView: a panel edge is a left, bottom, right or top edge");
}

void TPanelEdgeView::CreateDimensionViews() {
    TDimensionViewList& list = DimensionList();
    TEdgeViewBase* first = FirstEdgeView();
    TEdgeViewBase* last = LastEdgeView();
    if (first == nullptr) {
        return;
    }
    if (FEdge->Outage().IsElbow()) {
        const bool beforeFirst = BeforeElbowFirst(FEdge->EdgeType());
        // The lengths are swapped together with the segments. For a top edge with 20 before the
        // elbow and 30 after it, the first view is the segment after the elbow and gets 30, and
        // the last gets 20.
        list.Children().Add(std::make_unique<TEdgeDimensionView>(
            first, beforeFirst ? &FEdge->LengthBeforeElbow() : &FEdge->LengthAfterElbow()));
        list.Children().Add(std::make_unique<TEdgeDimensionView>(
            last, beforeFirst ? &FEdge->LengthAfterElbow() : &FEdge->LengthBeforeElbow()));
        // The third dimension measures the whole edge, so it belongs to this container and not to
        // one of the segments.
        list.Children().Add(std::make_unique<TPanelEdgeDimensionView>(this, &FEdge->Length()));
    } else {
        list.Children().Add(std::make_unique<TEdgeDimensionView>(first, &FEdge->AdjustedDisplayLength()));
    }
}

// An edge with an internal outage is cut as one straight line from the start of its first segment
// to the end of its last, leaving the outage out of the cut. Any other edge is cut segment by
// segment, along each view's own line.
void TPanelEdgeView::DrawCutting(IVirtual2DCanvas& ACanvas) {
    OnLayer(ACanvas, TLayerType::layCutting, [&] {
        if (FEdge->OutageIsInternal()) {
            TEdgeViewBase* first = FirstEdgeView();
            TEdgeViewBase* last = LastEdgeView();
            if (first != nullptr && last != nullptr) {
                ACanvas.Line(first->AllowanceStartPoint(), last->AllowanceEndPoint());
            }
            return;
        }
        const TkwViewObjectList& children = Children();
        for (int index = 0; index < children.Count(); ++index) {
            if (auto* edgeView = dynamic_cast<TEdgeViewBase*>(children.Items(index))) {
                edgeView->DrawCutting(ACanvas);
            }
        }
    });
}

} // namespace vardell
