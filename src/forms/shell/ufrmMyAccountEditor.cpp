/*
 * Edits the logged-in account's company details, its two addresses and its logo. The logo lives in
 * an embedded editor that changes a working copy and reports each change to the outer dialog. On
 * OK the outer dialog saves the logo editor first, copies its own controls into the account and
 * then stores the account. A new logo goes to the server before the account does, while an update
 * or deletion of a stored logo waits until the account has been stored. FKeptCall carries that
 * waiting call from one step to the other.
 */
#include "forms/shell/ufrmMyAccountEditor.h"

#include "core/Container.h"
#include "core/Raise.h"
#include "core/Registry.h"
#include "entities/AccountIntf.h"
#include "entities/AddressIntf.h"
#include "entities/ImageIntf.h"
#include "entities/TimeZoneIntf.h"
#include "forms/framework/EditRepository.h"
#include "forms/framework/Layout.h"
#include "forms/framework/udtmSS.h"
#include "models/Memento.h"
#include "models/TimeZoneList.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"
#include "platform_qt/HourGlass.h"
#include "rest/AccountLogoServiceIntf.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPixmap>

#include <initializer_list>
#include <utility>
#include <vector>

namespace vardell {

namespace {

// The value under the form's registry key in which LoadClick keeps the folder of the last chosen
// picture.
constexpr const char* cInitialDirValue = "OpenPictureDialog.InitialDir";
// Two semicolons separate the filters; the patterns of each stand in parentheses after its
// caption.
constexpr const char* cPictureFilter = "All (*.png *.jpg *.jpeg *.gif);;PNG graphics (*.png);;"
                                       "JPEG Image File (*.jpg *.jpeg);;CompuServe GIF Image (*.gif)";
constexpr const char* cNoImage = "No Image Available";
// The box the picture is fitted into.
constexpr int cPictureWidth = 220;
constexpr int cPictureHeight = 150;

template <class T>
T* MakeControl(const char* AName) {
    auto* control = new T;
    control->setObjectName(QString::fromLatin1(AName));
    return control;
}

TLayoutGroup* MakePlainGroup(TLayoutGroup& AParent, const QString& AName, TLayoutDirection ADirection) {
    TLayoutGroup* group = AParent.CreateGroup(AName, ADirection);
    group->SetShowBorder(false);
    group->SetShowCaption(false);
    return group;
}

TLayoutGroup* MakeCaptionedGroup(TLayoutGroup& AParent, const QString& AName, const QString& ACaption) {
    TLayoutGroup* group = AParent.CreateGroup(AName);
    group->SetCaption(ACaption);
    return group;
}

// Auto-default is switched off so that Enter in a dialog does not press this button in place of
// the default one.
TLayoutItem* MakeButtonItem(TLayoutGroup& AGroup, const QString& AName, TButton* AButton) {
    TLayoutItem* item = AGroup.CreateItem(AName, QString(), AButton);
    item->SetCaptionVisible(false);
    AButton->setAutoDefault(false);
    return item;
}

} // namespace

// --- the logo editor ------------------------------------------------------------------------

TfrmAccountLogoEditor::TfrmAccountLogoEditor(QWidget* AOwner, std::shared_ptr<IAccountLogo> AImage,
                                             TContainer* AContainer)
    : TfrmCustomData(AOwner)
    , imgImage(MakeControl<TLabel>("imgImage"))
    , btnLoad(new TButton(QStringLiteral("Load")))
    , btnClear(new TButton(QStringLiteral("Clear")))
    , FContainer(AContainer != nullptr ? AContainer : &GlobalContainer()) {
    setObjectName(QStringLiteral("frmAccountLogoEditor"));
    btnLoad->setObjectName(QStringLiteral("btnLoad"));
    btnClear->setObjectName(QStringLiteral("btnClear"));
    imgImage->setAlignment(Qt::AlignCenter);
    // The label keeps this size whatever it shows, and ShowPicture scales to it, so a large
    // picture cannot stretch the layout.
    imgImage->setFixedSize(cPictureWidth, cPictureHeight);
    imgImage->setFrameShape(QFrame::StyledPanel);

    lciImage = LayoutControlGroup_Root->CreateItem(QStringLiteral("lciImage"), QString(), imgImage);
    lciImage->SetCaptionVisible(false);
    grpButtons = MakePlainGroup(*LayoutControlGroup_Root, QStringLiteral("grpButtons"),
                                TLayoutDirection::ldHorizontal);
    grpButtons->SetAlignHorz(TLayoutAlignHorz::ahCenter);
    lciLoad = MakeButtonItem(*grpButtons, QStringLiteral("lciLoad"), btnLoad);
    lciClear = MakeButtonItem(*grpButtons, QStringLiteral("lciClear"), btnClear);

    ConnectGuarded(btnLoad, &QPushButton::clicked, this, [this] { LoadClick(); });
    ConnectGuarded(btnClear, &QPushButton::clicked, this, [this] { ClearClick(); });
    // Comes last because it resolves the working copy from FContainer and may draw into imgImage.
    SetImage(std::move(AImage));
}

// Starts the editor over on AImage. The working copy is a newly resolved logo filled from a
// memento of AImage, so Load and Clear leave the account's own logo alone until a save. A null
// AImage gives a blank working copy. The kept call and the change flag are reset because they
// belonged to the previous logo.
void TfrmAccountLogoEditor::SetImage(std::shared_ptr<IAccountLogo> AImage) {
    FImage = std::move(AImage);
    FInternalImage = FContainer->Resolve<IAccountLogo>();
    if (FImage)
        RestoreMemento(FInternalImage, CreateMemento(FImage), *FContainer);
    FKeptCall = TLogoCall::lcNone;
    FDataChanged = false;
    // Before the first load nothing is drawn here; mLoadData shows the picture then.
    if (FDataLoaded)
        ShowPicture();
}

// Derives the server call from two facts about the working copy: whether it has an id, meaning the
// server knows it, and whether it has a picture. With a picture, an id gives an update and no id
// an insert. Without a picture, an id gives a deletion; with neither, for example a picture loaded
// and cleared again before any save, there is nothing to send.
TfrmAccountLogoEditor::TLogoCall TfrmAccountLogoEditor::PendingCall() const {
    const bool stored = !FInternalImage->GetId().IsNull();
    if (FInternalImage->HasImage())
        return stored ? TLogoCall::lcUpdate : TLogoCall::lcInsert;
    return stored ? TLogoCall::lcDelete : TLogoCall::lcNone;
}

// Shows the working copy, not FImage, so an unsaved choice is visible at once. Bytes that Qt
// cannot decode leave the pixmap null and end in the same text as a missing picture.
void TfrmAccountLogoEditor::ShowPicture() {
    QPixmap picture;
    const std::string& bytes = FInternalImage->GetImageData();
    if (FInternalImage->HasImage() && !bytes.empty())
        picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()));
    if (picture.isNull()) {
        imgImage->setPixmap(QPixmap());
        imgImage->setText(QString::fromLatin1(cNoImage));
        return;
    }
    // The picture is fitted whole into the box without distortion: 440 by 300 becomes 220 by 150,
    // and 440 by 150 becomes 220 by 75. Smaller pictures are enlarged by the same rule.
    imgImage->setPixmap(picture.scaled(imgImage->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TfrmAccountLogoEditor::mLoadData() {
    ShowPicture();
    TfrmCustomData::mLoadData();
}

// Only the working copy changes here; the server hears of the new picture when the dialog is
// saved. The file dialog opens in the remembered folder, or in the program's folder when none is
// stored, and cancelling it returns before anything is written.
void TfrmAccountLogoEditor::LoadClick() {
    const std::string key = GetFormRegistryKey();
    const std::string folder = RegReadString(HKEY_CURRENT_USER, key, cInitialDirValue,
                                             QCoreApplication::applicationDirPath().toStdString());
    const std::optional<std::string> file = RequiredDialogs()->OpenFileName("Open", cPictureFilter, folder);
    if (!file)
        return;
    // Stored before the file is read, so the folder is remembered even if the picture is then
    // refused.
    RegWriteString(HKEY_CURRENT_USER, key, cInitialDirValue,
                   QFileInfo(QString::fromStdString(*file)).absolutePath().toStdString());
    // Read into a logo of its own first, so a file the logo refuses leaves the working copy.
    const auto loaded = FContainer->Resolve<IAccountLogo>();
    loaded->LoadFromFile(*file);
    // The type and bytes are copied into the existing working copy instead of putting the loaded
    // logo in its place, because PendingCall tells an update from an insert by the id of that
    // object. The type is set first, since HasImage is asked after it and decides whether the
    // bytes follow.
    FInternalImage->SetImageType(loaded->GetImageType());
    if (FInternalImage->HasImage())
        FInternalImage->LoadImageData(loaded->GetImageData());
    ShowPicture();
    SetDataChanged(true);
}

// Empties the working copy only. Whether this leads to a deletion on the server is decided by
// PendingCall at the save.
void TfrmAccountLogoEditor::ClearClick() {
    FInternalImage->Clear();
    ShowPicture();
    SetDataChanged(true);
}

// Sends an insert at once, so that a new logo is stored before the account that will hold it. An
// update or a deletion is only noted in FKeptCall for PersistStoredLogo. An insert that raises
// leaves FImage as it was.
void TfrmAccountLogoEditor::mSaveData() {
    TfrmCustomData::mSaveData();
    FKeptCall = PendingCall();
    if (FKeptCall == TLogoCall::lcInsert) {
        PersistData();
        // The insert is done; without this reset PersistStoredLogo would send the logo a second
        // time.
        FKeptCall = TLogoCall::lcNone;
    }
    // From here on FImage is the working copy itself, not a duplicate of it. An empty working copy
    // becomes null, which the outer dialog passes to the account as no logo.
    FImage = FInternalImage->HasImage() ? FInternalImage : nullptr;
}

// Sends the update or deletion that mSaveData put off; the outer dialog calls it once the account
// is stored. The kept call is cleared only after success, so it stays pending if the service
// raises.
void TfrmAccountLogoEditor::PersistStoredLogo() {
    if (FKeptCall == TLogoCall::lcNone)
        return;
    PersistData();
    FKeptCall = TLogoCall::lcNone;
}

void TfrmAccountLogoEditor::PersistData() {
    TfrmCustomData::PersistData();
    THourGlass hourGlass;
    const auto service = FContainer->Resolve<IAccountLogoService>();
    // The call is worked out afresh from the working copy; FKeptCall only decides when this method
    // runs.
    switch (PendingCall()) {
    case TLogoCall::lcInsert:
        service->Insert(FInternalImage);
        break;
    case TLogoCall::lcUpdate:
        service->Update(FInternalImage);
        break;
    case TLogoCall::lcDelete:
        service->Delete(FInternalImage);
        break;
    case TLogoCall::lcNone:
        break;
    }
}

// --- My Account -----------------------------------------------------------------------------

TfrmMyAccountEditor::TfrmMyAccountEditor(TContainer* AContainer)
    : TfrmMyAccountBaseEditor(AContainer)
    , edtCompanyName(MakeControl<TTextEdit>("edtCompanyName"))
    , edtContactName(MakeControl<TTextEdit>("edtContactName"))
    , edtEmail(MakeControl<TTextEdit>("edtEmail"))
    , edtWebSite(MakeControl<TTextEdit>("edtWebSite"))
    , cbxTimeZone(MakeControl<TImageComboBox>("cbxTimeZone"))
    , edtCompanyNumber(MakeControl<TTextEdit>("edtCompanyNumber"))
    , edtPhone(MakeControl<TTextEdit>("edtPhone"))
    , edtFax(MakeControl<TTextEdit>("edtFax"))
    , edtMobile(MakeControl<TTextEdit>("edtMobile"))
    , cbxDefaultUnits(MakeControl<TImageComboBox>("cbxDefaultUnits"))
    , memStreetAddress(MakeControl<TMemo>("memStreetAddress"))
    , edtStreetCity(MakeControl<TTextEdit>("edtStreetCity"))
    , edtStreetCountry(MakeControl<TTextEdit>("edtStreetCountry"))
    , edtStreetPostCode(MakeControl<TTextEdit>("edtStreetPostCode"))
    , edtStreetState(MakeControl<TTextEdit>("edtStreetState"))
    , btnCopyStreetAddress(new TButton(QStringLiteral("Copy Street Address")))
    , memMailingAddress(MakeControl<TMemo>("memMailingAddress"))
    , edtMailingCity(MakeControl<TTextEdit>("edtMailingCity"))
    , edtMailingCountry(MakeControl<TTextEdit>("edtMailingCountry"))
    , edtMailingPostcode(MakeControl<TTextEdit>("edtMailingPostcode"))
    , edtMailingState(MakeControl<TTextEdit>("edtMailingState")) {
    setObjectName(QStringLiteral("frmMyAccountEditor"));
    setWindowTitle(QStringLiteral("My Account"));
    // Checked before the units list below takes the address of a member of dtmSS.
    if (dtmSS == nullptr)
        RaiseDeveloperError("My Account needs the lookup module.");
    btnCopyStreetAddress->setObjectName(QStringLiteral("btnCopyStreetAddress"));
    // The whole layout is built before it is laid out once.
    LayoutControl->setUpdatesEnabled(false);

    grpDetails =
        MakeCaptionedGroup(*LayoutControlGroup_Root, QStringLiteral("grpDetails"), QStringLiteral("Details"));
    grpDetails->SetLayoutDirection(TLayoutDirection::ldHorizontal);
    grpDetailsLeft =
        MakePlainGroup(*grpDetails, QStringLiteral("grpDetailsLeft"), TLayoutDirection::ldVertical);
    grpDetailsRight =
        MakePlainGroup(*grpDetails, QStringLiteral("grpDetailsRight"), TLayoutDirection::ldVertical);
    grpDetailsLeft->CreateItem(QStringLiteral("lciCompanyName"), QStringLiteral("Company Name"),
                               edtCompanyName);
    grpDetailsLeft->CreateItem(QStringLiteral("lciContactName"), QStringLiteral("Contact Name"),
                               edtContactName);
    grpDetailsLeft->CreateItem(QStringLiteral("lciEmail"), QStringLiteral("Email"), edtEmail);
    grpDetailsLeft->CreateItem(QStringLiteral("lciWebSite"), QStringLiteral("Web Site"), edtWebSite);
    grpDetailsLeft->CreateItem(QStringLiteral("lciTimeZone"), QStringLiteral("Time Zone"), cbxTimeZone);
    grpDetailsRight->CreateItem(QStringLiteral("lciCompanyNumber"), QStringLiteral("Company Number"),
                                edtCompanyNumber);
    grpDetailsRight->CreateItem(QStringLiteral("lciPhone"), QStringLiteral("Phone"), edtPhone);
    grpDetailsRight->CreateItem(QStringLiteral("lciFax"), QStringLiteral("Fax"), edtFax);
    grpDetailsRight->CreateItem(QStringLiteral("lciMobile"), QStringLiteral("Mobile"), edtMobile);
    grpDetailsRight->CreateItem(QStringLiteral("lciDefaultUnits"), QStringLiteral("Default Units"),
                                cbxDefaultUnits);

    grpAddressesAndLogo = MakePlainGroup(*LayoutControlGroup_Root, QStringLiteral("grpAddressesAndLogo"),
                                         TLayoutDirection::ldHorizontal);
    grpAddresses =
        MakePlainGroup(*grpAddressesAndLogo, QStringLiteral("grpAddresses"), TLayoutDirection::ldVertical);
    grpStreetAddress = MakeCaptionedGroup(*grpAddresses, QStringLiteral("grpStreetAddress"),
                                          QStringLiteral("Street Address"));
    AddAddressItems(*grpStreetAddress, StreetControls(), QStringLiteral("Street"));
    grpMailingAddress = MakeCaptionedGroup(*grpAddresses, QStringLiteral("grpMailingAddress"),
                                           QStringLiteral("Mailing Address"));
    // Created before the address items so that the button stands above the fields it fills.
    TLayoutItem* copyItem =
        MakeButtonItem(*grpMailingAddress, QStringLiteral("lciCopyStreetAddress"), btnCopyStreetAddress);
    copyItem->SetAlignHorz(TLayoutAlignHorz::ahRight);
    AddAddressItems(*grpMailingAddress, MailingControls(), QStringLiteral("Mailing"));
    grpCompanyLogo = MakeCaptionedGroup(*grpAddressesAndLogo, QStringLiteral("grpCompanyLogo"),
                                        QStringLiteral("Company Logo"));
    grpCompanyLogo->SetAlignVert(TLayoutAlignVert::avTop);

    QFont bold = edtCompanyName->font();
    bold.setBold(true);
    edtCompanyName->setFont(bold);
    edtEmail->SetCharCase(TEditCharCase::ecLowerCase);
    edtCompanyNumber->SetCharCase(TEditCharCase::ecUpperCase);
    for (TTextEdit* edit : {edtStreetPostCode, edtStreetState, edtMailingPostcode, edtMailingState})
        edit->SetCharCase(TEditCharCase::ecUpperCase);
    memStreetAddress->setFixedHeight(60);
    memMailingAddress->setFixedHeight(60);

    cbxDefaultUnits->SetRepositoryItem(&dtmSS->cbxLinearUnitsPlusUnits);
    cbxTimeZone->setMaxVisibleItems(20);
    {
        // The zone id is the value of each item and the friendly name its text, so mLoadData can
        // select by the account's zone id and mSaveData gets the same kind of id back. The braces
        // end the update scope as soon as the list is filled.
        TImageComboUpdate update(cbxTimeZone->Properties());
        cbxTimeZone->Properties().Items.clear();
        for (const std::shared_ptr<ITimeZone>& zone : *GetTimeZoneList())
            if (zone)
                cbxTimeZone->Properties().Add(zone->GetTimeZoneId(), zone->GetFriendlyName());
    }

    // FMyAccount is already set here, since the base constructor took it from the cache.
    FAccountLogoForm =
        TfrmCustom::Create<TfrmAccountLogoEditor>(nullptr, FMyAccount->GetImage(), &Container());
    // Passes a logo change on to the outer dialog, so that loading or clearing a picture counts as
    // a change of the account too.
    FAccountLogoForm->SetOnDataChange([this](QObject*) { SetDataChanged(true); });
    FAccountLogoForm->MoveIntoLayoutGroup(grpCompanyLogo);

    ConnectGuarded(btnCopyStreetAddress, &QPushButton::clicked, this, [this] { CopyStreetAddressClick(); });
    LayoutControl->setUpdatesEnabled(true);
}

TfrmMyAccountEditor::~TfrmMyAccountEditor() = default;

// Aligns the captions column by column once every layout item exists. Each call below takes the
// controls that stand under one another.
void TfrmMyAccountEditor::AfterConstruction() {
    TfrmMyAccountBaseEditor::AfterConstruction();
    const auto itemsOf = [this](std::initializer_list<QWidget*> AControls) {
        std::vector<TLayoutItem*> items;
        for (QWidget* control : AControls)
            items.push_back(LayoutControl->FindItem(control));
        return items;
    };
    AlignItemCaptions(itemsOf({edtCompanyName, edtContactName, edtEmail, edtWebSite, cbxTimeZone}));
    AlignItemCaptions(itemsOf({edtCompanyNumber, edtPhone, edtFax, edtMobile, cbxDefaultUnits}));
    // Street and mailing controls go into one call so that the fields of both groups start at the
    // same position.
    AlignItemCaptions(itemsOf({memStreetAddress, edtStreetCity, edtStreetCountry, memMailingAddress,
                               edtMailingCity, edtMailingCountry}));
    AlignItemCaptions(itemsOf({edtStreetPostCode, edtStreetState, edtMailingPostcode, edtMailingState}));
}

// Builds the same rows for either address: the address memo, then city with ZIP, then country with
// state. APrefix keeps the item names distinct; with "Street", "lci%1City" becomes
// "lciStreetCity".
void TfrmMyAccountEditor::AddAddressItems(TLayoutGroup& AGroup, const TAddressControls& AControls,
                                          const QString& APrefix) {
    AGroup.CreateItem(QStringLiteral("lci%1Address").arg(APrefix), QStringLiteral("Address"),
                      AControls.Address);
    TLayoutGroup* cityRow =
        MakePlainGroup(AGroup, QStringLiteral("grp%1CityRow").arg(APrefix), TLayoutDirection::ldHorizontal);
    cityRow->CreateItem(QStringLiteral("lci%1City").arg(APrefix), QStringLiteral("City"), AControls.City);
    cityRow->CreateItem(QStringLiteral("lci%1PostCode").arg(APrefix), QStringLiteral("ZIP"),
                        AControls.PostCode);
    TLayoutGroup* countryRow = MakePlainGroup(AGroup, QStringLiteral("grp%1CountryRow").arg(APrefix),
                                              TLayoutDirection::ldHorizontal);
    countryRow->CreateItem(QStringLiteral("lci%1Country").arg(APrefix), QStringLiteral("Country"),
                           AControls.Country);
    countryRow->CreateItem(QStringLiteral("lci%1State").arg(APrefix), QStringLiteral("State"),
                           AControls.State);
}

// The controls are matched to the members of TAddressControls by position. The last four are all
// text edits, so the compiler would not notice two of them exchanged.
TfrmMyAccountEditor::TAddressControls TfrmMyAccountEditor::StreetControls() const {
    return {memStreetAddress, edtStreetCity, edtStreetCountry, edtStreetPostCode, edtStreetState};
}

TfrmMyAccountEditor::TAddressControls TfrmMyAccountEditor::MailingControls() const {
    return {memMailingAddress, edtMailingCity, edtMailingCountry, edtMailingPostcode, edtMailingState};
}

void TfrmMyAccountEditor::LoadAddress(const IAddress& AAddress, const TAddressControls& AControls) {
    AControls.Address->SetText(AAddress.GetAddress());
    AControls.City->SetText(AAddress.GetCity());
    AControls.Country->SetText(AAddress.GetCountry());
    AControls.PostCode->SetText(AAddress.GetPostCode());
    AControls.State->SetText(AAddress.GetState());
}

// The counterpart of LoadAddress; a field added to one has to be added to the other. Writes
// straight into the account's address object, so cancelling relies on the base's snapshot.
void TfrmMyAccountEditor::SaveAddress(IAddress& AAddress, const TAddressControls& AControls) {
    AAddress.SetAddress(AControls.Address->Text());
    AAddress.SetCity(AControls.City->Text());
    AAddress.SetCountry(AControls.Country->Text());
    AAddress.SetPostCode(AControls.PostCode->Text());
    AAddress.SetState(AControls.State->Text());
}

// Relies on the logo editor, which the constructor makes after the base part has taken the first
// account. The inherited step has to come first, because the logo is read from the new FMyAccount;
// handing it over also drops a logo choice not yet saved.
void TfrmMyAccountEditor::TakeAccount(const std::shared_ptr<IMyAccount>& AAccount) {
    TfrmMyAccountBaseEditor::TakeAccount(AAccount);
    FAccountLogoForm->SetImage(FMyAccount->GetImage());
}

void TfrmMyAccountEditor::mLoadData() {
    const IMyAccount& account = *FMyAccount;
    edtCompanyName->SetText(account.GetCompanyName());
    edtContactName->SetText(account.GetContactName());
    edtEmail->SetText(account.GetContactEmail());
    edtWebSite->SetText(account.GetWeb());
    cbxTimeZone->SetEditValue(account.GetTimeZoneId());
    edtCompanyNumber->SetText(account.GetCompanyNumber());
    edtPhone->SetText(account.GetPhone());
    edtFax->SetText(account.GetFax());
    edtMobile->SetText(account.GetMobile());
    cbxDefaultUnits->SetEditValue(account.GetDefaultMeasureSystem());
    LoadAddress(*account.GetStreetAddress(), StreetControls());
    // The account has to supply a mailing address object even when none is stored, since its id is
    // read here. With a null id the mailing controls are left as they are.
    if (const std::shared_ptr<IAddress> mailing = account.GetMailingAddress(); !mailing->GetId().IsNull())
        LoadAddress(*mailing, MailingControls());
    FAccountLogoForm->LoadData();
    TfrmMyAccountBaseEditor::mLoadData();
}

// Saves the logo first, so if inserting a new one raises, the controls have not yet been copied
// into the account. Storing comes last, when the account holds everything the user entered.
void TfrmMyAccountEditor::mSaveData() {
    TfrmMyAccountBaseEditor::mSaveData();
    if (FAccountLogoForm->DataChanged()) {
        FAccountLogoForm->SaveData();
        // Must precede PersistData, so that the account is stored with the logo just chosen, or
        // with none after a clear.
        FMyAccount->SetImage(FAccountLogoForm->Image());
    }
    IMyAccount& account = *FMyAccount;
    account.SetCompanyName(edtCompanyName->Text());
    account.SetContactName(edtContactName->Text());
    account.SetContactEmail(edtEmail->Text());
    account.SetWeb(edtWebSite->Text());
    account.SetCompanyNumber(edtCompanyNumber->Text());
    account.SetPhone(edtPhone->Text());
    account.SetFax(edtFax->Text());
    account.SetMobile(edtMobile->Text());
    SaveAddress(*account.GetStreetAddress(), StreetControls());
    SaveAddress(*account.GetMailingAddress(), MailingControls());
    // A choice that shows nothing (a stored value the lists do not offer) keeps the value.
    if (const TVariant units = cbxDefaultUnits->EditValue(); !units.IsNull())
        account.SetDefaultMeasureSystem(static_cast<int>(units.AsInteger()));
    if (const TVariant zone = cbxTimeZone->EditValue(); !zone.IsNull())
        account.SetTimeZoneId(zone.AsString());
    PersistData();
}

// Stores the account and then the put-off logo call; if storing the account raises, the logo on
// the server stays untouched. For a stored logo that was replaced, the order is account update,
// then logo update. For a new logo the insert has already run in mSaveData, and PersistStoredLogo
// returns without a call.
void TfrmMyAccountEditor::PersistData() {
    TfrmMyAccountBaseEditor::PersistData();
    if (!FAccountLogoForm->DataChanged())
        return;
    FAccountLogoForm->PersistStoredLogo();
    // The account's answer carried the logo as the server held it before this last call.
    FMyAccount->SetImage(FAccountLogoForm->Image());
}

// Maps the field names of a validation answer to the controls to be marked. The names are the
// account's, not the controls': "ContactEmail" belongs to edtEmail. Names not listed go to the
// inherited lookup.
QWidget* TfrmMyAccountEditor::GetControlForField(const std::string& AFieldName) {
    if (AFieldName == "CompanyName")
        return edtCompanyName;
    if (AFieldName == "ContactName")
        return edtContactName;
    if (AFieldName == "ContactEmail")
        return edtEmail;
    return TfrmMyAccountBaseEditor::GetControlForField(AFieldName);
}

// Copies between controls only, taking the street address as typed even if it is not saved yet,
// and replaces whatever the mailing fields held. The account's mailing address changes only when
// mSaveData runs.
void TfrmMyAccountEditor::CopyStreetAddressClick() {
    memMailingAddress->SetText(memStreetAddress->Text());
    edtMailingCity->SetText(edtStreetCity->Text());
    edtMailingCountry->SetText(edtStreetCountry->Text());
    edtMailingState->SetText(edtStreetState->Text());
    edtMailingPostcode->SetText(edtStreetPostCode->Text());
}

} // namespace vardell
