/*
 * Lays out a small dialog in code, with a Reset button in a captioned group and a Close button
 * below it, and wires both through guarded connections. A click on Reset hands the work to the
 * shared storage, then locks the button and tells the user when the effect will be seen. Closing
 * goes through the modal result, which is a cancel whatever was done in the dialog.
 */
#include "forms/shell/ufrmLocalData.h"

#include "data_access/Storage.h"
#include "forms/framework/Layout.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"

namespace vardell {

namespace {

constexpr const char* cCacheReloadsNextStart =
    "The cache will be reloaded the next time you start the program";
constexpr int cGroupWidth = 260;
constexpr int cButtonWidth = 120;

} // namespace

TfrmLocalData::TfrmLocalData(QWidget* AOwner)
    : TfrmCustom(AOwner)
    , btnResetImageCache(new TButton(QStringLiteral("Reset")))
    , btnClose(new TButton(QStringLiteral("Close"))) {
    setObjectName(QStringLiteral("frmLocalData"));
    setWindowTitle(QStringLiteral("Local Data"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    btnResetImageCache->setObjectName(QStringLiteral("btnResetImageCache"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Qt makes push buttons in a dialog auto-default, so a focused Reset would take the Enter key.
    // With this off, Enter is left to the default button, Close.
    btnResetImageCache->setAutoDefault(false);

    grpHardwareImageCache = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpHardwareImageCache"));
    grpHardwareImageCache->SetCaption(QStringLiteral("Hardware Image Cache"));
    lciResetImageCache = grpHardwareImageCache->CreateItem(QStringLiteral("lciResetImageCache"), QString(),
                                                           btnResetImageCache);
    lciResetImageCache->SetCaptionVisible(false);
    lciResetImageCache->SetAlignHorz(TLayoutAlignHorz::ahCenter);
    btnResetImageCache->setMinimumWidth(cButtonWidth);
    grpHardwareImageCache->setMinimumWidth(cGroupWidth);
    lciClose = LayoutControlGroup_Root->CreateItem(QStringLiteral("lciClose"), QString(), btnClose);
    lciClose->SetCaptionVisible(false);
    lciClose->SetAlignHorz(TLayoutAlignHorz::ahCenter);
    // Once the button sits in the dialog: a default button needs its dialog.
    btnClose->setDefault(true);

    ConnectGuarded(btnResetImageCache, &QPushButton::clicked, this, [this] { ResetImageCacheClick(); });
    ConnectGuarded(btnClose, &QPushButton::clicked, this, [this] { CloseClick(); });
}

void TfrmLocalData::ResetImageCacheClick() {
    // This comes first because an exception here skips the two lines below: the button stays
    // enabled and no message promises a reload.
    DAStorage().ReloadBriefcaseImageTables();
    btnResetImageCache->setEnabled(false);
    RequiredDialogs()->MessageDlg(cCacheReloadsNextStart, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK});
}

void TfrmLocalData::CloseClick() {
    SetModalResult(mrCancel);
}

} // namespace vardell
