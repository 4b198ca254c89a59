#pragma once
// Stock panels: ready-made glass panels the shop keeps in stock and sells as catalogue parts
// (part type ptStockPanel). TPPStockPanel, the properties of such a part, says which kind of
// panel it replaces, its glass and size, how much hinge-side lean a door absorbs, where its
// hardware holes are drilled and which handles, hinges, clamps and rollers suit it.
// StockPartsForPanel picks the catalogue's stock panels that fit a design's panel.

#include "business/CompatibleItems.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "core/Types.h"
#include "core/ZRValue.h"

#include <string>

namespace vardell {

class TGlassPanel;

class TPPStockPanel : public TPartProperties {
public:
    TPPStockPanel();
    std::string ClassName() const override { return "TPPStockPanel"; }

    // Every length is one value of the current measuring system.
    TLength Height() const noexcept { return FValues.Height; }
    void SetHeight(TLength AValue) noexcept { FValues.Height = AValue; }
    // The nominal width; a panel from Width - WidthToleranceMinus to Width + WidthTolerancePlus
    // fits.
    TLength Width() const noexcept { return FValues.Width; }
    void SetWidth(TLength AValue) noexcept { FValues.Width = AValue; }
    TLength WidthTolerancePlus() const noexcept { return FValues.WidthTolerancePlus; }
    void SetWidthTolerancePlus(TLength AValue) noexcept { FValues.WidthTolerancePlus = AValue; }
    TLength WidthToleranceMinus() const noexcept { return FValues.WidthToleranceMinus; }
    void SetWidthToleranceMinus(TLength AValue) noexcept { FValues.WidthToleranceMinus = AValue; }
    TLength GlassThickness() const noexcept { return FValues.GlassThickness; }
    void SetGlassThickness(TLength AValue) noexcept { FValues.GlassThickness = AValue; }
    // The kinds of panel it can replace.
    bool IsDoor() const noexcept { return FValues.IsDoor; }
    void SetIsDoor(bool AValue) noexcept { FValues.IsDoor = AValue; }
    bool IsFixed() const noexcept { return FValues.IsFixed; }
    void SetIsFixed(bool AValue) noexcept { FValues.IsFixed = AValue; }
    bool IsSlidingDoor() const noexcept { return FValues.IsSlidingDoor; }
    void SetIsSlidingDoor(bool AValue) noexcept { FValues.IsSlidingDoor = AValue; }
    bool IsTransom() const noexcept { return FValues.IsTransom; }
    void SetIsTransom(bool AValue) noexcept { FValues.IsTransom = AValue; }
    // The largest lean of its hinge side a door absorbs.
    TLength HingeSideOutageAmount() const noexcept { return FValues.HingeSideOutageAmount; }
    void SetHingeSideOutageAmount(TLength AValue) noexcept { FValues.HingeSideOutageAmount = AValue; }
    // Where the holes of the hardware are drilled.
    TLength DoorHandleBottomOffset() const noexcept { return FValues.DoorHandleBottomOffset; }
    void SetDoorHandleBottomOffset(TLength AValue) noexcept { FValues.DoorHandleBottomOffset = AValue; }
    TLength DoorHingeOffset() const noexcept { return FValues.DoorHingeOffset; }
    void SetDoorHingeOffset(TLength AValue) noexcept { FValues.DoorHingeOffset = AValue; }
    TLength TransomClampOffset() const noexcept { return FValues.TransomClampOffset; }
    void SetTransomClampOffset(TLength AValue) noexcept { FValues.TransomClampOffset = AValue; }
    TLength DoorRollerOffset() const noexcept { return FValues.DoorRollerOffset; }
    void SetDoorRollerOffset(TLength AValue) noexcept { FValues.DoorRollerOffset = AValue; }
    TLength FloorClampOffset() const noexcept { return FValues.FloorClampOffset; }
    void SetFloorClampOffset(TLength AValue) noexcept { FValues.FloorClampOffset = AValue; }
    TLength WallClampOffset() const noexcept { return FValues.WallClampOffset; }
    void SetWallClampOffset(TLength AValue) noexcept { FValues.WallClampOffset = AValue; }
    THingeType HingeType() const noexcept { return FValues.HingeType; }
    void SetHingeType(THingeType AValue) noexcept { FValues.HingeType = AValue; }
    int GlassTypeId() const noexcept { return FValues.GlassTypeId; }
    void SetGlassTypeId(int AValue) noexcept { FValues.GlassTypeId = AValue; }

    // The hardware that suits the panel, by catalogue part Id; edited in place, never replaced.
    const TCompatibleItemsRef& CompatibleHandles() const noexcept { return FCompatibleHandles; }
    const TCompatibleItemsRef& CompatibleHinges() const noexcept { return FCompatibleHinges; }
    const TCompatibleItemsRef& CompatibleClamps() const noexcept { return FCompatibleClamps; }
    const TCompatibleItemsRef& CompatibleRollers() const noexcept { return FCompatibleRollers; }

    // "IsDoor", "IsFixed", "IsSlidingDoor", "IsTransom", "Thickness" (GlassThickness), "Height",
    // "Width", "WidthTolerancePlus", "WidthToleranceMinus", "HingeSideOutageAmount",
    // "DoorHandleBottomOffset", "DoorHingeOffset", "DoorRollerOffset", "TransomClampOffset",
    // "FloorClampOffset", "WallClampOffset", "HingeType", "GlassTypeId"; children
    // "CompatibleHandles", "CompatibleHinges", "CompatibleClamps", "CompatibleRollers".
    // Reading: "IsSlidingDoor" with "DoorRollerOffset" and "IsFixed" with "FloorClampOffset"
    // and "WallClampOffset" only when the flag is present, "HingeType" and "GlassTypeId" when
    // present; the lists add to the entries held. Nothing changes when a value fails to read.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    struct TValues {
        TLength Height;
        TLength Width;
        TLength WidthTolerancePlus;
        TLength GlassThickness;
        bool IsDoor = false;
        bool IsFixed = false;
        bool IsSlidingDoor = false;
        bool IsTransom = false;
        TLength HingeSideOutageAmount;
        TLength WidthToleranceMinus;
        TLength DoorHandleBottomOffset;
        TLength DoorHingeOffset;
        TLength TransomClampOffset;
        THingeType HingeType = THingeType::htStandard;
        int GlassTypeId = 0;
        TLength DoorRollerOffset;
        TLength FloorClampOffset;
        TLength WallClampOffset;
    };

    TValues FValues;
    TCompatibleItemsRef FCompatibleHandles;
    TCompatibleItemsRef FCompatibleHinges;
    TCompatibleItemsRef FCompatibleClamps;
    TCompatibleItemsRef FCompatibleRollers;
};

// The parts of the program-wide part master list that fit APanel as stock panels, in list
// order, chosen by the panel's kind: a door of a slider design (StockSlidingPanelsFor), a door
// (StockDoorsFor), a fixed panel (StockPanelsFor), a transom panel (StockTransomsFor); none
// for any other panel. A panel outside a design raises EkwDeveloperException "ShowerParent not
// a TShower!". The parts stay the master list's.
TPartList StockPartsForPanel(const TGlassPanel& APanel);

} // namespace vardell
