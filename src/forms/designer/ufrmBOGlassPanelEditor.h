#pragma once
// The "Glass Panel Editor": the glass of the design's selected panel (thickness, glass type,
// treatments, glass stamp and its position) and, edge by edge, the finish, mitre and tight gap.
//
// It edits the selected panel of its working copy. The treatments reach the copy's panel at once;
// everything else is stored on OK: the check, then the catalogue's product of the chosen
// thickness and type as the panel's glass, the stamp, and every edge editor in outline order.
// A pair the catalogue has no product for is refused like a missing entry, so the panel never
// loses its glass. The base then copies the working copy into the editor's shower inside one
// update bracket, which recalculates and notifies once; Cancel drops the copy.

#include "forms/designer/ufrmBOShowerDataEditorBase.h"
#include "forms/designer/ufrmView2DPanel.h"
#include "forms/framework/Editors.h"

#include <string>
#include <vector>

namespace vardell {

class TGlassPanel;
class TfrmBOEdgeEditor;

inline constexpr const char* rsEnterAllData = "Please enter all data before continuing.";

class TfrmBOGlassPanelEditor : public TfrmBOShowerDataEditorBase {
    Q_OBJECT
public:
    // The design's selected panel is edited; a design without one raises EkwDeveloperException.
    TfrmBOGlassPanelEditor(QWidget* AOwner, TShower* AOriginalShower, TContainer* AContainer = nullptr);
    ~TfrmBOGlassPanelEditor() override;

    static std::string StaticClassName() { return "TfrmBOGlassPanelEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The selected panel of the working copy.
    TGlassPanel* GlassPanel() const noexcept { return FGlassPanel; }
    // The edge editors, from the left edge round the outline.
    const std::vector<TFormPtr<TfrmBOEdgeEditor>>& EdgeEditors() const noexcept {
        return FEdgeFormEditorList;
    }
    // The preview of the working copy's selected panel.
    TfrmView2DPanel* PanelPreview() const noexcept { return FfrmView2DPanel.get(); }

    // The base load (the copy notifies), then the panel's glass, stamp and treatments; the edge
    // editors are made on the first load and loaded again on every later one.
    void mLoadData() override;
    // Stamp position, thickness and glass type must each be chosen.
    void ValidateChanges() override;
    // The check, the glass, the stamp, then every edge editor in order.
    void mSaveData() override;
    bool ApplyInUpdate() const override { return true; }

    // --- components ---
    TLayoutGroup* grpGlassDetails;
    TImageComboBox* cbxGlassThickness;
    TImageComboBox* cbxGlassType;
    TImageComboBox* cbxGlassStamp;
    TImageComboBox* cbxGlassStampPosition;
    TTextEdit* edtGlassStampPositionCustom;
    TLayoutItem* lciGlassStampPositionCustom;
    TCheckComboBox* cbxGlassTreatments;
    TLayoutGroup* grpEdges;
    TLayoutGroup* grpPanelPreview;
    TLayoutItem* lciPanelPreview;

protected:
    // The inherited steps (the working copy is made), then the panel and the combos' lists.
    void AfterConstruction() override;

private:
    // The glass types with an active product of the chosen thickness; the type chosen before is
    // chosen again when the list has it.
    void FillGlassTypeList();
    // The position only with a stamp; the custom text only for the custom position.
    void ApplyStampRules();
    void GlassThicknessChanged();
    void GlassTreatmentsChanged();
    void CreateEdgeEditors();

    TGlassPanel* FGlassPanel = nullptr;
    std::vector<TFormPtr<TfrmBOEdgeEditor>> FEdgeFormEditorList;
    // Freed with this dialog, before the base lets go of the working copy it draws.
    TFormPtr<TfrmView2DPanel> FfrmView2DPanel;
    bool FLoading = false;
};

} // namespace vardell
