#include "geometry/unitVMShower.h"

#include "core/Raise.h"

namespace vardell {

TVMGlassPanel::TVMGlassPanel(TGlassPanel* arGlassPanel, TVMShower* arParent, const TVMVector* arStartingVector,
                             bool abUpdateCutouts, bool abUpdateHardware)
    : mrParent(arParent), mrGlassPanel(arGlassPanel) {
    (void)arStartingVector;
    (void)abUpdateCutouts;
    (void)abUpdateHardware;
    RaiseDeveloperError("TVMGlassPanel::TVMGlassPanel is not built yet");
}

TVMGlassPanel::~TVMGlassPanel() = default;

void TVMGlassPanel::updateCutouts() { RaiseDeveloperError("TVMGlassPanel::updateCutouts is not built yet"); }
void TVMGlassPanel::clearCutouts() { RaiseDeveloperError("TVMGlassPanel::clearCutouts is not built yet"); }
void TVMGlassPanel::updateHardware() { RaiseDeveloperError("TVMGlassPanel::updateHardware is not built yet"); }
void TVMGlassPanel::clearHardware() { RaiseDeveloperError("TVMGlassPanel::clearHardware is not built yet"); }

TVMCutout* TVMGlassPanel::GetCutout(int aiCutoutIndex) const {
    (void)aiCutoutIndex;
    RaiseDeveloperError("TVMGlassPanel::GetCutout is not built yet");
}
TVMCutout* TVMGlassPanel::GetCutout(const TCutout* arCutout) const {
    (void)arCutout;
    RaiseDeveloperError("TVMGlassPanel::GetCutout is not built yet");
}
std::unique_ptr<TVMCutoutList> TVMGlassPanel::GetCutouts() const {
    RaiseDeveloperError("TVMGlassPanel::GetCutouts is not built yet");
}

std::size_t TVMGlassPanelList::Add(std::unique_ptr<TVMGlassPanel> APanel) {
    FItems.push_back(std::move(APanel));
    return FItems.size() - 1;
}
TVMGlassPanel* TVMGlassPanelList::mGetItem(std::size_t AIndex) const {
    if (AIndex >= FItems.size())
        RaiseDeveloperError("TVMGlassPanelList: index out of range");
    return FItems[AIndex].get();
}
void TVMGlassPanelList::mSetItem(std::size_t AIndex, std::unique_ptr<TVMGlassPanel> APanel) {
    if (AIndex >= FItems.size())
        RaiseDeveloperError("TVMGlassPanelList: index out of range");
    FItems[AIndex] = std::move(APanel);
}
void TVMGlassPanelList::Clear() { FItems.clear(); }
TVMGlassPanel* TVMGlassPanelList::itemBy(const TGlassPanel* arPanel) const {
    for (const auto& item : FItems)
        if (item && item->glassPanel() == arPanel)
            return item.get();
    return nullptr;
}

TVMShower::TVMShower(TShower* arParent)
    : FShowerParent(arParent), moVMPanels(std::make_unique<TVMGlassPanelList>()),
      moVMParts(std::make_unique<TVMPartList>()) {}
TVMShower::~TVMShower() = default;
void TVMShower::Clear() {
    moVMPanels->Clear();
    moVMParts->Clear();
}
void TVMShower::update(bool abUpdateGlass, bool abUpdateCutouts, bool abUpdateHardware) {
    (void)abUpdateGlass;
    (void)abUpdateCutouts;
    (void)abUpdateHardware;
    RaiseDeveloperError("TVMShower::update is not built yet");
}

} // namespace vardell
