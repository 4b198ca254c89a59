#pragma once
// The positions of one part series: for every place the automatic hardware can put a part (wall
// and glass hinges by angle, pivots, clamps, channels, operable transom clamps, door fittings)
// the catalogue part chosen, with a tick where the position can be switched off, and the head
// support in its own embedded frame. Doors hang either on standard hinges or on pivots: the
// group in use carries a marker, the other a button that makes it the one in use.
//
// The catalogue version edits a series like a form: the series changes only in SaveData (the
// owner decides whether to store it). The design version works on the part series of an open
// design: it shows only the positions the design needs, and every change of a list, a tick or
// the hinge group is stored at once, in one update of the design, which then recalculates. When
// the design's automatic hardware is off, each such change first asks whether to turn it on.

#include "forms/framework/Editors.h"
#include "forms/framework/ufrmCustomData.h"

#include "business/PartPredicates.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QToolButton;

namespace vardell {

class TPart;
class TPartSeries;
class TSeriesPart;
class TShower;
class TfrmPartSeriesHeadSupport;

inline constexpr const char* rsTurnOnAutoHardware =
    "Auto-Apply hardware has been turned off. Would you like to turn it on now?";
inline constexpr const char* rsAutoHardwareOff =
    "Hardware changes will not be reflected when Auto-Apply hardware is turned off";

// The positions the editor shows, in screen order.
enum class TSeriesPosition : int {
    spHingeWall,
    spHingeGlass90,
    spHingeGlass135,
    spHingeGlass180,
    spPivotTop,
    spPivotBottom,
    spPivotWall,
    spPivotGlass180,
    spPivotTransom,
    spPivotLeft90,
    spPivotRight90,
    spPivotLeft135,
    spPivotRight135,
    spClampWall,
    spClampFloor,
    spClampGlass90,
    spClampGlass135,
    spClampGlass180,
    spChannelWall,
    spChannelFloor,
    spOperableWall,
    spOperableGlass90,
    spOperableGlass135,
    spOperableGlass180,
    spDoorHandle,
    spDoorVinylHandleSide,
    spDoorVinylHingeSide,
    spDoorSweep,
    spWaterBar
};
inline constexpr int cSeriesPositionCount = 29;

// The series' own position for APosition.
TSeriesPart& SeriesPositionOf(TPartSeries& ASeries, TSeriesPosition APosition);

class TfrmPartSeriesData : public TfrmCustomData {
    Q_OBJECT
public:
    // ASeries is not owned; it must outlive the form.
    TfrmPartSeriesData(QWidget* AOwner, TPartSeries* ASeries);
    ~TfrmPartSeriesData() override;

    static std::string StaticClassName() { return "TfrmPartSeriesData"; }
    std::string ClassName() const override { return StaticClassName(); }
    bool AutoSizeToContent() const override { return true; }

    virtual TPartSeries* Series() const { return FSeries; }

    // The list, the tick (nullptr for a position without one) and the layout item of a
    // position.
    TLookupComboBox* ListOf(TSeriesPosition APosition) const;
    TCheckBox* BoxOf(TSeriesPosition APosition) const;
    TLayoutItem* ItemOf(TSeriesPosition APosition) const;

    // Whether the standard hinges are the group in use.
    bool StandardHingesActive() const noexcept { return FStandardHinges; }
    TfrmPartSeriesHeadSupport* HeadSupportFrame() const noexcept { return FfrmPartSeriesHeadSupport; }

    // The positions into the controls (the hinge group in use by the series' hinge type), then
    // the head support frame.
    void mLoadData() override;
    // The hinge group applied to the series, the positions of that group, the clamps,
    // channels, operable transom clamps and door fittings, then the head support.
    void mSaveData() override;

    // --- components ---
    TLayoutGroup* grpColumnHinges;
    TLayoutGroup* grpColumnClamps;
    TLayoutGroup* grpColumnDoor;
    TLayoutGroup* grpStandardHinges;
    TLayoutGroup* grpPivotHinges;
    TLayoutGroup* grpClamps;
    TLayoutGroup* grpChannels;
    TLayoutGroup* grpOperableTransom;
    TLayoutGroup* grpDoorFittings;
    TLayoutGroup* grpHeadSupport;
    // The group headers: the marker of the group in use and the button of the other one.
    QToolButton* grpStandardHingesMarker;
    QToolButton* grpStandardHingesParentButton1;
    QToolButton* grpPivotHingesMarker;
    QToolButton* grpPivotHingesParentButton1;
    TLayoutItem* lciStandardHelp1;
    TLayoutItem* lciStandardHelp2;
    TLayoutItem* lciPivotHelp1;
    TLayoutItem* lciPivotHelp2;
    TLayoutItem* lciDoorVinyl;
    TLayoutItem* lciHeadSupport;

protected:
    // The inherited steps, the head support frame in its group, every list filled.
    void AfterConstruction() override;

