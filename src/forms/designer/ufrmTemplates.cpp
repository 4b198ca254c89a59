/*
 * Shows template cards for one combination of configuration, door and shower type, plus a 3D
 * preview of the focused card. A changed choice goes through RefreshData to SelectCombination,
 * which reuses a kept card set or has RenderCards draw one off screen, and ShowCards then hands
 * the set to the card view and the data source. Focusing a card moves the data set to the same
 * row, and LoadCurrentRecord turns that row's id into a template and draws it. The view and the
 * data source only borrow the sets, so they must be detached before a set is freed.
 * FDisableEventsCount silences the handlers while the code itself changes the controls.
 */
#include "forms/designer/ufrmTemplates.h"

#include "core/Debug.h"
#include "core/Registry.h"
#include "data_access/MemDataTable.h"
#include "forms/designer/Templates.h"
#include "forms/framework/Editors.h"
#include "geometry/unit3DConst.h"
#include "platform_qt/ErrorGuard.h"
#include "platform_qt/HourGlass.h"
#include "platform_qt/Scene3DSnapshot.h"
#include "platform_qt/Scene3DViewer.h"

#include <QAbstractListModel>
#include <QBuffer>
#include <QEvent>
#include <QListView>
#include <QMouseEvent>
#include <QIcon>
#include <QPixmap>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <exception>

namespace vardell {

namespace {

// These names are the registry keys of the saved choices; renaming one makes the next start fall
// back to the default.
constexpr char cAlternateRenderValue[] = "chkUseAlternate3DRender.Checked";
constexpr char cTabIndexValue[] = "TabControl.TabIndex";
constexpr char cShowerTypeValue[] = "rgShowerType.ItemIndex";
constexpr char cDoorTypeValue[] = "rgDoorType.ItemIndex";
constexpr int cCardSide = 200;
// The gap passed to DrawTo: 30 for the small cards against 5 for the large preview.
constexpr int cCardPanelGap = 30;
constexpr int cPreviewPanelGap = 5;

// Indexed by tab, so the order must match the captions in the constructor: 180°, 90°, 135°. The
// tab index is also what the registry stores, so reordering changes the meaning of a saved value.
const TShowerConfiguration cTabConfigurations[] = {TShowerConfiguration::scInline, TShowerConfiguration::scSquare,
                                                   TShowerConfiguration::scQuadrant};

// Equal red, green and blue with full opacity: Grey(0.42) gives 0.42, 0.42, 0.42, 1.
T3DColor Grey(double AValue) {
    return T3DColor{AValue, AValue, AValue, 1};
}

} // namespace

// One combination's cards: the rows ("id", "image", "is_favourite") and their pictures.
struct TfrmTemplates::TCards {
    std::unique_ptr<TMemDataTable> Rows;
    // Parallel to Rows: picture n belongs to record n. A null image marks a card that was not
    // rendered.
    std::vector<QImage> Pictures;
};

// The pictures of the shown cards for the card view, in row order.
class TTemplateCardModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // The model borrows the vector and does not copy it, so a caller must pass another vector or
    // nullptr before the old one is freed. The reset makes the view drop every index into the old
    // pictures.
    void SetPictures(const std::vector<QImage>* APictures) {
        beginResetModel();
        FPictures = APictures;
        endResetModel();
    }
    int rowCount(const QModelIndex& AParent = QModelIndex()) const override {
        // A valid parent means the view is asking for children of a card; a flat list has none.
        return AParent.isValid() || FPictures == nullptr ? 0 : static_cast<int>(FPictures->size());
    }
    QVariant data(const QModelIndex& AIndex, int ARole) const override {
        // Rows past the end are refused here because the vector access below is unchecked.
        if (FPictures == nullptr || !AIndex.isValid() || AIndex.row() >= rowCount())
            return {};
        // The card offers only its picture; every other role, text included, gets an empty value.
        if (ARole == Qt::DecorationRole) {
            const QImage& picture = (*FPictures)[static_cast<size_t>(AIndex.row())];
            // The blank has the full card size, since the view is told that all items are equally
            // large.
            if (picture.isNull()) {
                QPixmap blank(cCardSide, cCardSide);
                blank.fill(Qt::white);
                return QIcon(blank);
            }
            // The same picture whether the card is selected or not: the card's background marks it.
            const QPixmap pixmap = QPixmap::fromImage(picture);
            QIcon icon;
            // Without a pixmap of its own for the Selected mode, Qt would derive a tinted one from
            // the normal picture.
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Selected, QIcon::Active})
                icon.addPixmap(pixmap, mode);
            return icon;
        }
        return {};
    }

