// The proxy settings dialog: its fields and drop-downs, the enabled states that follow "Proxy
// Enabled?", loading, OK storing every field into the settings object and the settings store,
// Cancel storing nothing, and a request after OK going through the proxy the user entered.

#include "forms/TestFormSupport.h"

#include "forms/framework/EditRepository.h"

#include "cloud/LoopbackHttpServer.h"
#include "configuration/AppConfig.h"
#include "core/Cipher.h"
#include "core/MemorySettingsStore.h"
#include "core/Registry.h"
#include "core/Types.h"
#include "forms/shell/ufrmProxySettings.h"
#include "rest/HttpClient.h"
#include "rest/ProxySettings.h"
#include "support/ScopedEnv.h"

#include <QLineEdit>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vardell {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string cKey = "Software\\GlassCoTest\\ProxySettings";
const std::string cPassPhrase = "proxy-phrase-15";

class ProxySettingsDialog : public TFormTest {
protected:
    void SetUp() override {
        TFormTest::SetUp();
        Config = std::make_shared<TAppConfig>(TAppConfigValues{.NameSpace = "GlassCoTest"});
        Config->SetProxyPasswordKey(cPassPhrase);
        Store = SettingsStore();
        Settings = std::make_shared<TProxySettings>(Config, Store, std::make_shared<TStringCipher>());
    }

    TFormPtr<TfrmProxySettings> Open() {
        auto form = TfrmCustom::Create<TfrmProxySettings>(nullptr, Settings);
        form->show();
        RunPending();
        return form;
    }

    // A proxy that is on, with every value set.
    void SetEnabledProxy() {
        Settings->SetEnabled(true);
        Settings->SetServer("proxy.glassco.example");
        Settings->SetPort(8080);
        Settings->SetUser("bert");
        Settings->SetPassword("old-pass");
        Settings->SetAuthScheme(TProxyAuthScheme::pasDigest);
        Settings->SetSSL(TProxySSLType::pstAlways);
        Settings->SetAutoDetect(false);
    }

    static void Click(QAbstractButton* AButton) { QTest::mouseClick(AButton, Qt::LeftButton); }
    // A check box without text takes clicks on its indicator only; the space bar toggles it.
    static void Toggle(QCheckBox* ABox) { QTest::keyClick(ABox, Qt::Key_Space); }
    static void Retype(QWidget* AEdit, const QString& AText) {
        QTest::keyClick(AEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(AEdit, Qt::Key_Delete);
        QTest::keyClicks(AEdit, AText);
    }

    // The seven fields that follow "Proxy Enabled?".
    static std::vector<QWidget*> FollowingFields(TfrmProxySettings& AForm) {
        return {AForm.edtServer,   AForm.edtPort,     AForm.chkAutoDetect, AForm.cbxAuthScheme,
                AForm.edtUsername, AForm.edtPassword, AForm.cbxSSL};
    }

    std::shared_ptr<TAppConfig> Config;
    std::shared_ptr<ISettingsStore> Store;
    std::shared_ptr<TProxySettings> Settings;
};

TEST_F(ProxySettingsDialog, ShowsTheTwoGroupsWithTheirFieldsAndTheDropDownItems) {
    auto form = Open();
    EXPECT_EQ(form->windowTitle(), "Proxy Settings");
    EXPECT_EQ(form->grpBasic->Caption(), "Basic Proxy Settings");
    EXPECT_EQ(form->grpAdvanced->Caption(), "Advanced Proxy Settings");

    struct TField {
        TLayoutGroup* Group;
        const char* ObjectName;
        const char* Caption;
    };
    const std::vector<TField> fields = {
        {form->grpBasic, "chkProxyEnabled", "Proxy Enabled?"},
        {form->grpBasic, "edtServer", "Proxy Server"},
        {form->grpBasic, "edtPort", "Proxy Port"},
        {form->grpAdvanced, "chkAutoDetect", "Auto Detect"},
        {form->grpAdvanced, "cbxAuthScheme", "Authorisation"},
        {form->grpAdvanced, "edtUsername", "Username"},
        {form->grpAdvanced, "edtPassword", "Password"},
        {form->grpAdvanced, "cbxSSL", "SSL Type"},
    };
    for (const TField& field : fields) {
        SCOPED_TRACE(field.ObjectName);
        auto* control = form->findChild<QWidget*>(field.ObjectName);
        ASSERT_NE(control, nullptr);
        TLayoutItem* item = form->LayoutControl->FindItem(control);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Caption(), field.Caption);
        EXPECT_EQ(item->ParentGroup(), field.Group);
    }
    EXPECT_EQ(form->edtPort->buttonSymbols(), QAbstractSpinBox::NoButtons);
    EXPECT_EQ(form->edtPassword->echoMode(), QLineEdit::Password);