    // The twelve tick handlers: each moves the focus to its own list when its box becomes
    // ticked outside a load.
    virtual void chkClampWallClick();
    virtual void chkClampFloorClick();
    virtual void chkClampGlass90Click();
    virtual void chkClampGlass135Click();
    virtual void chkClampGlass180Click();
    virtual void chkChannelWallClick();
    virtual void chkChannelFloorClick();
    virtual void chkDoorHandleClick();
    virtual void chkDoorVinylHandleSideClick();
    virtual void chkDoorVinylHingeSideClick();
    virtual void chkDoorSweepClick();
    virtual void chkWaterBarClick();
    // The hinge group buttons: that group becomes the one in use.
    virtual void grpStandardHingesParentButton1Click();
    virtual void grpPivotHingesParentButton1Click();
    // Stores one position from its list: no part clears it; otherwise the list's part is taken
    // and a position that was not selected becomes selected, a selected one takes ASelected.
    virtual void SaveSeriesPart(TSeriesPart& APosition, TLookupComboBox& AList, TCheckBox* ABox,
                                bool ASelected);
    // AStandard: the standard hinges become the group in use, else the pivots.
    virtual void SetHingeMode(bool AStandard);
    // The plain head support frame; the design version makes the design's.
    virtual TfrmPartSeriesHeadSupport* CreateHeadSupportFrame();

    // A list's part changed (the catalogue version marks the data changed).
    virtual void PositionListChanged(TSeriesPosition APosition);

    // The series takes the hinge group in use: its hinge type, and the other group's positions
    // cleared (the transom pivot keeps its part).
    void ApplyHingeModeToSeries();
    // SaveSeriesPart for APosition from its controls.
    void StorePosition(TSeriesPosition APosition);
    // The positions of the active hinge group.
    std::vector<TSeriesPosition> ActiveHingePositions() const;
    // Gives every list and box its handler (AAttach) or takes them away.
    void AttachHandlers(bool AAttach);
    // The shared step of the tick handlers; the design version then stores the position.
    virtual void BoxClicked(TSeriesPosition APosition);

    bool FJustSettingData = false;

private:
    struct TPositionControls {
        TLookupComboBox* List = nullptr;
        TCheckBox* Box = nullptr;
        TLayoutItem* Item = nullptr;
        TPartPredicate Parts;
    };
    const TPositionControls& Controls(TSeriesPosition APosition) const {
        return FControls[static_cast<std::size_t>(APosition)];
    }
    // Makes the list (and box) of APosition as an item of AGroup.
    void AddPosition(TLayoutGroup& AGroup, TSeriesPosition APosition, const char* AName, const char* ACaption,
                     TPartPredicate AParts, bool AWithBox, bool AIndented = false);
    TLayoutGroup* MakeHingeGroup(TLayoutGroup& AColumn, const char* AName, const char* ACaption,
                                 QToolButton*& AMarker, QToolButton*& AButton);

    TfrmPartSeriesHeadSupport* FfrmPartSeriesHeadSupport = nullptr;
    TPartSeries* FSeries;
    std::array<TPositionControls, cSeriesPositionCount> FControls{};
    // The tick handlers by their position.
    std::vector<std::pair<TSeriesPosition, void (TfrmPartSeriesData::*)()>> FBoxHandlers;
    bool FStandardHinges = true;
};

// The design version: the series is the design's, every change one update of the design.
class TfrmBOPartSeriesData : public TfrmPartSeriesData {
    Q_OBJECT
public:
    // AShower is not owned; it must outlive the form.
    TfrmBOPartSeriesData(QWidget* AOwner, TShower* AShower);

    static std::string StaticClassName() { return "TfrmBOPartSeriesData"; }
    std::string ClassName() const override { return StaticClassName(); }

    TPartSeries* Series() const override;
    TShower* Shower() const noexcept { return FShower; }

    // Nested: the handlers (and the head support frame's) come back when the outermost caller
    // is done.
    void DisableEventHandlers() override;
    void EnableEventHandlers() override;
    // The load with the handlers detached, then the positions the design needs shown.
    void LoadData() override;

    // The lists of the seals and the wall and floor clamps offer only what ASliderKit takes
    // (the door bottom and the clamps only when the kit names any). Nothing without a kit or
    // for a part that is not a slider kit.
    void UpdateSliderCompatibleFittings(const TPart* ASliderKit);

protected:
    void AfterConstruction() override;
    TfrmPartSeriesHeadSupport* CreateHeadSupportFrame() override;

    void BoxClicked(TSeriesPosition APosition) override;
    void grpStandardHingesParentButton1Click() override;
    void grpPivotHingesParentButton1Click() override;
    void PositionListChanged(TSeriesPosition APosition) override;

private:
    // AStep in one update of the design with the handlers detached, after asking to turn the
    // automatic hardware on when it is off.
    void StoreInUpdate(const std::function<void()>& AStep);
    // The visible positions after a load (see the source).
    void ApplyVisibilityRules();

    TShower* FShower;
    int FEventHandleDisabledCount = 0;
};

} // namespace vardell