private:
    const std::vector<QImage>* FPictures = nullptr;
};

// Builds the controls and both scenes but fills in no choices and connects no page handlers;
// AfterConstruction does that.
TfrmTemplates::TfrmTemplates(QWidget* AOwner)
    : TfrmCustomDataViewerBase(AOwner) {
    setObjectName(QStringLiteral("frmTemplates"));
    setWindowTitle(QStringLiteral("Templates"));
    resize(1131, 570);
    // The page fills whatever it is shown in.
    LayoutControl->SetRootAlignment(Qt::Alignment());
    TLayoutGroup* root = LayoutControlGroup_Root;
    root->SetLayoutDirection(TLayoutDirection::ldHorizontal);

    TLayoutGroup* left = root->CreateGroup(QStringLiteral("grpTemplates"));
    left->SetShowCaption(false);
    left->SetShowBorder(false);
    left->SetAlignHorz(TLayoutAlignHorz::ahClient);
    left->SetAlignVert(TLayoutAlignVert::avClient);
    left->Insert(grpBarDockControl);

    TLayoutGroup* choices = left->CreateGroup(QStringLiteral("grpChoices"), TLayoutDirection::ldHorizontal);
    choices->SetShowCaption(false);
    choices->SetShowBorder(false);
    rgShowerType = new TRadioGroup();
    rgShowerType->setObjectName(QStringLiteral("rgShowerType"));
    rgShowerType->setTitle(QStringLiteral("Shower Type"));
    rgShowerType->SetColumns(2);
    rgDoorType = new TRadioGroup();
    rgDoorType->setObjectName(QStringLiteral("rgDoorType"));
    rgDoorType->setTitle(QStringLiteral("Door Configuration"));
    rgDoorType->SetColumns(3);
    chkUseAlternate3DRender = new TCheckBox(QStringLiteral("Use Alternate 3D Rendering"));
    chkUseAlternate3DRender->setObjectName(QStringLiteral("chkUseAlternate3DRender"));
    chkUseAlternate3DRender->setToolTip(
        QStringLiteral("Only select this option if you are having trouble viewing the templates in the grid"));
    for (QWidget* control : {static_cast<QWidget*>(rgShowerType), static_cast<QWidget*>(rgDoorType),
                             static_cast<QWidget*>(chkUseAlternate3DRender)}) {
        TLayoutItem* item = choices->CreateItem(QStringLiteral("lci") + control->objectName().mid(2), QString(), control);
        item->SetCaptionVisible(false);
    }
    left->Insert(grpSearchTop);
    grpSearchTop->setVisible(false);

    TLayoutGroup* cards = left->CreateGroup(QStringLiteral("grpCards"));
    cards->SetShowCaption(false);
    cards->SetShowBorder(false);
    cards->SetAlignVert(TLayoutAlignVert::avClient);
    TabControl = new TLayoutTabBar();
    TabControl->setObjectName(QStringLiteral("TabControl"));
    for (const char* caption : {"180° Templates", "90° Templates", "135° Templates"})
        TabControl->addTab(QString::fromUtf8(caption));
    cards->CreateItem(QStringLiteral("lciTabControl"), QString(), TabControl)->SetCaptionVisible(false);
    cvTemplates = new QListView();
    cvTemplates->setObjectName(QStringLiteral("cvTemplates"));
    cvTemplates->setViewMode(QListView::IconMode);
    cvTemplates->setIconSize(QSize(cCardSide, cCardSide));
    cvTemplates->setGridSize(QSize(cCardSide + 8, cCardSide + 8));
    cvTemplates->setSpacing(2);
    cvTemplates->setMovement(QListView::Static);
    cvTemplates->setResizeMode(QListView::Adjust);
    cvTemplates->setUniformItemSizes(true);
    cvTemplates->setWrapping(true);
    cvTemplates->setSelectionMode(QAbstractItemView::SingleSelection);
    cvTemplates->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cvTemplates->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cvTemplates->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    cvTemplates->setStyleSheet(QStringLiteral("QListView { background: white; }"
                                              "QListView::item { border: 2px solid white; padding: 2px; }"
                                              "QListView::item:selected { background: red; }"));
    // Room for three grid cells and 24 pixels to spare: 3 * 208 + 24 = 648 wide, and 224 high for
    // one row.
    cvTemplates->setMinimumSize(3 * (cCardSide + 8) + 24, cCardSide + 24);
    // The view is the model's parent and deletes it, so FCardModel is a plain pointer.
    FCardModel = new TTemplateCardModel(cvTemplates);
    cvTemplates->setModel(FCardModel);
    TLayoutItem* grid = cards->CreateItem(QStringLiteral("lciTemplates"), QString(), cvTemplates);
    grid->SetCaptionVisible(false);
    grid->SetAlignHorz(TLayoutAlignHorz::ahClient);
    grid->SetAlignVert(TLayoutAlignVert::avClient);
    memDebug = new TMemo();
    memDebug->setObjectName(QStringLiteral("memDebug"));
    memDebug->setReadOnly(true);
    lciDebug = left->CreateItem(QStringLiteral("lciDebug"), QString(), memDebug);
    lciDebug->SetCaptionVisible(false);

    root->CreateSplitter(QStringLiteral("splTemplates"));
    grpPreview = root->CreateGroup(QStringLiteral("grpPreview"));
    grpPreview->SetCaption(QStringLiteral("Template Preview"));
    grpPreview->SetAlignVert(TLayoutAlignVert::avClient);
    // glsPreview is set in both cases, so the event filter and the repaints need no distinction.
    // Code that needs a real viewer must test FPreviewViewer.
    if (OpenGLViewsAvailable()) {
        FPreviewViewer = new T3DSceneViewer();
        glsPreview = FPreviewViewer;
    } else {
        glsPreview = new QWidget();
        // A plain QWidget paints its palette's window colour only when auto fill is on.
        glsPreview->setAutoFillBackground(true);
        QPalette palette = glsPreview->palette();
        palette.setColor(QPalette::Window, Qt::white);
        glsPreview->setPalette(palette);
    }
    glsPreview->setObjectName(QStringLiteral("glsPreview"));
    glsPreview->setCursor(Qt::SizeAllCursor);
    glsPreview->setMinimumSize(320, 320);
    // The mouse and wheel events of the preview reach this form's eventFilter before the widget
    // itself sees them.
    glsPreview->installEventFilter(this);
    TLayoutItem* preview = grpPreview->CreateItem(QStringLiteral("lciPreview"), QString(), glsPreview);
    preview->SetCaptionVisible(false);
    preview->SetAlignHorz(TLayoutAlignHorz::ahClient);
    preview->SetAlignVert(TLayoutAlignVert::avClient);
    TLayoutGroup* buttons = grpPreview->CreateGroup(QStringLiteral("grpPreviewButtons"), TLayoutDirection::ldHorizontal);
    buttons->SetShowCaption(false);
    buttons->SetShowBorder(false);
    buttons->SetAlignVert(TLayoutAlignVert::avBottom);
    // Makes one of the two equally wide buttons. The item name swaps the three-letter prefix:
    // "btnClose" gives "lciClose".
    const auto bigButton = [&](TButton*& AButton, TLayoutItem*& AItem, const char* AName, const char* ACaption) {
        AButton = new TButton();
        AButton->setObjectName(QString::fromLatin1(AName));
        AButton->setText(QString::fromUtf8(ACaption));
        AButton->setAutoDefault(false);
        QFont font = AButton->font();
        font.setBold(true);
        AButton->setFont(font);
        AButton->setMinimumHeight(40);
        AItem = buttons->CreateItem(QStringLiteral("lci") + QString::fromLatin1(AName).mid(3), QString(), AButton);
        AItem->SetCaptionVisible(false);
        AItem->SetAlignHorz(TLayoutAlignHorz::ahClient);
    };
    bigButton(btnChooseTemplate, lciChooseTemplate, "btnChooseTemplate", "Choose Template");
    bigButton(btnClose, lciClose, "btnClose", "Close");

    // This must come before SetScene below, as it creates the camera that GLCTemplatePreview
    // points to. The longer focal length, 150 against 80, gives the preview a narrower view and so
    // a larger picture.
    SetUpScene(GLSTemplate, GLCTemplate, DCContainer, DCTemplate, "Template", 80);
    SetUpScene(GLSTemplatePreview, GLCTemplatePreview, DCContainerPreview, DCTemplatePreview, "TemplatePreview",
               150);
    if (FPreviewViewer != nullptr)
        FPreviewViewer->SetScene(&GLSTemplatePreview, GLCTemplatePreview);
}

