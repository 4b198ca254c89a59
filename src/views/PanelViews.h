#pragma once
// The view of one glass panel: its edge container holds the ring of edge views whose corners the
// dimension lists around the panel start from.

#include "views/ShowerView.h"

#include <string>

namespace vardell {

class TGlassPanel;

class TGlassPanelViewBase : public TkwViewObjectContainer {
public:
    TGlassPanelViewBase(TkwViewObjectBase* AOwner, TGlassPanel* AGlassPanel);

    std::string ClassName() const override { return "TGlassPanelViewBase"; }

    TGlassPanel* GlassPanel() const { return FGlassPanel; }
    // The container of the panel's edge views; nullptr until the view has made it.
    TkwViewObjectContainer* EdgeContainer() const { return FEdgeContainer; }

protected:
    void SetEdgeContainer(TkwViewObjectContainer* AValue) { FEdgeContainer = AValue; }

private:
    TGlassPanel* FGlassPanel;
    TkwViewObjectContainer* FEdgeContainer = nullptr;
};

} // namespace vardell
