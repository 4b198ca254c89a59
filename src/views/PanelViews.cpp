#include "views/PanelViews.h"

namespace vardell {

TGlassPanelViewBase* TkwViewObjectBase::PanelViewOwner() const {
    return NearestOwner<TGlassPanelViewBase>();
}

TGlassPanelViewBase::TGlassPanelViewBase(TkwViewObjectBase* AOwner, TGlassPanel* AGlassPanel)
    : TkwViewObjectContainer(AOwner)
    , FGlassPanel(AGlassPanel) {}

} // namespace vardell
