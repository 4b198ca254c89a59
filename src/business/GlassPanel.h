#pragma once
// One panel of a design's row: a fixed glass panel, a door, a transom panel above one or two
// doors, or a gap. The panel owns its outline (edges and corners), its measured sizes, its
// glass product, its treatments, its stamp and an optional stock-panel part; it answers its
// neighbourhood through the design's junctions (a transom panel through its doors), derives
// its tight lengths and finds its place in the elevation and in the plan.

#include "business/AlertsIntf.h"
#include "business/Corner.h"
#include "business/Edge.h"
#include "business/Glass.h"
#include "core/DBObjects.h"
#include "core/Draw.h"
#include "core/DualMode.h"
#include "core/Types.h"
#include "core/ZRValue.h"
#include "models/ShowerDefaultsIntf.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {

class TShower;
class TJunction;
class TTransom;
class TPart;
class TPartClearance;
class TGlassBlock;
class TQuoteItem;
class IQuoteDefaults;

inline constexpr const char* rsPanelGap = "Gap";
inline constexpr const char* rsInnerSlidingDoor = "Inner Sliding Door";
inline constexpr const char* rsOuterSlidingDoor = "Outer Sliding Door";
inline constexpr const char* rsTempered = "Tempered";
inline constexpr const char* rsGlassSizeWxH = "Glass Size (W x H)";
inline constexpr const char* rsNoStamp = "No Stamp";

class TGlassPanel : public TIndexedDBObject, public IAlertPanel {
public:
    // Without a shower: a bare placeholder whose Index a reader sets.
    explicit TGlassPanel(TShower* AParent = nullptr, TPanelType APanelType = TPanelType::Undefined,
                         std::shared_ptr<IShowerDefaults> AShowerDefaults = nullptr);
    // A panel of an undefined type for FromXml to fill: it has its four corners but no edges, as
    // reading replaces a panel's edges by the stored ones anyway.
    static std::unique_ptr<TGlassPanel> ForReading(TShower* AParent,
                                                   std::shared_ptr<IShowerDefaults> AShowerDefaults);
    TGlassPanel(const TGlassPanel&) = delete;
    TGlassPanel& operator=(const TGlassPanel&) = delete;
    ~TGlassPanel() override;

    std::string ClassName() const override { return "TGlassPanel"; }

    // The owning shower (nullptr for a placeholder).
    TShower* Shower() const noexcept { return FParent; }
    // The shower, as the alerts ask for it.
    TkwBusinessObjectBase* Parent() const override;
    int Index() const noexcept override { return TIndexedDBObject::Index(); }
    const std::shared_ptr<IShowerDefaults>& ShowerDefaults() const noexcept { return FShowerDefaults; }

    // ---- type and kind ----
    TPanelType PanelType() const noexcept { return FPanelType; }
    // Moves the notch of the old stored type back to Normal, stores the new type (notched
    // return and side types stored as the plain type), notches the new type's corner and
    // sets the nib count.
    void SetPanelType(TPanelType AValue);
    int NibCount() const noexcept { return FNibCount; }
    TPanelType GetGeneralPanelType() const;

