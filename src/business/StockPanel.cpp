/*
 * Loads and saves the properties of a stock panel as XML, finds the catalogue parts that can stand
 * in for a design's glass panel, and moves that panel's hardware cutouts to where the stock panel
 * has its holes. The choice runs from the panel's kind to a predicate and then through the master
 * part list. Once a stock part is held in FStockPanel, its properties supply both the offsets and
 * the compatible lists that decide which cutouts move. The reader and the writer share field
 * tables, so a field added to the stored order also needs a place in what FromXml reads.
 */
#include "business/StockPanel.h"

#include "business/Cutout.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/PartMasterList.h"
#include "business/PartPredicates.h"
#include "business/Shower.h"
#include "core/Raise.h"
#include "core/XmlAttributeTable.h"
#include "core/XmlValues.h"

namespace vardell {

// ---------------------------------------------------------------------------------------------
// TPPStockPanel

TPPStockPanel::TPPStockPanel()
    : FCompatibleHandles(std::make_shared<TCompatibleItems>())
    , FCompatibleHinges(std::make_shared<TCompatibleItems>())
    , FCompatibleClamps(std::make_shared<TCompatibleItems>())
    , FCompatibleRollers(std::make_shared<TCompatibleItems>()) {}

// The stored order; the reader takes them in the groups below.
#define VARDELL_STOCK_PANEL_FIELDS(F)                                                                        \
    F(Boolean, "IsDoor", values.IsDoor)                                                                      \
    F(Boolean, "IsFixed", values.IsFixed)                                                                    \
    F(Boolean, "IsSlidingDoor", values.IsSlidingDoor)                                                        \
    F(Boolean, "IsTransom", values.IsTransom)                                                                \
    F(FixedFloat, "Thickness", values.GlassThickness)                                                        \
    F(FixedFloat, "Height", values.Height)                                                                   \
    F(FixedFloat, "Width", values.Width)                                                                     \
    F(FixedFloat, "WidthTolerancePlus", values.WidthTolerancePlus)                                           \
    F(FixedFloat, "WidthToleranceMinus", values.WidthToleranceMinus)                                         \
    F(FixedFloat, "HingeSideOutageAmount", values.HingeSideOutageAmount)                                     \
    F(FixedFloat, "DoorHandleBottomOffset", values.DoorHandleBottomOffset)                                   \
    F(FixedFloat, "DoorHingeOffset", values.DoorHingeOffset)                                                 \
    F(FixedFloat, "DoorRollerOffset", values.DoorRollerOffset)                                               \
    F(FixedFloat, "TransomClampOffset", values.TransomClampOffset)                                           \
    F(FixedFloat, "FloorClampOffset", values.FloorClampOffset)                                               \
    F(FixedFloat, "WallClampOffset", values.WallClampOffset)                                                 \
    F(Ordinal, "HingeType", values.HingeType)                                                                \
    F(Integer, "GlassTypeId", values.GlassTypeId)

// Always read.
#define VARDELL_STOCK_PANEL_REQUIRED_FIELDS(F)                                                               \
    F(Boolean, "IsDoor", values.IsDoor)                                                                      \
    F(Boolean, "IsTransom", values.IsTransom)                                                                \
    F(FixedFloat, "Thickness", values.GlassThickness)                                                        \
    F(FixedFloat, "Height", values.Height)                                                                   \
    F(FixedFloat, "Width", values.Width)                                                                     \
    F(FixedFloat, "WidthTolerancePlus", values.WidthTolerancePlus)                                           \
    F(FixedFloat, "WidthToleranceMinus", values.WidthToleranceMinus)                                         \
    F(FixedFloat, "HingeSideOutageAmount", values.HingeSideOutageAmount)                                     \
    F(FixedFloat, "DoorHandleBottomOffset", values.DoorHandleBottomOffset)                                   \
    F(FixedFloat, "DoorHingeOffset", values.DoorHingeOffset)                                                 \
    F(FixedFloat, "TransomClampOffset", values.TransomClampOffset)

// Read only when "IsSlidingDoor" is present (documents from before sliding stock doors).
#define VARDELL_STOCK_PANEL_SLIDING_FIELDS(F)                                                                \
    F(Boolean, "IsSlidingDoor", values.IsSlidingDoor)                                                        \
    F(FixedFloat, "DoorRollerOffset", values.DoorRollerOffset)

// Read only when "IsFixed" is present (documents from before fixed stock panels).
#define VARDELL_STOCK_PANEL_FIXED_FIELDS(F)                                                                  \
    F(Boolean, "IsFixed", values.IsFixed)                                                                    \
    F(FixedFloat, "FloorClampOffset", values.FloorClampOffset)                                               \
    F(FixedFloat, "WallClampOffset", values.WallClampOffset)

// The base class reads first, even for a nil node; this class then leaves its own fields and lists
// as they are when the node is nil.
void TPPStockPanel::FromXml(TXmlNode ANode) {
    TPartProperties::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    // Work on a copy, so that a read that raises part way leaves FValues as it was. Starting from
    // the current values also means that a skipped group keeps what the object already held: on a
    // new object without "IsFixed" in the document, IsFixed stays false. The name matters too,
    // because the field tables expand to values.Height and the like.
    TValues values = FValues;
    VARDELL_XML_READ_FIELDS(VARDELL_STOCK_PANEL_REQUIRED_FIELDS);
    // The presence of the flag counts, not its value: IsSlidingDoor stored as false still has
    // DoorRollerOffset read with it.
    if (ANode.HasAttribute("IsSlidingDoor")) {
        VARDELL_XML_READ_FIELDS(VARDELL_STOCK_PANEL_SLIDING_FIELDS);
    }
    if (ANode.HasAttribute("IsFixed")) {
        VARDELL_XML_READ_FIELDS(VARDELL_STOCK_PANEL_FIXED_FIELDS);
    }
    // HingeType and GlassTypeId are tested one by one, so a document may carry either without the
    // other.
    if (ANode.HasAttribute("HingeType")) {
        values.HingeType = ReadXmlOrdinal<THingeType>(ANode, "HingeType");
    }
    if (ANode.HasAttribute("GlassTypeId")) {
        values.GlassTypeId = ANode.AttributeAsInteger("GlassTypeId");
    }
    // The lists are filled after the attributes have been read, so a bad attribute raises before
    // any list is touched.
    ReadCompatibleItemsChildren(ANode, {{"CompatibleHandles", *FCompatibleHandles},
                                        {"CompatibleHinges", *FCompatibleHinges},
                                        {"CompatibleClamps", *FCompatibleClamps},
                                        {"CompatibleRollers", *FCompatibleRollers}});
    // Commit last, when nothing that can fail to read is left.
    FValues = values;
}

// Writes the whole stored order whatever the panel's kind, flags that are false included. A
// document written here therefore passes each presence test in FromXml and has all its groups read
// back. The four list elements are added even when a list is empty.
void TPPStockPanel::ToXml(TXmlNode ANode) const {
    TPartProperties::ToXml(ANode);
    // This alias gives the field table the name it expands to, without a copy.
    const TValues& values = FValues;
    VARDELL_XML_WRITE_FIELDS(VARDELL_STOCK_PANEL_FIELDS);
    WriteCompatibleItems(ANode.AddChild("CompatibleHandles"), *FCompatibleHandles);
    WriteCompatibleItems(ANode.AddChild("CompatibleHinges"), *FCompatibleHinges);
    WriteCompatibleItems(ANode.AddChild("CompatibleClamps"), *FCompatibleClamps);
    WriteCompatibleItems(ANode.AddChild("CompatibleRollers"), *FCompatibleRollers);
}

// ---------------------------------------------------------------------------------------------
// Choosing stock panels

TPartList StockPartsForPanel(const TGlassPanel& APanel) {
    const TShower* shower = APanel.Shower();
    if (shower == nullptr) {
        RaiseDeveloperError(rsPartShowerParentNotAShower);
    }
    TPartPredicate predicate;
    // Must come before the plain door test, which a slider's door would also pass and so be
    // matched against StockDoorsFor. A fixed panel of a slider design fails this test and goes on
    // to StockPanelsFor.
    if (shower->IsSlider() && APanel.IsDoor()) {
        predicate = TPartPredicates::StockSlidingPanelsFor(APanel);
    } else if (APanel.IsDoor()) {
        predicate = TPartPredicates::StockDoorsFor(APanel);
    } else if (APanel.IsFixed()) {
        predicate = TPartPredicates::StockPanelsFor(APanel);
    } else if (APanel.IsTransom()) {
        predicate = TPartPredicates::StockTransomsFor(APanel);
    } else {
        // Leave here with an empty list, so that Where is not called with a predicate that was
        // never set.
        return {};
    }
    return GetPartMasterList()->Where(predicate);
}

// ---------------------------------------------------------------------------------------------
// A panel made from a stock panel

void TGlassPanel::ApplyStockPanelOffsets() {
    // FStockPanel must be set before this call, as it is dereferenced at once. Properties of
    // another type give a null cast, and no cutout moves.
    const auto* stock = dynamic_cast<const TPPStockPanel*>(FStockPanel->Properties());
    if (stock == nullptr) {
        return;
    }
    // The cutouts of the panel's parts of those types that suit the stock panel; parts that
    // do not suit it keep their positions (the validation reports them).
    const auto suitingCutouts = [this](TPartTypes ATypes, const TCompatibleItems& AItems) {
        std::vector<TCutout*> cutouts;
        for (TPart* part : GetParts(ATypes)) {
            // A part needs both a cutout and an Id in the stock panel's list; the lists hold
            // catalogue part Ids.
            if (TCutout* cutout = part->Cutout(); cutout != nullptr && AItems.contains(part->Id())) {
                cutouts.push_back(cutout);
            }
        }
        return cutouts;
    };
    // Changes the distance only; how the cutout is positioned and what it is measured from stay as
    // they were.
    const auto moveTo = [&](TPartTypes ATypes, const TCompatibleItems& AItems, TLength AOffset) {
        for (TCutout* cutout : suitingCutouts(ATypes, AItems)) {
            cutout->SetOffsetAmount(AOffset);
        }
    };

    // The branch follows the kind of the design's panel, not the IsDoor, IsFixed and IsTransom
    // flags of the stock part.
    if (IsDoor()) {
        for (TCutout* cutout : suitingCutouts(TPartTypes{TPartType::ptHandle}, *stock->CompatibleHandles())) {
            // The stock offset is a distance from the bottom, so the reference is set along with
            // the amount. With DoorHandleBottomOffset 36 the cutout ends up manually positioned,
            // opFromBottom, at 36.
            cutout->SetPosition(TCutoutPosition::ManuallyPositioned);
            cutout->SetOffsetPosition(TOffsetPosition::opFromBottom);
            cutout->SetOffsetAmount(stock->DoorHandleBottomOffset());
        }
        // A sliding stock door takes the roller offset and its HingeType is ignored.
        if (stock->IsSlidingDoor()) {
            moveTo(TPartTypes{TPartType::ptDoorRoller}, *stock->CompatibleRollers(),
                   stock->DoorRollerOffset());
        } else if (stock->HingeType() == THingeType::htPivot) {
            // Pivots share the CompatibleHinges list and DoorHingeOffset with hinges; only the
            // part types differ. A wall hinge on a pivot door is thus left alone even if its Id is
            // listed.
            moveTo(TPartTypes{TPartType::ptGlassPivot, TPartType::ptWallPivot, TPartType::ptTopBottomPivot},
                   *stock->CompatibleHinges(), stock->DoorHingeOffset());
        } else {
            // Covers htStandard, the default, and any other type than htPivot.
            moveTo(TPartTypes{TPartType::ptGlassHinge, TPartType::ptWallHinge}, *stock->CompatibleHinges(),
                   stock->DoorHingeOffset());
        }
    } else if (IsFixed()) {
        for (TCutout* cutout :
             suitingCutouts(TPartTypes{TPartType::ptWallClamp}, *stock->CompatibleClamps())) {
            // The edge the clamp sits on picks the offset. With WallClampOffset 12 and
            // FloorClampOffset 4, a clamp on a vertical edge goes to 12 and one on any other edge
            // to 4. A cutout without an edge keeps its offset.
            if (const TEdge* edge = cutout->Edge()) {
                cutout->SetOffsetAmount(edge->IsVertical() ? stock->WallClampOffset()
                                                           : stock->FloorClampOffset());
            }
        }
    } else if (IsTransom()) {
        // All three clamp types share one offset here, whichever edge they are on.
        moveTo(TPartTypes{TPartType::ptGlassClamp, TPartType::ptWallClamp, TPartType::ptTransomClamp},
               *stock->CompatibleClamps(), stock->TransomClampOffset());
    }
}

// Null when the panel is not made from a stock panel.
const IAlertPart* TGlassPanel::StockPanel() const {
    return FStockPanel ? FStockPanel->AlertPart() : nullptr;
}

std::vector<const IAlertPart*> TGlassPanel::AvailableStockPanels() const {
    std::vector<const IAlertPart*> parts;
    // A panel without a parent gets an empty list here, before StockPartsForPanel, which raises
    // when there is no shower.
    if (FParent == nullptr) {
        return parts;
    }
    for (const TPart* part : StockPartsForPanel(*this)) {
        parts.push_back(part->AlertPart());
    }
    return parts;
}

// Hands APartId on unchanged, an empty one included, and gives the result of ClonePart to
// SetStockPanel.
void TGlassPanel::UseStockPanel(std::optional<int> APartId) {
    SetStockPanel(GetPartMasterList()->ClonePart(APartId));
}

} // namespace vardell
