/*
 * Adds a second cutout row to the one-cutout frame, bound to the part's Cutout2 through the
 * inherited NewCutoutEdit. The buttons write to that cutout directly, so loading refreshes just
 * its description and no save step is needed here.
 */
#include "forms/designer/ufrmPPDoubleCutoutPartProps.h"

#include "business/PartProperties.h"
#include "forms/framework/Editors.h"

namespace vardell {

TfrmPPDoubleCutoutPartProps::TfrmPPDoubleCutoutPartProps(QWidget* AOwner, TPartProperties* arPartProperties)
    : TfrmPPCutoutPartProps(AOwner, arPartProperties) {
    setObjectName(QStringLiteral("frmPPDoubleCutoutPartProps"));
    TPPDoubleCutoutPartProps& part = DoubleCutoutPart();
    edtCutout->setToolTip(QStringLiteral("Click the button to edit the cutout details"));
    // The row goes into grpCutouts, which the base constructor has already made by this point.
    grpCutoutAdjacent = NewGroup(*grpCutouts, "grpCutoutAdjacent", nullptr, TLayoutDirection::ldHorizontal);
    edtCutoutAdjacent = NewCutoutEdit("edtCutoutAdjacent", part.Cutout2());
    lciCutoutAdjacent = NewItem(*grpCutoutAdjacent, "lciCutoutAdjacent", "Adjacent Cutout", edtCutoutAdjacent);
}

TPPDoubleCutoutPartProps& TfrmPPDoubleCutoutPartProps::DoubleCutoutPart() const {
    return Props<TPPDoubleCutoutPartProps>();
}

void TfrmPPDoubleCutoutPartProps::mLoadData() {
    TfrmPPCutoutPartProps::mLoadData();
    ShowCutout(*edtCutoutAdjacent, DoubleCutoutPart().Cutout2());
}

void TfrmPPDoubleCutoutPartProps::AllowUserEditing(bool AAllow) {
    TfrmPPCutoutPartProps::AllowUserEditing(AAllow);
    if (AAllow)
        EnableItem(lciCutoutAdjacent);
}

} // namespace vardell