    bool IsGap() const noexcept;
    bool IsGlass() const noexcept { return !IsGap(); }
    bool IsTransom() const noexcept { return FPanelType == TPanelType::TransomPanel; }
    bool IsDoor() const noexcept;
    bool IsDoorHingedLeft() const noexcept;
    bool IsDoorHingedRight() const noexcept;
    bool IsFixed() const;
    bool IsFixedTransom() const;
    bool IsOperableTransom() const;
    bool IsReturn() const { return !OnADoorPlane(); }
    bool IsSide() const;
    bool IsLeftDoor() const;
    bool IsLoaded() const;
    bool IsStockPanel() const noexcept { return FStockPanel != nullptr; }
    bool HasNib() const noexcept { return FNibCount > 0; }
    bool HasLeftNotch() const;
    bool HasRightNotch() const;
    bool HasNotch() const { return HasLeftNotch() || HasRightNotch(); }
    bool HasLeftNotchOnly() const { return HasLeftNotch() && !HasRightNotch(); }
    bool HasRightNotchOnly() const { return HasRightNotch() && !HasLeftNotch(); }
    bool HasLeftRake() const;
    bool HasRightRake() const;
    bool HasLeftRadius() const;
    bool HasRightRadius() const;
    bool HasRadius() const { return HasLeftRadius() || HasRightRadius(); }
    bool HasRakeOrRadius() const { return HasLeftRake() || HasRightRake() || HasRadius(); }
    bool HasTransom() const;
    // The design's transom of this panel: for a transom panel the transom whose panel it is,
    // for a door the transom it is a door of; nullptr when none.
    TTransom* Transom() const;
    bool IsTransomLeftDoor() const;
    bool IsTransomRightDoor() const;
    bool ReallyIsTransom() const;
    bool CanSelect() const noexcept { return !IsGap(); }
    bool IncludeInDxfExport() const noexcept { return IsGlass() && !IsStockPanel(); }
    bool RequiresHeadSupport() const;
    bool HasDoorToLeft() const;
    bool HasLeftOrRightMitre() const;
    bool HasOutage() const;
    bool HasHingeSideOutageOnly() const;
    int OutageCount() const;
    int SquareCornerCount() const;
    bool PanelIsComplex() const { return SquareCornerCount() == 0; }
    bool PanelIsSimple() const { return SquareCornerCount() >= 1 && OutageCount() >= 1; }
    bool StepsDownFromPrev() const;
    bool StepsUpFromPrev() const;

    // ---- neighbours and walls (a transom panel answers through its doors) ----
    TJunction* LeftJunction() const;
    TJunction* RightJunction() const;
    // The stored links (set by the junctions).
    void SetLeftJunction(TJunction* AValue) noexcept { FLeftJunction = AValue; }
    void SetRightJunction(TJunction* AValue) noexcept { FRightJunction = AValue; }
    TGlassPanel* Prev() const;
    TGlassPanel* Next() const;
    bool IsFirst() const { return LeftJunction() == nullptr; }
    bool IsLast() const { return RightJunction() == nullptr; }
    bool HasPrev() const { return !IsFirst(); }
    bool HasNext() const { return !IsLast(); }
    bool PrevIsGlass() const;
    bool NextIsGlass() const;
    bool PrevIsWall() const;
    bool NextIsWall() const;
    bool PrevIsDoor() const;
    bool PrevIsDoorLeft() const;
    bool PrevIsDoorRight() const;
    bool NextIsDoor() const;
    bool NextIsDoorLeft() const;
    bool NextIsDoorRight() const;
    bool PrevIsFixed() const;
    bool NextIsFixed() const;
    void RecalculateJunctions(bool ADoLeft, bool ADoRight);

    // The junction Index values read from "LeftJunctionIndex" / "RightJunctionIndex" until
    // the shower links the real junctions; empty when absent.
    std::optional<int> LeftJunctionIndexRead() const noexcept { return FLeftJunctionIndexRead; }
    std::optional<int> RightJunctionIndexRead() const noexcept { return FRightJunctionIndexRead; }
    void ForgetJunctionIndexesRead() noexcept;

    // ---- door planes and sliders ----
    bool OnADoorPlane() const;
    bool IsFirstOnDoorPlane() const;
    bool IsLastOnDoorPlane() const;
    bool IsInner() const;
    void SetIsInner(bool AValue);
    bool StoredIsInner() const noexcept { return FIsInner; }
    bool IsOuter() const;
    TLength CentrelineOffset() const noexcept { return FCentrelineOffset; }
    void SetCentrelineOffset(TLength AValue) noexcept { FCentrelineOffset = AValue; }

