#pragma once
// The template browser: the built-in templates of one configuration (a tab), shower type and
// door configuration as cards with pictures the program renders itself, and a 3D preview of the
// focused card's template that the mouse turns and the wheel moves nearer or farther. Each
// combination's cards are rendered once and kept while the page lives.

#include "core/DoorType.h"
#include "core/Types.h"
#include "forms/framework/ufrmCustomDataViewerBase.h"
#include "geometry/unit3DObjects.h"

#include <QImage>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QListView;
class QWidget;

namespace vardell {

class TButton;
class TCheckBox;
class TLayoutTabBar;
class TMemo;
class TRadioGroup;
class TTemplate;
class TTemplateCardModel;
class T3DSceneViewer;

class TfrmTemplates : public TfrmCustomDataViewerBase {
    Q_OBJECT
public:
    explicit TfrmTemplates(QWidget* AOwner = nullptr);
    ~TfrmTemplates() override;
    static std::string StaticClassName() { return "TfrmTemplates"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The focused card's template (it belongs to the program's template list), or nullptr. Every
    // read first gives that template the shower type chosen on the page.
    TTemplate* SelectedTemplate();

    // A double-click on a card or on the preview.
    TNotifyEvent OnCardDoubleClick;
    TNotifyEvent OnPreviewDoubleClick;

    // --- components ---
    TRadioGroup* rgShowerType = nullptr;
    TRadioGroup* rgDoorType = nullptr;
    TCheckBox* chkUseAlternate3DRender = nullptr;
    TLayoutTabBar* TabControl = nullptr;
    QListView* cvTemplates = nullptr;
    TMemo* memDebug = nullptr;
    TLayoutItem* lciDebug = nullptr;
    TLayoutGroup* grpPreview = nullptr;
    // The 3D preview; a plain white panel where the platform has no OpenGL (then PreviewViewer
    // is nullptr).
    QWidget* glsPreview = nullptr;
    T3DSceneViewer* PreviewViewer() const noexcept { return FPreviewViewer; }
    TButton* btnChooseTemplate = nullptr;
    TButton* btnClose = nullptr;
    TLayoutItem* lciChooseTemplate = nullptr;
    TLayoutItem* lciClose = nullptr;

    // The card scene and the preview scene.
    T3DMaterialLibrary matLibTemplates;
    T3DScene GLSTemplate;
    T3DCamera* GLCTemplate = nullptr;
    T3DDummyCube* DCContainer = nullptr;
    T3DDummyCube* DCTemplate = nullptr;
    T3DScene GLSTemplatePreview;
    T3DCamera* GLCTemplatePreview = nullptr;
    T3DDummyCube* DCContainerPreview = nullptr;
    T3DDummyCube* DCTemplatePreview = nullptr;

    // The configuration, door type and shower type now chosen.
    TShowerConfiguration Configuration() const;
    TDoorType DoorType() const;
    TShowerType ShowerType() const;
    // How many combinations have been rendered, and the pictures of the one shown.
    int RenderCount() const noexcept { return FRenderCount; }
    std::vector<QImage> CardPictures() const;

protected:
    void AfterConstruction() override;
    // The record pages' show, but the cards and the preview keep filling the page's height.
    void FormShow(QObject* ASender) override;
    void RefreshData() override;
    bool OwnsDataSet() const override { return false; }
    std::string GetKeyFieldName() const override { return "id"; }
    void LoadCurrentRecord() override;
    void ClearCurrentRecord() override;
    void DisableEventHandlers() override;
    void EnableEventHandlers() override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    struct TCards;

    static int CombinationIndex(TShowerConfiguration AConfiguration, TDoorType ADoor, TShowerType AType);
    void FillDoorCaptions();
    // The cards of the chosen combination, rendered when they are not kept yet.
    void SelectCombination();
    std::unique_ptr<TCards> RenderCards();
    void ShowCards(TCards* ACards);
    void CardFocused(int ARow);
    void TabChanged(int AIndex);
    void ShowerTypeClick();
    void DoorTypeClick();
    void AlternateRenderChange();
    void SetUpScene(T3DScene& AScene, T3DCamera*& ACamera, T3DDummyCube*& AContainer, T3DDummyCube*& ATemplate,
                    const char* APrefix, double AFocalLength);

    std::array<std::unique_ptr<TCards>, 24> FMemDataSets;
    // The cards of a combination whose rendering failed: shown, not kept.
    std::unique_ptr<TCards> FUnkept;
    TCards* FShown = nullptr;
    TTemplateCardModel* FCardModel = nullptr;
    T3DSceneViewer* FPreviewViewer = nullptr;
    TTemplate* FSelectedTemplate = nullptr;
    int FX = 0;
    int FY = 0;
    int FRenderCount = 0;
    int FDisableEventsCount = 0;
};

} // namespace vardell
