#pragma once
// A hardware part (handle, hinge, pivot, clamp, clip, channel, profile, slider component, stock
// panel, ...) and the design's owning part list. The same class serves a catalogue part (no
// design) and a part placed in a design, which sits on a panel edge, usually through a cutout
// it makes in the glass, and may ask for clearances on the edges it touches. The part's type
// decides the class of its properties object (business/PartProperties.h), which the part
// creates and frees.

#include "business/AlertsIntf.h"
#include "business/PartFinish.h"
#include "core/DBObjects.h"
#include "core/DualMode.h"
#include "core/Types.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {

class TShower;
class TGlassPanel;
class TEdge;
class TCutout;
class TPartClearance;
class TPartProperties;
class TQuoteItem;
class IQuoteDefaults;
class IDesignPrices;

inline constexpr const char* rsPartTypeNotHandled = "TPart.mSetPartType: part type not handled.";
inline constexpr const char* rsPartShowerParentNotAShower = "ShowerParent not a TShower!";
inline constexpr const char* rsPartNotPositioned = "Not Positioned";
inline constexpr const char* rsPartFloor = "Floor";
inline constexpr const char* rsPartHeader = "Header";
inline constexpr const char* rsPartWall = "Wall";
inline constexpr const char* rsPartDoorTopEdge = "Door Top Edge";
inline constexpr const char* rsPartHeaderTrack = "Header Track";
inline constexpr const char* rsPartOn = "on";
inline constexpr const char* rsPartEdge = "Edge";
inline constexpr const char* rsPartAlignTo = "Align To";
inline constexpr const char* rsPartTall = "Tall";
inline constexpr const char* rsPartWide = "Wide";
inline constexpr const char* rsPartHeavy = "Heavy";
inline constexpr const char* rsPartHeight = "Height";
inline constexpr const char* rsPartWidth = "Width";
inline constexpr const char* rsPartWeight = "Weight";

class TPart;

// A part as the alerts see it: its Id, Index, texts, panel and owner, read from the part each
// time. Every part has one (TPart::AlertPart) for as long as it lives.
class TPartAlertView final : public IAlertPart {
public:
    explicit TPartAlertView(const TPart& APart) noexcept
        : FPart(APart) {}
    TPartAlertView(const TPartAlertView&) = delete;
    TPartAlertView& operator=(const TPartAlertView&) = delete;

    int Id() const override;
    int Index() const override;
    std::string ItemCode() const override;
    std::string Description() const override;
    IAlertPanel* Panel() const override;
    TkwBusinessObjectBase* Parent() const override;

private:
    const TPart& FPart;
};

class TPart : public TIndexedDBObject {
public:
    // AParent: the design for a placed part; nullptr for a catalogue part, or a stock panel.
    // Stored as it is, without registering cutouts (see SetParent). A new part is of type
    // ptUndefined, has no properties, an empty finish and no finish Ids.
    explicit TPart(TkwBusinessObjectBase* AParent = nullptr);
    TPart(const TPart&) = delete;
    TPart& operator=(const TPart&) = delete;
    // In a design: first takes the part's clearances out of the design's tight gaps and its
    // cutouts out of the design's part cutout references.
    ~TPart() override;

    std::string ClassName() const override { return "TPart"; }

    // The shower when the part belongs to one, else nullptr.
    TShower* Shower() const noexcept;
    TkwBusinessObjectBase* Parent() const noexcept { return FParent; }
    // Stores the parent; in a design the part's cutouts join the design's part cutout
    // references (each once). A part with cutouts to register and a parent that is not a
    // shower raises EkwDeveloperException "ShowerParent not a TShower!" and keeps its parent.
    void SetParent(TkwBusinessObjectBase* AValue);

    int PartCatalogueId() const noexcept { return FPartCatalogueId; }
    void SetPartCatalogueId(int AValue) noexcept { FPartCatalogueId = AValue; }
    const std::string& ItemCode() const noexcept { return FItemCode; }
    void SetItemCode(const std::string& AValue) { FItemCode = AValue; }
    const std::string& Description() const noexcept { return FDescription; }
    void SetDescription(const std::string& AValue) { FDescription = AValue; }
    bool AutoAdded() const noexcept { return FAutoAdded; }
    void SetAutoAdded(bool AValue) noexcept { FAutoAdded = AValue; }
    // The slider kit the part was added for.
    std::optional<int> KitId() const noexcept { return FKitId; }
    void SetKitId(std::optional<int> AValue) noexcept { FKitId = AValue; }