    // ---- outline ----
    TCornerList& Corners() noexcept { return FCorners; }
    const TCornerList& Corners() const noexcept { return FCorners; }
    TCorner* TopLeftCorner() const;
    TCorner* BottomLeftCorner() const;
    TCorner* BottomRightCorner() const;
    TCorner* TopRightCorner() const;
    TEdgeList& Edges() noexcept { return *FEdges; }
    const TEdgeList& Edges() const noexcept { return *FEdges; }
    int EdgeCount() const noexcept { return FEdges->Count(); }
    TEdge* LeftEdge() const;
    TEdge* RightEdge() const;
    TEdge* TopEdge() const;
    TEdge* BottomEdge() const;
    TEdge* LeftRakeEdge() const;
    TEdge* RightRakeEdge() const;
    TEdge* TopMostEdge() const;
    // Drops every cached edge reference (the edge list calls it when it is cleared), or the
    // one to AEdge when it goes.
    void ForgetEdges() noexcept;
    void ForgetEdge(const TEdge* AEdge) noexcept;
    // After reading: the edges and corners form the closed outline the geometry assumes
    // (one edge of each main type, each corner's extra edges present exactly once and no
    // others). Raises EConvertError naming the panel otherwise.
    void CheckOutline() const;

    // ---- sizes ----
    TZRValue& LeftOverall() noexcept { return FLeftOverall; }
    TZRValue& RightOverall() noexcept { return FRightOverall; }
    TZRValue& BottomOverall() noexcept { return FBottomOverall; }
    const TZRValue& LeftOverall() const noexcept { return FLeftOverall; }
    const TZRValue& RightOverall() const noexcept { return FRightOverall; }
    const TZRValue& BottomOverall() const noexcept { return FBottomOverall; }
    // Recomputed from BottomOverall and the side edges' tight outages, stored and answered.
    TZRValue& TopOverall();
    // The stored value (as written).
    TZRValue& StoredTopOverall() noexcept { return FTopOverall; }
    TZRValue& StepToPrev() noexcept { return FStepToPrev; }
    const TZRValue& StepToPrev() const noexcept { return FStepToPrev; }
    TZRValue& Width();
    TZRValue& Height();
    double GetWidthScale();
    double GetHeightScale();
    TZRValue& Area();
    TZRValue& Weight();
    double Thickness() const;

    // ---- texts ----
    std::string AsString(bool AWithIndex) const override;
    std::string PanelInfoFormattedString();
    std::string PanelSizeFormattedString();
    std::string GlassStampPositionString() const;
    std::string GetGlassStampPositionString() const;
    TGlassStampPosition GetGlassStampPositionDefault() const;
    bool ShowGlassLogo() const;
    bool AllEdgesSameFinish() const;
    std::string AllEdgesDescription() const;
    // The plain holes (single, double, triple, quadruple) of the panel's cutouts: whether
    // there is one and all have the first one's diameter; how many holes they make then (0
    // otherwise); the first one's diameter with units ("" without a hole).
    bool AllHolesSameDiameter() const;
    int AllHolesSameDiameterCount() const;
    std::string AllHolesSameDiameterText() const;

    // ---- glass and stamp ----
    TGlassProduct& Glass() noexcept { return *FGlass; }
    const TGlassProduct& Glass() const noexcept { return *FGlass; }
    void SetGlass(std::unique_ptr<TGlassProduct> AValue);
    std::vector<std::string>& GlassTreatments() noexcept { return FGlassTreatments; }
    const std::vector<std::string>& GlassTreatments() const noexcept { return FGlassTreatments; }
    const std::optional<std::string>& GlassStamp() const noexcept { return FGlassStamp; }
    void SetGlassStamp(const std::optional<std::string>& AValue) { FGlassStamp = AValue; }
    TGlassStampPosition GlassStampPosition() const noexcept { return FGlassStampPosition; }
    void SetGlassStampPosition(TGlassStampPosition AValue) noexcept { FGlassStampPosition = AValue; }
    const std::string& GlassStampPositionCustom() const noexcept { return FGlassStampPositionCustom; }
    void SetGlassStampPositionCustom(const std::string& AValue) { FGlassStampPositionCustom = AValue; }

    // The rectangle the panel's glass is cut from and charged by.
    TGlassBlock& GlassBlock() noexcept { return *FGlassBlock; }
    const TGlassBlock& GlassBlock() const noexcept { return *FGlassBlock; }

