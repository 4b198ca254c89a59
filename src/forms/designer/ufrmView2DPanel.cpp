/*
 * Draws one glass panel of a design into an image and lets the user step through panels, switch
 * the kind of drawing and tick layers. SetShower and a mode click both end in BuildView, which
 * makes a new view, hooks it to the design and hooks the window to the view; from then on a change
 * travels from design to view to Update to Draw. Stepping only moves the design's selection and
 * leaves the drawing to that chain, while layer ticks and resizes call Draw directly. FreeView
 * undoes the hooks and must run while FShower still points to the design they were made on.
 */
#include "forms/designer/ufrmView2DPanel.h"

#include "business/GlassPanel.h"
#include "business/Shower.h"
#include "business/Transom.h"
#include "core/Debug.h"
#include "core/Registry.h"
#include "forms/designer/ufrmDebugXml.h"
#include "forms/designer/ufrmPlanView.h"
#include "forms/framework/Editors.h"
#include "forms/framework/Layout.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"
#include "platform_qt/PaintPicture.h"
#include "views/ShowerViews.h"

#include <QButtonGroup>
#include <QListWidget>
#include <QPainter>
#include <QToolButton>

#include <utility>

namespace vardell {

namespace {

constexpr const char* cScaledDown = "btnScaled.Down";
constexpr const char* cLayersVisible = "grpLayers.Visible";

// When APanel is the left door of a transom other than a head gap, the transom's panel; else
// nullptr.
TGlassPanel* TransomPanelOver(const TGlassPanel* APanel) {
    // The door test comes first because the transom below is dereferenced without a null check of
    // its own.
    if (APanel == nullptr || !APanel->IsTransomLeftDoor())
        return nullptr;
    const TTransom* transom = APanel->Transom();
    return transom->IsGap() ? nullptr : transom->Panel();
}

} // namespace

TfrmView2DPanel::TfrmView2DPanel(QWidget* AOwner, bool AAllowLayerList, bool AAllowNavButtons)
    : TfrmCustom(AOwner)
    , FLayers(std::make_unique<TLayerList>())
    , FAllowLayerList(AAllowLayerList)
    , FAllowNavButtons(AAllowNavButtons) {
    setObjectName(QStringLiteral("View2DPanel"));
    setWindowTitle(QStringLiteral("Panel View"));
    TLayoutGroup& root = *LayoutControlGroup_Root;

    grpTools = root.CreateGroup(QStringLiteral("grpTools"), TLayoutDirection::ldHorizontal);
    grpTools->SetShowCaption(false);
    grpTools->SetShowBorder(false);
    grpNavButtons = grpTools->CreateGroup(QStringLiteral("grpNavButtons"), TLayoutDirection::ldHorizontal);
    grpNavButtons->SetShowCaption(false);
    grpNavButtons->SetShowBorder(false);
    btnPanelPrev = MakeButton("btnPanelPrev", QStringLiteral("\u25C0"), "Previous Panel");
    btnPanelNext = MakeButton("btnPanelNext", QStringLiteral("\u25B6"), "Next Panel");
    for (QToolButton* button : {btnPanelPrev, btnPanelNext})
        grpNavButtons
            ->CreateItem(button->objectName().replace(0, 3, QStringLiteral("lci")), QString(), button)
            ->SetCaptionVisible(false);
    btnStandardised =
        MakeButton("btnStandardised", QStringLiteral("Standard"), "Show Standard Panel View (Default)");
    btnScaled = MakeButton("btnScaled", QStringLiteral("Scaled"), "Show Scaled Panel View");
    btnShowLayers = MakeButton("btnShowLayers", QStringLiteral("Layers"), "Show Layers");
    btnDebugXML = MakeButton("btnDebugXML", QStringLiteral("Debug XML"), "Debug XML");
    for (QToolButton* button : {btnStandardised, btnScaled, btnShowLayers, btnDebugXML})
        grpTools->CreateItem(button->objectName().replace(0, 3, QStringLiteral("lci")), QString(), button)
            ->SetCaptionVisible(false);
    btnStandardised->setCheckable(true);
    btnScaled->setCheckable(true);
    btnShowLayers->setCheckable(true);
    FModeGroup = new QButtonGroup(this);
    FModeGroup->setExclusive(true);
    FModeGroup->addButton(btnStandardised);
    FModeGroup->addButton(btnScaled);

    lblPanelDesc = new TLabel();
    lblPanelDesc->setObjectName(QStringLiteral("lblPanelDesc"));
    lblPanelDesc->setTextFormat(Qt::PlainText);
    TLayoutItem* label = root.CreateItem(QStringLiteral("lciPanelDesc"), QString(), lblPanelDesc);
    label->SetCaptionVisible(false);
    label->SetAlignHorz(TLayoutAlignHorz::ahClient);

    grpPicture = root.CreateGroup(QStringLiteral("grpPicture"), TLayoutDirection::ldHorizontal);
    grpPicture->SetShowCaption(false);
    grpPicture->SetShowBorder(false);
    grpPicture->SetAlignHorz(TLayoutAlignHorz::ahClient);
    grpPicture->SetAlignVert(TLayoutAlignVert::avClient);
    Image2D = new TPictureImage();
    Image2D->setObjectName(QStringLiteral("Image2D"));
    Image2D->setMinimumSize(100, 100);
    TLayoutItem* image = grpPicture->CreateItem(QStringLiteral("lciImage2D"), QString(), Image2D);
    image->SetCaptionVisible(false);
    image->SetAlignHorz(TLayoutAlignHorz::ahClient);
    image->SetAlignVert(TLayoutAlignVert::avClient);
    grpLayers = grpPicture->CreateGroup(QStringLiteral("grpLayers"));
    grpLayers->SetCaption(QStringLiteral("Layers"));
    grpLayers->SetAlignVert(TLayoutAlignVert::avClient);
    lbxLayers = new QListWidget();
    lbxLayers->setObjectName(QStringLiteral("lbxLayers"));
    lbxLayers->setMinimumWidth(170);
    TLayoutItem* layers = grpLayers->CreateItem(QStringLiteral("lciLayers"), QString(), lbxLayers);
    layers->SetCaptionVisible(false);
    layers->SetAlignVert(TLayoutAlignVert::avClient);

    // 1. The navigation and the layer list only where the host wants them; the viewer of the
    // view tree only in debug mode.
    grpNavButtons->setVisible(FAllowNavButtons);
    btnShowLayers->setVisible(FAllowLayerList);
    btnDebugXML->setVisible(DebugInfo().DebugMode());
    grpLayers->setVisible(false);

    // 2. The kind of drawing the user chose last.
    FSettingMode = true;
    const bool scaled = RegReadBool(HKEY_CURRENT_USER, GetFormRegistryKey(), cScaledDown, false);
    // An exclusive group ignores the unchecking of its checked button, so both are set: with
    // scaled false the second call checks btnStandardised, with scaled true the first checks
    // btnScaled.
    btnScaled->setChecked(scaled);
    btnStandardised->setChecked(!scaled);
    FSettingMode = false;

    // 3. The panel drawing's layers, one ticked item per visible layer.
    FLayers->InitialiseFromStandard(TStandardLayer::slCADPanel);
    for (int i = 0; i < FLayers->Count(); ++i) {
        const TLayer& layer = (*FLayers)[i];
        // The item carries its layer's type as user data, by which LayerChanged finds the layer
        // again. itemChanged is connected further down, since setting the tick of an item already
        // in the list would fire it before the type is stored.
        auto* item = new QListWidgetItem(QString::fromStdString(LayerTypeName(layer.LayerType())), lbxLayers);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(layer.Visible() ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, static_cast<int>(layer.LayerType()));
    }

    ConnectGuarded(btnPanelPrev, &QToolButton::clicked, this, [this] { PreviousPanel(); });
    ConnectGuarded(btnPanelNext, &QToolButton::clicked, this, [this] { NextPanel(); });
    ConnectGuarded(btnStandardised, &QToolButton::clicked, this, [this] { ModeClick(); });
    ConnectGuarded(btnScaled, &QToolButton::clicked, this, [this] { ModeClick(); });
    ConnectGuarded(btnShowLayers, &QToolButton::clicked, this, [this] { ShowLayersClick(); });
    ConnectGuarded(btnDebugXML, &QToolButton::clicked, this, [this] { DebugXmlClick(); });
    ConnectGuarded(lbxLayers, &QListWidget::itemChanged, this,
                   [this](QListWidgetItem* AItem) { LayerChanged(AItem); });
    // 4. A new size, a new picture.
    Image2D->OnResize = [this] { Draw(false); };
    resize(480, 420);
}

TfrmView2DPanel::~TfrmView2DPanel() {
    // The image is a child widget, destroyed after this window's members, and its resize handler
    // captures this; once cleared it can no longer call Draw on a view that is gone.
    Image2D->OnResize = nullptr;
    FreeView();
}

// The button is made without a parent, so the caller must place it. NoFocus keeps a click from
// taking the keyboard focus away from the host's fields.
QToolButton* TfrmView2DPanel::MakeButton(const char* AName, const QString& ACaption, const char* AHint) {
    auto* button = new QToolButton();
    button->setObjectName(QString::fromLatin1(AName));
    button->setText(ACaption);
    button->setToolTip(QString::fromLatin1(AHint));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Unhooks the view on both sides and destroys it; a second call does nothing. The view is
// registered twice with the design, for changes and for the selection, and both must go before the
// reset, or the design would notify a deleted object.
void TfrmView2DPanel::FreeView() {
    if (!FView2D)
        return;
    if (FShower != nullptr) {
        FShower->Detach(FView2D.get());
        FShower->DetachSelectedPanelChanged(FView2D.get());
    }
    FView2D->Detach(this);
    FView2D.reset();
}

void TfrmView2DPanel::SetShower(TShower* AShower) {
    // The view leaves the design it observes before the design is replaced.
    FreeView();
    FShower = AShower;
    BuildView();
}

void TfrmView2DPanel::BuildView() {
    FreeView();
    FDrawingErrorShown = false;
    // With no view there is nobody to call Update, so its drawing and button refresh are done
    // here.
    if (FShower == nullptr) {
        Draw(true);
        UpdateButtons();
        return;
    }
    if (btnScaled->isChecked())
        FView2D = std::make_unique<TShowerViewScaled>(true);
    else
        FView2D = std::make_unique<TShowerViewStandardised>(true);
    FShower->Attach(FView2D.get());
    FShower->AttachSelectedPanelChanged(FView2D.get());
    // The view is brought up to date before the window observes it; Notify then calls the window's
    // Update, so the first picture takes the same path as the later ones.
    FView2D->Update(FShower);
    FView2D->Attach(this);
    FView2D->Notify();
}

void TfrmView2DPanel::Update(TkwInterfacedObject*) {
    // A rebuilt view may report its error anew. Resizes and Redraw leave the flag alone, so a
    // broken drawing does not raise a message per resize.
    FDrawingErrorShown = false;
    Draw(true);
    UpdateButtons();
}

void TfrmView2DPanel::Redraw() {
    Draw(true);
}

// Paints off screen and hands the finished image over. The image starts white, so no old picture
// survives when there is nothing to draw. Resizes pass ALabel as false because the description
// does not depend on the size.
void TfrmView2DPanel::Draw(bool ALabel) {
    const QSize size = Image2D->size();
    // At least one pixel each way, because an empty QImage is null and cannot be painted on. A
    // widget of 0 by 30 gets an image of 1 by 30, while the drawing rectangle keeps the true size.
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (FShower != nullptr && FShower->IsValid() && FView2D) {
        QPainter painter(&picture);
        const TPaintPictureResult result =
            PaintPicture(painter, QRect(QPoint(0, 0), size), *FView2D, TPictureCanvas::pcScreen, *FLayers);
        // The painter must let go of the image before it is filled again or moved away.
        painter.end();
        if (result.Failed()) {
            picture.fill(Qt::white);
            ShowDrawingError(result.Error);
        }
    }
    Image2D->SetPicture(std::move(picture));
    if (!ALabel)
        return;
    TGlassPanel* panel = FShower != nullptr ? FShower->SelectedPanel() : nullptr;
    lblPanelDesc->setText(panel != nullptr ? QString::fromStdString(panel->AsString(true) + " : " +
                                                                    panel->Glass().Description())
                                           : QString::fromLatin1(rsNoPanelSelected));
}

void TfrmView2DPanel::UpdateButtons() {
    const bool valid = FShower != nullptr && FShower->IsValid();
    for (QToolButton* button : {btnPanelPrev, btnPanelNext, btnStandardised, btnScaled})
        button->setEnabled(valid);
}

// Drops repeats until BuildView, Update or LayerChanged resets the flag. The text is captured as a
// copy, because the result it comes from is gone when the queued message runs.
void TfrmView2DPanel::ShowDrawingError(const std::string& AMessage) {
    if (FDrawingErrorShown)
        return;
    FDrawingErrorShown = true;
    // Shown once the drawing is over, never inside a resize or a paint.
    QueueGuarded(this, [AMessage] {
        RequiredDialogs()->MessageDlg(AMessage, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
    });
}

// A click on the mode button that is already down also arrives here; it stores the same value and
// rebuilds the view.
void TfrmView2DPanel::ModeClick() {
    if (FSettingMode)
        return;
    RegWriteBool(HKEY_CURRENT_USER, GetFormRegistryKey(), cScaledDown, btnScaled->isChecked());
    BuildView();
}

void TfrmView2DPanel::ShowLayersClick() {
    grpLayers->setVisible(btnShowLayers->isChecked());
    RegWriteBool(HKEY_CURRENT_USER, GetFormRegistryKey(), cLayersVisible, grpLayers->isVisible());
}

// itemChanged fires for other changes of an item than its tick, hence the comparison with the
// layer's present state. The view is not rebuilt: PaintPicture is given the layer list on each
// call, so a new drawing is enough.
void TfrmView2DPanel::LayerChanged(QListWidgetItem* AItem) {
    if (AItem == nullptr)
        return;
    TLayer* layer = FLayers->GetItem(static_cast<TLayerType>(AItem->data(Qt::UserRole).toInt()));
    if (layer == nullptr)
        return;
    const bool visible = AItem->checkState() == Qt::Checked;
    if (layer->Visible() == visible)
        return;
    layer->SetVisible(visible);
    FDrawingErrorShown = false;
    Draw(true);
}

void TfrmView2DPanel::DebugXmlClick() {
    if (FView2D)
        ShowDebugXml(nullptr, FView2D->ToString(), true);
}

// ---- panel navigation ----------------------------------------------------------------------

TGlassPanel* TfrmView2DPanel::PanelBefore(TGlassPanel* APanel) const {
    // The walk runs left door, transom, next panel. With transom T over left door A and B to the
    // right of A, the way back from B finds A as Prev and so yields T; T yields A; A yields the
    // panel before it. FShower is not checked here, so callers must have a design.
    TGlassPanel* found = nullptr;
    if (APanel != nullptr) {
        TGlassPanel* prev = APanel->Prev();
        if (APanel->IsTransom()) {
            const TTransom* transom = FShower->GetTransom(APanel);
            found = transom != nullptr ? transom->LeftDoor() : nullptr;
        } else if (TGlassPanel* over = TransomPanelOver(prev)) {
            found = over;
        } else {
            found = prev;
        }
    }
    // Nothing further left, or nothing selected: go on at the right end. If the last panel is a
    // transom's left door, the transom comes after it in the walk and is met first.
    if (found == nullptr) {
        found = FShower->ExtremeRightPanel();
        if (TGlassPanel* over = TransomPanelOver(found))
            found = over;
    }
    return found;
}

// The reverse of PanelBefore: A leads to T, and T to B, which is the right door of a double
// transom or else whatever follows the left door. No neighbour means wrapping to the left end.
TGlassPanel* TfrmView2DPanel::PanelAfter(TGlassPanel* APanel) const {
    TGlassPanel* found = nullptr;
    if (APanel != nullptr) {
        if (APanel->IsTransom()) {
            const TTransom* transom = FShower->GetTransom(APanel);
            if (transom != nullptr)
                found = transom->IsDouble()
                            ? transom->RightDoor()
                            : (transom->LeftDoor() != nullptr ? transom->LeftDoor()->Next() : nullptr);
        } else if (TGlassPanel* over = TransomPanelOver(APanel)) {
            found = over;
        } else {
            found = APanel->Next();
        }
    }
    if (found == nullptr)
        found = FShower->ExtremeLeftPanel();
    return found;
}

// Both directions share this loop; AStep is the neighbour function. With A selected, then a gap,
// then B, the first step lands on the gap and the second selects B. Nothing is drawn here, since
// the picture follows from the design's change of selection.
void TfrmView2DPanel::Walk(TGlassPanel* (TfrmView2DPanel::*AStep)(TGlassPanel*) const) {
    if (FShower == nullptr || !FShower->IsValid())
        return;
    // A design of gaps only has no panel to show: every panel is stepped over at most once.
    TGlassPanel* panel = FShower->SelectedPanel();
    for (int steps = FShower->Panels().Count(); steps > 0; --steps) {
        panel = (this->*AStep)(panel);
        if (panel == nullptr)
            return;
        if (!panel->IsGap()) {
            FShower->SetSelectedPanel(panel);
            return;
        }
    }
}

void TfrmView2DPanel::PreviousPanel() {
    Walk(&TfrmView2DPanel::PanelBefore);
}

void TfrmView2DPanel::NextPanel() {
    Walk(&TfrmView2DPanel::PanelAfter);
}

} // namespace vardell
