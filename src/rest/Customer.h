#pragma once
// Customers and the addresses of customers, jobs and accounts.

#include "core/Container.h"
#include "entities/AddressIntf.h"
#include "entities/CustomerIntf.h"
#include "rest/DBEntity.h"

#include <memory>
#include <string>

namespace vardell {

// No route: an address travels inside its owner's record. Its key is 0, not Null, when new.
class TAddress : public TDBEntity, public IAddress {
public:
    TAddress() { FId = TVariant(0); }

    void CopyFrom(const IAddress& ASource) override;
    std::string FormattedAddress() const override;
    std::string GetAddress() const override { return FAddress; }
    std::string GetCity() const override { return FCity; }
    std::string GetState() const override { return FState; }
    std::string GetPostCode() const override { return FPostCode; }
    std::string GetCountry() const override { return FCountry; }
    void SetAddress(const std::string& AValue) override { FAddress = AValue; }
    void SetCity(const std::string& AValue) override { FCity = AValue; }
    void SetState(const std::string& AValue) override { FState = AValue; }
    void SetPostCode(const std::string& AValue) override { FPostCode = AValue; }
    void SetCountry(const std::string& AValue) override { FCountry = AValue; }

    // Key 0 and all texts empty.
    void Clear() override;

    void DeclareJsonProperties(TJsonProperties& AProps) override;

private:
    std::string FAddress;
    std::string FCity;
    std::string FState;
    std::string FPostCode;
    std::string FCountry;
};

// An address's key as its owner sends it: no value when the key is Null.
std::optional<int> AddressKey(const IAddress& AAddress);

class TCustomer : public TDBEntity, public ICustomer, public IAPIRouted {
public:
    // Takes its two new addresses from AContainer.
    explicit TCustomer(TContainer& AContainer = GlobalContainer());
    TCustomer(std::shared_ptr<IAddress> AMailingAddress, std::shared_ptr<IAddress> AStreetAddress);

    TAPIRoute APIRoute() const override { return APIRouteOf<TCustomer>("customers"); }

    std::string GetCompanyName() const override { return FCompanyName; }
    std::string GetCompanyNumber() const override { return FCompanyNumber; }
    std::string GetContactName() const override { return FContactName; }
    std::string GetPhone() const override { return FPhone; }
    std::string GetFax() const override { return FFax; }
    std::string GetMobile() const override { return FMobile; }
    std::string GetEmail() const override { return FEmail; }
    std::string GetWeb() const override { return FWeb; }
    TCustomerType GetCustomerType() const override { return FCustomerType; }
    int GetVersion() const override { return FVersion; }
    std::string GetFormattedEmail() const override;
    std::string GetNotes() const override { return FNotes; }
    std::shared_ptr<IAddress> GetMailingAddress() const override { return FMailingAddress; }
    std::shared_ptr<IAddress> GetStreetAddress() const override { return FStreetAddress; }
    void SetContactName(const std::string& AValue) override { FContactName = AValue; }
    void SetCompanyNumber(const std::string& AValue) override { FCompanyNumber = AValue; }
    void SetCompanyName(const std::string& AValue) override { FCompanyName = AValue; }
    void SetCustomerType(TCustomerType AValue) override { FCustomerType = AValue; }
    void SetVersion(int AValue) override { FVersion = AValue; }
    void SetPhone(const std::string& AValue) override { FPhone = AValue; }
    void SetFax(const std::string& AValue) override { FFax = AValue; }
    void SetMobile(const std::string& AValue) override { FMobile = AValue; }
    void SetEmail(const std::string& AValue) override { FEmail = AValue; }
    void SetWeb(const std::string& AValue) override { FWeb = AValue; }
    void SetNotes(const std::string& AValue) override { FNotes = AValue; }

    // The key Null, version 0, the texts empty and both addresses cleared; the type stays.
    void Clear() override;

    void DeclareJsonProperties(TJsonProperties& AProps) override;

private:
    int FVersion = 0;
    std::string FCompanyName;
    std::string FCompanyNumber;
    std::string FContactName;
    TCustomerType FCustomerType = TCustomerType::ctDummy;
    std::string FPhone;
    std::string FFax;
    std::string FMobile;
    std::string FEmail;
    std::string FWeb;
    std::string FNotes;
    const std::shared_ptr<IAddress> FMailingAddress;
    const std::shared_ptr<IAddress> FStreetAddress;
};

// Registers the address and the customer, transient; the customer takes its addresses from
// AContainer.
void RegisterCustomerEntities(TContainer& AContainer);

} // namespace vardell