    TPartType PartType() const noexcept { return FPartType; }
    // Nothing for the current type. Otherwise the old properties are freed (in a design their
    // cutouts and clearances are released first) and the new type's are made; the new cutouts
    // join the design when the part is in its part list. A value outside the enumeration
    // raises EkwDeveloperException "TPart.mSetPartType: part type not handled." and changes
    // nothing.
    void SetPartType(TPartType AValue);
    // nullptr only while the part has never had a type set.
    TPartProperties* Properties() const noexcept { return FProperties.get(); }

    // The chosen finish (never nullptr); nullptr gives a new empty finish.
    TPartFinish& PartFinish() const noexcept { return *FPartFinish; }
    void SetPartFinish(std::unique_ptr<TPartFinish> AValue);
    // The Ids of the finishes the catalogue part is offered in.
    TPartFinishIdList& Finishes() noexcept { return FFinishes; }
    const TPartFinishIdList& Finishes() const noexcept { return FFinishes; }

    bool IsHandle() const noexcept { return FPartType == TPartType::ptHandle; }
    bool IsChannel() const noexcept {
        return FPartType == TPartType::ptHeadChannel || FPartType == TPartType::ptChannel;
    }
    bool IsVinyl() const noexcept { return FPartType == TPartType::ptVinylProfile; }
    bool IsWaterBar() const noexcept { return FPartType == TPartType::ptWaterBar; }
    bool IsProfile() const noexcept {
        return IsChannel() || IsVinyl() || IsWaterBar() || FPartType == TPartType::ptSliderTrack;
    }

    // The main cutout: a handle's, a slider glass fitting's or a cutout fitting's; nullptr
    // for the other classes.
    TCutout* Cutout() const noexcept;
    // The adjacent cutout of a glass-to-glass fitting (in the neighbouring glass).
    TCutout* CutoutAdj() const noexcept;
    // The cutout exists and is of a real kind (not ctNone).
    bool HasCutout() const noexcept;
    bool HasCutoutAdj() const noexcept;

    // The main cutout's edge when there is a cutout object; else the edge of a profile, a
    // slider track, a door roller or a door guide; else nullptr.
    TEdge* Edge() const noexcept;
    // With a cutout object: the cutout goes on the edge and the adjacent cutout onto the
    // facing edge of the neighbouring glass (a glass pivot's onto the neighbour's or the
    // transom's edge). Otherwise a profile, door roller or door guide stores the edge; the
    // other classes ignore it.
    void SetEdge(TEdge* AValue);
    TEdge* EdgeAdj() const noexcept;
    void SetEdgeAdj(TEdge* AValue);
    // The edge's panel; nullptr without an edge.
    TGlassPanel* Panel() const noexcept;
    TGlassPanel* GetPanel() const noexcept { return Panel(); }
    // The panel always follows the edge (SetEdge); kept for callers that name the panel
    // before the edge, and changes nothing.
    void SetPanel(TGlassPanel* /*AValue*/) noexcept {}

    // The part as the alerts see it.
    TPartAlertView* AlertPart() noexcept { return &FAlertPart; }
    const TPartAlertView* AlertPart() const noexcept { return &FAlertPart; }

    // Drops every edge of APanel the properties hold besides the cutouts' (a water bar's edges,
    // a profile's, track's, roller's or guide's own edge), for a panel that leaves the design.
    void ForgetEdgesOf(const TGlassPanel* APanel);

    // The part's main clearance; nullptr for a class that asks for none.
    TPartClearance* Clearance() const noexcept;
    // The clearance exists and its amount is above 0 (current system).
    bool HasClearance() const;
    // Every clearance object of the part, the main one first.
    std::vector<TPartClearance*> AllClearances() const;

    // ItemCode followed by the finish's formatted finish code.
    std::string GetItemCode() const;
    std::string ItemCodeFormatted() const { return GetItemCode(); }
    double Quantity() const;

    // Whether the part is its design's selected part; setting (any value) selects it.
    // Without a design both raise EkwDeveloperException "ShowerParent not a TShower!".
    bool Selected() const;
    void SetSelected(bool AValue);

    // Handles, hinges, pivots and clamps.
    bool IsAlignable() const noexcept;
    bool IsHorizontal() const;
    bool IsVertical() const;
    bool IsPositioned() const;
    std::string PositionString() const;
    std::string GetInfoString() const;
    std::string AlignToDescription() const;

    bool CanAttachTo(const TGlassPanel* APanel) const;
    bool CanAttachTo(const TEdge* AEdge) const;

