#pragma once
// The program's own dialogs opened through the main window's navigation codes against the demo
// back end: the main window fixture with the lookup module and the program's form makers on the
// test's factory. A dialog is driven while it is "shown modally" by an action the scripted
// dialogs run; the back end records which REST calls it made.

#include "app/Services.h"
#include "core/Json.h"
#include "entities/AccountIntf.h"
#include "forms/framework/udtmSS.h"
#include "rest/AccountServiceIntf.h"
#include "shell/MainWindowFixture.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vardell {

class TAccountDialogTest : public TMainWindowTest {
protected:
    void SetUp() override {
        TMainWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        Module = std::make_unique<TdtmSS>();
        dtmSS = Module.get();
        RegisterFormMakers(*Factory, FContainer);
        MakeWindow();
    }

    void TearDown() override {
        Window.reset();
        RunPending();
        dtmSS = nullptr;
        Module.reset();
        TMainWindowTest::TearDown();
    }

    // Posts ACode to the main window; the dialog it opens is shown, loaded and handed to
    // AAction, which returns with the dialog closed (OK, Cancel or the close box). The REST
    // calls made meanwhile are in Calls afterwards.
    template <class T>
    void Open(int ACode, std::function<void(T&)> AAction) {
        bool opened = false;
        Asked->ModalActions.push_back([&](QWidget* AForm) -> int {
            auto* form = dynamic_cast<T*>(AForm);
            EXPECT_NE(form, nullptr) << "the code opened another window";
            if (form == nullptr)
                return mrCancel;
            opened = true;
            form->show();
            RunPending();
            Backend->ClearRecordedRequests();
            AAction(*form);
            Calls = RestCalls();
            EXPECT_FALSE(form->isVisible()) << "the dialog was left open";
            form->hide();
            return form->ModalResult();
        });
        Window->PostNavigation(ACode);
        RunPending();
        EXPECT_TRUE(opened);
        EXPECT_TRUE(Asked->ModalActions.empty());
    }

    // The REST calls recorded since the dialog was loaded: "PUT myaccount", "DELETE
    // accountlogo/7" (the private API's prefix left out; data service calls are not REST calls).
    std::vector<std::string> RestCalls() const { return RecordedRestCalls(*Backend); }

    // The account as another session reads it from the server now.
    std::shared_ptr<IMyAccount> ServerAccount() { return FContainer.Resolve<IMyAccountService>()->Read(); }

    // The JSON text of the account the data cache holds.
    std::string CachedAccountJson() {
        return TJsonSerialiser<IMyAccount>::SerialiseObject(Cache->GetMyAccount());
    }

    std::unique_ptr<TdtmSS> Module;
    std::vector<std::string> Calls;
};

} // namespace vardell
