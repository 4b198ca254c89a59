// The composition root: the lifetime of each registration (the same object at every resolution
// or a new one), and what the container fills in when it makes an object.

#include "app/Services.h"
#include "business/PartMasterList.h"
#include "configuration/AppConfigIntf.h"
#include "core/Container.h"
#include "core/HttpResponseIntf.h"
#include "core/MemorySettingsStore.h"
#include "core/ProgressCounter.h"
#include "core/Registry.h"
#include "core/StringCipherIntf.h"
#include "entities/AccountIntf.h"
#include "entities/AddressIntf.h"
#include "entities/CustomerIntf.h"
#include "entities/JobIntf.h"
#include "entities/UserIntf.h"
#include "forms/designer/Templates.h"
#include "forms/designer/unitStyleSheet.h"
#include "forms/shell/FormFactory.h"
#include "models/CacheIntf.h"
#include "models/DesignFactoryIntf.h"
#include "models/MementoIntf.h"
#include "models/ShowerDefaultsIntf.h"
#include "models/UserSecuritySettingsIntf.h"
#include "rest/AppConfigServiceIntf.h"
#include "rest/AuthenticationServiceIntf.h"
#include "rest/HttpClientIntf.h"
#include "rest/HttpIntf.h"
#include "rest/JobServiceIntf.h"
#include "rest/ProxySettingsIntf.h"
#include "startup/AppInitialise.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace vardell {

namespace {

// Fills a container through RegisterServices and checks it by resolving from it: a table of
// services states which come back as the same object twice, and the other tests look inside a
// customer, the user configuration, the start-up object and the form factory. The container is a
// fixture member, so each test registers everything anew. The settings store is program-wide
// instead: SetUp puts one in memory before the registrations, and TearDown takes it away again.
class TServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetSettingsStore(std::make_shared<TMemorySettingsStore>());
        RegisterServices(Container);
    }
    // gtest calls this before it destroys the fixture, so Container and what it still holds go
    // away when the store is already unset.
    void TearDown() override { SetSettingsStore(nullptr); }

    TContainer Container;
};

// Two resolutions of I: whether they gave the same object.
template <class I>
bool SameObjectTwice(TContainer& AContainer) {
    // Both pointers stay alive until the comparison. If the first object were freed early, a new
    // one could be allocated at the same address and pass for the same object.
    const std::shared_ptr<I> first = AContainer.Resolve<I>();
    const std::shared_ptr<I> second = AContainer.Resolve<I>();
    // Without this check a service that resolves to null twice would compare equal and pass as a
    // singleton.
    EXPECT_NE(first, nullptr);
    return first == second;
}

} // namespace

TEST_F(TServicesTest, EachRegistrationGivesOneObjectForTheRunOrANewOneAtEveryResolution) {
    struct TCase {
        const char* Service;
        // Each row needs SameObjectTwice for another type, so the instantiation is stored as a
        // function the loop can call.
        std::function<bool(TContainer&)> SameTwice;
        bool Singleton;
    };
    // The list is kept by hand: a service registered without a row here is not checked by this
    // test.
    const TCase cases[] = {
        {"IAddress", SameObjectTwice<IAddress>, false},
        {"ICustomer", SameObjectTwice<ICustomer>, false},
        {"IJob", SameObjectTwice<IJob>, false},
        {"IUser", SameObjectTwice<IUser>, false},
        {"IMyAccount", SameObjectTwice<IMyAccount>, false},
        {"IMemento", SameObjectTwice<IMemento>, false},
        {"IHttp422InvalidEntityResponse", SameObjectTwice<IHttp422InvalidEntityResponse>, false},
        {"IShowerDefaults", SameObjectTwice<IShowerDefaults>, false},
        {"IUserSecuritySettings", SameObjectTwice<IUserSecuritySettings>, false},
        {"IJobService", SameObjectTwice<IJobService>, false},
        {"IAppConfigService", SameObjectTwice<IAppConfigService>, false},
        {"IHttp", SameObjectTwice<IHttp>, false},
        {"IHttpClient", SameObjectTwice<IHttpClient>, false},
        {"IPartMasterList", SameObjectTwice<IPartMasterList>, true},
        {"IPartCatalogueFinishMasterList", SameObjectTwice<IPartCatalogueFinishMasterList>, true},
        {"IDesignFactory", SameObjectTwice<IDesignFactory>, true},
        {"IAuthenticationService", SameObjectTwice<IAuthenticationService>, true},
        {"TAppInitialise", SameObjectTwice<TAppInitialise>, true},
        {"IAppConfig", SameObjectTwice<IAppConfig>, true},
        {"IUserConfig", SameObjectTwice<IUserConfig>, true},
        {"IDataCache", SameObjectTwice<IDataCache>, true},
        {"IProxySettings", SameObjectTwice<IProxySettings>, true},
        {"IStringCipher", SameObjectTwice<IStringCipher>, true},
        {"TFormFactory", SameObjectTwice<TFormFactory>, true},
        {"TkwProgressCounter", SameObjectTwice<TkwProgressCounter>, true},
        {"TTemplateList", SameObjectTwice<TTemplateList>, true},
        {"TssBuildViewStyle", SameObjectTwice<TssBuildViewStyle>, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Service);
        EXPECT_EQ(c.SameTwice(Container), c.Singleton);
    }
}