    // ---- quoting ----
    // A glass-panel line under AParent priced by the lines AddQuoteDetails adds below it.
    void AddToQuote(TQuoteItem& AParent, const IQuoteDefaults& AQuoteDefaults);
    // Frees the children of the panel's line AQuoteItem and adds the details again.
    void UpdateQuote(TQuoteItem& AQuoteItem, const IQuoteDefaults& AQuoteDefaults);
    // Under the panel's line, in this order: the glass block, the edge finishing (by the
    // block's sides or by the panel's edges, as the glass block settings say), the cutouts
    // (part cutouts first), the glass processes (outages, one notch, top corners, panel
    // charge), one line per surface treatment, and the labour of the panel when the extra
    // charge settings add per-panel labour to the panels.
    void AddQuoteDetails(TQuoteItem& AQuoteItem, const IQuoteDefaults& AQuoteDefaults);

    // ---- parts ----
    std::vector<TPart*> GetParts() const;
    std::vector<TPart*> GetParts(TPartTypes APartTypes) const;
    std::vector<TPart*> GetParts(TPartType APartType) const;
    int PartTypeCount(TPartTypes APartTypes, const TEdge* AEdge = nullptr) const;
    // The design's cutouts on this panel (new non-owning list): the part cutouts when
    // APartCutouts, then the manually added ones when AManualCutouts; an empty AInSet keeps
    // every kind. Empty when the panel is not in a design.
    TCutoutList GetCutouts(bool APartCutouts, bool AManualCutouts, TCutoutTypes AInSet) const;
    // The stock-panel part, owned; setting frees the one held before and moves the panel's
    // hardware that suits a new one to where it is drilled (reading a design moves nothing).
    TPart* GetStockPanel() const noexcept { return FStockPanel.get(); }
    void SetStockPanel(std::unique_ptr<TPart> AValue);
    // The alerts' view of the stock panel: the part held, the catalogue's stock panels that fit
    // (StockPartsForPanel; none outside a design), and a copy of the catalogue part APartId as
    // the new stock panel (none for an empty or unknown Id).
    const IAlertPart* StockPanel() const override;
    std::vector<const IAlertPart*> AvailableStockPanels() const override;
    void UseStockPanel(std::optional<int> APartId) override;

    // The design checks of the panel (its hinges, handle, rollers, slide space, fixings, head
    // support, stock-panel hardware and minimum size), added to the shower's alert list. It
    // never raises for what it finds; a panel outside a design has nowhere to report.
    void Validate() override;

    // ---- selection ----
    bool Selected() const;
    // Makes this panel the shower's selected panel, whatever AValue says.
    void SetSelected(bool AValue);

    // ---- lengths ----
    void CalculateTightLengths(TShowerDirection ADirection);
    void CalculateTransom(TShowerDirection ADirection);
    void InitialiseLengths();
    void CalculateLengths();
    bool ValidateEdges() const;
    bool RemoveRedistributedClearance(const TPartClearance* APartClearance);
    void HandleLegacyFPMitreBug();

    // ---- placement ----
    TkwDualModePoint GetAbsXY() const override;
    TkwDualModePoint GetRelXY() const override;
    TPointDouble AbsXZ() const;
    TPointDouble GetRelXZ() const;
    double RelRotation() const;
    double AbsRotation() const;
    double ExtremeLeft() const;
    double ExtremeRight() const;
    double ExtremeFront() const;
    double ExtremeBack() const;
    double LeftBackMitreAmount() const;
    double LeftFrontMitreAmount() const;
    double RightBackMitreAmount() const;
    double RightFrontMitreAmount() const;

    // "Id", "Index", "PanelType", the stamp, "IsInner", "CentrelineOffset", the junction
    // indexes, "GlassTreatments"; children "LeftOverall", "RightOverall", "BottomOverall",
    // "TopOverall", "StepToPrev", "Edges", "Corners", "GlassProduct", "StockPanel". Reading
    // range-checks the stored ordinals and checks the outline.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    // With AMainEdges false the panel has no edges.
    TGlassPanel(TShower* AParent, TPanelType APanelType, std::shared_ptr<IShowerDefaults> AShowerDefaults,
                bool AMainEdges);

    // Moves the cutouts of the hardware that suits the stock panel to its drilled offsets.
    void ApplyStockPanelOffsets();
    // The stock-panel part checks of Validate: this panel's earlier ones are replaced.
    void ValidateStockPanel();

