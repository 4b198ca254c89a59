/*
 * Serves two kinds of properties, a water bar and a profile, with one pair of editors.
 * ClearanceAmount and StockLength choose the source on each call and return a reference to the
 * stored value, so loading and saving cannot disagree about which object they edit.
 */
#include "forms/designer/ufrmPPProfileProps.h"

#include "business/PartProperties.h"
#include "forms/framework/ZRValueEdit.h"

namespace vardell {

TfrmPPProfileProps::TfrmPPProfileProps(QWidget* AOwner, TPartProperties* arPartProperties)
    : TfrmPPGlassPart(AOwner, arPartProperties) {
    setObjectName(QStringLiteral("frmPPProfileProps"));
    ClearanceAmount(); // a programming error shows at once
    grpClearances = NewGroup(*LayoutControlGroup_Root, "grpClearances", "Clearances");
    edtClearance = NewValueEdit("edtClearance");
    lciClearance = NewItem(*grpClearances, "lciClearance", "Clearance", edtClearance);
    edtStockLength = NewValueEdit("edtStockLength");
    lciStockLength = NewItem(*grpClearances, "lciStockLength", "Stock Length", edtStockLength);
}

TZRValue& TfrmPPProfileProps::ClearanceAmount() const {
    // The pointer cast yields null for anything but a water bar, and the profile is then used. The
    // two classes name their clearance differently, hence the branch.
    if (auto* waterBar = dynamic_cast<TPPWaterBar*>(&PartProperties()))
        return waterBar->Clearance().OwnAmount();
    return Props<TPPProfileProps>().ProfileClearance().OwnAmount();
}

TZRValue& TfrmPPProfileProps::StockLength() const {
    if (auto* waterBar = dynamic_cast<TPPWaterBar*>(&PartProperties()))
        return waterBar->StockLength();
    return Props<TPPProfileProps>().StockLength();
}

void TfrmPPProfileProps::mLoadData() {
    TfrmPPGlassPart::mLoadData();
    edtClearance->SetValue(ClearanceAmount());
    edtStockLength->SetValue(StockLength());
}

void TfrmPPProfileProps::mSaveData() {
    TfrmPPGlassPart::mSaveData();
    ClearanceAmount().Assign(edtClearance->Value());
    StockLength().Assign(edtStockLength->Value());
}

void TfrmPPProfileProps::AllowUserEditing(bool AAllow) {
    TfrmPPGlassPart::AllowUserEditing(AAllow);
    // Only the clearance is opened here; the stock length keeps the state the base call gave it.
    if (AAllow)
        EnableItem(lciClearance);
}

} // namespace vardell
