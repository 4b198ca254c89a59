#pragma once
// The "Part Postion Editor": where one hardware part of the design sits. The panel and edge it is
// on, where its cutout lies along that edge (by hand with an offset from a side, centred, or
// aligned to another part's cutout), the offset of its adjacent cutout, and for handles the inset
// and the handle options, with a live 3D preview of the working copy on the left.
//
// The part is the working copy's selected part (the caller selects it first). Every entry goes
// straight into the working copy without an update bracket (no recalculation), which then
// notifies: the dialog reloads its controls and the preview is rebuilt. OK rebuilds the quote
// lines of the panel the part left and of the one it moved to; the base then copies the working
// copy into the editor's shower, validates and notifies it, again without a recalculation.
// Cancel leaves the editor's shower as it was.
//
// The wheel goes to the control under the pointer (Qt's own routing), so the preview zooms while
// a combo keeps the focus.

#include "business/Part.h"
#include "forms/designer/ufrmBOShowerDataEditorBase.h"
#include "forms/designer/ufrmView3DShower.h"
#include "forms/framework/Editors.h"

#include <string>

namespace vardell {

class TCutout;
class TEdge;
class TGlassPanel;
class TZRValueEdit;

inline constexpr const char* rsPartPositionEditorCaption = "Part Postion Editor";
inline constexpr const char* rsCurrentPosition = "Current position:";
inline constexpr const char* rsUseDefaultInset = "Use Default (%s)";

class TfrmBOPartPositionEditor : public TfrmBOShowerDataEditorBase {
    Q_OBJECT
public:
    TfrmBOPartPositionEditor(QWidget* AOwner, TShower* AOriginalShower, TContainer* AContainer = nullptr);
    ~TfrmBOPartPositionEditor() override;

    static std::string StaticClassName() { return "TfrmBOPartPositionEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The part being placed: the working copy's selected part.
    TPart* Part() const;
    // The panel the part sat on when the dialog opened (in the working copy; nullptr: none).
    TGlassPanel* OriginalPanel() const noexcept { return FOriginalPanel; }
    // The parts the main cutout may be aligned to, as the position list offers them.
    const TPartList& AlignToParts() const noexcept { return FAlignToParts; }
    TfrmView3DShower* View3DShower() const noexcept { return FfrmView3DShower.get(); }

    void LoadFromShower() override;
    void UpdateControls() override;
    bool ValidateOnApply() const override { return true; }
    TLayoutAlignVert ButtonsAlignVert() const override { return TLayoutAlignVert::avBottom; }
    // The quote lines of the panel left and the panel reached, then the inherited save.
    void mSaveData() override;
    // Nested: the handlers do nothing from the first disable until the last enable.
    void DisableEventHandlers() override;
    void EnableEventHandlers() override;

    // --- components ---
    TLayoutGroup* grpShowerPreview;
    TLayoutItem* lciShowerPreview;
    TLayoutGroup* grpDetails;
    TLayoutGroup* grpPartLocation;
    TLabel* lblPartCode;
    TLabel* lblDescription;
    TImageComboBox* cbxPanels;
    TImageComboBox* cbxEdges;
    TLayoutGroup* grpCutoutDetails;
    TLabel* lblCutoutDesc;
    TLabel* lblCurrentPosition;
    TTextEdit* edtCutout;
    TImageComboBox* cbxPosition;
    TZRValueEdit* edtOffsetBy;
    TImageComboBox* cbxOffsetFrom;
    TLayoutGroup* grpAdjCutoutDetails;
    TLabel* lblCutoutAdjDesc;
    TLabel* lblCurrentPositionAdj;
    TTextEdit* edtCutoutAdj;
    TImageComboBox* cbxPositionAdj;
    TZRValueEdit* edtOffsetByAdj;
    TImageComboBox* cbxOffsetFromAdj;
    TLayoutGroup* grpHandlePosition;
    TCheckBox* chkCentreTowelBar;
    TLayoutItem* lciCentreTowelBar;
    TZRValueEdit* edtHandleInset;
    TLayoutItem* lciHandleInset;
    TButton* btnHandleReset;
    TLayoutItem* lciHandleReset;
    TLayoutGroup* grpComboOptions;
    TRadioButton* rbPullOnOutside;
    TRadioButton* rbTowelBarOnOutside;
    TCheckBox* chkBarBelowPull;

protected:
    // The inherited steps (the working copy is made); the preview on the copy, the part's texts
    // and the lists, with the handlers off.
    void AfterConstruction() override;
    // The inherited show (which loads), then the preview.
    void FormShow(QObject* ASender) override;

private:
    void FillPanels();
    void FillEdges();
    void FillPositions();
    void FillPositionsAdj();
    static void FillOffsetSides(TImageComboBox* ACombo, const TEdge* AEdge);
    void LoadCutout(TCutout* ACutout, TImageComboBox* APosition, TZRValueEdit* AOffset,
                    TImageComboBox* AOffsetFrom, bool AMain);
    class TPPHandle* Handle() const;
    TZRValue DefaultHandleInset() const;
    void Changed(bool AMarkChanged);

    void PanelChanged();
    void EdgeChanged();
    void PositionChanged();
    void OffsetFromChanged(TImageComboBox* ACombo, TCutout* ACutout);
    void OffsetByChanged(TZRValueEdit* AEdit, TCutout* ACutout);
    void CentreTowelBarChanged();
    void BarBelowPullChanged();
    void ComboPullOutsideChanged();
    void HandleInsetChanged();
    void HandleResetClick();

    TFormPtr<TfrmView3DShower> FfrmView3DShower;
    TGlassPanel* FOriginalPanel = nullptr;
    TPartList FAlignToParts;
    int FDisableEventsCount = 0;
};

} // namespace vardell