// Data members are destroyed before the base class deletes the child widgets, so whatever a widget
// still borrows from this form has to be taken away here.
TfrmTemplates::~TfrmTemplates() {
    // The card view and the data source let go of the cards before they go.
    FCardModel->SetPictures(nullptr);
    dsData->SetDataSet(nullptr);
    FDataSet = nullptr;
    // GLSTemplatePreview is a member too and goes before the viewer, which is a child widget.
    if (FPreviewViewer != nullptr)
        FPreviewViewer->SetScene(nullptr, nullptr);
}

// Builds container, template and camera as nested objects that the scene owns; the references
// receive plain pointers to them. Drawn parts go into the inner cube while turning and aiming use
// the outer one, so emptying the inner cube leaves the turn and the camera's target alone.
void TfrmTemplates::SetUpScene(T3DScene& AScene, T3DCamera*& ACamera, T3DDummyCube*& AContainer,
                               T3DDummyCube*& ATemplate, const char* APrefix, double AFocalLength) {
    T3DDummyCube& objects = AScene.Objects();
    AContainer = objects.AddChild(std::make_unique<T3DDummyCube>(std::string("DCContainer") + APrefix));
    ATemplate = AContainer->AddChild(std::make_unique<T3DDummyCube>(std::string("DC") + APrefix));
    ACamera = objects.AddChild(std::make_unique<T3DCamera>(std::string("GLC") + APrefix));
    ACamera->SetPosition(0, 250, 5000);
    ACamera->SetDepthOfView(100000);
    ACamera->SetNearPlaneBias(1);
    ACamera->SetFocalLength(AFocalLength);
    ACamera->SetTargetObject(AContainer);
    // As a child of the camera the light travels with it, so the side facing the viewer stays lit
    // while the preview is turned.
    T3DLightSource* light = ACamera->AddChild(std::make_unique<T3DLightSource>("GLLightSource"));
    light->SetDiffuse(Grey(0.42));
    light->SetAmbient(Grey(0.38));
    light->SetPosition(0, 0, 2000);
}

