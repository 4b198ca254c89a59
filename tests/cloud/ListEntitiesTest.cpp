/*
 * Checks the smaller records the program fetches from the server: job statuses, time zones, users,
 * and glass and part catalogues. Most tests read a JSON answer into an entity, look at its getters
 * and write it out again, expecting the same JSON back. Others compare a cleared or assigned
 * entity with one written earlier, so a member added to the JSON is covered without a check of its
 * own. The fixture's container supplies entities by interface and is handed to the catalogues when
 * they are created.
 */
#include "rest/Catalogue.h"
#include "rest/Image.h"
#include "rest/JobStatus.h"
#include "rest/TimeZone.h"
#include "rest/User.h"

#include "core/Container.h"
#include "core/Json.h"
#include "models/CatalogueSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

using namespace vardell;
using nlohmann::json;

namespace {

// Eight signature bytes and two zeros; without the explicit length the zeros would be lost.
const std::string PngBytes = std::string("\x89PNG\r\n\x1A\n\0\0", 10);

class TListEntities : public ::testing::Test {
protected:
    TListEntities() {
        RegisterImageEntities(FContainer);
        RegisterGlassCatalogueSettings(FContainer);
        RegisterPartCatalogueSettings(FContainer);
        RegisterCatalogueEntities(FContainer);
        RegisterJobStatusEntities(FContainer);
        RegisterTimeZoneEntities(FContainer);
        RegisterUserEntities(FContainer);
        FContainer.Build();
    }
    // The interface decides which serialiser is used. It is deduced from a resolved pointer, but
    // has to be named, as in Written<IUser>, when the caller holds a pointer to the concrete
    // class.
    template <class I>
    json Written(const std::shared_ptr<I>& AEntity) {
        return json::parse(TJsonSerialiser<I>::SerialiseObject(AEntity));
    }
    template <class I>
    void Read(const std::shared_ptr<I>& AEntity, const json& AJson) {
        TJsonSerialiser<I>::DeserialiseObject(AEntity, AJson.dump(), FContainer);
    }

    TContainer FContainer;
};

// The owner's details, which both kinds of catalogue carry in the same form. Image format 4 is PNG
// and has to match the bytes.
json OwnerMembers() {
    return {{"accountContactEmail", "owner@example.com"},
            {"accountImage",
             {{"id", 2}, {"version", 1}, {"imageFormat", 4}, {"imageData", EncodeBase64(PngBytes)}}},
            {"accountName", "Owner"},
            {"accountWeb", "owner.example"}};
}

} // namespace

TEST_F(TListEntities, EachEntityHasItsRoute) {
    EXPECT_EQ(GetAPIRoute(FContainer.Resolve<IJobStatus>()), "jobstatuses");
    EXPECT_EQ(GetAPIRoute(FContainer.Resolve<ITimeZone>()), "timezones");
    EXPECT_EQ(GetAPIRoute(FContainer.Resolve<IUser>()), "users");
    EXPECT_EQ(GetAPIRoute(FContainer.Resolve<IGlassCatalogue>()), "glasscatalogues");
    EXPECT_EQ(GetAPIRoute(FContainer.Resolve<IPartCatalogue>()), "partcatalogues");
}

TEST_F(TListEntities, AJobStatusReadsAndWritesEveryMember) {
    // The values of allowJobChanges, isActive and isDefault are the opposite of a new status's, so
    // a member that was not read would show up.
    const json answer = {
        {"id", 5},           {"accountId", 3},      {"allowJobChanges", false}, {"description", "Quoted"},
        {"isActive", false}, {"isCompleted", true}, {"isDefault", true},        {"sortOrder", 4},
        {"version", 6}};
    const auto status = std::make_shared<TJobStatus>();
    Read<IJobStatus>(status, answer);
    EXPECT_EQ(status->GetId(), TVariant(5));
    EXPECT_EQ(status->GetAccountId(), 3);
    EXPECT_FALSE(status->GetAllowJobChanges());
    EXPECT_EQ(status->GetDescription(), "Quoted");
    EXPECT_FALSE(status->GetIsActive());
    EXPECT_TRUE(status->GetIsCompleted());
    EXPECT_TRUE(status->GetIsDefault());
    EXPECT_EQ(status->GetSortOrder(), 4);
    EXPECT_EQ(status->GetVersion(), 6);
    EXPECT_EQ(Written<IJobStatus>(status), answer);
}

