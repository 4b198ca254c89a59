#include "forms/designer/ufrmPPCutoutPartProps.h"

#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/PartProperties.h"
#include "forms/framework/Editors.h"
#include "forms/framework/ZRValueEdit.h"

#include <QPalette>
#include <QToolButton>

namespace vardell {

TfrmPPCutoutPartProps::TfrmPPCutoutPartProps(QWidget* AOwner, TPartProperties* arPartProperties)
    : TfrmPPGlassPart(AOwner, arPartProperties) {
    setObjectName(QStringLiteral("frmPPCutoutPartProps"));
    TPPCutoutPartProps& part = CutoutPart();
    grpClearances = NewGroup(*LayoutControlGroup_Root, "grpClearances", "Clearances");
    edtClearance = NewValueEdit("edtClearance");
    lciClearance = NewItem(*grpClearances, "lciClearance", "Clearance", edtClearance);
    grpCutouts = NewGroup(*LayoutControlGroup_Root, "grpCutouts", "Cutouts");
    grpCutout = NewGroup(*grpCutouts, "grpCutout", nullptr, TLayoutDirection::ldHorizontal);
    edtCutout = NewCutoutEdit("edtCutout", part.Cutout());
    lciCutout = NewItem(*grpCutout, "lciCutout", "Cutout", edtCutout);
}

TPPCutoutPartProps& TfrmPPCutoutPartProps::CutoutPart() const {
    return Props<TPPCutoutPartProps>();
}

TButtonEdit* TfrmPPCutoutPartProps::NewCutoutEdit(const char* AName, TCutout& ACutout) {
    auto* edit = new TButtonEdit();
    edit->setObjectName(QString::fromLatin1(AName));
    edit->SetReadOnly(true);
    edit->setMinimumWidth(240);
    QPalette face = edit->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    edit->setPalette(face);
    TEditButton& library = edit->Buttons(0);
    library.Button()->setToolTip(QString::fromLatin1(rsOpenCutoutFromLibrary));
    TCutout* cutout = &ACutout;
    library.OnClick = [this, edit, cutout](QObject* ASender) {
        std::unique_ptr<TCutoutBase> chosen = GetPartFrameCutoutFromLibrary();
        if (!chosen)
            return;
        cutout->Assign(chosen.get());
        ShowCutout(*edit, *cutout);
        EditorChanged(ASender);
    };
    return edit;
}

void TfrmPPCutoutPartProps::ShowCutout(TButtonEdit& AEdit, const TCutout& ACutout) {
    AEdit.SetText(ACutout.Description());
}

void TfrmPPCutoutPartProps::mLoadData() {
    TfrmPPGlassPart::mLoadData();
    TPPCutoutPartProps& part = CutoutPart();
    edtClearance->SetValue(part.Clearance().OwnAmount());
    ShowCutout(*edtCutout, part.Cutout());
}

void TfrmPPCutoutPartProps::mSaveData() {
    TfrmPPGlassPart::mSaveData();
    CutoutPart().Clearance().OwnAmount().Assign(edtClearance->Value());
}

void TfrmPPCutoutPartProps::AllowUserEditing(bool AAllow) {
    TfrmPPGlassPart::AllowUserEditing(AAllow);
    if (!AAllow)
        return;
    EnableItem(lciClearance);
    EnableItem(lciCutout);
}

} // namespace vardell
