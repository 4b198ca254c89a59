/*
 * Builds the edit controls for a customer's details, two addresses and notes, and carries their
 * texts to and from an ICustomer. CreateFields has to run first, because the other methods use the
 * control pointers it sets. Between Load and Save the controls are the only place where edits
 * live: clearing the fields or copying the street address changes texts on screen, and the
 * customer sees nothing of it until Save.
 */
#include "forms/jobs/CustomerFields.h"

#include "entities/AddressIntf.h"
#include "forms/framework/Editors.h"
#include "forms/framework/Layout.h"

namespace vardell {

namespace {

// Makes one edit, names it and puts it in the group under a caption. T can be any widget type with
// a default constructor that CreateItem accepts; here it is TTextEdit or TMemo.
template <class T>
T* AddEdit(TLayoutGroup* AGroup, const char* AName, const QString& ACaption) {
    auto* edit = new T;
    edit->setObjectName(QString::fromLatin1(AName));
    // The item's name swaps the three-letter prefix for "lci": "edtCompanyName" gives
    // "lciCompanyName" and "memNotes" would give "lciNotes". A name with a prefix of another
    // length would be cut in the wrong place.
    AGroup->CreateItem(QStringLiteral("lci") + QString::fromLatin1(AName).mid(3), ACaption, edit);
    return edit;
}

// A customer without this address gets five empty texts, so nothing of the customer shown before
// remains in the controls.
void LoadAddress(const IAddress* AAddress, TMemo* AAddressEdit, TTextEdit* ACity, TTextEdit* AState,
                 TTextEdit* ACountry, TTextEdit* APostCode) {
    AAddressEdit->SetText(AAddress ? AAddress->GetAddress() : std::string());
    ACity->SetText(AAddress ? AAddress->GetCity() : std::string());
    AState->SetText(AAddress ? AAddress->GetState() : std::string());
    ACountry->SetText(AAddress ? AAddress->GetCountry() : std::string());
    APostCode->SetText(AAddress ? AAddress->GetPostCode() : std::string());
}

void SaveAddress(IAddress* AAddress, const TMemo* AAddressEdit, const TTextEdit* ACity,
                 const TTextEdit* AState, const TTextEdit* ACountry, const TTextEdit* APostCode) {
    // Without an address object there is nothing to write to, and none is created here.
    if (!AAddress)
        return;
    AAddress->SetAddress(AAddressEdit->Text());
    AAddress->SetCity(ACity->Text());
    AAddress->SetState(AState->Text());
    AAddress->SetCountry(ACountry->Text());
    AAddress->SetPostCode(APostCode->Text());
}

} // namespace

// The order of the calls is the order of the items in each group. Each run makes a new set of
// controls and overwrites the pointers, so it belongs once in the set-up of a page. The caption of
// the number field is the caller's choice; the others are fixed.
void TCustomerFields::CreateFields(TLayoutGroup* AParent, const QString& ANumberCaption) {
    grpDetails = AParent->CreateGroup(QStringLiteral("grpDetails"));
    grpDetails->SetCaption(QStringLiteral("Details"));
    edtCompanyNumber = AddEdit<TTextEdit>(grpDetails, "edtCompanyNumber", ANumberCaption);
    edtCompanyNumber->SetCharCase(TEditCharCase::ecUpperCase);
    edtCompanyName = AddEdit<TTextEdit>(grpDetails, "edtCompanyName", QStringLiteral("Company Name"));
    // Changes a copy of the edit's own font, so family and size stay and only the weight differs.
    QFont bold = edtCompanyName->font();
    bold.setBold(true);
    edtCompanyName->setFont(bold);
    edtContactName = AddEdit<TTextEdit>(grpDetails, "edtContactName", QStringLiteral("Contact Name"));
    edtEmail = AddEdit<TTextEdit>(grpDetails, "edtEmail", QStringLiteral("Email Address"));
    edtEmail->SetCharCase(TEditCharCase::ecLowerCase);
    edtWebSite = AddEdit<TTextEdit>(grpDetails, "edtWebSite", QStringLiteral("Web Site"));
    edtPhone = AddEdit<TTextEdit>(grpDetails, "edtPhone", QStringLiteral("Phone"));
    edtFax = AddEdit<TTextEdit>(grpDetails, "edtFax", QStringLiteral("Fax"));
    edtMobile = AddEdit<TTextEdit>(grpDetails, "edtMobile", QStringLiteral("Mobile"));

    grpStreetAddress = AParent->CreateGroup(QStringLiteral("grpStreetAddress"));
    grpStreetAddress->SetCaption(QStringLiteral("Street Address"));
    memStreetAddress = AddEdit<TMemo>(grpStreetAddress, "memStreetAddress", QStringLiteral("Address"));
    edtStreetCity = AddEdit<TTextEdit>(grpStreetAddress, "edtStreetCity", QStringLiteral("City"));
    edtStreetState = AddEdit<TTextEdit>(grpStreetAddress, "edtStreetState", QStringLiteral("State"));
    edtStreetState->SetCharCase(TEditCharCase::ecUpperCase);
    edtStreetCountry = AddEdit<TTextEdit>(grpStreetAddress, "edtStreetCountry", QStringLiteral("Country"));
    edtStreetPostCode = AddEdit<TTextEdit>(grpStreetAddress, "edtStreetPostCode", QStringLiteral("ZIP"));
    edtStreetPostCode->SetCharCase(TEditCharCase::ecUpperCase);

    grpMailingAddress = AParent->CreateGroup(QStringLiteral("grpMailingAddress"));
    grpMailingAddress->SetCaption(QStringLiteral("Mailing Address"));
    // No click handler is attached here; the page that owns the fields has to connect the button
    // to CopyStreetToMailing.
    btnCopyStreetAddress = new TButton(QStringLiteral("Copy Street Address"));
    btnCopyStreetAddress->setObjectName(QStringLiteral("btnCopyStreetAddress"));
    grpMailingAddress->CreatePlainItem(QStringLiteral("lciCopyStreetAddress"), btnCopyStreetAddress);
    memMailingAddress = AddEdit<TMemo>(grpMailingAddress, "memMailingAddress", QStringLiteral("Address"));
    edtMailingCity = AddEdit<TTextEdit>(grpMailingAddress, "edtMailingCity", QStringLiteral("City"));
    edtMailingState = AddEdit<TTextEdit>(grpMailingAddress, "edtMailingState", QStringLiteral("State"));
    edtMailingCountry = AddEdit<TTextEdit>(grpMailingAddress, "edtMailingCountry", QStringLiteral("Country"));
    edtMailingPostcode = AddEdit<TTextEdit>(grpMailingAddress, "edtMailingPostcode", QStringLiteral("ZIP"));

    grpNotes = AParent->CreateGroup(QStringLiteral("grpNotes"));
    grpNotes->SetCaption(QStringLiteral("Notes"));
    // Made without AddEdit because the memo has no caption of its own; the group's caption already
    // says "Notes".
    memNotes = new TMemo;
    memNotes->setObjectName(QStringLiteral("memNotes"));
    grpNotes->CreatePlainItem(QStringLiteral("lciNotes"), memNotes);
}

// The 19 input controls in the order they were created, without the copy button. Clear relies on
// this list, so a field added to CreateFields but not here would keep its old text when the others
// are emptied. The pointers are lent, not handed over.
std::vector<QWidget*> TCustomerFields::Edits() const {
    return {edtCompanyNumber,  edtCompanyName,     edtContactName, edtEmail,
            edtWebSite,        edtPhone,           edtFax,         edtMobile,
            memStreetAddress,  edtStreetCity,      edtStreetState, edtStreetCountry,
            edtStreetPostCode, memMailingAddress,  edtMailingCity, edtMailingState,
            edtMailingCountry, edtMailingPostcode, memNotes};
}

// Writes every control that Edits lists, so no Clear is needed before loading another customer.
void TCustomerFields::Load(const ICustomer& ACustomer) {
    edtCompanyNumber->SetText(ACustomer.GetCompanyNumber());
    edtCompanyName->SetText(ACustomer.GetCompanyName());
    edtContactName->SetText(ACustomer.GetContactName());
    edtEmail->SetText(ACustomer.GetEmail());
    edtWebSite->SetText(ACustomer.GetWeb());
    edtPhone->SetText(ACustomer.GetPhone());
    edtFax->SetText(ACustomer.GetFax());
    edtMobile->SetText(ACustomer.GetMobile());
    // The pointer taken with get is used only during this call. If the getter returns a temporary
    // smart pointer, that lives until the end of the statement, so LoadAddress must not keep the
    // address.
    LoadAddress(ACustomer.GetStreetAddress().get(), memStreetAddress, edtStreetCity, edtStreetState,
                edtStreetCountry, edtStreetPostCode);
    LoadAddress(ACustomer.GetMailingAddress().get(), memMailingAddress, edtMailingCity, edtMailingState,
                edtMailingCountry, edtMailingPostcode);
    memNotes->SetText(ACustomer.GetNotes());
}

// Copies the texts as they stand, without trimming or checking, so validation is up to the caller.
// Only setters of the customer and its addresses are called; storing the customer is a separate
// step.
void TCustomerFields::Save(ICustomer& ACustomer) const {
    ACustomer.SetCompanyName(edtCompanyName->Text());
    ACustomer.SetContactName(edtContactName->Text());
    ACustomer.SetCompanyNumber(edtCompanyNumber->Text());
    ACustomer.SetPhone(edtPhone->Text());
    ACustomer.SetFax(edtFax->Text());
    ACustomer.SetMobile(edtMobile->Text());
    ACustomer.SetEmail(edtEmail->Text());
    ACustomer.SetWeb(edtWebSite->Text());
    ACustomer.SetNotes(memNotes->Text());
    // The address is changed in place through the object the getter returns and is not set back on
    // the customer afterwards.
    SaveAddress(ACustomer.GetStreetAddress().get(), memStreetAddress, edtStreetCity, edtStreetState,
                edtStreetCountry, edtStreetPostCode);
    SaveAddress(ACustomer.GetMailingAddress().get(), memMailingAddress, edtMailingCity, edtMailingState,
                edtMailingCountry, edtMailingPostcode);
}

void TCustomerFields::Clear() {
    // Edits returns plain widgets, and QWidget has no SetText, so each one is tested for its real
    // type. A control of a third kind would be passed over without an error and needs a branch of
    // its own.
    for (QWidget* widget : Edits()) {
        if (auto* edit = dynamic_cast<TTextEdit*>(widget))
            edit->SetText({});
        else if (auto* memo = dynamic_cast<TMemo*>(widget))
            memo->SetText({});
    }
}

// Copies what is on screen, including street text not saved yet, and replaces whatever the mailing
// fields held. It is a single copy: later changes to the street address do not follow.
void TCustomerFields::CopyStreetToMailing() {
    memMailingAddress->SetText(memStreetAddress->Text());
    edtMailingCity->SetText(edtStreetCity->Text());
    edtMailingState->SetText(edtStreetState->Text());
    edtMailingCountry->SetText(edtStreetCountry->Text());
    edtMailingPostcode->SetText(edtStreetPostCode->Text());
}

} // namespace vardell
