#pragma once
// "My Account": the company details, the street and mailing addresses, the default units and
// the time zone of the logged-in account, and its logo in the embedded logo editor.
//
// The logo is stored through the logo service in two steps around the account's update: a new
// logo is inserted before it (the account names the logo), while the update of an existing logo
// and the deletion of a cleared one wait until the account's update succeeded, so a refused
// update followed by Cancel leaves the server's logo as it was. A failing logo call shows its
// message and leaves the dialog open; OK then repeats both calls.

#include "forms/framework/Editors.h"
#include "forms/framework/ufrmCustomData.h"
#include "forms/shell/ufrmMyAccountBaseEditor.h"

#include <memory>
#include <string>

namespace vardell {

class IAccountLogo;
class IAddress;
class TContainer;

// The logo editor embedded in "My Account": a picture with Load and Clear, working on a copy of
// the logo it was given.
class TfrmAccountLogoEditor : public TfrmCustomData {
    Q_OBJECT
public:
    // What storing the working copy asks of the logo service.
    enum class TLogoCall { lcNone, lcInsert, lcUpdate, lcDelete };

    // Edits a copy of AImage (the account's logo; nullptr for none). The logo entities and the
    // logo service come from AContainer, the program-wide container when none is given.
    TfrmAccountLogoEditor(QWidget* AOwner, std::shared_ptr<IAccountLogo> AImage,
                          TContainer* AContainer = nullptr);

    static std::string StaticClassName() { return "TfrmAccountLogoEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The logo the editor reports: the one it was given until a save, then the working copy, or
    // nullptr when the working copy holds no picture.
    const std::shared_ptr<IAccountLogo>& Image() const { return FImage; }
    // The working copy.
    const std::shared_ptr<IAccountLogo>& InternalImage() const { return FInternalImage; }
    // Starts again over AImage: a new working copy of it, the changed flag cleared.
    void SetImage(std::shared_ptr<IAccountLogo> AImage);

    // What the working copy asks for: a picture without Id is inserted, one with an Id updated;
    // no picture with an Id is deleted, none without an Id needs nothing.
    TLogoCall PendingCall() const;

    // The picture shows the working copy; then the inherited step.
    void mLoadData() override;
    // Before the account's update: a new logo is inserted (and so gets its Id); then Image
    // becomes the working copy, or nullptr without a picture. An update or deletion is kept for
    // PersistStoredLogo.
    void mSaveData() override;
    // After the account's update: the update or deletion mSaveData kept, if any.
    void PersistStoredLogo();
    // The inherited step, then the call PendingCall names, under the hour-glass.
    void PersistData() override;

    // Load: the folder last used (the program's own folder at first), a picture file chosen
    // there, read into the working copy. A file the logo refuses (over 512000 bytes, or bytes
    // that are no picture of its kind) raises its message and leaves the working copy, the
    // picture and the changed flag as they were; the chosen folder is kept all the same.
    void LoadClick();
    // Clear: the working copy loses its picture.
    void ClearClick();

    // --- components ---
    TLayoutItem* lciImage;
    TLayoutGroup* grpButtons;
    TLayoutItem* lciLoad;
    TLayoutItem* lciClear;
    TLabel* imgImage;
    TButton* btnLoad;
    TButton* btnClear;

private:
    void ShowPicture();

    TContainer* FContainer;
    std::shared_ptr<IAccountLogo> FImage;
    std::shared_ptr<IAccountLogo> FInternalImage;
    TLogoCall FKeptCall = TLogoCall::lcNone;
};

class TfrmMyAccountEditor : public TfrmMyAccountBaseEditor {
    Q_OBJECT
public:
    explicit TfrmMyAccountEditor(TContainer* AContainer = nullptr);
    ~TfrmMyAccountEditor() override;

    static std::string StaticClassName() { return "TfrmMyAccountEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The controls from the account (the mailing address only when it is stored), the logo
    // editor's load, then the inherited step.
    void mLoadData() override;
    // The inherited step; a changed logo saved (see the header comment) and given to the
    // account; the controls into the account as typed; then PersistData.
    void mSaveData() override;
    // The account's update, then the logo's update or deletion when the logo changed.
    void PersistData() override;
    // "CompanyName", "ContactName" and "ContactEmail" have controls.
    QWidget* GetControlForField(const std::string& AFieldName) override;

    // Copies the street address text, city, country, state and post code into the mailing
    // address fields.
    void CopyStreetAddressClick();

    TfrmAccountLogoEditor* AccountLogoForm() const { return FAccountLogoForm.get(); }

    // --- components ---
    TLayoutGroup* grpDetails;
    TLayoutGroup* grpDetailsLeft;
    TLayoutGroup* grpDetailsRight;
    TLayoutGroup* grpAddressesAndLogo;
    TLayoutGroup* grpAddresses;
    TLayoutGroup* grpStreetAddress;
    TLayoutGroup* grpMailingAddress;
    TLayoutGroup* grpCompanyLogo;
    TTextEdit* edtCompanyName;
    TTextEdit* edtContactName;
    TTextEdit* edtEmail;
    TTextEdit* edtWebSite;
    TImageComboBox* cbxTimeZone;
    TTextEdit* edtCompanyNumber;
    TTextEdit* edtPhone;
    TTextEdit* edtFax;
    TTextEdit* edtMobile;
    TImageComboBox* cbxDefaultUnits;
    TMemo* memStreetAddress;
    TTextEdit* edtStreetCity;
    TTextEdit* edtStreetCountry;
    TTextEdit* edtStreetPostCode;
    TTextEdit* edtStreetState;
    TButton* btnCopyStreetAddress;
    TMemo* memMailingAddress;
    TTextEdit* edtMailingCity;
    TTextEdit* edtMailingCountry;
    TTextEdit* edtMailingPostcode;
    TTextEdit* edtMailingState;

protected:
    // The inherited steps, then the captions of each column of items aligned.
    void AfterConstruction() override;
    // The inherited step; the logo editor starts again over the new account's logo.
    void TakeAccount(const std::shared_ptr<IMyAccount>& AAccount) override;

private:
    // The address text, city with post code beside it, country with state beside it.
    struct TAddressControls {
        TMemo* Address;
        TTextEdit* City;
        TTextEdit* Country;
        TTextEdit* PostCode;
        TTextEdit* State;
    };
    void AddAddressItems(TLayoutGroup& AGroup, const TAddressControls& AControls, const QString& APrefix);
    static void LoadAddress(const IAddress& AAddress, const TAddressControls& AControls);
    static void SaveAddress(IAddress& AAddress, const TAddressControls& AControls);
    TAddressControls StreetControls() const;
    TAddressControls MailingControls() const;

    TFormPtr<TfrmAccountLogoEditor> FAccountLogoForm;
};

} // namespace vardell
