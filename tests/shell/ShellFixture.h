#pragma once
// Start-up against the demo back end over loopback, in process: every service the program
// registers, in a container of the test's own whose configuration reads a configuration file the
// test writes; the program-wide look-ups pointed at that container; settings in memory; dialogs
// and the desktop shell that the test answers and records. Nothing is logged in or loaded: the
// test runs the start-up steps it is about.

#include "app/Services.h"
#include "business/PartMasterList.h"
#include "cloud/SessionFixture.h"
#include "configuration/AppConfig.h"
#include "core/Container.h"
#include "core/MemorySettingsStore.h"
#include "core/ProgressCounter.h"
#include "core/Registry.h"
#include "core/SessionLookups.h"
#include "data_access/DATypedRows.h"
#include "data_access/DataServiceSettings.h"
#include "data_access/TableRules.h"
#include "forms/shell/FormFactory.h"
#include "platform_qt/ScriptedDialogs.h"
#include "rest/AuthenticationServiceIntf.h"
#include "server/Backend.h"
#include "server/DemoSeed.h"
#include "shell/RecordingShell.h"
#include "support/ScopedEnv.h"
#include "support/TestBackend.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace vardell {

inline constexpr const char* cShellEnvelopePassword = "env-pw-shell-tests";
inline constexpr const char* cShellDemoPassword = "demo-shell-pw";
inline constexpr const char* cShellNameSpace = "VardellShellTest";
inline constexpr const char* cShellLoginPhrase = "login-phrase-of-the-shell-tests-34";
inline constexpr const char* cShellProxyPhrase = "proxy-phrase-15";

class TShellTest : public TMeasuringSystemTest {
protected:
    void SetUp() override {
        TMeasuringSystemTest::SetUp();
        TBackendOptions options;
        options.EnvelopePassword = cShellEnvelopePassword;
        options.Demo = true;
        options.DemoPassword = cShellDemoPassword;
        AdjustBackendOptions(options);
        Backend = std::make_unique<TBackend>(options);
        Backend->Start();
        AccountId =
            Backend->Database().QueryInt("SELECT \"AccountId\" FROM \"User\" WHERE \"UserName\" = 'demo'");

        std::string folder = (std::filesystem::temp_directory_path() / "vardell-shell-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr)
            throw std::runtime_error("no temporary folder for the shell test");
        Folder = folder;
        FDataHome = std::make_unique<TScopedEnv>("XDG_DATA_HOME", folder.c_str());

        Store = std::make_shared<TMemorySettingsStore>();
        SetSettingsStore(Store);
        RegisterServiceTypes(FContainer);
        Config = std::make_shared<TAppConfig>();
        Config->SetIniFilename((Folder / "vardell.ini").string());
        const auto config = Config;
        FContainer.Register<IAppConfig>([config] { return std::static_pointer_cast<IAppConfig>(config); },
                                        TLifetime::Singleton);
        FContainer.Build();
        SetRegistryContainer(&FContainer);
        ResetProgressCounter(&FContainer);
        ResetPartMasterLists(&FContainer);
        SetSessionDataCache(FContainer.Resolve<IDataCache>());
        ResetFormFactory(FContainer.Resolve<TFormFactory>());

        // The table store reads the data service's address and the session from the program's
        // container.
        InstallStoreServices();
        TStoreAppConfig::Url() = Backend->DataServiceUrl();
        StoreDataCache() = FContainer.Resolve<IDataCache>();
        SetEnvelopePassword(cShellEnvelopePassword);
        const std::shared_ptr<IAuthenticationService> login = FContainer.Resolve<IAuthenticationService>();
        SetSessionTokenSource([login] { return login->GetAccessToken(); });
        RegisterGeneratedDataTableRules();
        RegisterStorageDataTableRules();

        Asked = std::make_shared<TScriptedDialogs>();
        SetDialogs(Asked);
        Shell = std::make_unique<TInstalledShell>();
    }

    void TearDown() override {
        QCoreApplication::processEvents();
        Shell.reset();
        SetDialogs(nullptr);
        SetSessionTokenSource(nullptr);
        StoreDataCache().reset();
        JobList()->clear();
        CustomerList()->clear();
        JobStatusList()->clear();
        SetSessionDataCache(nullptr);
        ResetSessionLookups();
        ProgressCounter().SetOnAfterIncrementEvent(nullptr);
        ProgressCounter().SetOnAfterDecrementEvent(nullptr);
        ResetProgressCounter();
        ResetPartMasterLists();
        ResetFormFactory();
        SetRegistryContainer(nullptr);
        SetSettingsStore(nullptr);
        if (Backend)
            Backend->Stop();
        FDataHome.reset();
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
        TMeasuringSystemTest::TearDown();
    }

    // What a test changes of the demo back end before it starts.
    virtual void AdjustBackendOptions(TBackendOptions& /*AOptions*/) {}

    // The configuration file with the back end's addresses and the pass phrases, and AExtra's
    // keys besides (replacing those of the same name).
    void WriteConfigFile(const std::map<std::string, std::string>& AExtra = {}) {
        std::map<std::string, std::string> keys{{"NameSpace", cShellNameSpace},
                                                {"APIURL", Backend->BaseUrl()},
                                                {"DataAbstractURL", Backend->DataServiceUrl()},
                                                {"TenantId", "1"},
                                                {"LoginPasswordKey", cShellLoginPhrase},
                                                {"ProxyPasswordKey", cShellProxyPhrase}};
        for (const auto& [name, value] : AExtra)
            keys[name] = value;
        std::ofstream file(Config->IniFilename());
        file << "[AppConfig]\n";
        for (const auto& [name, value] : keys)
            file << name << "=" << value << "\n";
    }

    // The registry key of the remembered login.
    static std::string RegistrationKey() {
        return std::string("Software\\") + cShellNameSpace + "\\Registration";
    }

    // Runs what the event loop holds.
    static void RunPending() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    std::unique_ptr<TBackend> Backend;
    int64_t AccountId = 0;
    std::filesystem::path Folder;
    std::shared_ptr<TMemorySettingsStore> Store;
    TContainer FContainer;
    std::shared_ptr<TAppConfig> Config;
    std::shared_ptr<TScriptedDialogs> Asked;
    std::unique_ptr<TInstalledShell> Shell;
    TNoProxy FNoProxy;

private:
    std::unique_ptr<TScopedEnv> FDataHome;
};

} // namespace vardell
