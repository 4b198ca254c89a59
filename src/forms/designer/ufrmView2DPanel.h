#pragma once
// The shop drawing of the design's selected glass panel, with its dimensions, cutouts and labels,
// drawn by a single-panel shower view of the window's own into a picture as large as the
// window's image. The design editor hosts it with the panel navigation and the layer list, the
// cutout editor with the navigation only, the glass panel editor with neither.
//
// The view observes the design and its panel selection and rebuilds itself after every
// completed change and every change of the selection; the window observes the view and draws
// the picture again once it has rebuilt, after every change of the layer list and on every
// resize of the image. "Show Standard Panel View (Default)" and "Show Scaled Panel View" choose
// the kind of drawing (a new view is made); the choice is kept under the form's key
// ("btnScaled.Down"), as is whether the layer list is shown ("grpLayers.Visible", which is only
// written: the list starts hidden).
//
// An invalid design, or a drawing that fails, leaves the picture white; a drawing error is shown
// once, after the drawing, and again only after the design, the layers or the kind of drawing
// changed. With an invalid design the navigation and mode buttons are disabled.
//
// "Previous Panel" and "Next Panel" walk the panels from left to right and back, visiting a
// transom between its left door and the panel after it, wrapping at the ends and never stopping
// on a gap; a design of gaps only keeps its selection. In debug mode "Debug XML" shows the view
// tree's XML in the viewer.

#include "business/Observer.h"
#include "forms/framework/ufrmCustom.h"
#include "views/Layers.h"

#include <memory>
#include <string>

class QButtonGroup;
class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace vardell {

class TAbstractViewBase;
class TGlassPanel;
class TLabel;
class TPictureImage;
class TShower;

inline constexpr const char* rsNoPanelSelected = "No Panel Selected";

class TfrmView2DPanel : public TfrmCustom, public IqvObserver {
    Q_OBJECT
public:
    // The layer list button is shown only when AAllowLayerList, the previous and next buttons
    // only when AAllowNavButtons.
    TfrmView2DPanel(QWidget* AOwner, bool AAllowLayerList, bool AAllowNavButtons);
    ~TfrmView2DPanel() override;

    static std::string StaticClassName() { return "TfrmView2DPanel"; }
    std::string ClassName() const override { return StaticClassName(); }

    // Shows AShower (not owned; it must outlive the window or be replaced first; nullptr: none)
    // and builds the view on it.
    void SetShower(TShower* AShower);
    TShower* Shower() const noexcept { return FShower; }
    // The view tree shown (nullptr without a design).
    TAbstractViewBase* View2D() const noexcept { return FView2D.get(); }
    // The layer visibility the panel is drawn with (from the panel drawing's standard set).
    TLayerList& Layers() const noexcept { return *FLayers; }
    bool AllowLayerList() const noexcept { return FAllowLayerList; }
    bool AllowNavButtons() const noexcept { return FAllowNavButtons; }

    // The observer entry, called by the view once it has rebuilt itself: the picture drawn, the
    // label and the buttons' states from the design.
    void Update(TkwInterfacedObject* ASubject) override;
    // Draws the picture at the image's size (white unless a valid design is drawn).
    void Redraw();

    // Select the panel before or after the selected one (see the header comment); nothing while
    // the design is invalid.
    void PreviousPanel();
    void NextPanel();

    // --- components ---
    TLayoutGroup* grpTools;
    TLayoutGroup* grpNavButtons;
    QToolButton* btnPanelPrev;
    QToolButton* btnPanelNext;
    QToolButton* btnStandardised;
    QToolButton* btnScaled;
    QToolButton* btnShowLayers;
    QToolButton* btnDebugXML;
    TLabel* lblPanelDesc;
    TLayoutGroup* grpPicture;
    TPictureImage* Image2D;
    TLayoutGroup* grpLayers;
    QListWidget* lbxLayers;

private:
    QToolButton* MakeButton(const char* AName, const QString& ACaption, const char* AHint);
    void FreeView();
    void BuildView();
    // The drawing; ALabelAndButtons: also the label (and, from Update, the buttons).
    void Draw(bool ALabel);
    void UpdateButtons();
    void ShowDrawingError(const std::string& AMessage);
    void ModeClick();
    void ShowLayersClick();
    void LayerChanged(QListWidgetItem* AItem);
    void DebugXmlClick();
    // The panel shown before or after APanel (nullptr: none selected), gaps included.
    TGlassPanel* PanelBefore(TGlassPanel* APanel) const;
    TGlassPanel* PanelAfter(TGlassPanel* APanel) const;
    // Steps with AStep from the selected panel over gaps, at most once per panel of the design,
    // and selects the first panel that is not a gap.
    void Walk(TGlassPanel* (TfrmView2DPanel::*AStep)(TGlassPanel*) const);

    std::unique_ptr<TAbstractViewBase> FView2D;
    TShower* FShower = nullptr;
    std::unique_ptr<TLayerList> FLayers;
    bool FAllowLayerList;
    bool FAllowNavButtons;
    QButtonGroup* FModeGroup = nullptr;
    // A drawing error was shown since the design, the layers or the kind of drawing last changed.
    bool FDrawingErrorShown = false;
    // The mode buttons' clicks do nothing while they are set from the registry.
    bool FSettingMode = false;
};

} // namespace vardell
