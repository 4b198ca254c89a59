/*
 * Keeps the shape of a panel's corner in step with the extra edges that shape needs in the panel's
 * edge list. Changing the type takes the old shape's edges out of the panel, inserts the new ones
 * and renumbers the list; the corner itself holds only references, collected again on demand after
 * ForgetEdges. A notch takes its sizes from the tight lengths of its two edges, while other shapes
 * use the stored values. The corner list finds corners by location and, when read, fills the
 * corners it already holds.
 */
#include "business/Corner.h"

#include "business/GlassPanel.h"
#include "core/Exceptions.h"
#include "core/SessionLookups.h"
#include "core/XmlValues.h"

#include <algorithm>
#include <array>

namespace vardell {

// Names the extra edges of a shape in the order they stand in the panel's list. Notches have them
// at the bottom corners only, rakes and radii at the top only; other combinations give an empty
// list. A left notch runs horizontal, vertical, then the bottom edge; a right notch runs vertical,
// horizontal, then the right edge. SetCornerType relies on this both to remove and to insert, so
// the two stay matched.
std::vector<TEdgeType> CornerExtraEdgeTypes(TCornerType ACornerType, TCornerLocation ALocation) {
    switch (ACornerType) {
    case TCornerType::Notch:
        if (ALocation == TCornerLocation::clBottomLeft) {
            return {TEdgeType::etNotchLeftHorz, TEdgeType::etNotchLeftVert};
        }
        if (ALocation == TCornerLocation::clBottomRight) {
            return {TEdgeType::etNotchRightVert, TEdgeType::etNotchRightHorz};
        }
        return {};
    case TCornerType::Rake:
        if (ALocation == TCornerLocation::clTopLeft) {
            return {TEdgeType::etRakeLeft};
        }
        if (ALocation == TCornerLocation::clTopRight) {
            return {TEdgeType::etRakeRight};
        }
        return {};
    case TCornerType::Radius:
        if (ALocation == TCornerLocation::clTopLeft) {
            return {TEdgeType::etRadiusLeft};
        }
        if (ALocation == TCornerLocation::clTopRight) {
            return {TEdgeType::etRadiusRight};
        }
        return {};
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------------------------
// TCorner

TCorner::TCorner(TGlassPanel* AParent, TCornerLocation ALocation, TCornerType ACornerType)
    : FParent(AParent)
    , FLocation(ALocation) {
    // Going through the setter also creates the shape's edges in the panel, so the parent's edge
    // list must be usable by now.
    SetCornerType(ACornerType);
}

TCorner::~TCorner() = default;

TEdge* TCorner::PanelEdge(TEdgeType AType) const {
    // Null without a panel, or when the panel has no such edge; callers have to test for both.
    return FParent != nullptr ? FParent->Edges().ItemByType(AType) : nullptr;
}

void TCorner::SetCornerType(TCornerType AValue) {
    // Setting the same type again must not go further, or the existing edges would be replaced by
    // new ones and lose their values.
    if (AValue == FCornerType) {
        return;
    }
    if (FParent != nullptr) {
        TEdgeList& panelEdges = FParent->Edges();
        // FCornerType still holds the old shape here, which is why it is assigned only after this
        // loop.
        for (const TEdgeType type : CornerExtraEdgeTypes(FCornerType, FLocation)) {
            if (TEdge* edge = panelEdges.ItemByType(type)) {
                // The panel and this corner drop their references before the edge is freed.
                FParent->ForgetEdge(edge);
                FEdges.Remove(edge);
                panelEdges.Remove(edge);
            }
        }
    }

    FCornerType = AValue;

    // Only the tight sizes are cleared on the way back to a normal corner; the stored height and
    // width remain.
    if (AValue == TCornerType::Normal) {
        FTightHeight.Clear();
        FTightWidth.Clear();
    } else if (FParent != nullptr) {
        TEdgeList& panelEdges = FParent->Edges();
        const std::vector<TEdgeType> types = CornerExtraEdgeTypes(AValue, FLocation);
        // Where the new edges go: before the bottom edge (left notch), before the right edge
        // (right notch), before the top edge (right rake or radius), or at the end (left rake or
        // radius). The edges keep the corner's order.
        const TEdge* before = nullptr;
        if (AValue == TCornerType::Notch) {
            before = FLocation == TCornerLocation::clBottomLeft
                         ? FParent->Edges().ItemByType(TEdgeType::etBottom)
                         : FParent->Edges().ItemByType(TEdgeType::etRight);
        } else if (FLocation == TCornerLocation::clTopRight) {
            before = panelEdges.ItemByType(TEdgeType::etTop);
        }
        // A position of -1 means append, which also happens when the edge to insert before is not
        // in the panel.
        int position = before != nullptr ? panelEdges.IndexOf(before) : -1;
        for (const TEdgeType type : types) {
            auto edge = std::make_unique<TEdge>(FParent, type);
            if (position < 0) {
                // The release hands the new edge over to the panel's list.
                panelEdges.Add(edge.release());
            } else {
                // Moving the position on keeps the corner's order. With the bottom edge at 2, a
                // left notch puts its horizontal edge at 2 and its vertical edge at 3, and the
                // bottom edge ends at 4.
                panelEdges.Insert(position, edge.release());
                ++position;
            }
        }
    }

    if (FParent != nullptr) {
        // Runs after removal and insertion alike, since both shift the edges that follow.
        FParent->Edges().Reindex();
    }
    RebuildEdges();
}

void TCorner::RebuildEdges() {
    FEdges.Clear();
    for (const TEdgeType type : CornerExtraEdgeTypes(FCornerType, FLocation)) {
        if (TEdge* edge = PanelEdge(type)) {
            FEdges.Add(edge);
        }
    }
    // Set even when no edge was found, so Edges does not search again until ForgetEdges clears the
    // flag.
    FEdgesInitialised = true;
}

TEdgeList& TCorner::Edges() {
    if (!FEdgesInitialised) {
        RebuildEdges();
    }
    return FEdges;
}

// After this the corner refers to no edge, and the next call of Edges looks them up in the panel
// again.
void TCorner::ForgetEdges() noexcept {
    FEdges.Clear();
    FEdgesInitialised = false;
}

TEdge* TCorner::NotchVerticalEdge() const {
    // Extra notch edges exist only at the bottom corners, so the choice is just between the left
    // and the right pair.
    return PanelEdge(FLocation == TCornerLocation::clBottomLeft ? TEdgeType::etNotchLeftVert
                                                                : TEdgeType::etNotchRightVert);
}

TEdge* TCorner::NotchHorizontalEdge() const {
    const bool right =
        FLocation == TCornerLocation::clBottomRight || FLocation == TCornerLocation::clTopRight;
    return PanelEdge(right ? TEdgeType::etNotchRightHorz : TEdgeType::etNotchLeftHorz);
}

// For a notch, each call overwrites the stored height with the vertical edge's tight length. A
// value written through the returned reference is therefore lost at the next call; to resize a
// notch, change its edge. Without that edge, or for another shape, the stored value is returned.
TZRValue& TCorner::Height() {
    if (FCornerType == TCornerType::Notch) {
        if (const TEdge* edge = NotchVerticalEdge()) {
            FHeight.Assign(edge->TightLength());
        }
    }
    return FHeight;
}

// Works as Height does, with the horizontal edge as the source.
TZRValue& TCorner::Width() {
    if (FCornerType == TCornerType::Notch) {
        if (const TEdge* edge = NotchHorizontalEdge()) {
            FWidth.Assign(edge->TightLength());
        }
    }
    return FWidth;
}

// A notch takes this from the same edge length as Height, so the two agree there; for other shapes
// they are separate stored values.
TZRValue& TCorner::TightHeight() {
    if (FCornerType == TCornerType::Notch) {
        if (const TEdge* edge = NotchVerticalEdge()) {
            FTightHeight.Assign(edge->TightLength());
        }
    }
    return FTightHeight;
}

TZRValue& TCorner::TightWidth() {
    if (FCornerType == TCornerType::Notch) {
        if (const TEdge* edge = NotchHorizontalEdge()) {
            FTightWidth.Assign(edge->TightLength());
        }
    }
    return FTightWidth;
}

// Recomputed on each call. A notch's height is its vertical edge's tight length corrected by the
// outage of its horizontal edge, subtracted on the left and added on the right: length 100 and
// amount 5 give 95 on the left and 105 on the right. If either edge is missing, the tight height
// stands.
TZRValue& TCorner::OverallHeight() {
    FOverallHeight.Assign(TightHeight());
    if (FCornerType == TCornerType::Notch) {
        if (FLocation == TCornerLocation::clBottomLeft) {
            const TEdge* vertical = PanelEdge(TEdgeType::etNotchLeftVert);
            const TEdge* horizontal = PanelEdge(TEdgeType::etNotchLeftHorz);
            if (vertical != nullptr && horizontal != nullptr) {
                FOverallHeight.Assign(vertical->TightLength());
                FOverallHeight.Subtract(horizontal->TightOutage().RelativeAmount());
            }
        } else {
            const TEdge* vertical = PanelEdge(TEdgeType::etNotchRightVert);
            const TEdge* horizontal = PanelEdge(TEdgeType::etNotchRightHorz);
            if (vertical != nullptr && horizontal != nullptr) {
                FOverallHeight.Assign(vertical->TightLength());
                FOverallHeight.Add(horizontal->TightOutage().RelativeAmount());
            }
        }
    }
    return FOverallHeight;
}

// Mirrors OverallHeight with the edges' roles exchanged: the horizontal edge gives the length and
// the vertical edge's outage corrects it, with the same signs for left and right.
TZRValue& TCorner::OverallWidth() {
    FOverallWidth.Assign(TightWidth());
    if (FCornerType == TCornerType::Notch) {
        if (FLocation == TCornerLocation::clBottomLeft) {
            const TEdge* horizontal = PanelEdge(TEdgeType::etNotchLeftHorz);
            const TEdge* vertical = PanelEdge(TEdgeType::etNotchLeftVert);
            if (vertical != nullptr && horizontal != nullptr) {
                FOverallWidth.Assign(horizontal->TightLength());
                FOverallWidth.Subtract(vertical->TightOutage().RelativeAmount());
            }
        } else {
            const TEdge* horizontal = PanelEdge(TEdgeType::etNotchRightHorz);
            const TEdge* vertical = PanelEdge(TEdgeType::etNotchRightVert);
            if (vertical != nullptr && horizontal != nullptr) {
                FOverallWidth.Assign(horizontal->TightLength());
                FOverallWidth.Add(vertical->TightOutage().RelativeAmount());
            }
        }
    }
    return FOverallWidth;
}

namespace {

// Whether an edge's tight outage leaves the corner square: no outage at all, or an elbow whose
// part at that corner (AHighPart: above the elbow, else below it) is 0.
bool SideIsSquareAtCorner(const TEdge* ASide, bool AHighPart) {
    if (ASide == nullptr) {
        return true;
    }
    const TOutage& outage = ASide->TightOutage();
    if (outage.OutageType() == TOutageType::otNone) {
        return true;
    }
    if (!outage.IsElbow()) {
        return false;
    }
    // An elbow can leave one end square and not the other: with a high part of 0 and a low part of
    // 6, the top corner is square and the bottom one is not.
    const TZRValue& part = AHighPart ? outage.Elbow().HighOutage() : outage.Elbow().LowOutage();
    return part.Value() == 0;
}

bool HasTightOutage(const TEdge* AEdge) {
    return AEdge != nullptr && AEdge->TightOutage().OutageType() != TOutageType::otNone;
}

} // namespace

// The top or bottom edge must have no outage at all, while a side may have an elbow that is 0 at
// this corner. A notch is judged by the same edges as a normal corner; a rake or radius is not
// square.
bool TCorner::IsSquare() const {
    if (FCornerType == TCornerType::Rake || FCornerType == TCornerType::Radius) {
        return false;
    }
    // Without a panel there are no outages to consider.
    if (FParent == nullptr) {
        return true;
    }
    switch (FLocation) {
    case TCornerLocation::clTopLeft:
        return !HasTightOutage(FParent->TopEdge()) && SideIsSquareAtCorner(FParent->LeftEdge(), true);
    case TCornerLocation::clBottomLeft:
        return !HasTightOutage(FParent->BottomEdge()) && SideIsSquareAtCorner(FParent->LeftEdge(), false);
    case TCornerLocation::clBottomRight:
        return !HasTightOutage(FParent->BottomEdge()) && SideIsSquareAtCorner(FParent->RightEdge(), false);
    case TCornerLocation::clTopRight:
        return !HasTightOutage(FParent->TopEdge()) && SideIsSquareAtCorner(FParent->RightEdge(), true);
    }
    return true;
}

bool TCorner::IsLarge() {
    // Without a glass catalogue (none loaded, or no session at all) there is no threshold, so
    // no notch counts as large.
    double threshold = 0;
    try {
        const auto settings = CurrentGlassCatalogueSettings();
        const auto priceSettings = settings ? settings->GetGlassPriceSettings() : nullptr;
        if (!priceSettings) {
            return false;
        }
        threshold = priceSettings->GetLargeNotchWidth().Value();
    } catch (const EkwException&) {
        return false;
    }
    // A threshold of 0 would otherwise make every corner large.
    if (threshold <= 0) {
        return false;
    }
    // The larger size decides, and reaching the threshold is enough: at 12, a corner of 5 by 12 is
    // large and one of 11 by 11 is not.
    return std::max(OverallHeight().Value(), OverallWidth().Value()) >= threshold;
}

bool TCorner::RadiusIsCircular() const {
    // The stored fields can be compared directly, because only a notch takes its sizes from edges.
    // The match must be exact.
    return FCornerType == TCornerType::Radius && FHeight.Value() == FWidth.Value();
}

void TCorner::FromXml(TXmlNode ANode) {
    TkwBusinessObject::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    // The fields are set directly, not through SetCornerType, so reading a corner neither adds
    // edges to the panel nor removes them.
    FCornerType = ReadXmlOrdinal<TCornerType>(ANode, "CornerType");
    FLocation = ReadXmlOrdinal<TCornerLocation>(ANode, "Location");
    FHeight.FromXml(ANode.ChildNamed("Height"));
    FWidth.FromXml(ANode.ChildNamed("Width"));
    FTightHeight.FromXml(ANode.ChildNamed("TightHeight"));
    FTightWidth.FromXml(ANode.ChildNamed("TightWidth"));
    // Type and location may have changed, so references collected earlier could belong to another
    // shape.
    ForgetEdges();
}

// Answers what the size getters would, but returns a separate value and stores nothing, so the
// const ToXml can use it.
TZRValue TCorner::CurrentValue(const TZRValue& AStored, bool AVertical) const {
    TZRValue value(TUnitType::utLinear);
    const TEdge* edge = nullptr;
    if (FCornerType == TCornerType::Notch) {
        edge = AVertical ? NotchVerticalEdge() : NotchHorizontalEdge();
    }
    value.Assign(edge != nullptr ? static_cast<const TZRValue&>(edge->TightLength()) : AStored);
    return value;
}

void TCorner::ToXml(TXmlNode ANode) const {
    TkwBusinessObject::ToXml(ANode);
    // A corner without a panel writes 0.
    ANode.SetAttribute("ParentIndex", FParent != nullptr ? FParent->Index() : 0);
    ANode.SetAttribute("CornerType", Ord(FCornerType));
    ANode.SetAttribute("Location", Ord(FLocation));
    // A notch's sizes are those of its edges, as the getters answer them, so the written form
    // does not depend on whether they were asked for before.
    CurrentValue(FHeight, true).ToXmlChild(ANode, "Height");
    CurrentValue(FWidth, false).ToXmlChild(ANode, "Width");
    CurrentValue(FTightHeight, true).ToXmlChild(ANode, "TightHeight");
    CurrentValue(FTightWidth, false).ToXmlChild(ANode, "TightWidth");
}

// ---------------------------------------------------------------------------------------------
// TCornerList

TCorner* TCornerList::Add(std::unique_ptr<TCorner> ACorner) {
    // Refused here because the other methods use each corner without a null check.
    if (!ACorner) {
        throw EkwDeveloperException("TCornerList.Add: no corner");
    }
    if (FItems.empty()) {
        FItems.reserve(4); // a panel's four
    }
    FItems.push_back(std::move(ACorner));
    // The pointer is to the corner itself, not its place in the vector, so it stays valid when
    // more corners are added.
    return FItems.back().get();
}

TCorner* TCornerList::ItemByLocation(TCornerLocation ALocation) const {
    for (const auto& corner : FItems) {
        if (corner->Location() == ALocation) {
            return corner.get();
        }
    }
    return nullptr;
}

void TCornerList::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    std::array<bool, EnumCount<TCornerLocation>> read{};
    for (const TXmlNode& child : ANode.Children()) {
        // The location is read first to choose the corner, whose own FromXml then sets the
        // location it already has.
        const auto location = ReadXmlOrdinal<TCornerLocation>(child, "Location");
        // A location given twice would leave another corner unread, so the outline could not
        // be trusted.
        bool& seen = read[static_cast<size_t>(Ord(location) - TEnumRange<TCornerLocation>::First)];
        // Corners read before the repeated one keep their new values when this raises.
        if (seen) {
            RaiseBadXmlValue(child, "Location", "a corner location that is not repeated");
        }
        seen = true;
        // A location for which the list holds no corner is skipped; none is created.
        if (TCorner* corner = ItemByLocation(location)) {
            corner->FromXml(child);
        }
    }
}

// Reading matches corners by location, so the order written here does not matter to FromXml.
void TCornerList::ToXml(TXmlNode ANode) const {
    for (const auto& corner : FItems) {
        corner->ToXml(ANode.AddChild("Corner"));
    }
}

} // namespace vardell