    // The finish of the catalogue with that Id, when the part's master in the part master
    // list offers it; nothing otherwise (and nothing for -1).
    void SetPartCatalogueFinishId(int APartCatalogueFinishId);

    // One line per part master and finish under AParent, created on first use; profiles add a
    // child line per edge and count whole stock lengths. New lines are priced from the job
    // prices of the part's design (0 outside a design or without them), or from APrices.
    void AddToQuote(TQuoteItem& AParent, const IQuoteDefaults& AQuoteDefaults) const;
    void AddToQuote(TQuoteItem& AParent, const IQuoteDefaults& AQuoteDefaults,
                    const IDesignPrices* APrices) const;

    // Adds the part's glass-thickness, size, weight and opening alerts to its design's alert
    // list. Never raises for a problem found; an alert for a part without a design raises
    // EkwDeveloperException "ShowerParent not a TShower!".
    void Validate() override;

    TkwDualModePoint GetAbsXY() const override;
    TkwDualModePoint GetRelXY() const override;

    // The edges and alignment targets of the source's cutouts (the copy of the XML does not
    // carry them).
    void AfterAssign(const TkwBusinessObjectBase& ASource) override;

    // "Id", "Index", "PartType", "ItemCode", "Description", "PartCatalogueId", "AutoAdded",
    // "KitId" (when set), child "Properties" (not for ptUndefined), child
    // "PartCatalogueFinish". Reading: the type (range-checked), item code, description and
    // catalogue Id are required; "AutoAdded" and "KitId" are read when present. A nil node
    // reads nothing.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TShower& ShowerParent() const;
    void RegisterCutouts(TShower& AShower);
    void ReleaseFromShower(TShower& AShower);

    TkwBusinessObjectBase* FParent;
    TPartType FPartType = TPartType::ptUndefined;
    std::string FItemCode;
    std::string FDescription;
    std::unique_ptr<TPartProperties> FProperties;
    int FPartCatalogueId = 0;
    std::unique_ptr<TPartFinish> FPartFinish;
    bool FAutoAdded = false;
    TPartFinishIdList FFinishes;
    std::optional<int> FKitId;
    TPartAlertView FAlertPart{*this};
};

// A plain non-owning list of parts (query results).
using TPartList = std::vector<TPart*>;

// The design's owning, numbering part list.
class TShowerPartList : public TIndexedDBObjectList<TPart> {
public:
    explicit TShowerPartList(TShower* AParent);

    TShower* Parent() const noexcept { return FParent; }
    TPart* GetItemByIndex(int AIndex) const { return ItemByIndex(AIndex); }
    // Takes the part, numbers it, then gives it the design as parent (registering its
    // cutouts).
    TPart* Add(std::unique_ptr<TPart> AItem) override;
    // Deletes (frees) the part at that list position.
    void Delete(int APosition);

    // Every part gets the finish (SetPartCatalogueFinishId).
    void SetPartCatalogueFinishId(int APartCatalogueFinishId);
    // Every part with the Id whose finish has no Id yet (0 or less) gets the finish.
    void SetPartCatalogueFinishId(int APartId, int APartCatalogueFinishId);

    // The distinct part catalogue Ids, part Ids and finish Ids of the parts, in first-seen
    // order, as comma text ("3,1") and as numbers (database look-up keys).
    std::string GetPartCatalogueIdStrings() const;
    std::string GetPartIdStrings() const;
    std::string GetPartCatalogueFinishIdStrings() const;
    std::vector<int> GetPartCatalogueIds() const;
    std::vector<int> GetPartCatalogueFinishIds() const;
    // One part per distinct part Id in first-seen order: the program-wide master list's part
    // when it holds the Id, else the design's own part. The parts are not the caller's.
    std::vector<TPart*> GetDistinctPartMasterList() const;

    // One "Part" child per part. Reading empties the list, then reads each child into a new
    // part of the design and adds it (keeping the stored Index).
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

protected:
    // When the outermost BeginUpdate/EndUpdate of the list closes: the design relabels its
    // distinct cutouts, validates itself, rebuilds its quote and tells its observers; nothing
    // while the design recalculates.
    void Changed() override;

private:
    TShower* FParent;
};

// Links the part clearances a design read for its edges' tight gaps to the clearances of the
// design's parts (by part Index and clearance reference). A reference to a part or clearance
// that does not exist stays a detached placeholder.
void LinkReadPartClearances(TShower& AShower);

} // namespace vardell
