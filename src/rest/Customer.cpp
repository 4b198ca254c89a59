/*
 * Holds the data of a customer and its two addresses and maps it to the JSON of a REST record. A
 * customer gets both addresses when it is built and keeps the same two objects for life: clearing
 * empties them in place, and the JSON properties point into them. An address has no request of its
 * own but is nested in the customer's record, with its key repeated beside it.
 */
#include "rest/Customer.h"

#include "core/Raise.h"

#include <functional>
#include <limits>

namespace vardell {

namespace {

// "%s<separator>%s", or the text alone when the line is still empty.
void Join(std::string& ALine, const std::string& AText, char ASeparator) {
    // An empty line takes the text without a separator, so a missing first part leaves no leading
    // blank or line break.
    if (ALine.empty()) {
        ALine = AText;
    } else {
        ALine += ASeparator;
        ALine += AText;
    }
}

// Runs while the const address members are initialised, so the other methods can use both pointers
// without a null check.
std::shared_ptr<IAddress> Required(std::shared_ptr<IAddress> AAddress) {
    if (!AAddress) {
        RaiseDeveloperError("An entity was made without its address");
    }
    return AAddress;
}

} // namespace

// Copies the five texts but not the Id: the target keeps its own key and stays the same record.
void TAddress::CopyFrom(const IAddress& ASource) {
    FAddress = ASource.GetAddress();
    FCity = ASource.GetCity();
    FState = ASource.GetState();
    FPostCode = ASource.GetPostCode();
    FCountry = ASource.GetCountry();
}

// Builds up to three lines parted by a lone '\r', leaving out empty parts. "1 High St", "Perth",
// "WA", "6000" and no country give "1 High St\rPerth WA 6000"; with the post code alone the result
// is "6000".
std::string TAddress::FormattedAddress() const {
    std::string result = FAddress;
    std::string second = FCity;
    if (!FState.empty()) {
        Join(second, FState, ' ');
    }
    if (!FPostCode.empty()) {
        Join(second, FPostCode, ' ');
    }
    if (!second.empty()) {
        Join(result, second, '\r');
    }
    if (!FCountry.empty()) {
        Join(result, FCountry, '\r');
    }
    return result;
}

void TAddress::Clear() {
    TDBEntity::Clear();
    // Must follow the base call, which sets the key to Null; in the other order AddressKey would
    // give no value instead of 0.
    FId = TVariant(0);
    FAddress.clear();
    FCity.clear();
    FState.clear();
    FPostCode.clear();
    FCountry.clear();
}

void TAddress::DeclareJsonProperties(TJsonProperties& AProps) {
    TDBEntity::DeclareJsonProperties(AProps);
    AProps.Add("address1", this, &TAddress::FAddress, &TAddress::FAddress);
    AProps.Add("city", this, &TAddress::FCity, &TAddress::FCity);
    AProps.Add("state", this, &TAddress::FState, &TAddress::FState);
    AProps.Add("postCode", this, &TAddress::FPostCode, &TAddress::FPostCode);
    AProps.Add("country", this, &TAddress::FCountry, &TAddress::FCountry);
}

// A key outside the range of int also gives no value, so the cast below cannot change the number.
// A new address gives 0, which is a value.
std::optional<int> AddressKey(const IAddress& AAddress) {
    const auto key = AAddress.GetId().AsOptionalInteger();
    if (!key || *key < std::numeric_limits<int>::min() || *key > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*key);
}

TCustomer::TCustomer(TContainer& AContainer)
    : TCustomer(AContainer.Resolve<IAddress>(), AContainer.Resolve<IAddress>()) {}

TCustomer::TCustomer(std::shared_ptr<IAddress> AMailingAddress, std::shared_ptr<IAddress> AStreetAddress)
    : FMailingAddress(Required(std::move(AMailingAddress)))
    , FStreetAddress(Required(std::move(AStreetAddress))) {}

std::string TCustomer::GetFormattedEmail() const {
    if (FContactName.empty()) {
        return FEmail;
    }
    return FContactName + " <" + FEmail + ">";
}

void TCustomer::Clear() {
    TDBEntity::Clear();
    FVersion = 0;
    FCompanyName.clear();
    FCompanyNumber.clear();
    FContactName.clear();
    FPhone.clear();
    FFax.clear();
    FMobile.clear();
    FEmail.clear();
    FWeb.clear();
    FNotes.clear();
    // The pointers are const, so the address objects are emptied rather than replaced; whoever
    // holds one from GetMailingAddress sees it cleared too.
    FMailingAddress->Clear();
    FStreetAddress->Clear();
}

void TCustomer::DeclareJsonProperties(TJsonProperties& AProps) {
    TDBEntity::DeclareJsonProperties(AProps);
    AProps.Add("version", this, &TCustomer::FVersion, &TCustomer::FVersion);
    AProps.Add("companyName", this, &TCustomer::FCompanyName, &TCustomer::FCompanyName);
    AProps.Add("companyNumber", this, &TCustomer::FCompanyNumber, &TCustomer::FCompanyNumber);
    AProps.Add("contactName", this, &TCustomer::FContactName, &TCustomer::FContactName);
    AProps.Add("customerTypeId", this, &TCustomer::FCustomerType, &TCustomer::FCustomerType);
    AProps.Add("phone", this, &TCustomer::FPhone, &TCustomer::FPhone);
    AProps.Add("fax", this, &TCustomer::FFax, &TCustomer::FFax);
    AProps.Add("mobile", this, &TCustomer::FMobile, &TCustomer::FMobile);
    AProps.Add("email", this, &TCustomer::FEmail, &TCustomer::FEmail);
    AProps.Add("web", this, &TCustomer::FWeb, &TCustomer::FWeb);
    AProps.Add("notes", this, &TCustomer::FNotes, &TCustomer::FNotes);
    AProps.Add("mailingAddress", [this] { return FMailingAddress.get(); });
    AProps.Add("streetAddress", [this] { return FStreetAddress.get(); });
    // The key properties have a getter only: each call works the number out from the address's
    // current Id, so no second copy has to be kept in step.
    AProps.Add("mailingAddressId", [this] { return AddressKey(*FMailingAddress); });
    AProps.Add("streetAddressId", [this] { return AddressKey(*FStreetAddress); });
}

void RegisterCustomerEntities(TContainer& AContainer) {
    AContainer.Register<IAddress, TAddress>(TLifetime::Transient);
    TContainer* container = &AContainer;
    // The factory passes this container on; the constructor's default argument would take the
    // addresses from GlobalContainer instead.
    AContainer.Register<ICustomer>(std::function<std::shared_ptr<ICustomer>()>(
                                       [container] { return std::make_shared<TCustomer>(*container); }),
                                   TLifetime::Transient);
}

} // namespace vardell