// Restores the saved choices with the handlers silenced, so that setting them neither renders
// cards nor writes the registry again.
void TfrmTemplates::AfterConstruction() {
    TfrmCustomDataViewerBase::AfterConstruction();
    lciDebug->setVisible(DebugInfo().DebugMode());
    DisableEventHandlers();
    const std::string key = GetFormRegistryKey();
    chkUseAlternate3DRender->setChecked(RegReadBool(HKEY_CURRENT_USER, key, cAlternateRenderValue, false));
    // A stored index outside the tabs is pulled to the nearest one: 7 becomes 2 and -1 becomes 0.
    TabControl->SetItemIndex(std::clamp(RegReadInteger(HKEY_CURRENT_USER, key, cTabIndexValue, 0), 0, 2));
    rgShowerType->SetItems({{QStringLiteral("Swing Door"), TVariant(0)},
                            {QStringLiteral("Sliding Door"), TVariant(1)}});
    rgShowerType->SetItemIndex(std::clamp(RegReadInteger(HKEY_CURRENT_USER, key, cShowerTypeValue, 0), 0, 1));
    // The captions depend on the shower type, so they are filled after it is set and before a door
    // is picked from them.
    FillDoorCaptions();
    rgDoorType->SetItemIndex(std::clamp(RegReadInteger(HKEY_CURRENT_USER, key, cDoorTypeValue, 0), 0, 2));

    // The materials must exist before the first drawing, because DrawTo receives this library for
    // cards and preview alike.
    T3DMaterial& glass = matLibTemplates.AddMaterial("matGlass");
    // Both faces get the same values, so a panel looks alike from the front and from behind when
    // the preview is turned.
    for (T3DFaceProperties* face : {&glass.FrontProperties(), &glass.BackProperties()}) {
        face->Ambient = Grey(1);
        face->Diffuse = GlassColour;
    }
    glass.SetBlendingMode(T3DBlendingMode::Transparency);
    T3DMaterial& hardware = matLibTemplates.AddMaterial("matHardware");
    for (T3DFaceProperties* face : {&hardware.FrontProperties(), &hardware.BackProperties()}) {
        face->Ambient = Grey(0.8);
        face->Diffuse = Grey(0.8);
    }

    TabControl->OnTabChanged = [this](int AIndex) { TabChanged(AIndex); };
    rgShowerType->OnClick = [this](QObject*) { ShowerTypeClick(); };
    rgDoorType->OnClick = [this](QObject*) { DoorTypeClick(); };
    ConnectGuarded(chkUseAlternate3DRender, &QCheckBox::toggled, this, [this](bool) { AlternateRenderChange(); });
    // A view gets a new selection model with each setModel, so this connection relies on the
    // constructor having set the card model already. An invalid index has row -1, which
    // CardFocused turns away.
    ConnectGuarded(cvTemplates->selectionModel(), &QItemSelectionModel::currentChanged, this,
                   [this](const QModelIndex& ACurrent, const QModelIndex&) { CardFocused(ACurrent.row()); });
    ConnectGuarded(cvTemplates, &QListView::doubleClicked, this,
                   [this](const QModelIndex&) { FireEvent(OnCardDoubleClick, this); });
    EnableEventHandlers();
}

