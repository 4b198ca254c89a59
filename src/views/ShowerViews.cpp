/*
 * Rebuilds the picture's tree from the design on each notification, taking either the selected
 * panel or every panel that is no gap, while NewPanelViewOf lets each root class choose the kind
 * of panel view that is added.
 */
#include "views/ShowerViews.h"

#include "business/GlassPanel.h"
#include "business/Shower.h"
#include "views/PanelViews.h"

namespace vardell {

void TShowerViewBase::Update(TkwInterfacedObject* ASubject) {
    BeginUpdate();
    try {
        // Clears the old views before the subject is checked, so a subject that is not a design
        // raises with the tree already empty.
        TAbstractViewBase::Update(ASubject);
        TShower& shower = ShowerParent(ASubject);
        if (FSinglePanel) {
            if (TGlassPanel* panel = shower.SelectedPanel()) {
                Children().Add(NewPanelViewOf(panel));
            }
        } else {
            TShowerGlassPanelList& panels = shower.Panels();
            for (int index = 0; index < panels.Count(); ++index) {
                TGlassPanel* panel = panels[index];
                if (panel != nullptr && !panel->IsGap()) {
                    Children().Add(NewPanelViewOf(panel));
                }
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

std::unique_ptr<TGlassPanelViewBase> TShowerViewScaled::NewPanelViewOf(TGlassPanel* AGlassPanel) {
    return NewPanelView<TGlassPanelViewScaled>(this, AGlassPanel);
}

std::unique_ptr<TGlassPanelViewBase> TShowerViewStandardised::NewPanelViewOf(TGlassPanel* AGlassPanel) {
    return NewPanelView<TGlassPanelViewStandardised>(this, AGlassPanel);
}

} // namespace vardell
