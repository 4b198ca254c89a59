/*
 * Builds the dialog over the selected panel of the base's working copy and carries values between
 * that panel and the controls. The constructor lays out the controls and hooks their handlers;
 * AfterConstruction, once the copy exists, finds the panel, fills the lists and docks the preview.
 * Loading then runs from thickness to the type list to the type, because the types offered depend
 * on the thickness, and FLoading keeps the thickness and treatment handlers quiet meanwhile.
 * Ticking a treatment writes to the panel at once, while glass, stamp and edges wait for
 * mSaveData, which looks up the glass product before it stores any of them.
 */
#include "forms/designer/ufrmBOGlassPanelEditor.h"

#include "business/CatalogueRows.h"
#include "business/Edge.h"
#include "business/Glass.h"
#include "business/GlassPanel.h"
#include "business/Shower.h"
#include "core/Exceptions.h"
#include "data_access/Storage.h"
#include "forms/designer/ufrmBOEdgeEditor.h"
#include "forms/framework/Layout.h"
#include "forms/framework/udtmSS.h"
#include "models/ShowerDefaultsIntf.h"

#include <QScopeGuard>

#include <algorithm>

namespace vardell {

namespace {

// Asked of the storage on each call, so no reference to a catalogue is kept in the dialog.
TDBGlassCatalogue& AccountGlassCatalogue() {
    return DAStorage().GlassCatalogues().Catalogue();
}

// An empty combo has a Null value and comes out as -1, which is then passed on as the id in
// catalogue lookups.
int IntValue(const TVariant& AValue, int ADefault = -1) {
    return AValue.IsNull() ? ADefault : static_cast<int>(AValue.AsInteger());
}

TLayoutGroup* Row(TLayoutGroup* AParent, const char* AName) {
    return AParent->CreatePlainRow(QString::fromLatin1(AName));
}

} // namespace

// Reads nothing from the design: the working copy is only made in AfterConstruction, so everything
// that depends on the panel waits until then.
TfrmBOGlassPanelEditor::TfrmBOGlassPanelEditor(QWidget* AOwner, TShower* AOriginalShower,
                                               TContainer* AContainer)
    : TfrmBOShowerDataEditorBase(AOwner, AOriginalShower, AContainer) {
    setObjectName(QStringLiteral("frmBOGlassPanelEditor"));
    setWindowTitle(QStringLiteral("Glass Panel Editor"));

    TLayoutGroup* columns = Row(LayoutControlGroup_Root, "grpColumns");

    grpGlassDetails = columns->CreateGroup(QStringLiteral("grpGlassDetails"));
    grpGlassDetails->SetCaption(QStringLiteral("Glass Details"));
    grpGlassDetails->SetAlignVert(TLayoutAlignVert::avTop);
    TLayoutGroup* glassRow = Row(grpGlassDetails, "grpGlass");
    cbxGlassThickness = new TImageComboBox;
    cbxGlassThickness->setObjectName(QStringLiteral("cbxGlassThickness"));
    glassRow->CreateItem(QStringLiteral("lciGlassThickness"), QStringLiteral("Thickness"), cbxGlassThickness);
    cbxGlassType = new TImageComboBox;
    cbxGlassType->setObjectName(QStringLiteral("cbxGlassType"));
    cbxGlassType->setMinimumWidth(160);
    glassRow->CreateItem(QStringLiteral("lciGlassType"), QStringLiteral("Glass Type"), cbxGlassType);
    grpGlassDetails->CreateSeparator(QStringLiteral("sepGlassStamp"));
    TLayoutGroup* stampRow = Row(grpGlassDetails, "grpGlassStamp");
    cbxGlassStamp = new TImageComboBox;
    cbxGlassStamp->setObjectName(QStringLiteral("cbxGlassStamp"));
    stampRow->CreateItem(QStringLiteral("lciGlassStamp"), QStringLiteral("Glass Stamp"), cbxGlassStamp);
    cbxGlassStampPosition = new TImageComboBox;
    cbxGlassStampPosition->setObjectName(QStringLiteral("cbxGlassStampPosition"));
    stampRow->CreateItem(QStringLiteral("lciGlassStampPosition"), QStringLiteral("Position"),
                         cbxGlassStampPosition);
    edtGlassStampPositionCustom = new TTextEdit;
    edtGlassStampPositionCustom->setObjectName(QStringLiteral("edtGlassStampPositionCustom"));
    // The layout item is kept as well as the edit, because ApplyStampRules enables or disables the
    // item.
    lciGlassStampPositionCustom =
        grpGlassDetails->CreateItem(QStringLiteral("lciGlassStampPositionCustom"),
                                    QStringLiteral("Custom Position"), edtGlassStampPositionCustom);
    grpGlassDetails->CreateSeparator(QStringLiteral("sepGlassTreatments"));
    cbxGlassTreatments = new TCheckComboBox;
    cbxGlassTreatments->setObjectName(QStringLiteral("cbxGlassTreatments"));
    cbxGlassTreatments->SetEmptyText(QStringLiteral("Glass Treatments"));
    grpGlassDetails->CreateItem(QStringLiteral("lciGlassTreatments"), QStringLiteral("Treatments"),
                                cbxGlassTreatments);

    grpEdges = columns->CreateGroup(QStringLiteral("grpEdges"));
    grpEdges->SetCaption(QStringLiteral("Edges"));
    grpEdges->SetAlignVert(TLayoutAlignVert::avTop);

    columns->CreateSeparator(QStringLiteral("sepPanelPreview"));
    grpPanelPreview = columns->CreateGroup(QStringLiteral("grpPanelPreview"));
    grpPanelPreview->SetCaption(QStringLiteral("Panel Preview"));
    grpPanelPreview->SetAlignVert(TLayoutAlignVert::avClient);
    grpPanelPreview->SetAlignHorz(TLayoutAlignHorz::ahClient);
    // Created without a control; AfterConstruction moves the preview form into it.
    lciPanelPreview = grpPanelPreview->CreateItem(QStringLiteral("lciPanelPreview"), QString(), nullptr);
    lciPanelPreview->SetCaptionVisible(false);
    lciPanelPreview->SetAlignHorz(TLayoutAlignHorz::ahClient);
    lciPanelPreview->SetAlignVert(TLayoutAlignVert::avClient);

    // The handlers mark the data changed themselves; changes made while loading mark nothing.
    cbxGlassThickness->OnChange = [this](QObject* ASender) {
        // mLoadData sets the thickness and refills the type list itself, so a change made by
        // loading must neither refill the list again nor mark the data changed.
        if (FLoading)
            return;
        EditorChanged(ASender);
        GlassThicknessChanged();
    };
    // Needs no FLoading test of its own around ApplyStampRules, which only switches controls on
    // and off; mLoadData calls it once more when stamp and position are both in place.
    cbxGlassStamp->OnChange = [this](QObject* ASender) {
        EditorChanged(ASender);
        ApplyStampRules();
    };
    cbxGlassStampPosition->OnChange = [this](QObject* ASender) {
        EditorChanged(ASender);
        ApplyStampRules();
    };
    cbxGlassTreatments->OnChange = [this](QObject* ASender) {
        // Without this test, ticking the first item during a load would write the half-ticked list
        // back to the panel. For a panel with treatments A and C, ticking A would store just A,
        // and C would no longer be found when its turn came.
        if (FLoading)
            return;
        EditorChanged(ASender);
        GlassTreatmentsChanged();
    };
}

// Defined here, where TfrmBOEdgeEditor is a complete type; the header only declares it, and the
// destructor has to free the edge editors.
TfrmBOGlassPanelEditor::~TfrmBOGlassPanelEditor() = default;

void TfrmBOGlassPanelEditor::AfterConstruction() {
    TfrmBOShowerDataEditorBase::AfterConstruction();
    // Must follow the inherited call, which makes the working copy. The pointer belongs to that
    // copy, not to this dialog, and every later load and save uses it.
    FGlassPanel = Shower()->SelectedPanel();
    if (FGlassPanel == nullptr)
        throw EkwDeveloperException("The glass panel editor needs a selected panel.");

    // The preview follows the working copy: every change made here is drawn at once.
    FfrmView2DPanel = TfrmCustom::Create<TfrmView2DPanel>(nullptr, false, false);
    FfrmView2DPanel->SetShower(Shower());
    FfrmView2DPanel->setMinimumSize(280, 320);
    FfrmView2DPanel->MoveIntoLayoutItem(lciPanelPreview);
    grpPanelPreview->SetLookAndFeel(lafGroupNoBorders);

    TDBGlassCatalogue& catalogue = AccountGlassCatalogue();
    FillGlassThicknessCombo(cbxGlassThickness->Properties(), catalogue.Products(),
                            FGlassPanel->Glass().Thickness().Id());

    // The items carry only the description, so a treatment is recognised by its text, both when
    // mLoadData ticks items and when the ticked texts are stored.
    cbxGlassTreatments->ClearItems();
    TMemDataTable& treatments = catalogue.Treatments();
    {
        TWalkedTable walked(treatments);
        const int description = treatments.FieldIndex("Description");
        for (treatments.First(); !treatments.Eof(); treatments.Next())
            cbxGlassTreatments->AddCheckItem(
                QString::fromStdString(treatments.FieldValue(description).AsString()));
    }

    TImageComboProperties& stamps = cbxGlassStamp->Properties();
    {
        TImageComboUpdate update(stamps);
        stamps.Clear();
        // The Null item comes first and does not depend on the defaults, so "No Stamp" can be
        // chosen even when one of the three lookups below returns nothing.
        stamps.Add(TVariant::Null(), rsNoStamp);
        if (const std::shared_ptr<IShowerDefaults> defaults = Shower()->ShowerDefaults())
            if (const std::shared_ptr<IGlassDefaults> glass = defaults->GetGlass())
                if (const std::shared_ptr<IGlassStampDefaults> stampDefaults = glass->GetStampDefaults())
                    for (const std::string& name : stampDefaults->GetGlassStampList())
                        stamps.Add(TVariant(name), name);
    }

    TImageComboProperties& positions = cbxGlassStampPosition->Properties();
    {
        TImageComboUpdate update(positions);
        positions.Clear();
        if (dtmSS != nullptr)
            positions.Items = dtmSS->cbxGlassStampPosition.Items;
        // The index is negative when the list has no default item, as when dtmSS is null and the
        // list stays empty; the rewording is then skipped. Otherwise the item shows what the
        // default means for this panel: a default text of "X" reads "Default (X)".
        const int defaultItem =
            positions.IndexOfValue(TVariant(static_cast<int>(Ord(TGlassStampPosition::gspDefault))));
        if (defaultItem >= 0)
            positions.Items[static_cast<size_t>(defaultItem)].Description =
                "Default (" + GlassStampPositionText(FGlassPanel->GetGlassStampPositionDefault()) + ")";
    }
}

void TfrmBOGlassPanelEditor::mLoadData() {
    TfrmBOShowerDataEditorBase::mLoadData();
    FLoading = true;
    // Resets the flag on every way out, also when a step below throws; a flag left on would
    // silence the thickness and treatment handlers for good.
    const auto loaded = qScopeGuard([this] { FLoading = false; });

    grpGlassDetails->SetCaption(QString::fromStdString(FGlassPanel->AsString(true)));
    cbxGlassThickness->SetEditValue(TVariant(FGlassPanel->Glass().Thickness().Id()));
    // The thickness must be set before this call, which reads it from the combo. The call may
    // choose the previous type again, so the panel's own type is set afterwards and wins.
    FillGlassTypeList();
    cbxGlassType->SetEditValue(TVariant(FGlassPanel->Glass().GlassType().Id()));

    const std::optional<std::string>& stamp = FGlassPanel->GlassStamp();
    // "No Stamp" is the item whose value is Null.
    if (stamp)
        cbxGlassStamp->SetEditValue(TVariant(*stamp));
    else
        cbxGlassStamp->setCurrentIndex(cbxGlassStamp->Properties().IndexOfValue(TVariant::Null()));
    cbxGlassStampPosition->SetEditValue(TVariant(static_cast<int>(Ord(FGlassPanel->GlassStampPosition()))));
    edtGlassStampPositionCustom->SetText(FGlassPanel->GlassStampPositionCustom());
    // Called directly so that the enabled states fit the loaded values whether or not setting them
    // raised a change.
    ApplyStampRules();

    const std::vector<std::string>& chosen = FGlassPanel->GlassTreatments();
    // Every item is set, ticked or not, so a repeated load also clears ticks the panel no longer
    // has.
    for (int i = 0; i < cbxGlassTreatments->ItemCount(); ++i)
        cbxGlassTreatments->SetChecked(
            i, std::find(chosen.begin(), chosen.end(), cbxGlassTreatments->ItemText(i).toStdString()) !=
                   chosen.end());

    if (FEdgeFormEditorList.empty())
        CreateEdgeEditors();
    else
        for (const TFormPtr<TfrmBOEdgeEditor>& editor : FEdgeFormEditorList)
            editor->LoadData();
}

void TfrmBOGlassPanelEditor::CreateEdgeEditors() {
    TEdge* first = FGlassPanel->LeftEdge();
    // Round the outline from the left edge, never more often than the panel has edges.
    const int limit = FGlassPanel->EdgeCount();
    int walked = 0;
    // Ends at a missing next edge, at the limit, or on returning to the first edge. With four
    // edges, the fourth one's NextEdge is the first again, so the loop breaks with four editors
    // made.
    for (TEdge* edge = first; edge != nullptr && walked < limit; ++walked) {
        TFormPtr<TfrmBOEdgeEditor> editor = TfrmCustom::Create<TfrmBOEdgeEditor>(this, edge);
        editor->MoveIntoLayoutGroup(grpEdges);
        // A change in any edge editor counts as a change of the whole dialog.
        editor->SetOnDataChange([this](QObject*) { SetDataChanged(true); });
        editor->LoadData();
        FEdgeFormEditorList.push_back(std::move(editor));
        edge = edge->NextEdge();
        if (edge == first)
            break;
    }
}

void TfrmBOGlassPanelEditor::FillGlassTypeList() {
    // Taken before the refill replaces the items. On the first load the combo is empty, so there
    // is nothing to remember.
    const TVariant remembered = cbxGlassType->count() > 0 ? cbxGlassType->EditValue() : TVariant::Null();
    FillCatalogueGlassTypeCombo(cbxGlassType->Properties(), AccountGlassCatalogue(),
                                IntValue(cbxGlassThickness->EditValue()));
    if (!remembered.IsNull())
        cbxGlassType->SetEditValue(remembered);
}

// With a stamp and the default position, the position combo is on and the custom text off; without
// a stamp both are off. Nothing is cleared here: the typed text stays in the edit, and mSaveData
// decides whether it is stored. The Null test must precede AsInteger.
void TfrmBOGlassPanelEditor::ApplyStampRules() {
    const bool stamped = !cbxGlassStamp->EditValue().IsNull();
    cbxGlassStampPosition->setEnabled(stamped);
    const TVariant position = cbxGlassStampPosition->EditValue();
    lciGlassStampPositionCustom->setEnabled(stamped && !position.IsNull() &&
                                            position.AsInteger() ==
                                                static_cast<int64_t>(Ord(TGlassStampPosition::gspCustom)));
}

void TfrmBOGlassPanelEditor::GlassThicknessChanged() {
    FillGlassTypeList();
}

void TfrmBOGlassPanelEditor::GlassTreatmentsChanged() {
    std::vector<std::string> chosen;
    for (const QString& text : cbxGlassTreatments->CheckedTexts())
        chosen.push_back(text.toStdString());
    // Replaces the panel's whole list with the ticked texts, straight in the working copy, so the
    // preview can show it before OK.
    FGlassPanel->GlassTreatments() = std::move(chosen);
}

// The stamp is left out of the test on purpose of its Null value, which is the valid choice "No
// Stamp".
void TfrmBOGlassPanelEditor::ValidateChanges() {
    TfrmBOShowerDataEditorBase::ValidateChanges();
    if (cbxGlassStampPosition->EditValue().IsNull() || cbxGlassThickness->EditValue().IsNull() ||
        cbxGlassType->EditValue().IsNull())
        throw EkwException(rsEnterAllData);
}

void TfrmBOGlassPanelEditor::mSaveData() {
    TfrmBOShowerDataEditorBase::mSaveData();
    // Looked up before the first setter runs, so a refused pair leaves the panel's glass, stamp
    // and edges as they were.
    std::unique_ptr<TGlassProduct> glass = GetGlassProduct(
        DAStorage(), IntValue(cbxGlassThickness->EditValue()), IntValue(cbxGlassType->EditValue()));
    // A thickness and type the catalogue has no product for is as good as no choice: the panel
    // keeps the glass it has.
    if (!glass)
        throw EkwException(rsEnterAllData);
    FGlassPanel->SetGlass(std::move(glass));

    const TVariant stamp = cbxGlassStamp->EditValue();
    FGlassPanel->SetGlassStamp(stamp.IsNull() ? std::nullopt : std::optional<std::string>(stamp.AsString()));
    // The cast relies on the position not being Null, which ValidateChanges demands.
    const auto position = static_cast<TGlassStampPosition>(cbxGlassStampPosition->EditValue().AsInteger());
    FGlassPanel->SetGlassStampPosition(position);
    // Any position but the custom one stores an empty text, so no leftover wording stays behind on
    // the panel.
    FGlassPanel->SetGlassStampPositionCustom(
        position == TGlassStampPosition::gspCustom ? edtGlassStampPositionCustom->Text() : std::string());

    for (const TFormPtr<TfrmBOEdgeEditor>& editor : FEdgeFormEditorList)
        editor->SaveData();
}

} // namespace vardell