void TfrmTemplates::FormShow(QObject* ASender) {
    TfrmCustomDataViewerBase::FormShow(ASender);
    // Changes only the vertical policy and keeps the horizontal one; updateGeometry makes the
    // parent layout take the new policy into account.
    QSizePolicy policy = LayoutControl->sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Expanding);
    LayoutControl->setSizePolicy(policy);
    LayoutControl->updateGeometry();
}

// A counter and not a flag, because the calls nest: after two calls one EnableEventHandlers leaves
// 1, and the handlers stay silent until the count is back at 0.
void TfrmTemplates::DisableEventHandlers() { ++FDisableEventsCount; }

void TfrmTemplates::EnableEventHandlers() {
    // The count stops at 0; below that, a later DisableEventHandlers would only bring it back to 0
    // and silence nothing.
    if (FDisableEventsCount > 0)
        --FDisableEventsCount;
}

TShowerConfiguration TfrmTemplates::Configuration() const {
    const int tab = TabControl->ItemIndex();
    // With no tab selected the index is negative, and the first tab's configuration is used.
    return tab >= 0 && tab < 3 ? cTabConfigurations[tab] : TShowerConfiguration::scInline;
}

TDoorType TfrmTemplates::DoorType() const {
    // Door types count from 1 and radio items from 0, so item 2 is door type 3. With nothing
    // selected, -1 is clamped to 0 and gives door type 1.
    return static_cast<TDoorType>(std::clamp(rgDoorType->ItemIndex(), 0, 2) + 1);
}

TShowerType TfrmTemplates::ShowerType() const {
    return rgShowerType->ItemIndex() == 1 ? TShowerType::stSlider : TShowerType::stSwing;
}

int TfrmTemplates::CombinationIndex(TShowerConfiguration AConfiguration, TDoorType ADoor, TShowerType AType) {
    // Gives each combination its own slot: six per configuration, two per door, one per shower
    // type. Configuration value 2 with door 3 and a slider is 12 + 4 + 1 = 17. The 24 slots of
    // FMemDataSets hold configuration values 0 to 3, as 3 * 6 + 4 + 1 = 23 is the last; another
    // configuration needs a larger array.
    return static_cast<int>(AConfiguration) * 6 + (ADoor - 1) * 2 + (AType == TShowerType::stSlider ? 1 : 0);
}

