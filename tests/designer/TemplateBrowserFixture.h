#pragma once
// The template browser's test set-up, for its offscreen and its OpenGL tests: the design
// editor's objects in the process-wide container, a settings store and scripted dialogs of the
// test's own, and a page made and shown.

#include "DesignerServices.h"

#include "cloud/SessionFixture.h"
#include "core/MemorySettingsStore.h"
#include "core/Registry.h"
#include "forms/designer/Templates.h"
#include "forms/designer/ufrmTemplates.h"
#include "platform_qt/ScriptedDialogs.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace vardell {

class TTemplateBrowserFixture : public ::testing::Test {
protected:
    void SetUp() override {
        InstallStoreServices();
        SetSettingsStore(std::make_shared<TMemorySettingsStore>());
        Asked = std::make_shared<TScriptedDialogs>();
        SetDialogs(Asked);
    }
    void TearDown() override {
        Page.reset();
        QCoreApplication::processEvents();
        SetDialogs(nullptr);
        SetSettingsStore(nullptr);
    }

    static void RunPending() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    TfrmTemplates& MakePage() {
        Page = TfrmCustom::Create<TfrmTemplates>();
        Page->resize(1131, 570);
        Page->show();
        RunPending();
        return *Page;
    }

    std::shared_ptr<TScriptedDialogs> Asked;
    TFormPtr<TfrmTemplates> Page;
};

} // namespace vardell