    const std::vector<std::string> schemes = {"Basic", "Digest",    "Proprietary", "None",
                                              "Ntlm",  "Negotiate", "OAuth"};
    ASSERT_EQ(form->cbxAuthScheme->count(), static_cast<int>(schemes.size()));
    for (int i = 0; i < form->cbxAuthScheme->count(); ++i) {
        EXPECT_EQ(form->cbxAuthScheme->itemText(i).toStdString(), schemes[static_cast<size_t>(i)]);
        EXPECT_EQ(form->cbxAuthScheme->Properties().Items[static_cast<size_t>(i)].Value, TVariant(i));
    }
    const std::vector<std::string> types = {"Automatic", "Always", "Never", "Tunnel"};
    ASSERT_EQ(form->cbxSSL->count(), static_cast<int>(types.size()));
    for (int i = 0; i < form->cbxSSL->count(); ++i) {
        EXPECT_EQ(form->cbxSSL->itemText(i).toStdString(), types[static_cast<size_t>(i)]);
        EXPECT_EQ(form->cbxSSL->Properties().Items[static_cast<size_t>(i)].Value, TVariant(i));
    }
}

TEST_F(ProxySettingsDialog, LoadsEveryValueOfTheSettingsWithoutCountingItAsAnEdit) {
    SetEnabledProxy();
    Settings->SetAutoDetect(true);
    auto form = Open();
    EXPECT_TRUE(form->chkProxyEnabled->Checked());
    EXPECT_EQ(form->edtServer->Text(), "proxy.glassco.example");
    EXPECT_EQ(form->edtPort->value(), 8080);
    EXPECT_EQ(form->edtUsername->Text(), "bert");
    EXPECT_EQ(form->edtPassword->Text(), "old-pass");
    EXPECT_EQ(form->cbxAuthScheme->currentText(), "Digest");
    EXPECT_EQ(form->cbxSSL->currentText(), "Always");
    EXPECT_TRUE(form->chkAutoDetect->Checked());
    EXPECT_FALSE(form->DataChanged());
    EXPECT_FALSE(form->btnOk->isEnabled());
    // Loading again (outside a show) does not count either.
    form->LoadData();
    EXPECT_FALSE(form->DataChanged());
}

TEST_F(ProxySettingsDialog, WithTheProxyDisabledEveryFieldButTheCheckBoxIsDisabled) {
    auto form = Open();
    EXPECT_FALSE(form->chkProxyEnabled->Checked());
    EXPECT_TRUE(form->chkProxyEnabled->isEnabled());
    for (QWidget* field : FollowingFields(*form))
        EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
}

TEST_F(ProxySettingsDialog, TickingProxyEnabledEnablesTheSevenFieldsAtOnceAndClearingItDisablesThem) {
    auto form = Open();
    Toggle(form->chkProxyEnabled);
    EXPECT_TRUE(form->chkProxyEnabled->Checked());
    for (QWidget* field : FollowingFields(*form))
        EXPECT_TRUE(field->isEnabled()) << field->objectName().toStdString();
    // The tick is an edit.
    EXPECT_TRUE(form->DataChanged());
    EXPECT_TRUE(form->btnOk->isEnabled());

    Toggle(form->chkProxyEnabled);
    for (QWidget* field : FollowingFields(*form))
        EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
}

TEST_F(ProxySettingsDialog, AnEnabledProxyOpensWithEveryFieldEnabled) {
    SetEnabledProxy();
    auto form = Open();
    for (QWidget* field : FollowingFields(*form))
        EXPECT_TRUE(field->isEnabled()) << field->objectName().toStdString();
}

// One edit in the dialog, what the settings object then holds and what the store holds.
struct TFieldCase {
    const char* Name;
    std::function<void(TfrmProxySettings&)> Edit;
    std::function<bool(const IProxySettings&)> HeldBySettings;
    std::function<bool(const ISettingsStore&)> HeldByStore;
};