// Both shower types list the doors in the same order, left, right, double, so a door index keeps
// its meaning when the captions change.
void TfrmTemplates::FillDoorCaptions() {
    const bool swing = ShowerType() == TShowerType::stSwing;
    const QString captions[3] = {swing ? QStringLiteral("Hinged Left") : QStringLiteral("Single-Sliding Left"),
                                 swing ? QStringLiteral("Hinged Right") : QStringLiteral("Single-Sliding Right"),
                                 swing ? QStringLiteral("Double Door") : QStringLiteral("Double-Sliding")};
    std::vector<TRadioGroupItem> items;
    for (int door = 1; door <= 3; ++door)
        items.push_back({captions[door - 1], TVariant(door)});
    rgDoorType->SetItems(items);
}

TTemplate* TfrmTemplates::SelectedTemplate() {
    // The type is written into the template in the shared list, not into a copy.
    if (FSelectedTemplate != nullptr)
        FSelectedTemplate->SetShowerType(ShowerType());
    return FSelectedTemplate;
}

std::vector<QImage> TfrmTemplates::CardPictures() const {
    // Returns a copy, so the caller's images do not depend on how long the card set lives.
    return FShown != nullptr ? FShown->Pictures : std::vector<QImage>{};
}

void TfrmTemplates::RefreshData() {
    // BeginRefresh needs its EndRefresh on both paths, so an exception from rendering is caught,
    // the refresh is ended, and the exception goes on.
    BeginRefresh();
    try {
        SelectCombination();
    } catch (...) {
        EndRefresh();
        throw;
    }
    EndRefresh();
}

void TfrmTemplates::SelectCombination() {
    const int index = CombinationIndex(Configuration(), DoorType(), ShowerType());
    // A reference to the slot, so the assignment further down fills the array itself.
    std::unique_ptr<TCards>& kept = FMemDataSets[static_cast<size_t>(index)];
    if (kept) {
        ShowCards(kept.get());
        return;
    }
    // A picture that could not be rendered leaves its card blank; such a set is shown but not
    // kept, so the next visit renders it again.
    std::unique_ptr<TCards> cards = RenderCards();
    // A combination without any templates also counts as complete, since none_of is true for an
    // empty range; its empty set is kept.
    const bool complete = std::none_of(cards->Pictures.begin(), cards->Pictures.end(),
                                       [](const QImage& APicture) { return APicture.isNull(); });
    // The set on show may be the one in FUnkept, which the assignment below frees, so the view and
    // the data source let go of it first. This waits until rendering is done, so the old cards
    // stay attached if RenderCards throws.
    ShowCards(nullptr);
    if (complete) {
        kept = std::move(cards);
        ShowCards(kept.get());
    } else {
        FUnkept = std::move(cards);
        ShowCards(FUnkept.get());
    }
}