    TTransom* FindTransom() const;
    // The panel whose junctions answer for this one on that side: the panel itself, or for a
    // transom panel its transom's left door (left) and right or only door (right); nullptr
    // for a transom panel without transom or door.
    const TGlassPanel* BaseForLeft() const;
    const TGlassPanel* BaseForRight() const;
    // The most steps a walk along the row may take: the design's panel count (1 without one).
    int WalkLimit() const;
    // The row from its first panel up to this one, walking Prev; a walk that meets a panel
    // again (a damaged chain) stops there and starts the row at the last panel reached.
    std::vector<const TGlassPanel*> RowUpToHere() const;
    // The sizes as Width, Height and TopOverall answer them, without storing them.
    TZRValue ComputeWidth() const;
    TZRValue ComputeHeight() const;
    TZRValue ComputeTopOverall() const;

    TShower* FParent;
    std::shared_ptr<IShowerDefaults> FShowerDefaults;
    int FNibCount = 0;
    TPanelType FPanelType{};
    TCornerList FCorners;
    std::unique_ptr<TEdgeList> FEdges;
    std::unique_ptr<TGlassProduct> FGlass;
    std::unique_ptr<TGlassBlock> FGlassBlock;
    std::vector<std::string> FGlassTreatments;
    TZRValue FLeftOverall{TUnitType::utLinear};
    TZRValue FRightOverall{TUnitType::utLinear};
    TZRValue FBottomOverall{TUnitType::utLinear};
    TZRValue FTopOverall{TUnitType::utLinear};
    TZRValue FWidth{TUnitType::utLinear};
    TZRValue FHeight{TUnitType::utLinear};
    TZRValue FArea{TUnitType::utArea};
    TZRValue FWeight{TUnitType::utWeight};
    TZRValue FStepToPrev{TUnitType::utLinear};
    TJunction* FLeftJunction = nullptr;
    TJunction* FRightJunction = nullptr;
    mutable TCorner* FTopLeftCorner = nullptr;
    mutable TCorner* FBottomLeftCorner = nullptr;
    mutable TCorner* FBottomRightCorner = nullptr;
    mutable TCorner* FTopRightCorner = nullptr;
    mutable TEdge* FLeftEdge = nullptr;
    mutable TEdge* FRightEdge = nullptr;
    mutable TEdge* FTopEdge = nullptr;
    mutable TEdge* FBottomEdge = nullptr;
    mutable TEdge* FLeftRakeEdge = nullptr;
    mutable TEdge* FRightRakeEdge = nullptr;
    std::optional<std::string> FGlassStamp;
    TGlassStampPosition FGlassStampPosition = TGlassStampPosition::gspDefault;
    std::string FGlassStampPositionCustom;
    bool FIsInner = false;
    TLength FCentrelineOffset;
    std::unique_ptr<TPart> FStockPanel;
    std::optional<int> FLeftJunctionIndexRead;
    std::optional<int> FRightJunctionIndexRead;
    // Set while the elevation position is being worked out, so that a damaged chain that
    // leads back to this panel ends instead of recursing without bound.
    mutable bool FPlacing = false;
};

// The shower's owning panel list, numbering new panels.
class TShowerGlassPanelList : public TIndexedDBObjectList<TGlassPanel> {
public:
    TShowerGlassPanelList(TShower* AParent, std::shared_ptr<IShowerDefaults> AShowerDefaults);

    TShower* Parent() const noexcept { return FParent; }
    TGlassPanel* ItemBy(int AIndex) const { return ItemByIndex(AIndex); }
    int GetPanelCountNoGap() const;
    int GetBasePanelCount() const;
    // Moves the panel at AFrom to list position ATo.
    void Move(int AFrom, int ATo);

    // One "GlassPanel" child per panel. Reading places each panel by its Index; an Index of
    // 0 or less, or one already read, fails the read (EConvertError).
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

protected:
    std::unique_ptr<TGlassPanel> CreateItem(TXmlNode AChild) override;

private:
    TShower* FParent;
    std::shared_ptr<IShowerDefaults> FShowerDefaults;
};

// A plain non-owning list of panels (query results).
using TGlassPanelList = std::vector<TGlassPanel*>;

} // namespace vardell
