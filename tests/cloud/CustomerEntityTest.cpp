#include "rest/Customer.h"

#include "core/Container.h"
#include "core/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

using namespace vardell;
using nlohmann::json;

namespace {

class TCustomerEntity : public ::testing::Test {
protected:
    TCustomerEntity() {
        RegisterCustomerEntities(FContainer);
        FContainer.Build();
    }
    std::shared_ptr<ICustomer> NewCustomer() { return FContainer.Resolve<ICustomer>(); }
    json Written(const std::shared_ptr<ICustomer>& ACustomer) {
        return json::parse(TJsonSerialiser<ICustomer>::SerialiseObject(ACustomer));
    }
    void Read(const std::shared_ptr<ICustomer>& ACustomer, const json& AJson) {
        TJsonSerialiser<ICustomer>::DeserialiseObject(ACustomer, AJson.dump(), FContainer);
    }
    static json Answer() {
        return {{"id", 4},
                {"version", 2},
                {"companyName", "Glass Co"},
                {"companyNumber", "C-1"},
                {"contactName", "Ann"},
                {"customerTypeId", 2},
                {"phone", "555"},
                {"fax", "556"},
                {"mobile", "557"},
                {"email", "ann@example.com"},
                {"web", "example.com"},
                {"notes", "n"},
                {"mailingAddress",
                 {{"id", 8},
                  {"address1", "PO Box 1"},
                  {"city", "Ville"},
                  {"state", ""},
                  {"postCode", "9"},
                  {"country", ""}}},
                {"streetAddress",
                 {{"id", 9},
                  {"address1", "3 Way"},
                  {"city", ""},
                  {"state", "S"},
                  {"postCode", ""},
                  {"country", "Nation"}}}};
    }

    TContainer FContainer;
};

} // namespace

TEST_F(TCustomerEntity, HasTheCustomersRoute) {
    EXPECT_EQ(GetAPIRoute(NewCustomer()), "customers");
}

TEST_F(TCustomerEntity, ReadsAndWritesEveryMemberUnderItsName) {
    const auto customer = NewCustomer();
    Read(customer, Answer());
    EXPECT_EQ(customer->GetId(), TVariant(4));
    EXPECT_EQ(customer->GetVersion(), 2);
    EXPECT_EQ(customer->GetCompanyName(), "Glass Co");
    EXPECT_EQ(customer->GetCompanyNumber(), "C-1");
    EXPECT_EQ(customer->GetContactName(), "Ann");
    EXPECT_EQ(customer->GetCustomerType(), TCustomerType::ctSubAccount);
    EXPECT_EQ(customer->GetPhone(), "555");
    EXPECT_EQ(customer->GetFax(), "556");
    EXPECT_EQ(customer->GetMobile(), "557");
    EXPECT_EQ(customer->GetEmail(), "ann@example.com");
    EXPECT_EQ(customer->GetWeb(), "example.com");
    EXPECT_EQ(customer->GetNotes(), "n");
    EXPECT_EQ(customer->GetMailingAddress()->FormattedAddress(), "PO Box 1\rVille 9");
    EXPECT_EQ(customer->GetStreetAddress()->FormattedAddress(), "3 Way\rS\rNation");

    json expected = Answer();
    expected["mailingAddressId"] = 8;
    expected["streetAddressId"] = 9;
    EXPECT_EQ(Written(customer), expected);
}

TEST_F(TCustomerEntity, AddressKeysComeOnlyFromTheAddresses) {
    const auto customer = NewCustomer();
    const auto mailing = customer->GetMailingAddress();
    json answer = Answer();
    answer["mailingAddressId"] = 100;
    answer["streetAddressId"] = 101;
    Read(customer, answer);
    EXPECT_EQ(customer->GetMailingAddress(), mailing);
    EXPECT_EQ(Written(customer).at("mailingAddressId"), 8);
    EXPECT_EQ(Written(customer).at("streetAddressId"), 9);
    customer->GetStreetAddress()->SetId(TVariant());
    EXPECT_EQ(Written(customer).at("streetAddressId"), nullptr);
}

