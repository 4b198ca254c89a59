/*
 * Shows a part's clearance and its cutout, which travel by different paths. The clearance is
 * loaded into an editor and written back by mSaveData, while the cutout is changed directly by the
 * button handlers and mSaveData leaves it alone. NewCutoutEdit ties an edit to one cutout object,
 * so a derived frame can call it again for a further cutout.
 */
#include "forms/designer/ufrmPPCutoutPartProps.h"

#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/PartProperties.h"
#include "forms/designer/ufrmBOCutoutEditor.h"
#include "forms/designer/ufrmCutoutEditor.h"
#include "forms/framework/Editors.h"
#include "platform_qt/DialogsIntf.h"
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
    // The text area takes the button colour, so it does not look like a field to type in.
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    edit->setPalette(face);
    // The handlers run long after this method returns, so they keep a pointer to the caller's
    // cutout, which must outlive the edit.
    TCutout* cutout = &ACutout;
    TEditButton& details = edit->Buttons(0);
    details.Button()->setToolTip(QString::fromLatin1(rsEditCutoutDetails));
    details.OnClick = [this, edit, cutout](QObject* ASender) {
        // The editor works on a copy, taken only on OK.
        TCutoutBase copy;
        copy.Assign(cutout);
        TFormPtr<TfrmCutoutEditor> editor = TfrmCustom::Create<TfrmCutoutEditor>(nullptr, &copy);
        // Any result but mrOk leaves the cutout and the shown text as they were and reports no
        // change.
        if (RequiredDialogs()->ShowModalOver(editor.get(), this) != mrOk)
            return;
        // The shown text is built from the cutout, so the new shape has to go in before
        // ShowCutout.
        AssignCutoutShape(*cutout, copy);
        ShowCutout(*edit, *cutout);
        EditorChanged(ASender);
    };
    TEditButton& library = edit->AddButton(QStringLiteral("Library"));
    library.Button()->setToolTip(QString::fromLatin1(rsOpenCutoutFromLibrary));
    library.OnClick = [this, edit, cutout](QObject* ASender) {
        std::unique_ptr<TCutoutBase> chosen = CutoutFromLibrary();
        // Without a choice nothing is assigned and no change is reported.
        if (!chosen)
            return;
        AssignCutoutShape(*cutout, *chosen);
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
    // With editing refused, the state left by the inherited call stands.
    if (!AAllow)
        return;
    EnableItem(lciClearance);
    EnableItem(lciCutout);
}

} // namespace vardell