// Walks the whole template list, draws each match into the card scene, and adds one record and one
// picture per match, in list order.
std::unique_ptr<TfrmTemplates::TCards> TfrmTemplates::RenderCards() {
    THourGlass hourGlass;
    DisableEventHandlers();
    // The destructor lowers the count again on every way out, including an exception.
    struct TEnable {
        TfrmTemplates& Form;
        ~TEnable() { Form.EnableEventHandlers(); }
    } enable{*this};
    ++FRenderCount;
    const TShowerConfiguration configuration = Configuration();
    const TDoorType door = DoorType();
    const TShowerType type = ShowerType();
    const bool swing = type == TShowerType::stSwing;
    const bool alternate = chkUseAlternate3DRender->isChecked();

    auto cards = std::make_unique<TCards>();
    TDATableData table;
    table.TableName = "Templates";
    table.Schema.Fields = {{"id", TDAFieldType::Integer, 0},
                          {"image", TDAFieldType::Blob, 0},
                          {"is_favourite", TDAFieldType::Boolean, 0}};
    T3DSnapshotRenderer renderer;
    // The cards are seen from higher up than the preview, whose camera starts at the 250 set by
    // SetUpScene.
    GLCTemplate->SetY(2000);
    // Holds the first failure. After it no more templates are drawn, but their rows are still
    // added: if the third of five matches fails, there are two pictures, three blank cards and
    // five records.
    std::exception_ptr failure;
    TTemplateList& list = TemplateList();
    for (std::size_t i = 0; i < list.Count(); ++i) {
        TTemplate& item = list.Item(i);
        if (item.Configuration() != configuration || item.DoorType() != door)
            continue;
        // Swing takes every template that passed the test above, while a slider takes only the
        // compatible ones.
        if (!swing && !item.IsSliderCompatible())
            continue;
        QImage picture;
        std::string bytes;
        if (!failure) {
            try {
                item.DrawTo(*DCTemplate, matLibTemplates, cCardPanelGap, swing, &GLSTemplate);
                // The turn is on the container, around the parts just drawn into DCTemplate.
                DCContainer->SetTurnAngle(30);
                picture = renderer.Snapshot(GLSTemplate, *GLCTemplate, QSize(cCardSide, cCardSide), 96,
                                            alternate ? T3DSnapshotRenderer::TSampling::Plain
                                                      : T3DSnapshotRenderer::TSampling::Smoothed);
                QByteArray stream;
                QBuffer buffer(&stream);
                buffer.open(QIODevice::WriteOnly);
                picture.save(&buffer, "BMP");
                bytes.assign(stream.constData(), static_cast<std::size_t>(stream.size()));
            } catch (...) {
                failure = std::current_exception();
                // Saving can fail after the snapshot has succeeded. Clearing the picture then
                // makes the card count as failed, in step with its empty record.
                picture = QImage();
            }
        }
        // The id is the template's position in TemplateList(), not its database id, and
        // LoadCurrentRecord uses it as an index. The order of that list must therefore not change
        // while card sets are kept.
        table.Rows.push_back(TDARow{TDAValue::Integer(static_cast<int64_t>(i)),
                                   bytes.empty() ? TDAValue::Null() : TDAValue::Text(std::move(bytes)),
                                   TDAValue::Boolean(false)});
        cards->Pictures.push_back(std::move(picture));
    }
    // The parts of the last template drawn would otherwise stay in the card scene until the next
    // rendering.
    DCTemplate->DeleteChildren();
    cards->Rows = std::make_unique<TMemDataTable>(nullptr);
    cards->Rows->LoadFromData(table);
    cards->Rows->First();
    // The failure is passed on only now, when the rows and the table are complete.
    if (failure)
        HandleException(failure);
    return cards;
}

// Points the view and the data source at one set, or at none for nullptr. The set stays owned by
// FMemDataSets or FUnkept.
void TfrmTemplates::ShowCards(TCards* ACards) {
    FShown = ACards;
    DisableEventHandlers();
    FCardModel->SetPictures(ACards != nullptr ? &ACards->Pictures : nullptr);
    SetDataSet(ACards != nullptr ? ACards->Rows.get() : nullptr);
    if (ACards != nullptr && ACards->Rows->RecordCount() > 0) {
        // The focused card follows the table's own record number, so the two agree; a negative
        // number falls back to the first card. The handlers are silenced, so CardFocused does not
        // run for this.
        const int row = std::max(0, ACards->Rows->RecNo());
        cvTemplates->setCurrentIndex(FCardModel->index(row));
    }
    EnableEventHandlers();
}

void TfrmTemplates::CardFocused(int ARow) {
    // The row is checked against the data set because the focus can change while no set is
    // attached or with no card current.
    if (FDisableEventsCount > 0 || FDataSet == nullptr || ARow < 0 || ARow >= FDataSet->RecordCount())
        return;
    // Moves by stepping from the start: row 3 is First and three times Next.
    FDataSet->First();
    for (int i = 0; i < ARow; ++i)
        FDataSet->Next();
    // The old selection is dropped first, so it does not survive if loading the new record throws.
    ClearCurrentRecord();
    LoadCurrentRecord();
}

void TfrmTemplates::ClearCurrentRecord() {
    // Only the pointer is cleared; the template belongs to the shared list.
    FSelectedTemplate = nullptr;
}

void TfrmTemplates::LoadCurrentRecord() {
    TfrmCustomDataViewerBase::LoadCurrentRecord();
    memDebug->SetText("");
    // Without a record the preview is emptied as well, or it would go on showing the previous
    // template.
    if (FDataSet == nullptr || FDataSet->RecordCount() == 0) {
        DCTemplatePreview->DeleteChildren();
        glsPreview->update();
        return;
    }
    const int64_t id = FDataSet->FieldByName("id").AsInteger();
    FSelectedTemplate = &TemplateList().Item(static_cast<std::size_t>(id));
    // The preview is drawn for the chosen shower type, so one template can appear with a swing or
    // a sliding door.
    FSelectedTemplate->DrawTo(*DCTemplatePreview, matLibTemplates, cPreviewPanelGap,
                              ShowerType() == TShowerType::stSwing, &GLSTemplatePreview);
    glsPreview->update();
    memDebug->SetText("Template Id: " + std::to_string(FSelectedTemplate->DBTemplateId()) + "\r\n" +
                      FSelectedTemplate->GetDebugText());
}

