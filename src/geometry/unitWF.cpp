/*
 * Turns a shower design into a wire frame and draws it with its measure labels. Building the
 * shower model first updates the vector model, then copies each panel's outer edges and parts, and
 * then chains the panels in plan by turning and shifting each one in place. The drawing functions
 * take the finished extents to choose the view, set the transform and only then plot. Edges keep a
 * pointer to their vector-model edge, which is how plotting finds the measures that belong to
 * them.
 */
#include "geometry/unitWF.h"

#include "business/Edge.h"
#include "business/GlassHeader.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Series.h"
#include "business/Shower.h"
#include "business/TightMeasure.h"
#include "business/Transom.h"
#include "core/Draw.h"
#include "core/Logging.h"
#include "core/Raise.h"
#include "geometry/unitVMShower.h"
#include "geometry/unitWFPantograph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vardell {

namespace {

// Round half to even into a 64-bit integer; false for a non-finite or out-of-range value.
bool RoundToInt64(double AValue, std::int64_t& AResult) {
    // nearbyint follows the current rounding mode, which is half to even by default: 2.5 gives 2
    // and 3.5 gives 4. On failure AResult keeps its old value, so callers set it beforehand.
    const double r = std::nearbyint(AValue);
    // 2^62: well inside the range, so the conversion is always defined.
    constexpr double kLimit = 4.611686018427387904e18;
    if (!std::isfinite(r) || std::fabs(r) > kLimit) {
        return false;
    }
    AResult = static_cast<std::int64_t>(r);
    return true;
}

// Rounded to ten decimal places.
double RoundTo10(double AValue) {
    // Removes the tiny remainders of sine and cosine: sin(180 degrees) comes out near 1.2e-16 and
    // becomes 0, so a straight run of panels does not drift sideways.
    return std::nearbyint(AValue * 1e10) / 1e10;
}

// The vector model's Y points down and the wire frame's points up, so a point 80 below the top is
// held here as Y = -80.
TVMVector NegatedY(const TVMVector& APoint) {
    return TVMVector(APoint.X(), -APoint.Y(), APoint.Z());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Edges

TWFEdge::TWFEdge(TPantoGraph* APantoGraph, const TVMVector& AStartPoint, const TVMVector& AEndPoint,
                 TVMEdge* arVMEdge)
    : moStartPoint(std::make_unique<TVMVector>(NegatedY(AStartPoint)))
    , moEndPoint(std::make_unique<TVMVector>(NegatedY(AEndPoint)))
    , mrVMEdge(arVMEdge)
    , mrPantoGraph(APantoGraph) {}

TWFEdge::TWFEdge(TPantoGraph* PantoGraph, TVMEdge* arVMEdge)
    : mrVMEdge(arVMEdge)
    , mrPantoGraph(PantoGraph) {
    // Checked before the points are made, since they are read through arVMEdge. That is why they
    // are set in the body and not in the initialiser list.
    if (arVMEdge == nullptr) {
        RaiseDeveloperError("TWFEdge: no vector-model edge");
    }
    moStartPoint = std::make_unique<TVMVector>(NegatedY(arVMEdge->StartPair().outer()));
    moEndPoint = std::make_unique<TVMVector>(NegatedY(arVMEdge->EndPair().outer()));
}

double TWFEdge::ExtremeLeft() const {
    return std::min(moStartPoint->X(), moEndPoint->X());
}
double TWFEdge::ExtremeRight() const {
    return std::max(moStartPoint->X(), moEndPoint->X());
}
// The smaller Y. As Y was negated, this is the lower end in space; the code below uses only its
// distance from ExtremeBottom.
double TWFEdge::ExtremeTop() const {
    return std::min(moStartPoint->Y(), moEndPoint->Y());
}
double TWFEdge::ExtremeBottom() const {
    return std::max(moStartPoint->Y(), moEndPoint->Y());
}
// Z points out of the front face of the glass, so the larger value is the front.
double TWFEdge::ExtremeFront() const {
    return std::max(moStartPoint->Z(), moEndPoint->Z());
}
double TWFEdge::ExtremeBack() const {
    return std::min(moStartPoint->Z(), moEndPoint->Z());
}

// ---------------------------------------------------------------------------------------------
// Panels

TWFGlassPanel::TWFGlassPanel(TPantoGraph* PantoGraph, TVMGlassPanel* arVMGlassPanel,
                             TGlassHeader* arGlassHeader)
    : moEdges(std::make_unique<TWFEdgeList>())
    , moParts(std::make_unique<TWFPartList>())
    , moRelativeXYZ(std::make_unique<TVMVector>())
    , mrVMGlassPanel(arVMGlassPanel)
    , mrGlassPanel(nullptr)
    , mrPantoGraph(PantoGraph)
    , FGlassHeader(arGlassHeader) {
    if (mrVMGlassPanel == nullptr) {
        RaiseDeveloperError("TWFGlassPanel: no vector-model panel");
    }
    mrGlassPanel = mrVMGlassPanel->glassPanel();
    TVMEdgeList& edges = mrVMGlassPanel->VMEdges();
    for (std::size_t i = 0; i < edges.Count(); ++i) {
        moEdges->Add(std::make_unique<TWFEdge>(mrPantoGraph, edges.mrGetItem(i)));
    }
    TVMPartList& parts = mrVMGlassPanel->VMParts();
    for (std::size_t i = 0; i < parts.Count(); ++i) {
        moParts->Add(std::make_unique<TWFPart>(parts.mGetItem(i)));
    }
    // The glass header is added as four more edges of this panel, lying flat at Y = 0 with its
    // long side along the panel's X axis. It therefore turns, shifts and counts towards the
    // extents together with the panel.
    if (FGlassHeader != nullptr) {
        const double L = FGlassHeader->Length().GetValue();
        const double W = FGlassHeader->Width().GetValue();
        const double r = FGlassHeader->RightAngle() - 90;
        const double l = FGlassHeader->LeftAngle() - 90;
        // An end angle above 90 widens the far side. With a width of 10 and a right angle of 135,
        // r is 45 and the far right corner lies 10 beyond L. Angles of 90 or less and of 180 or
        // more leave the end square, which also keeps the tangent away from 90 degrees.
        const double c = r > 0 && r < 90 ? W * TanDeg(r) : 0.0;
        const double d = l > 0 && l < 90 ? W * TanDeg(l) : 0.0;
        const TVMVector corners[4] = {TVMVector(0, 0, 0), TVMVector(L, 0, 0), TVMVector(L + c, 0, W),
                                      TVMVector(-d, 0, W)};
        for (int i = 0; i < 4; ++i) {
            // The remainder joins the last corner back to the first. These edges have no
            // vector-model edge, so Plot draws them without labels.
            moEdges->Add(std::make_unique<TWFEdge>(mrPantoGraph, corners[i], corners[(i + 1) % 4], nullptr));
        }
    }
}

// Like the other five extents, the scan starts from 0 and looks at edges only, not parts. The
// range therefore takes in the origin, and a panel without edges gives 0.
double TWFGlassPanel::ExtremeLeft() const {
    double result = 0;
    for (std::size_t i = 0; i < moEdges->Count(); ++i) {
        result = std::min(result, moEdges->mrGetItem(i)->ExtremeLeft());
    }
    return result;
}

double TWFGlassPanel::ExtremeRight() const {
    double result = 0;
    for (std::size_t i = 0; i < moEdges->Count(); ++i) {
        result = std::max(result, moEdges->mrGetItem(i)->ExtremeRight());
    }
    return result;
}

double TWFGlassPanel::ExtremeTop() const {
    double result = 0;
    for (std::size_t i = 0; i < moEdges->Count(); ++i) {
        result = std::min(result, moEdges->mrGetItem(i)->ExtremeTop());
    }
    return result;
}

double TWFGlassPanel::ExtremeBottom() const {
    double result = 0;
    for (std::size_t i = 0; i < moEdges->Count(); ++i) {
        result = std::max(result, moEdges->mrGetItem(i)->ExtremeBottom());
    }
    return result;
}

double TWFGlassPanel::ExtremeFront() const {
    double result = 0;
    for (std::size_t i = 0; i < moEdges->Count(); ++i) {
        result = std::max(result, moEdges->mrGetItem(i)->ExtremeFront());
    }
    return result;
}

double TWFGlassPanel::ExtremeBack() const {
    double result = 0;
    for (std::size_t i = 0; i < moEdges->Count(); ++i) {
        result = std::min(result, moEdges->mrGetItem(i)->ExtremeBack());
    }
    return result;
}

// Turns the panel about the vertical axis through the origin, so it must run before Translate
// while the panel's frame still starts there. The points change in place and a second call adds to
// the first, while mfRelativeRot holds the last angle only.
void TWFGlassPanel::RotateXZ(double afAngle) {
    for (std::size_t i = 0; i < moEdges->Count(); ++i) {
        TWFEdge& edge = *moEdges->mrGetItem(i);
        edge.StartPoint().RotateXZ(afAngle);
        edge.EndPoint().RotateXZ(afAngle);
    }
    for (std::size_t i = 0; i < moParts->Count(); ++i) {
        moParts->mrGetItem(i)->RotateXZ(afAngle);
    }
    mfRelativeRot = afAngle;
}

void TWFGlassPanel::Translate(double afDX, double afDY, double afDZ) {
    for (std::size_t i = 0; i < moEdges->Count(); ++i) {
        TWFEdge& edge = *moEdges->mrGetItem(i);
        edge.StartPoint().Translate(afDX, afDY, afDZ);
        edge.EndPoint().Translate(afDX, afDY, afDZ);
    }
    for (std::size_t i = 0; i < moParts->Count(); ++i) {
        moParts->mrGetItem(i)->Translate(afDX, afDY, afDZ);
    }
    // Holds the offset of the latest call, not the sum of all calls.
    moRelativeXYZ->Assign(afDX, afDY, afDZ);
}

TWFGlassPanel* TWFGlassPanelList::itemBy(const TGlassPanel* arGlassPanel) const {
    return FindFirst([arGlassPanel](const TWFGlassPanel& AItem) { return AItem.GlassPanel() == arGlassPanel; });
}

// ---------------------------------------------------------------------------------------------
// The shower

TWFShower::TWFShower(TPantoGraph* PantoGraph, TShower* arShower)
    : mrShower(arShower)
    , mrPantoGraph(PantoGraph)
    , moWFPanels(std::make_unique<TWFGlassPanelList>()) {
    if (mrShower == nullptr) {
        RaiseDeveloperError("TWFShower: no shower");
    }
    mrVMShower = std::make_unique<TVMShower>(mrShower);
    // The panels, edges and parts read below come from this update; before it the vector model is
    // empty.
    mrVMShower->update(true, true, true);

    // The header goes to one panel only, the first in the plane of the first door. Without a
    // header in use, a door or a panel in that plane, this stays null and no panel gets one.
    TGlassPanel* headerPanel = nullptr;
    if (mrShower->PartSeries().HeadSupport().GlassHeaderInUse()) {
        if (TGlassPanel* door = mrShower->GetFirstDoorPanel(); door != nullptr) {
            const TGlassPanelList plane = mrShower->GetPlane(door);
            if (!plane.empty()) {
                headerPanel = plane.front();
            }
        }
    }
    TVMGlassPanelList& panels = mrVMShower->VMPanels();
    for (std::size_t i = 0; i < panels.Count(); ++i) {
        TVMGlassPanel* panel = panels.mGetItem(i);
        TGlassHeader* header =
            headerPanel != nullptr && panel->glassPanel() == headerPanel ? &mrShower->GlassHeader() : nullptr;
        moWFPanels->Add(std::make_unique<TWFGlassPanel>(mrPantoGraph, panel, header));
    }
    // Runs once all panels exist, because a door looks up its transom's panel in the same list.
    ArrangePanels();
}

TWFShower::~TWFShower() = default;

// Walks the design from left to right with a running direction T and a plan position (PX, PZ)
// where the next panel starts. For widths 30 and 40 meeting at 90 with no corner allowance, the
// first panel lies at T = 0 and moves the position to (30, 0); the second is turned to T = 90 and
// ends at (30, 40).
void TWFShower::ArrangePanels() {
    double T = 0;
    double PX = 0;
    double PZ = 0;
    // A damaged chain that leads back on itself ends after as many steps as the design has panels.
    const int bound = mrShower->Panels().Count();
    TGlassPanel* glassPanel = mrShower->ExtremeLeftPanel();
    for (int step = 0; glassPanel != nullptr && step < bound; ++step, glassPanel = glassPanel->Next()) {
        // A transom takes no place in the plan chain, so it neither turns T nor moves the
        // position. It is placed further down, together with its door.
        if (glassPanel->IsTransom()) {
            continue;
        }
        TWFGlassPanel* panel = moWFPanels->itemBy(glassPanel);
        if (panel == nullptr) {
            continue;
        }
        if (glassPanel->HasPrev()) {
            // A junction of 180 is a straight run and adds nothing; 90 adds a quarter turn and 135
            // adds 45. The turns add up along the chain.
            T += 180 - glassPanel->LeftJunction()->Angle();
        }
        panel->RotateXZ(T);
        panel->Translate(PX, 0, PZ);
        // Uses the door's T, PX and PZ, so it has to come before the position moves on to the next
        // panel.
        if (glassPanel->IsTransomLeftDoor()) {
            if (const TTransom* transom = mrShower->DoorTransom(glassPanel);
                transom != nullptr && transom->Panel() != nullptr) {
                if (TWFGlassPanel* transomPanel = moWFPanels->itemBy(transom->Panel());
                    transomPanel != nullptr) {
                    transomPanel->RotateXZ(T);
                    transomPanel->Translate(PX, 0, PZ);
                }
            }
        }
        const double radians = DegToRad(T);
        const double s = RoundTo10(std::sin(radians));
        const double c = RoundTo10(std::cos(radians));
        // Square panels that do not overlap leave a corner to be bridged, so the position first
        // moves on along this panel's own direction.
        if (const TJunction* junction = glassPanel->RightJunction();
            junction != nullptr && junction->Intersection() == TJunctionIntersection::NoOverlapSquare &&
            junction->Angle() != 180) {
            const TGlassPanel* next = glassPanel->Next();
            double b = 0;
            if (next != nullptr) {
                b = junction->IsSquare() ? next->Thickness()
                                         : std::min(glassPanel->Thickness(), next->Thickness());
            }
            // The allowance grows with the turn: a thickness of 0.5 gives 0.5 at a 90 junction, as
            // tan 45 is 1, and about 0.207 at 135. Without a next panel b is 0 and nothing is
            // added.
            const double u = b * TanDeg(std::fabs(180 - junction->Angle()) / 2);
            PZ += s * u;
            PX += c * u;
        }
        const double width = panel->VMGlassPanel()->exteriorWidth();
        PZ += s * width;
        PX += c * width;

        // Taken after the panel has its final turn and place in the chain. The centring below does
        // not update these values, so they describe the shower before that shift.
        mfExtremeLeft = std::min(mfExtremeLeft, panel->ExtremeLeft());
        mfExtremeRight = std::max(mfExtremeRight, panel->ExtremeRight());
        mfExtremeTop = std::min(mfExtremeTop, panel->ExtremeTop());
        mfExtremeBottom = std::max(mfExtremeBottom, panel->ExtremeBottom());
        mfExtremeFront = std::max(mfExtremeFront, panel->ExtremeFront());
        mfExtremeBack = std::min(mfExtremeBack, panel->ExtremeBack());
    }
    // Centres ranges that begin or end at 0: X from 0 to 70 shifts by -35, and Y from -80 to 0
    // shifts by +40 because the glass hangs below the origin. Z is shifted back by half its depth.
    Translate(-std::fabs(mfExtremeLeft - mfExtremeRight) / 2, std::fabs(mfExtremeTop - mfExtremeBottom) / 2,
              -std::fabs(mfExtremeFront - mfExtremeBack) / 2);
}

// Moves every panel of the list, including those the chain walk passed over.
void TWFShower::Translate(double afDX, double afDY, double afDZ) {
    for (std::size_t i = 0; i < moWFPanels->Count(); ++i) {
        moWFPanels->mrGetItem(i)->Translate(afDX, afDY, afDZ);
    }
}

namespace {

// Where a measure label of AKind sits, its left and bottom pixel, for an edge drawn from
// (x1, y1) to (x2, y2) (pixels counted upwards); false for the kinds that get no label.
bool LabelPlace(TTightMeasureKind AKind, int x1, int y1, int x2, int y2, int w, int h, int& i, int& j) {
    // Pixels lie within +-1E9, so these sums stay inside int.
    const int mx = x1 + (x2 - x1) / 2;
    const int my = y1 - (y1 - y2) / 2;
    switch (AKind) {
    // The text ends 3 pixels left of the edge's middle and is centred on its height. With mx = 200
    // and w = 40 it runs from 157 to 197.
    case TTightMeasureKind::tmkLeft:
    case TTightMeasureKind::tmkNotchLeftVert:
        i = mx - w - 3;
        j = my - h / 2;
        return true;
    case TTightMeasureKind::tmkRight:
    case TTightMeasureKind::tmkNotchRightVert:
        i = mx + 3;
        j = my - h / 2;
        return true;
    // Pixels count upwards and j is the bottom of the text, so subtracting the height and 3 puts
    // the label just below the edge.
    case TTightMeasureKind::tmkBase:
    case TTightMeasureKind::tmkNotchLeftHorz:
    case TTightMeasureKind::tmkNotchRightHorz:
        i = mx - w / 2;
        j = my - h - 3;
        return true;
    // The two step kinds sit beside the middle of the edge but take their height from one end
    // point: the end for the left step, the start for the right one.
    case TTightMeasureKind::tmkLeftStepDown:
        i = mx - w - 3;
        j = y2 + 3;
        return true;
    case TTightMeasureKind::tmkRightStepUp:
        i = mx + 3;
        j = y1 + 5;
        return true;
    default:
        return false;
    }
}

} // namespace

// Draws with whatever transform the plotter has at this moment, so the view must be set first.
// Without a canvas the lines still go to the plotter and only the labels are left out.
void TWFShower::Plot() {
    mrPantoGraph->SetCoordinateType(TCoordinate::coordCartesian);
    mrPantoGraph->SetColor(0);
    IWFPixelCanvas* canvas = mrPantoGraph->Canvas;
    for (std::size_t p = 0; p < moWFPanels->Count(); ++p) {
        TWFGlassPanel& panel = *moWFPanels->mrGetItem(p);
        // A gap is not drawn, though its panel still takes up its width when the chain is
        // arranged.
        if (panel.GlassPanel() == nullptr || panel.GlassPanel()->IsGap()) {
            continue;
        }
        TWFEdgeList& edges = panel.Edges();
        for (std::size_t e = 0; e < edges.Count(); ++e) {
            TWFEdge& edge = *edges.mrGetItem(e);
            // A point without a pixel leaves its value unset, and the edge then gets no labels.
            constexpr int kUnset = -2147483647 - 1;
            int x1 = kUnset;
            int y1 = kUnset;
            int x2 = kUnset;
            int y2 = kUnset;
            const TVMVector& a = edge.StartPoint();
            const TVMVector& b = edge.EndPoint();
            mrPantoGraph->MoveTo(MakeVector3SwapYZ(a.X(), a.Y(), a.Z()), x1, y1);
            mrPantoGraph->LineTo(MakeVector3SwapYZ(b.X(), b.Y(), b.Z()), x2, y2);
            // The lines are already drawn at this point; leaving early skips only the labels.
            if (edge.VMEdge() == nullptr || edge.VMEdge()->edge() == nullptr || canvas == nullptr) {
                continue;
            }
            if (x1 == kUnset || y1 == kUnset || x2 == kUnset || y2 == kUnset) {
                continue;
            }
            const ITightMeasureEdge* designEdge = edge.VMEdge()->edge();
            for (const auto& item : mrShower->TightMeasures()) {
                // Composite items are passed over before AsTightMeasure is asked for, and head
                // measures get no label.
                if (item->IsComposite() || item->Kind() == TTightMeasureKind::tmkHead) {
                    continue;
                }
                TTightMeasure& measure = item->AsTightMeasure();
                // Compared by identity, so two edges of equal length still get their own measures.
                if (measure.Edge() != designEdge) {
                    continue;
                }
                const std::string text = measure.Length().AsString(false, false);
                const int h = canvas->TextHeight(text);
                const int w = canvas->TextWidth(text);
                int i = 0;
                int j = 0;
                if (LabelPlace(measure.Kind(), x1, y1, x2, y2, w, h, i, j)) {
                    mrPantoGraph->TextOutIJ(i, j, text);
                }
            }
        }
        TWFPartList& parts = panel.Parts();
        for (std::size_t q = 0; q < parts.Count(); ++q) {
            TVMVectorList& vectors = parts.mrGetItem(q)->Vectors();
            int x = 0;
            int y = 0;
            // The first point only moves the pen and the later ones draw from it. The outline
            // closes only if the list repeats its first point; an empty list draws nothing.
            for (std::size_t v = 0; v < vectors.Count(); ++v) {
                const TVMVector& point = *vectors.mGetItem(v);
                const TVector u = MakeVector3SwapYZ(point.X(), point.Y(), point.Z());
                if (v == 0) {
                    mrPantoGraph->MoveTo(u, x, y);
                } else {
                    mrPantoGraph->LineTo(u, x, y);
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing

double WireFrameAzimuth(double AAngleForAllPanels) {
    if (AAngleForAllPanels <= 0) {
        return AAngleForAllPanels;
    }
    // An almost flat shower is viewed at 45 instead of half its angle: 180 gives 45, not 90.
    // Outside this band the angle is halved, so 90 gives 45 and 200 gives 100.
    if (AAngleForAllPanels >= 170 && AAngleForAllPanels <= 190) {
        return 45;
    }
    return AAngleForAllPanels / 2;
}

std::int64_t WireFrameViewSize(double AWidth, double AHeight) {
    std::int64_t width = 0;
    std::int64_t height = 0;
    // Each extent is rounded on its own. One that cannot be rounded stays 0, and the other still
    // sets the size.
    const bool widthOk = RoundToInt64(AWidth, width);
    const bool heightOk = RoundToInt64(AHeight, height);
    if (!widthOk || !heightOk) {
        Log().Warning("Wire frame: the extent of the design is not a finite size; it counts as 0");
    }
    std::int64_t size = 0;
    // A design of 72 by 80 gives 80 * 0.025 = 2. One of 10 by 10 gives 0.25, which rounds to 0 and
    // is then raised to 1.
    RoundToInt64(static_cast<double>(std::max(width, height)) * 0.025, size);
    // A small or empty design would otherwise give no view at all.
    return std::max<std::int64_t>(size, 1);
}

void DrawWireFrameOnCanvas(IWFPixelCanvas& PantoCanvas, int ASize, TShower& AShower) {
    // Declared before the model, which keeps a pointer to it, so the plotter is destroyed last.
    TPantoGraph plotter(&PantoCanvas, ASize, ASize);
    TWFShower model(&plotter, &AShower);
    plotter.SetProjection(TProjection::pOrthoXY);
    plotter.ViewPort(0, 1, 0, 1);
    plotter.WorldCoordinatesRange(-60, 60, -60, 60);

    // The extents are known as soon as the model is constructed, so the view can be sized before
    // anything is drawn.
    const double E =
        static_cast<double>(WireFrameViewSize(std::fabs(model.ExtremeLeft() - model.ExtremeRight()),
                                              std::fabs(model.ExtremeBottom() - model.ExtremeTop())));
    const double azimuth = WireFrameAzimuth(AShower.AngleForAllPanels());
    plotter.SetTransform(
        ViewingMatrix(TCoordinate::coordSpherical, DegToRad(azimuth), DegToRad(15), 10000, E, E, 1));
    model.Plot();
}

void DrawWireFrame(IWFPixelCanvas& ACanvas, int ASize, TShower& AShower) {
    // The white rectangle comes first so that it cannot cover the wire frame. Plot sets its own
    // colour afterwards.
    ACanvas.SetPenColor(0xFFFFFF);
    ACanvas.Rectangle(0, 0, ASize, ASize);
    DrawWireFrameOnCanvas(ACanvas, ASize, AShower);
}

} // namespace vardell