TEST_F(TCustomerEntity, ANewCustomerWritesZeroAddressKeys) {
    const json written = Written(NewCustomer());
    EXPECT_EQ(written.at("id"), nullptr);
    EXPECT_EQ(written.at("mailingAddressId"), 0);
    EXPECT_EQ(written.at("streetAddressId"), 0);
    EXPECT_EQ(written.at("mailingAddress").at("id"), 0);
    EXPECT_EQ(written.at("streetAddress").at("id"), 0);
    EXPECT_EQ(written.at("customerTypeId"), 0);
}

TEST_F(TCustomerEntity, MissingAndNullMembersReadAsEmpty) {
    const auto customer = NewCustomer();
    Read(customer, Answer());
    Read(customer, {{"id", nullptr}, {"companyName", nullptr}, {"mailingAddress", nullptr}});
    EXPECT_TRUE(customer->GetId().IsNull());
    EXPECT_EQ(customer->GetCompanyName(), "");
    EXPECT_EQ(customer->GetPhone(), "");
    EXPECT_EQ(customer->GetVersion(), 0);
    // A null address member leaves the held address as it was.
    EXPECT_EQ(customer->GetMailingAddress()->GetId(), TVariant(8));
}

TEST_F(TCustomerEntity, ClearResetsAllButTheType) {
    const auto customer = NewCustomer();
    Read(customer, Answer());
    customer->Clear();
    json expected = Written(NewCustomer());
    expected["customerTypeId"] = 2;
    EXPECT_EQ(Written(customer), expected);
}

TEST_F(TCustomerEntity, FormattedEmailJoinsNameAndAddressUntrimmed) {
    const auto customer = NewCustomer();
    customer->SetEmail("a@example.com");
    EXPECT_EQ(customer->GetFormattedEmail(), "a@example.com");
    customer->SetContactName(" Ann ");
    EXPECT_EQ(customer->GetFormattedEmail(), " Ann  <a@example.com>");
    customer->SetEmail("");
    EXPECT_EQ(customer->GetFormattedEmail(), " Ann  <>");
}

TEST(AddressEntity, FormatsItsPartsOnLinesJoinedByCarriageReturns) {
    struct TCase {
        const char *Street, *City, *State, *PostCode, *Country, *Expected;
    };
    const TCase cases[] = {{"1 Road", "Town", "", "123", "", "1 Road\rTown 123"},
                           {"", "", "", "", "Land", "Land"},
                           {"", "", "", "", "", ""},
                           {"", "", "ST", "99", "", "ST 99"},
                           {"1 Road", "Town", "ST", "99", "Land", "1 Road\rTown ST 99\rLand"},
                           {"", "Town", "", "", "Land", "Town\rLand"},
                           {" ", "", "", "", "", " "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Expected);
        TAddress address;
        address.SetAddress(c.Street);
        address.SetCity(c.City);
        address.SetState(c.State);
        address.SetPostCode(c.PostCode);
        address.SetCountry(c.Country);
        EXPECT_EQ(address.FormattedAddress(), c.Expected);
    }
}

TEST(AddressEntity, CopyFromKeepsTheKeyAndClearGivesKeyZero) {
    TAddress source;
    source.SetId(TVariant(5));
    source.SetAddress("a");
    source.SetCity("b");
    source.SetState("c");
    source.SetPostCode("d");
    source.SetCountry("e");
    TAddress target;
    target.SetId(TVariant(6));
    target.CopyFrom(source);
    EXPECT_EQ(target.GetId(), TVariant(6));
    EXPECT_EQ(target.FormattedAddress(), "a\rb c d\re");
    target.Clear();
    EXPECT_EQ(target.GetId(), TVariant(0));
    EXPECT_FALSE(target.GetId().IsNull());
    EXPECT_EQ(target.FormattedAddress(), "");
}
