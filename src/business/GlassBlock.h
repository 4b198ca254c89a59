#pragma once
// The rectangle of glass a panel is cut from and charged by: the panel's overall width and
// height raised to the glass supplier's minimum sizes (in imperial measure rounded up to whole
// or even inches), and its area. The block's four sides stand for the panel's main edges when
// the account prices edge finishing by block size. Nothing of the block is stored; it is worked
// out afresh whenever it is used.

#include "core/BusinessObjects.h"
#include "core/ZRValue.h"
#include "models/GlassCatalogueSettingsIntf.h"

#include <memory>
#include <string>

namespace vardell {

class TEdge;
class TGlassBlock;
class TGlassPanel;
class TQuoteItem;
class IQuoteDefaults;

inline constexpr const char* rsGlassBlockSize = "Glass Block Size";

// The glass block and glass price settings of the current glass catalogue; nullptr when there
// is no glass catalogue.
std::shared_ptr<IGlassBlockSettings> CurrentGlassBlockSettings();
std::shared_ptr<IGlassPriceSettings> CurrentGlassPriceSettings();

// One side of a glass block, bound to one main edge of the block's panel.
class TGlassBlockEdge : public TkwBusinessObject {
public:
    using TGetEdgeFunction = TEdge* (TGlassPanel::*)() const;

    TGlassBlockEdge(TGlassBlock* AParent, TGetEdgeFunction AEdge) noexcept
        : FParent(AParent)
        , FEdge(AEdge) {}
    std::string ClassName() const override { return "TGlassBlockEdge"; }

    TGlassBlock* Parent() const noexcept { return FParent; }
    // The panel's edge this side stands for; nullptr without a panel.
    TEdge* Edge() const;
    // The block's height for the left and right sides, else its width.
    const TZRValue& Length() const;

    // The side's edge-finishing line under AParent, grouped with the panel's lines of the same
    // glass and finish as the edges' own lines are. Uses the block's sizes as last calculated.
    void AddToQuote(TQuoteItem& AParent, const IQuoteDefaults& AQuoteDefaults) const;

private:
    TGlassBlock* FParent;
    TGetEdgeFunction FEdge;
};

class TGlassBlock : public TkwBusinessObject {
public:
    explicit TGlassBlock(TGlassPanel* AParent);
    TGlassBlock(const TGlassBlock&) = delete;
    TGlassBlock& operator=(const TGlassBlock&) = delete;
    ~TGlassBlock() override;
    std::string ClassName() const override { return "TGlassBlock"; }

    TGlassPanel* Parent() const noexcept { return FParent; }
    // As last calculated.
    const TZRValue& OverallWidth() const noexcept { return FOverallWidth; }
    const TZRValue& OverallHeight() const noexcept { return FOverallHeight; }
    // Square metres or square feet.
    const TZRValue& Quantity() const noexcept { return FQuantity; }
    const TGlassBlockEdge& TopEdge() const noexcept { return FTopEdge; }
    const TGlassBlockEdge& BottomEdge() const noexcept { return FBottomEdge; }
    const TGlassBlockEdge& LeftEdge() const noexcept { return FLeftEdge; }
    const TGlassBlockEdge& RightEdge() const noexcept { return FRightEdge; }

    // The panel's width and height raised to the minimum width and length of the glass block
    // settings; in imperial rounded up as the settings say; the area from them, rounded to the
    // settings' decimals when they name some. Set in the current measuring system. Without a
    // glass catalogue the panel's sizes and their area.
    void Calculate();
    // Calculate, then "<width> x <height>" without units, inches hyphenated.
    std::string BlockSizeFormattedString();

    // Calculate, then the block line under AParent: the area charged (at least the minimum
    // square size of the settings), priced by the panel's glass product.
    void AddToQuote(TQuoteItem& AParent, const IQuoteDefaults& AQuoteDefaults);

private:
    TGlassPanel* FParent;
    TZRValue FOverallWidth{TUnitType::utLinear};
    TZRValue FOverallHeight{TUnitType::utLinear};
    TZRValue FQuantity{TUnitType::utArea};
    TGlassBlockEdge FTopEdge;
    TGlassBlockEdge FBottomEdge;
    TGlassBlockEdge FLeftEdge;
    TGlassBlockEdge FRightEdge;
};

} // namespace vardell