TEST_F(TListEntities, ANewJobStatusAllowsChangesAndClearKeepsTheAccount) {
    const auto status = std::make_shared<TJobStatus>();
    EXPECT_TRUE(status->GetId().IsNull());
    EXPECT_TRUE(status->GetAllowJobChanges());
    EXPECT_TRUE(status->GetIsActive());
    EXPECT_FALSE(status->GetIsDefault());
    const json fresh = Written<IJobStatus>(status);
    Read<IJobStatus>(
        status, {{"id", 5}, {"accountId", 3}, {"description", "x"}, {"sortOrder", 2}, {"isDefault", true}});
    // A status read without "allowJobChanges" gets false.
    EXPECT_FALSE(status->GetAllowJobChanges());
    status->Clear();
    // Clear goes back to the values of a new status, including allowJobChanges as true, with the
    // account id as the one exception.
    json expected = fresh;
    expected["accountId"] = 3;
    EXPECT_EQ(Written<IJobStatus>(status), expected);
}

TEST_F(TListEntities, ATimeZoneReadsAndWritesEveryMember) {
    // The offset is signed and fits minutes: -300 is five hours behind UTC.
    const json answer = {
        {"id", 1}, {"offset", -300}, {"timeZoneId", "America/New_York"}, {"friendlyName", "Eastern"}};
    const auto zone = FContainer.Resolve<ITimeZone>();
    Read(zone, answer);
    EXPECT_EQ(zone->GetOffset(), -300);
    EXPECT_EQ(zone->GetTimeZoneId(), "America/New_York");
    EXPECT_EQ(zone->GetFriendlyName(), "Eastern");
    EXPECT_EQ(Written(zone), answer);
    EXPECT_EQ(Written(std::make_shared<TTimeZone>()),
              json({{"id", nullptr}, {"offset", 0}, {"timeZoneId", ""}, {"friendlyName", ""}}));
}

TEST_F(TListEntities, AUserReadsAndWritesEveryMember) {
    const json answer = {{"id", 9},           {"accountId", 3},     {"email", "c@example.com"},
                         {"firstName", "Cy"}, {"surname", "Low"},   {"isAdministrator", false},
                         {"isActive", false}, {"isInternal", true}, {"isTempPassword", true}};
    const auto user = std::make_shared<TUser>();
    Read<IUser>(user, answer);
    EXPECT_EQ(user->GetAccountId(), 3);
    EXPECT_EQ(user->GetEmail(), "c@example.com");
    EXPECT_FALSE(user->GetIsAdministrator());
    EXPECT_FALSE(user->GetIsActive());
    EXPECT_TRUE(user->GetIsInternal());
    EXPECT_TRUE(user->GetIsTempPassword());
    EXPECT_EQ(Written<IUser>(user), answer);
}

TEST_F(TListEntities, ANewUserIsAnActiveAdministratorAndClearKeepsTheAccount) {
    const auto user = std::make_shared<TUser>();
    EXPECT_TRUE(user->GetIsAdministrator());
    EXPECT_TRUE(user->GetIsActive());
    EXPECT_FALSE(user->GetIsInternal());
    const json fresh = Written<IUser>(user);
    Read<IUser>(user, {{"id", 9}, {"accountId", 3}, {"firstName", "Cy"}, {"isAdministrator", false}});
    user->Clear();
    // The read had turned the administrator flag off; Clear turns it on again, as for a new user,
    // and keeps the account.
    json expected = fresh;
    expected["accountId"] = 3;
    EXPECT_EQ(Written<IUser>(user), expected);
}

TEST_F(TListEntities, UserNamesAndFormattedEmail) {
    struct TCase {
        const char *First, *Surname, *Email, *Display, *Formatted;
    };
    // The display name joins the two names with a space if both are filled, and trims nothing: "
    // Cy" and "Low " give " Cy Low ". The formatted address trims both name and email. Without a
    // name it is the bare address; with a name the angle brackets stay even around an empty email.
    const TCase cases[] = {{"", "", "a@example.com", "", "a@example.com"},
                           {"", "Low", "a@example.com", "Low", "Low <a@example.com>"},
                           {"Cy", "", "a@example.com", "Cy", "Cy <a@example.com>"},
                           {"Cy", "Low", " a@example.com ", "Cy Low", "Cy Low <a@example.com>"},
                           {" Cy", "Low ", "", " Cy Low ", "Cy Low <>"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Display);
        TUser user;
        user.SetFirstName(c.First);
        user.SetSurname(c.Surname);
        user.SetEmail(c.Email);
        EXPECT_EQ(user.GetDisplayName(), c.Display);
        EXPECT_EQ(user.GetFormattedEmail(), c.Formatted);
    }
}