void TfrmTemplates::TabChanged(int AIndex) {
    if (FDisableEventsCount > 0)
        return;
    RefreshData();
    RegWriteInteger(HKEY_CURRENT_USER, GetFormRegistryKey(), cTabIndexValue, AIndex);
}

void TfrmTemplates::ShowerTypeClick() {
    if (FDisableEventsCount > 0)
        return;
    // Refilling the door group and restoring its index must not run DoorTypeClick. The inner block
    // ends the silence before RefreshData, so the whole change causes one refresh.
    DisableEventHandlers();
    {
        struct TEnable {
            TfrmTemplates& Form;
            ~TEnable() { Form.EnableEventHandlers(); }
        } enable{*this};
        // The door index is saved because the items are replaced, and then put back: "Hinged
        // Right" at index 1 becomes "Single-Sliding Right".
        const int door = rgDoorType->ItemIndex();
        FillDoorCaptions();
        rgDoorType->SetItemIndex(door);
    }
    RefreshData();
    RegWriteInteger(HKEY_CURRENT_USER, GetFormRegistryKey(), cShowerTypeValue, rgShowerType->ItemIndex());
}

void TfrmTemplates::DoorTypeClick() {
    if (FDisableEventsCount > 0)
        return;
    RefreshData();
    RegWriteInteger(HKEY_CURRENT_USER, GetFormRegistryKey(), cDoorTypeValue, rgDoorType->ItemIndex());
}

void TfrmTemplates::AlternateRenderChange() {
    if (FDisableEventsCount > 0)
        return;
    RegWriteBool(HKEY_CURRENT_USER, GetFormRegistryKey(), cAlternateRenderValue, chkUseAlternate3DRender->isChecked());
    RefreshData();
}

bool TfrmTemplates::eventFilter(QObject* AWatched, QEvent* AEvent) {
    if (AWatched == glsPreview) {
        switch (AEvent->type()) {
        case QEvent::MouseMove: {
            auto* move = static_cast<QMouseEvent*>(AEvent);
            const QPoint at = move->position().toPoint();
            // Dragging with any button turns the preview, and so does moving with Shift held.
            if (move->buttons() != Qt::NoButton || (move->modifiers() & Qt::ShiftModifier)) {
                // The arguments are the old position minus the new one: from (100, 100) to (110,
                // 95) they are 5 and -10.
                GLCTemplatePreview->MoveAroundTarget(FY - at.y(), FX - at.x());
                glsPreview->update();
            }
            // Stored on every move, turning or not, so the next turn starts from the last position
            // without a jump. Returning false lets the widget handle the move as well.
            FX = at.x();
            FY = at.y();
            return false;
        }
        case QEvent::MouseButtonPress: {
            const QPoint at = static_cast<QMouseEvent*>(AEvent)->position().toPoint();
            FX = at.x();
            FY = at.y();
            return false;
        }
        case QEvent::Wheel: {
            auto* wheel = static_cast<QWheelEvent*>(AEvent);
            // One wheel notch is 120 units. A notch forward scales the distance by 1 / 1.1, so
            // 5000 becomes about 4545, and a notch back makes it 5500. The factor is always
            // positive, so the camera does not pass through its target.
            const double factor = std::pow(1.1, -(wheel->angleDelta().y() / 120.0));
            const T3DVector target = DCContainerPreview->AbsolutePosition();
            GLCTemplatePreview->SetPosition(target + (GLCTemplatePreview->Position() - target) * factor);
            glsPreview->update();
            wheel->accept();
            return true;
        }
        case QEvent::MouseButtonDblClick:
            // Qt does not support exceptions that leave an event handler, so the callback runs
            // through RunGuarded.
            RunGuarded([this] { FireEvent(OnPreviewDoubleClick, this); });
            return true;
        default:
            break;
        }
    }
    return TfrmCustomDataViewerBase::eventFilter(AWatched, AEvent);
}

} // namespace vardell