TEST_F(ProxySettingsDialog, OkStoresEveryFieldInTheSettingsAndTheStore) {
    const std::vector<TFieldCase> cases = {
        {"Enabled", [](TfrmProxySettings& AForm) { Toggle(AForm.chkProxyEnabled); },
         [](const IProxySettings& A) { return !A.GetEnabled(); },
         [](const ISettingsStore& A) {
             return A.ValueExists(cKey, "Enabled") && !A.ReadBool(cKey, "Enabled", true);
         }},
        {"Server", [](TfrmProxySettings& AForm) { Retype(AForm.edtServer, "cache.glassco.example"); },
         [](const IProxySettings& A) { return A.GetServer() == "cache.glassco.example"; },
         [](const ISettingsStore& A) { return A.ReadString(cKey, "Server", "") == "cache.glassco.example"; }},
        {"Port", [](TfrmProxySettings& AForm) { Retype(AForm.edtPort, "3128"); },
         [](const IProxySettings& A) { return A.GetPort() == 3128; },
         [](const ISettingsStore& A) { return A.ReadInteger(cKey, "Port", 0) == 3128; }},
        {"User", [](TfrmProxySettings& AForm) { Retype(AForm.edtUsername, "anna"); },
         [](const IProxySettings& A) { return A.GetUser() == "anna"; },
         [](const ISettingsStore& A) { return A.ReadString(cKey, "User", "") == "anna"; }},
        {"Password", [](TfrmProxySettings& AForm) { Retype(AForm.edtPassword, "n3w:pass"); },
         [](const IProxySettings& A) { return A.GetPassword() == "n3w:pass"; },
         [](const ISettingsStore& A) {
             // Only enciphered, under the installation's key.
             const std::string enciphered = A.ReadString(cKey, "PasswordEnc", "");
             return !A.ValueExists(cKey, "Password") && enciphered.find("n3w") == std::string::npos &&
                    DecryptString(enciphered, cPassPhrase) == "n3w:pass";
         }},
        {"AuthScheme", [](TfrmProxySettings& AForm) { AForm.cbxAuthScheme->setCurrentIndex(4); },
         [](const IProxySettings& A) { return A.GetAuthScheme() == TProxyAuthScheme::pasNtlm; },
         [](const ISettingsStore& A) { return A.ReadInteger(cKey, "AuthScheme", -1) == 4; }},
        {"SSL", [](TfrmProxySettings& AForm) { AForm.cbxSSL->setCurrentIndex(3); },
         [](const IProxySettings& A) { return A.GetSSL() == TProxySSLType::pstTunnel; },
         [](const ISettingsStore& A) { return A.ReadInteger(cKey, "SSL", -1) == 3; }},
        {"AutoDetect", [](TfrmProxySettings& AForm) { Toggle(AForm.chkAutoDetect); },
         [](const IProxySettings& A) { return A.GetAutoDetect(); },
         [](const ISettingsStore& A) { return A.ReadBool(cKey, "AutoDetect", false); }},
    };
    for (const TFieldCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetSettingsStore(std::make_shared<TMemorySettingsStore>());
        Store = SettingsStore();
        Settings = std::make_shared<TProxySettings>(Config, Store, std::make_shared<TStringCipher>());
        SetEnabledProxy();
        auto form = Open();
        c.Edit(*form);
        ASSERT_TRUE(form->btnOk->isEnabled());
        Click(form->btnOk);
        EXPECT_EQ(form->ModalResult(), mrOk);
        EXPECT_TRUE(c.HeldBySettings(*Settings));
        EXPECT_TRUE(c.HeldByStore(*Store));
        // What the dialog saved is what a fresh object loads.
        TProxySettings reloaded(Config, Store, std::make_shared<TStringCipher>());
        reloaded.LoadFromReg();
        EXPECT_TRUE(c.HeldBySettings(reloaded));
    }
}

TEST_F(ProxySettingsDialog, AStoredNumberOutsideTheEnumerationsSelectsNothingAndIsKeptByOk) {
    SetEnabledProxy();
    Settings->SetAuthScheme(static_cast<TProxyAuthScheme>(9));
    Settings->SetSSL(static_cast<TProxySSLType>(7));
    auto form = Open();
    EXPECT_EQ(form->cbxAuthScheme->currentIndex(), -1);
    EXPECT_EQ(form->cbxSSL->currentIndex(), -1);
    Retype(form->edtServer, "other.glassco.example");
    Click(form->btnOk);
    EXPECT_EQ(static_cast<int>(Settings->GetAuthScheme()), 9);
    EXPECT_EQ(static_cast<int>(Settings->GetSSL()), 7);
    EXPECT_EQ(Store->ReadInteger(cKey, "AuthScheme", -1), 9);
    EXPECT_EQ(Store->ReadInteger(cKey, "SSL", -1), 7);
}

