/*
 * Edits the glass lid of a design: LoadFromShower copies the header's values into the entries, and
 * mSaveData writes them back before handing over to the base class. The override box links the two
 * halves, since it is stored with the header and also decides whether the actual length can be
 * typed. The tight length goes one way only, from the design to the screen.
 */
#include "forms/designer/ufrmBOGlassHeaderEditor.h"

#include "business/CatalogueRows.h"
#include "business/GlassHeader.h"
#include "business/Shower.h"
#include "data_access/Storage.h"
#include "forms/framework/Layout.h"
#include "forms/framework/ZRValueEdit.h"
#include "forms/framework/udtmSS.h"

#include <QPalette>

#include <memory>

namespace vardell {

namespace {

// The edit is made without a parent; each caller places it in a layout group.
TZRValueEdit* NewMeasurementEdit(const char* AName) {
    auto* edit = new TZRValueEdit();
    edit->setObjectName(QString::fromLatin1(AName));
    edit->setMaximumWidth(130);
    return edit;
}

} // namespace

TfrmBOGlassHeaderEditor::TfrmBOGlassHeaderEditor(QWidget* AOwner, TShower* AShower, TContainer* AContainer)
    : TfrmBOShowerDataEditorBase(AOwner, AShower, AContainer) {
    setObjectName(QStringLiteral("frmBOGlassHeaderEditor"));
    setWindowTitle(QString::fromLatin1(rsGlassHeaderEditorCaption));

    grpGlassLid = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpGlassLid"));
    grpGlassLid->SetCaption(QStringLiteral("Enter Glass Lid Details"));

    edtTightLength = NewMeasurementEdit("edtTightLength");
    // Shown only: the design works the tight length out.
    edtTightLength->setReadOnly(true);
    QPalette face = edtTightLength->palette();
    // Gives the entry the colour of a button face, so that it does not look like one that takes
    // typing.
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    edtTightLength->setPalette(face);
    grpGlassLid->CreateItem(QStringLiteral("lciTightLength"), QStringLiteral("Tight Length"), edtTightLength);

    TLayoutGroup* lengthRow =
        grpGlassLid->CreateGroup(QStringLiteral("grpActualLength"), TLayoutDirection::ldHorizontal);
    lengthRow->SetShowCaption(false);
    lengthRow->SetShowBorder(false);
    edtActualLength = NewMeasurementEdit("edtActualLength");
    lengthRow->CreateItem(QStringLiteral("lciActualLength"), QStringLiteral("Actual Length"),
                          edtActualLength);
    chkOverrideLength = new TCheckBox(QStringLiteral("Override"));
    chkOverrideLength->setObjectName(QStringLiteral("chkOverrideLength"));
    TLayoutItem* overrideItem =
        lengthRow->CreateItem(QStringLiteral("lciOverrideLength"), QString(), chkOverrideLength);
    overrideItem->SetCaptionVisible(false);
    // The tick is a change of the data and decides whether the length can be typed.
    chkOverrideLength->OnChange = [this](QObject* ASender) {
        // The enabled state is settled first, so whatever EditorChanged sets off already finds the
        // entries matching the tick.
        UpdateControls();
        EditorChanged(ASender);
    };

    edtActualWidth = NewMeasurementEdit("edtActualWidth");
    grpGlassLid->CreateItem(QStringLiteral("lciActualWidth"), QStringLiteral("Actual Width"), edtActualWidth);
    edtGlassThickness = NewMeasurementEdit("edtGlassThickness");
    grpGlassLid->CreateItem(QStringLiteral("lciGlassThickness"), QStringLiteral("Glass Thickness"),
                            edtGlassThickness);
    cbxGlassType = new TImageComboBox();
    cbxGlassType->setObjectName(QStringLiteral("cbxGlassType"));
    cbxGlassType->setMinimumWidth(180);
    grpGlassLid->CreateItem(QStringLiteral("lciGlassType"), QStringLiteral("Glass Type"), cbxGlassType);

    // Called once the measurement edits exist. The glass types are filled in here too, so the list
    // is ready before LoadFromShower picks the header's type from it.
    ReloadDefaultUnits();
    FillGlassTypeCombo(cbxGlassType->Properties(), DAStorage().GlassCatalogues().Catalogue().Types(), true,
                       -1);
}

TGlassHeader& TfrmBOGlassHeaderEditor::GlassHeader() const {
    return Shower()->GlassHeader();
}

void TfrmBOGlassHeaderEditor::LoadFromShower() {
    const TGlassHeader& header = GlassHeader();
    edtTightLength->SetValue(header.TightLength().Value());
    edtActualLength->SetValue(header.Length().Value());
    edtActualWidth->SetValue(header.Width().Value());
    edtGlassThickness->SetValue(header.Thickness());
    cbxGlassType->SetEditValue(TVariant(header.GlassType().Id()));
    chkOverrideLength->SetChecked(header.OverrideLength());
    // Called outright, so the length entry is right even if setting the box to the value it
    // already had raises no change.
    UpdateControls();
}

void TfrmBOGlassHeaderEditor::UpdateControls() {
    // Only typing is blocked; the entry keeps its value, and mSaveData reads it whether or not it
    // is enabled.
    edtActualLength->setEnabled(chkOverrideLength->Checked());
}

// Writes straight into the design's header, which GlassHeader returns by reference. The tight
// length is left out, as the design works it out. The base class's save comes last, when the
// header already holds the new values.
void TfrmBOGlassHeaderEditor::mSaveData() {
    TGlassHeader& header = GlassHeader();
    header.Length().SetValue(edtActualLength->GetValue());
    header.Width().SetValue(edtActualWidth->GetValue());
    header.Thickness().Assign(edtGlassThickness->Value());
    header.SetOverrideLength(chkOverrideLength->Checked());
    // The header's type is replaced only when an id is chosen and GetGlassType finds a type for
    // it. With an id of 7 and no such type, the pointer is empty and the old type stays; otherwise
    // the header takes over the new object.
    const TVariant typeId = cbxGlassType->EditValue();
    // No type chosen: the header keeps its own (the list offers active types only).
    if (!typeId.IsNull())
        if (std::unique_ptr<TGlassType> type =
                GetGlassType(DAStorage(), static_cast<int>(typeId.AsInteger())))
            header.SetGlassType(std::move(type));
    TfrmBOShowerDataEditorBase::mSaveData();
}

} // namespace vardell