TEST_F(TListEntities, AssignCopiesTheKeyAndEveryValue) {
    const auto source = std::make_shared<TUser>();
    Read<IUser>(source, {{"id", 9},
                         {"accountId", 3},
                         {"email", "c@example.com"},
                         {"firstName", "Cy"},
                         {"surname", "Low"},
                         {"isAdministrator", false},
                         {"isActive", false},
                         {"isInternal", true},
                         {"isTempPassword", true}});
    const auto target = std::make_shared<TUser>();
    const json before = Written<IUser>(target);
    // Assigning null is allowed and leaves the target as it was.
    target->Assign(nullptr);
    EXPECT_EQ(Written<IUser>(target), before);
    target->Assign(source.get());
    // Comparing the written forms covers the id and the account as well, which Clear treats
    // differently from each other.
    EXPECT_EQ(Written<IUser>(target), Written<IUser>(source));
    EXPECT_EQ(target->GetId(), TVariant(9));
}

TEST_F(TListEntities, AGlassCatalogueReadsItsSettingsInPlaceAndItsLogoAnew) {
    const auto source = std::make_shared<TGlassCatalogue>(FContainer);
    // Flips the flag away from its default. Otherwise the later comparison would hold even if the
    // settings were not read at all.
    source->GetSettings()->GetGlassPriceSettings()->SetSpecialPricingRadius(
        !source->GetSettings()->GetGlassPriceSettings()->GetSpecialPricingRadius());
    json answer = Written<IGlassCatalogue>(source);
    // The written source supplies the complete settings; update then replaces the top-level
    // members named here and leaves the settings alone.
    answer.update({{"id", 7},
                   {"accountId", 3},
                   {"description", "Glass"},
                   {"isPartner", true},
                   {"notes", "n"},
                   {"version", 2}});
    answer.update(OwnerMembers());

    const auto catalogue = std::make_shared<TGlassCatalogue>(FContainer);
    const auto settings = catalogue->GetSettings();
    Read<IGlassCatalogue>(catalogue, answer);
    // The pointer taken before the read is still the catalogue's settings object, so code that
    // holds it sees the new values.
    EXPECT_EQ(catalogue->GetSettings(), settings);
    EXPECT_EQ(settings->GetGlassPriceSettings()->GetSpecialPricingRadius(),
              source->GetSettings()->GetGlassPriceSettings()->GetSpecialPricingRadius());
    EXPECT_EQ(catalogue->GetDescription(), "Glass");
    EXPECT_TRUE(catalogue->GetIsPartner());
    EXPECT_EQ(catalogue->GetAccountName(), "Owner");
    ASSERT_NE(catalogue->GetAccountImage(), nullptr);
    EXPECT_EQ(catalogue->GetAccountImage()->GetImageData(), PngBytes);
    EXPECT_EQ(Written<IGlassCatalogue>(catalogue), answer);

    // Null removes the logo object altogether, whereas the settings object stays the same through
    // this second read.
    answer["accountImage"] = nullptr;
    Read<IGlassCatalogue>(catalogue, answer);
    EXPECT_EQ(catalogue->GetAccountImage(), nullptr);
    EXPECT_EQ(catalogue->GetSettings(), settings);
}

TEST_F(TListEntities, APartCatalogueReadsItsUnitFlagsAndPlainSettings) {
    // The settings have a single member, so the answer can be spelled out in full. Imperial and
    // metric are separate flags, and both are written.
    json answer = {{"id", 8},
                   {"accountId", 3},
                   {"description", "Parts"},
                   {"isPartner", false},
                   {"notes", ""},
                   {"settings", {{"itemCodeSeparator", "-"}}},
                   {"useImperial", true},
                   {"useMetric", false},
                   {"version", 4}};
    answer.update(OwnerMembers());
    const auto catalogue = std::make_shared<TPartCatalogue>(FContainer);
    const auto settings = catalogue->GetSettings();
    Read<IPartCatalogue>(catalogue, answer);
    EXPECT_EQ(catalogue->GetSettings(), settings);
    EXPECT_EQ(settings->GetItemCodeSeparator(), "-");
    EXPECT_TRUE(catalogue->GetUseImperial());
    EXPECT_FALSE(catalogue->GetUseMetric());
    EXPECT_EQ(Written<IPartCatalogue>(catalogue), answer);

    // A new catalogue has its settings from the start, but no logo until one is read, so the image
    // is written as null.
    const json fresh = Written<IPartCatalogue>(std::make_shared<TPartCatalogue>(FContainer));
    EXPECT_EQ(fresh.at("id"), nullptr);
    EXPECT_EQ(fresh.at("accountImage"), nullptr);
}