TEST_F(TServicesTest, ACustomerHasTwoAddressObjectsOfItsOwn) {
    const std::shared_ptr<ICustomer> customer = Container.Resolve<ICustomer>();
    const std::shared_ptr<ICustomer> other = Container.Resolve<ICustomer>();
    ASSERT_NE(customer->GetMailingAddress(), nullptr);
    ASSERT_NE(customer->GetStreetAddress(), nullptr);
    EXPECT_NE(customer->GetMailingAddress(), customer->GetStreetAddress());
    // Pointers are compared, not contents: with a shared address, an edit to one customer would
    // show in the other.
    EXPECT_NE(customer->GetMailingAddress(), other->GetMailingAddress());
}

TEST_F(TServicesTest, TheUserConfigurationKeepsOneUserAndStartUpGetsTheSingletons) {
    const std::shared_ptr<IUserConfig> userConfig = Container.Resolve<IUserConfig>();
    ASSERT_NE(userConfig->GetUser(), nullptr);
    // IUser itself gives a new object at every resolution, so equal pointers here mean that the
    // configuration holds on to its user.
    EXPECT_EQ(userConfig->GetUser(), Container.Resolve<IUserConfig>()->GetUser());

    const std::shared_ptr<TAppInitialise> initialise = Container.Resolve<TAppInitialise>();
    EXPECT_EQ(initialise->AppConfig(), Container.Resolve<IAppConfig>());
    EXPECT_EQ(initialise->DataCache(), Container.Resolve<IDataCache>());
    EXPECT_EQ(initialise->AuthService(), Container.Resolve<IAuthenticationService>());
    // IAppConfigService is not a singleton, so there is no object to compare with and only its
    // presence can be checked.
    ASSERT_NE(initialise->AppConfigService(), nullptr);
}

TEST_F(TServicesTest, TheContainerIsBuiltAndTheAboutBoxIsTheFactorysOwnDialog) {
    // RegisterServices leaves the container built, and a late registration throws. A test that
    // needs its own registration calls RegisterServiceTypes and then Build, as the shell fixture
    // does.
    EXPECT_TRUE(Container.IsBuilt());
    EXPECT_THROW(Container.Register<IAddress>([] { return std::shared_ptr<IAddress>(); }),
                 EkwDeveloperException);
    // The shared pointer is gone at the end of this statement; the reference stays valid because
    // the container keeps the singleton.
    TFormFactory& factory = *Container.Resolve<TFormFactory>();
    EXPECT_TRUE(factory.IsRegistered(ncAbout));
    EXPECT_TRUE(factory.IsRegistered(ncAccountSettings));
    EXPECT_TRUE(factory.IsRegistered(ncLocalData));
    EXPECT_TRUE(factory.IsRegistered(ncShowerDefaults));
    EXPECT_TRUE(factory.IsRegistered(ncQuoteDefaults));
    // One code that must be absent, since an IsRegistered that answered true to everything would
    // pass the lines above.
    EXPECT_FALSE(factory.IsRegistered(ncJobs));
}

} // namespace vardell
