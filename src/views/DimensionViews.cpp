/*
 * Places the measured lengths around a panel and draws them on a 2D canvas. A list takes a corner
 * of the panel view's edge container and steps one row away from the panel; a dimension takes its
 * rotation and text angle from the list that holds it. Drawing runs from Draw2D through OnLayer
 * into DrawOnLayer, which computes its points once and hands them to DrawArrowheads. A missing
 * panel view, edge container or value is reported by raising a developer error.
 */
#include "views/DimensionViews.h"

#include "core/Raise.h"
#include "core/ZRValue.h"
#include "views/PanelViews.h"

#include <algorithm>

namespace vardell {

namespace {

// The comparison is exact, so the angle has to arrive normalised: 90 and 270 count as vertical,
// 450 and 89.999 do not.
bool IsVertical(double AAngle) {
    return AAngle == 90 || AAngle == 270;
}

} // namespace

// --- TDimensionViewList ------------------------------------------------------------------

TPointDouble TDimensionViewList::StartPoint() const {
    return Translated(ListOrigin(), DoubleTextHeight.GetValue(), HeightRotation());
}

// The bottom list turns 0 into -90, straight down with Y up, and the right list turns 90 into 0,
// straight to the right.
double TDimensionViewList::HeightRotation() const {
    return NormaliseAngle(Rotation() - 90);
}

int TDimensionViewList::MaxTranslateIndex(const TkwViewObjectBase* AIgnoreMe) const {
    // The flag lets the first row found replace the starting 0, so a single row of -2 gives -2 and
    // not 0.
    bool found = false;
    int result = 0;
    for (int index = 0; index < Children().Count(); ++index) {
        const TkwViewObjectBase* child = Children().Items(index);
        const auto* dimension = dynamic_cast<const TDimensionViewBase*>(child);
        if (child == AIgnoreMe || dimension == nullptr) {
            continue;
        }
        const int row = dimension->TranslateIndex();
        result = found ? std::max(result, row) : row;
        found = true;
    }
    return result;
}

const TkwViewObjectContainer& TDimensionViewList::EdgeContainer() const {
    const TGlassPanelViewBase* panelView = PanelViewOwner();
    if (panelView == nullptr) {
        RaiseDeveloperError(ClassName() + ": the dimension list has no panel view to start from");
    }
    const TkwViewObjectContainer* edges = panelView->EdgeContainer();
    if (edges == nullptr) {
        RaiseDeveloperError(ClassName() + ": the panel view has no edge container to start from");
    }
    return *edges;
}

// The four origins go round the panel counter-clockwise, each at the corner where its side begins:
// the bottom runs right, the right side up, the top left and the left side down. That is why one
// rule, rotation minus 90, points away from the panel for all four.
TPointDouble TDimensionViewListBottom::ListOrigin() const {
    return EdgeContainer().BottomLeft();
}

TPointDouble TDimensionViewListRight::ListOrigin() const {
    return EdgeContainer().BottomRight();
}

TPointDouble TDimensionViewListTop::ListOrigin() const {
    return EdgeContainer().TopRight();
}

TPointDouble TDimensionViewListLeft::ListOrigin() const {
    return EdgeContainer().TopLeft();
}

// --- TDimensionViewBase ------------------------------------------------------------------

TDimensionViewBase::TDimensionViewBase(TkwViewObjectBase* AOwner, const TZRValue* AValue)
    : TkwViewObject(AOwner)
    , FValue(AValue) {}

int TDimensionViewBase::TextOrientation() const {
    const TDimensionViewList* list = ParentList();
    return list != nullptr ? list->TextOrientation() : 0;
}

TPointDouble TDimensionViewBase::StartPoint() const {
    RaiseDeveloperError("Could not calculate dimension start point");
}

double TDimensionViewBase::Rotation() const {
    if (Parent() != nullptr) {
        return Parent()->Rotation();
    }
    return Owner() != nullptr ? Owner()->Rotation() : 0;
}

double TDimensionViewBase::HeightRotation() const {
    return NormaliseAngle(LengthRotation() - 90);
}

TkwWorldExtents TDimensionViewBase::GetMaxExtents(IVirtual2DCanvas& ACanvas) const {
    TkwWorldExtents result = TkwViewObject::GetMaxExtents(ACanvas);
    const TPointDouble extensionEnd = Translated(EndPoint(), ArrowSize.GetValue(), HeightRotation());
    // An end that is not finite stays out, so it cannot spoil the box the base class computed.
    if (IsFinitePoint(extensionEnd)) {
        result.Update(extensionEnd);
    }
    return result;
}

void TDimensionViewBase::Draw2D(IVirtual2DCanvas& ACanvas) {
    OnLayer(ACanvas, LayerType(), [&] { DrawOnLayer(ACanvas); });
}

TDimensionViewList* TDimensionViewBase::ParentList() const {
    TkwViewObjectContainer* parent = Parent();
    if (parent == nullptr) {
        return nullptr;
    }
    auto* list = dynamic_cast<TDimensionViewList*>(parent);
    if (list == nullptr) {
        RaiseDeveloperError(ClassName() + ": the parent " + parent->ClassName() + " is not a dimension list");
    }
    return list;
}

void TDimensionViewBase::DrawOnLayer(IVirtual2DCanvas& ACanvas) {
    // Checked before the first line, so a dimension without a value fails with none of its parts
    // drawn.
    if (FValue == nullptr) {
        RaiseDeveloperError(ClassName() + ": the dimension has no value to show");
    }
    const double arrow = ArrowSize.GetValue();
    const double halfArrow = HalfArrowSize.GetValue();
    const TPointDouble start = StartPoint();
    const TPointDouble end = EndPoint();
    const double length = Length();
    const double lengthRotation = LengthRotation();
    const double heightRotation = HeightRotation();

    ACanvas.Line(start, Translated(start, arrow, heightRotation));
    ACanvas.Line(Translated(start, halfArrow, heightRotation), Translated(end, halfArrow, heightRotation));
    ACanvas.Line(end, Translated(end, arrow, heightRotation));

    // Only a line longer than three arrows has room for its heads; a length that cannot be
    // compared gets them as well.
    if (!(length - 2 * arrow <= arrow)) {
        // With an arrow of 10, a length of 30 leaves 10 between the heads and gets none, while 31
        // leaves 11 and gets both.
        DrawArrowheads(ACanvas, start, end, lengthRotation, heightRotation);
    }

    const std::string text = FValue->AsString(false, true);
    TPointDouble centre = Translated(start, length / 2, lengthRotation);
    centre.Translate(halfArrow, heightRotation);
    const int orientation = TextOrientation();
    // A text along the line moves off it by its height, a text across the line by its width.
    if (IsVertical(Rotation()) == IsVertical(orientation)) {
        // With a half arrow of 5 and a text height of 8 the centre moves 7.5 + 4 = 11.5, leaving a
        // gap of 7.5 between the line and the text.
        centre.Translate(1.5 * halfArrow + ACanvas.TextHeight(text) / 2, TextOffsetRotation());
    } else {
        // With a half arrow of 5 and a text width of 30 the centre moves 5 + 15 = 20, leaving a
        // gap of 5.
        centre.Translate(halfArrow + ACanvas.TextWidth(text) / 2, TextOffsetRotation());
    }
    ACanvas.TextOut(text, centre, orientation);
}

void TDimensionViewBase::DrawArrowheads(IVirtual2DCanvas& ACanvas, const TPointDouble& AStart,
                                        const TPointDouble& AEnd, double ALengthRotation,
                                        double AHeightRotation) {
    const double arrow = ArrowSize.GetValue();
    const double halfArrow = HalfArrowSize.GetValue();
    // The head at the end is built back towards the start, so both heads lie between the extension
    // lines.
    const double backwards = OppositeAngle(ALengthRotation);
    // Each head's tip lies on the dimension line at its extension line; its base, one arrow
    // wide, lies one arrow further along the line.
    const TPointDouble startTip = Translated(AStart, halfArrow, AHeightRotation);
    const TPointDouble startBase = Translated(AStart, arrow, ALengthRotation);
    const TPointDouble endTip = Translated(AEnd, halfArrow, AHeightRotation);
    const TPointDouble endBase = Translated(AEnd, arrow, backwards);
    // The push stands outside the try block, so a push that raises is not popped; after it, both
    // ways out pop once and the caller's brush comes back.
    ACanvas.PushBrush();
    try {
        ACanvas.Brush().Color = clBlack;
        ACanvas.Brush().Style = TBrushStyle::bsSolid;
        ACanvas.Polygon({startTip, startBase, Translated(startBase, arrow, AHeightRotation), startTip});
        ACanvas.Polygon({endTip, endBase, Translated(endBase, arrow, AHeightRotation), endTip});
    } catch (...) {
        ACanvas.PopBrush();
        throw;
    }
    ACanvas.PopBrush();
}

} // namespace vardell
