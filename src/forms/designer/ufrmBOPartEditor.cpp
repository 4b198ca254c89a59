/*
 * Shows the selected part of the working copy in fields that cannot be edited, and hosts a frame,
 * chosen by part type, in which its properties are changed. AfterConstruction refuses a design
 * without a selected part, LoadFromShower fills the fields and builds the frame, and mSaveData has
 * the frame store its values. The part is asked for anew each time instead of being kept, while
 * the frame holds on to the part's properties and so has to be replaced at every load.
 */
#include "forms/designer/ufrmBOPartEditor.h"

#include "business/Part.h"
#include "business/Shower.h"
#include "core/Exceptions.h"
#include "forms/framework/Layout.h"
#include "forms/framework/udtmSS.h"

#include <QScopeGuard>

namespace vardell {

namespace {

TTextEdit* ReadOnlyEdit(const char* AName) {
    auto* edit = new TTextEdit;
    edit->setObjectName(QString::fromLatin1(AName));
    edit->SetReadOnly(true);
    edit->setMinimumWidth(260);
    // Filled by the dialog, never typed: no change to mark.
    edit->OnChange = [](QObject*) {};
    return edit;
}

} // namespace

TfrmBOPartEditor::TfrmBOPartEditor(QWidget* AOwner, TShower* AOriginalShower, TContainer* AContainer)
    : TfrmBOShowerDataEditorBase(AOwner, AOriginalShower, AContainer) {
    setObjectName(QStringLiteral("frmBOPartEditor"));
    setWindowTitle(QString::fromLatin1(rsPartEditorCaption));
    edtPartCode = ReadOnlyEdit("edtPartCode");
    edtPartCode->SetCharCase(TEditCharCase::ecUpperCase);
    LayoutControlGroup_Root->CreateItem(QStringLiteral("lciPartCode"), QStringLiteral("Part Code"), edtPartCode);
    edtDescription = ReadOnlyEdit("edtDescription");
    LayoutControlGroup_Root->CreateItem(QStringLiteral("lciDescription"), QStringLiteral("Description"),
                                        edtDescription);
    cbxPartType = new TImageComboBox;
    cbxPartType->setObjectName(QStringLiteral("cbxPartType"));
    // The type is only displayed; it also decides which frame is made.
    cbxPartType->setEnabled(false);
    cbxPartType->OnChange = [](QObject*) {};
    LayoutControlGroup_Root->CreateItem(QStringLiteral("lciPartType"), QStringLiteral("Part Type"), cbxPartType);
    grpPartProperties = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpPartProperties"));
    grpPartProperties->SetShowCaption(false);
    grpPartProperties->SetShowBorder(false);
}

TfrmBOPartEditor::~TfrmBOPartEditor() {
    // The frame holds the working copy's part properties: it goes before the copy.
    FfrmProperties.reset();
}

void TfrmBOPartEditor::AfterConstruction() {
    TfrmBOShowerDataEditorBase::AfterConstruction();
    // Tested after the inherited step because Part() reads the working copy, which that step
    // makes.
    if (Part() == nullptr)
        throw EkwDeveloperException("The part editor needs a selected part.");
    if (dtmSS != nullptr)
        cbxPartType->SetRepositoryItem(&dtmSS->cbxPartType);
}

TPart* TfrmBOPartEditor::Part() const {
    // Gives null both without a working copy and without a selected part.
    return Shower() != nullptr ? Shower()->SelectedPart() : nullptr;
}

void TfrmBOPartEditor::LoadFromShower() {
    TPart* part = Part();
    if (part == nullptr)
        return;
    edtPartCode->SetText(part->ItemCode());
    edtDescription->SetText(part->Description());
    cbxPartType->SetEditValue(TVariant(static_cast<int>(part->PartType())));

    BeginResizeForm();
    // Ends the resize on every way out, even if making or loading the frame throws.
    const auto resized = qScopeGuard([this] { EndResizeForm(); });
    // The old frame goes first: it refers to the properties of the previous load and takes up the
    // group the new one moves into.
    FfrmProperties.reset();
    if (part->Properties() != nullptr)
        FfrmProperties = CreatePartPropertiesFrame(part->PartType(), this, part->Properties());
    if (FfrmProperties) {
        FfrmProperties->MoveIntoLayoutGroup(grpPartProperties);
        FfrmProperties->SetOnDataChange([this](QObject*) { SetDataChanged(true); });
        // Loaded with its change events quiet, through the data form's public entry.
        static_cast<TfrmCustomData*>(FfrmProperties.get())->LoadData();
        // Comes after loading, when the frame already has its values.
        FfrmProperties->AllowUserEditing(true);
    }
    UpdateControls();
}

void TfrmBOPartEditor::mSaveData() {
    // If the inherited check throws, the frame is not saved and the part stays as it was.
    TfrmBOShowerDataEditorBase::mSaveData();
    if (FfrmProperties)
        FfrmProperties->SaveData();
}

} // namespace vardell