TEST_F(ProxySettingsDialog, CancelLeavesTheSettingsAndTheStoreAsTheyWere) {
    SetEnabledProxy();
    Settings->SaveToReg();
    const std::string enciphered = Store->ReadString(cKey, "PasswordEnc", "");
    ASSERT_FALSE(enciphered.empty());

    auto form = Open();
    Toggle(form->chkAutoDetect);
    Retype(form->edtServer, "evil.example");
    Retype(form->edtPort, "1");
    Retype(form->edtUsername, "mallory");
    Retype(form->edtPassword, "changed");
    form->cbxAuthScheme->setCurrentIndex(0);
    form->cbxSSL->setCurrentIndex(2);
    Toggle(form->chkProxyEnabled);
    Click(form->btnCancel);
    EXPECT_EQ(form->ModalResult(), mrCancel);

    EXPECT_TRUE(Store->ReadBool(cKey, "Enabled", false));
    EXPECT_FALSE(Store->ReadBool(cKey, "AutoDetect", true));
    EXPECT_EQ(Store->ReadString(cKey, "Server", ""), "proxy.glassco.example");
    EXPECT_EQ(Store->ReadInteger(cKey, "Port", 0), 8080);
    EXPECT_EQ(Store->ReadString(cKey, "User", ""), "bert");
    EXPECT_EQ(Store->ReadString(cKey, "PasswordEnc", ""), enciphered);
    EXPECT_EQ(Store->ReadInteger(cKey, "AuthScheme", -1), 1);
    EXPECT_EQ(Store->ReadInteger(cKey, "SSL", -1), 1);
    EXPECT_TRUE(Settings->GetEnabled());
    EXPECT_EQ(Settings->GetServer(), "proxy.glassco.example");
    EXPECT_EQ(Settings->GetPort(), 8080);
    EXPECT_EQ(Settings->GetUser(), "bert");
    EXPECT_EQ(Settings->GetPassword(), "old-pass");
    EXPECT_EQ(Settings->GetAuthScheme(), TProxyAuthScheme::pasDigest);
    EXPECT_EQ(Settings->GetSSL(), TProxySSLType::pstAlways);
    EXPECT_FALSE(Settings->GetAutoDetect());
}

// Dialogs whose modal showing shows the form offscreen and lets the test act on it.
class TActingDialogs : public TScriptedDialogs {
public:
    std::function<void(TfrmProxySettings&)> Act;
    int ShowModalOver(QWidget* AForm, QWidget* AOwner) override {
        ModalForms.push_back(AForm);
        auto* form = qobject_cast<TfrmProxySettings*>(AForm);
        EXPECT_NE(form, nullptr);
        if (form == nullptr)
            return mrCancel;
        EXPECT_EQ(AOwner, nullptr);
        form->show();
        QCoreApplication::processEvents();
        Act(*form);
        return form->ModalResult();
    }
};

TEST_F(ProxySettingsDialog, CreateAndShowModalEditsTheGivenSettingsInAModalDialog) {
    SetEnabledProxy();
    auto dialogs = std::make_shared<TActingDialogs>();
    SetDialogs(dialogs);
    std::string loadedServer;
    dialogs->Act = [&](TfrmProxySettings& AForm) {
        EXPECT_EQ(AForm.windowTitle(), "Proxy Settings");
        loadedServer = AForm.edtServer->Text();
        Retype(AForm.edtUsername, "carla");
        Click(AForm.btnOk);
    };
    TfrmProxySettings::CreateAndShowModal(nullptr, Settings);
    EXPECT_EQ(dialogs->ModalForms.size(), 1U);
    EXPECT_EQ(loadedServer, "proxy.glassco.example");
    EXPECT_EQ(Settings->GetUser(), "carla");
    EXPECT_EQ(Store->ReadString(cKey, "User", ""), "carla");
}

TEST_F(ProxySettingsDialog, AfterOkTheNextRequestGoesThroughTheProxyEntered) {
    TNoProxy noProxy;
    TScopedEnv noProxyList("no_proxy", nullptr);
    TScopedEnv noProxyListUpper("NO_PROXY", nullptr);
    TLoopbackHttpServer proxy([](const std::string&) {
        return std::string(
            "HTTP/1.1 200 OK\r\nContent-Length: 14\r\nConnection: close\r\n\r\nfrom the proxy");
    });

    auto form = Open();
    Toggle(form->chkProxyEnabled);
    Retype(form->edtServer, "127.0.0.1");
    Retype(form->edtPort, QString::number(proxy.Port()));
    Retype(form->edtUsername, "anna");
    Retype(form->edtPassword, "pr0xy:pass");
    form->cbxAuthScheme->setCurrentIndex(0); // Basic
    form->cbxSSL->setCurrentIndex(0);        // Automatic: plain http is handed to the proxy
    Click(form->btnOk);
    ASSERT_EQ(form->ModalResult(), mrOk);

    TQvHttpClient client(Settings);
    const THttpResponse response = client.Get("http://updates.glassco.example/status");
    EXPECT_EQ(response.StatusCode, 200);
    EXPECT_EQ(response.Content, "from the proxy");
    EXPECT_THAT(proxy.RequestLines(), ElementsAre("GET http://updates.glassco.example/status HTTP/1.1"));
    // The password reached the proxy through the settings object: "anna:pr0xy:pass" in Basic.
    ASSERT_EQ(proxy.Requests().size(), 1U);
    EXPECT_THAT(proxy.Requests().front(),
                HasSubstr("\r\nProxy-Authorization: Basic YW5uYTpwcjB4eTpwYXNz\r\n"));
}

} // namespace
} // namespace vardell
