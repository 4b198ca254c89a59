#pragma once
// The four corners of a glass panel: square, notched (two extra edges), raked (one extra
// edge) or rounded with a radius (one extra arc edge). A corner adds and removes its extra
// edges in the panel's edge list when its type changes.

#include "business/Edge.h"
#include "core/BusinessObjects.h"
#include "core/Types.h"
#include "core/ZRValue.h"

#include <memory>
#include <string>
#include <vector>

namespace vardell {

class TGlassPanel;

// The extra edges a corner of that type adds at that location, in the corner's order; none
// for a combination that has no extra edges (a Normal corner, a Notch at the top, a Rake or
// Radius at the bottom).
std::vector<TEdgeType> CornerExtraEdgeTypes(TCornerType ACornerType, TCornerLocation ALocation);

class TCorner : public TkwBusinessObject {
public:
    TCorner(TGlassPanel* AParent, TCornerLocation ALocation, TCornerType ACornerType);
    TCorner(const TCorner&) = delete;
    TCorner& operator=(const TCorner&) = delete;
    ~TCorner() override;

    std::string ClassName() const override { return "TCorner"; }

    TGlassPanel* Parent() const noexcept { return FParent; }
    TCornerLocation Location() const noexcept { return FLocation; }
    TCornerType CornerType() const noexcept { return FCornerType; }
    // Removes the old type's extra edges, stores the type, adds the new type's edges and
    // renumbers the panel's edges. Nothing when the type does not change.
    void SetCornerType(TCornerType AValue);

    // The corner's own extra edges (references into the panel's edge list), rebuilt first
    // when they are not known yet (after reading).
    TEdgeList& Edges();
    // Drops the references to the extra edges; they are looked up again on the next use (the
    // panel calls it when its edges are cleared or one of them goes).
    void ForgetEdges() noexcept;

    // The notch sizes are refreshed from the notch edges first; the others answer the
    // stored values.
    TZRValue& Height();
    TZRValue& Width();
    TZRValue& TightHeight();
    TZRValue& TightWidth();
    TZRValue& OverallHeight();
    TZRValue& OverallWidth();

    int StepCount() const noexcept { return FCornerType == TCornerType::Notch ? 1 : 0; }
    bool IsSquare() const;
    bool IsLarge();
    bool RadiusIsCircular() const;

    // "ParentIndex", "CornerType", "Location", children "Height", "Width", "TightHeight",
    // "TightWidth". Reading stores the type and location directly (range-checked; no edge is
    // added or removed).
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    void RebuildEdges();
    // The panel's edge of that type, or nullptr.
    TEdge* PanelEdge(TEdgeType AType) const;
    // The notch edges the sizes of a Notch corner come from (nullptr when absent).
    TEdge* NotchVerticalEdge() const;
    TEdge* NotchHorizontalEdge() const;
    // What Height / TightHeight and Width / TightWidth answer, without refreshing the holders
    // (a plain value: an edge's length would bring its adjustment lists along).
    TZRValue CurrentValue(const TZRValue& AStored, bool AVertical) const;

    TZRValue FHeight{TUnitType::utLinear};
    TZRValue FWidth{TUnitType::utLinear};
    TZRValue FTightHeight{TUnitType::utLinear};
    TZRValue FTightWidth{TUnitType::utLinear};
    TZRValue FOverallHeight{TUnitType::utLinear};
    TZRValue FOverallWidth{TUnitType::utLinear};
    TGlassPanel* FParent;
    TCornerType FCornerType{};
    TCornerLocation FLocation;
    TEdgeList FEdges;
    bool FEdgesInitialised = false;
};

// The panel's four corners, owned.
class TCornerList {
public:
    TCornerList() = default;
    TCornerList(const TCornerList&) = delete;
    TCornerList& operator=(const TCornerList&) = delete;

    int Count() const noexcept { return static_cast<int>(FItems.size()); }
    TCorner* GetItem(int APosition) const { return FItems.at(static_cast<size_t>(APosition)).get(); }
    TCorner* operator[](int APosition) const { return GetItem(APosition); }
    auto begin() const noexcept { return FItems.begin(); }
    auto end() const noexcept { return FItems.end(); }
    TCorner* Add(std::unique_ptr<TCorner> ACorner);

    TCorner* ItemByLocation(TCornerLocation ALocation) const;
    TCorner* BottomLeft() const { return ItemByLocation(TCornerLocation::clBottomLeft); }
    TCorner* BottomRight() const { return ItemByLocation(TCornerLocation::clBottomRight); }
    TCorner* TopLeft() const { return ItemByLocation(TCornerLocation::clTopLeft); }
    TCorner* TopRight() const { return ItemByLocation(TCornerLocation::clTopRight); }

    // One "Corner" child per corner. Reading lets the corner at each child's "Location" read
    // the child; a location outside its enumeration fails the read.
    void FromXml(TXmlNode ANode);
    void ToXml(TXmlNode ANode) const;

private:
    std::vector<std::unique_ptr<TCorner>> FItems;
};

} // namespace vardell
