#pragma once
// The shower pictures of the design editor, the glass order report and the DXF export: one
// glass panel view for every glass panel of the design, side by side, or one for the selected
// panel only. The scaled root draws true proportions, the standardised root a schematic.

#include "views/ShowerView.h"

#include <memory>
#include <string>

namespace vardell {

class TGlassPanel;
class TGlassPanelViewBase;

class TShowerViewBase : public TAbstractViewBase {
public:
    explicit TShowerViewBase(bool ASinglePanel)
        : FSinglePanel(ASinglePanel) {}

    std::string ClassName() const override { return "TShowerViewBase"; }
    TLayerType LayerType() const override { return TLayerType::layShower; }
    // ASubject is the design: the selected panel's view alone (none without a selection), or
    // one view for every panel that is not a gap, in the design's order. The observers are told
    // once, afterwards.
    void Update(TkwInterfacedObject* ASubject) override;

    // A complete panel view of the root's class, owned by the root.
    virtual std::unique_ptr<TGlassPanelViewBase> NewPanelViewOf(TGlassPanel* AGlassPanel) = 0;

    bool SinglePanel() const { return FSinglePanel; }

private:
    bool FSinglePanel;
};

class TShowerViewScaled : public TShowerViewBase {
public:
    using TShowerViewBase::TShowerViewBase;

    std::string ClassName() const override { return "TShowerViewScaled"; }
    std::unique_ptr<TGlassPanelViewBase> NewPanelViewOf(TGlassPanel* AGlassPanel) override;
};

class TShowerViewStandardised : public TShowerViewBase {
public:
    using TShowerViewBase::TShowerViewBase;

    std::string ClassName() const override { return "TShowerViewStandardised"; }
    bool IsScaled() const override { return false; }
    std::unique_ptr<TGlassPanelViewBase> NewPanelViewOf(TGlassPanel* AGlassPanel) override;
};

} // namespace vardell
