#pragma once
// The design's "Cutout Editor": one cutout the user adds by hand, on a working copy of the
// design. The user picks the shape (edited in the generic cutout editor, on a copy of the shape
// taken only on OK, or taken from the cutout library), the panel and edge it sits on, and its
// position along the edge, with the panel's drawing as a live preview. Every choice changes the
// working copy at once and notifies it, so the preview and the dialog follow; OK checks that the
// cutout has a kind and a location and the base applies the copy to the design; Cancel drops it,
// a new cutout with it.

#include "forms/designer/ufrmBOShowerDataEditorBase.h"
#include "forms/designer/ufrmView2DPanel.h"
#include "forms/framework/Editors.h"

#include "business/Part.h"

#include <functional>
#include <memory>
#include <string>

namespace vardell {

class TCutout;
class TCutoutBase;
class TZRValueEdit;

inline constexpr const char* rsCutoutLocationNeeded = "You must enter a valid location for the cutout(s).";
inline constexpr const char* rsCutoutShapeHint = "Edit current or Select new from the library...";

// Where the dialog takes a shape from the cutout library: the shell's cutout selector, installed
// by the composition root. It returns a new shape the caller owns, or nullptr when none was
// chosen; without a chooser there is no library.
using TCutoutLibraryChooser = std::function<std::unique_ptr<TCutoutBase>()>;
void SetCutoutLibraryChooser(TCutoutLibraryChooser AChooser);
// The shape the installed chooser gives, or nullptr (none chosen, or no chooser).
std::unique_ptr<TCutoutBase> CutoutFromLibrary();

// Copies the shape of AShape (kind, measurements, inset, catalogue) into the placed cutout
// ATarget and keeps everything that places it: its key, edge, position, offset, alignment and
// label.
void AssignCutoutShape(TCutout& ATarget, const TCutoutBase& AShape);

class TfrmBOCutoutEditor : public TfrmBOShowerDataEditorBase {
    Q_OBJECT
public:
    // ACutoutIndex: the Index of the manual cutout to edit, -1 for a new one.
    TfrmBOCutoutEditor(QWidget* AOwner, int ACutoutIndex, TShower* AOriginalShower,
                       TContainer* AContainer = nullptr);
    ~TfrmBOCutoutEditor() override;

    static std::string StaticClassName() { return "TfrmBOCutoutEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    int CutoutIndex() const noexcept { return FCutoutIndex; }
    // The cutout being edited, in the working copy.
    TCutout* Cutout() const noexcept { return FCutout; }
    TfrmView2DPanel* View2DPanel() const noexcept { return FfrmView2DPanel.get(); }
    const TPartList& AlignToParts() const noexcept { return FAlignToParts; }

    void LoadFromShower() override;
    void UpdateControls() override;
    void ValidateChanges() override;
    void ReloadDefaultUnits() override;
    // Nested: the handlers do nothing from the first disable until the last enable.
    void DisableEventHandlers() override;
    void EnableEventHandlers() override;
    TLayoutAlignVert ButtonsAlignVert() const override { return TLayoutAlignVert::avBottom; }

    // The shape buttons' work: the generic cutout editor on a copy of the shape, and a shape
    // from the library.
    void EditShape();
    void SelectShapeFromLibrary();

    // --- components ---
    TLayoutGroup* grpPanelPreview;
    TLayoutItem* lci2D;
    TLayoutGroup* grpRight;
    TLayoutGroup* grpCurrentPosition;
    TLabel* lblCurrentCutoutDescription;
    TLabel* lblCurrentCutoutPosition;
    TLayoutGroup* grpCutoutDetails;
    TButtonEdit* edtCutout;
    TImageComboBox* cbxPanels;
    TImageComboBox* cbxEdges;
    TImageComboBox* cbxPosition;
    TZRValueEdit* edtOffsetBy;
    TImageComboBox* cbxOffsetFrom;

protected:
    // The inherited steps (the working copy is made), then the cutout, the preview and the lists.
    void AfterConstruction() override;
    // The preview moved into its place, then the inherited show.
    void FormShow(QObject* ASender) override;

private:
    void FillPanels();
    void FillEdges();
    void FillPositions();
    void FillOffsetSides();
    void PanelChanged();
    void EdgeChanged();
    void PositionChanged();
    void OffsetByChanged();
    void OffsetFromChanged();
    // After a handler's change: the copy notified, the data marked changed.
    void Changed();
    bool HandlersOff() const noexcept { return FEventHandleDisabledCount > 0; }

    int FCutoutIndex;
    TCutout* FCutout = nullptr;
    TPartList FAlignToParts;
    TFormPtr<TfrmView2DPanel> FfrmView2DPanel;
    int FEventHandleDisabledCount = 0;
};

} // namespace vardell
