#pragma once
// The design editor against the demo back end over loopback: the main window fixture (session,
// data cache, table store, settings in memory, scripted dialogs) with the program's form makers,
// and helpers that open the editor on a working copy of a demo job, change its design and read
// back what the server holds.

#include "app/Services.h"
#include "business/CatalogueRows.h"
#include "business/DesignServices.h"
#include "business/PartMasterList.h"
#include "business/Shower.h"
#include "business/StorageCatalogue.h"
#include "business/StorageSurcharges.h"
#include "core/Json.h"
#include "core/Registry.h"
#include "core/SessionLookups.h"
#include "core/Xml.h"
#include "data_access/Storage.h"
#include "designer/DesignerServices.h"
#include "forms/designer/ufrmBOShowerEditor.h"
#include "forms/framework/udtmSS.h"
#include "rest/JobServiceIntf.h"
#include "shell/MainWindowFixture.h"
#include "support/TestBackend.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vardell {

class TShowerEditorTest : public TMainWindowTest {
protected:
    void SetUp() override {
        TMainWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterFormMakers(*Factory, FContainer);
        DesignerTestContainer() = &FContainer;
        Cache->RefreshJobs(0, 0, std::string(), std::string());
        // The lookup and style module, as the program makes it before any form (the Builder
        // tab's head support frame lists its types from it).
        Module = std::make_unique<TdtmSS>();
        dtmSS = Module.get();
        // The design model's catalogue look-ups and default surcharges over the table store, as
        // start-up installs them, and the part lists the automatic hardware places from, loaded
        // from the store.
        RegisterPartMasterLists(FPartLists);
        FPartLists.Build();
        ResetPartMasterLists(&FPartLists);
        DAStorage().SetCatalogueRebuilds(ReloadPartMaster, ReloadPartCatalogueFinishMaster);
        DAStorage().ReloadPartMaster();
        DAStorage().ReloadPartCatalogueFinishMaster();
        SetDesignServices({std::make_shared<TStorageDesignCatalogue>(DAStorage()), nullptr,
                           std::make_shared<TStorageDesignSurcharges>(DAStorage())});
    }

    void TearDown() override {
        Editor.reset();
        RunPending();
        SetDesignServices({});
        DesignerTestContainer() = nullptr;
        dtmSS = nullptr;
        Module.reset();
        TMainWindowTest::TearDown();
        ResetPartMasterLists();
    }

    // The session's cached job named AName.
    std::shared_ptr<IJob> CachedJob(const std::string& AName) {
        for (const std::shared_ptr<IJob>& job : *JobList())
            if (job->GetJobName() == AName)
                return job;
        ADD_FAILURE() << "no job " << AName;
        return nullptr;
    }

    // A working copy of AJob, as the editor's callers make it.
    std::shared_ptr<IJob> CopyOf(const std::shared_ptr<IJob>& AJob) {
        auto copy = FContainer.Resolve<IJob>();
        TJsonSerialiser<IJob>::DeserialiseObject(copy, TJsonSerialiser<IJob>::SerialiseObject(AJob),
                                                 FContainer);
        return copy;
    }

    // The editor on a copy of the job named AName, shown as a window of its own with its first
    // show done.
    TfrmBOShowerEditor& OpenEditor(const std::string& AName = "Main bathroom") {
        Editor = TfrmCustom::Create<TfrmBOShowerEditor>(nullptr, CopyOf(CachedJob(AName)), &FContainer);
        Editor->show();
        RunPending();
        return *Editor;
    }

    // A completed change of the editor's design: the "To Ceiling?" choice turned over and told,
    // as a dialog applies its copy without a recalculation.
    static void ChangeDesign(TfrmBOShowerEditor& AEditor) {
        TShower* shower = AEditor.Shower();
        shower->SetToCeiling(!shower->ToCeiling());
        shower->Notify();
    }

    // Every alert that stops the save ignored by the current user.
    static void IgnoreCriticalAlerts(TShower& AShower) {
        for (int i = 0; i < AShower.Alerts().Count(); ++i)
            if (!AShower.Alerts()[i]->AllowSave())
                AShower.Alerts()[i]->Ignore();
        ASSERT_TRUE(AShower.Alerts().AllowSave());
    }

    // The review question OK asks for the alerts of AShower.
    static std::string ReviewQuestion(const TShower& AShower) {
        return std::string(rsReviewAlerts) + "\r\r" + AShower.Alerts().ToString() + "\r\r" +
               rsContinueWithAlerts;
    }

    // The REST calls recorded since the last ClearRecordedRequests: "PUT jobs/7".
    std::vector<std::string> RestCalls() const { return RecordedRestCalls(*Backend); }

    // The job as the server lists it now (the session's own list is left alone).
    std::shared_ptr<IJob> ServerJob(const TVariant& AId) {
        TJobList jobs;
        int count = 0;
        FContainer.Resolve<IJobService>()->ReadList(jobs, 0, 0, count, std::string(), std::string());
        for (const std::shared_ptr<IJob>& job : jobs)
            if (job->GetId() == AId)
                return job;
        ADD_FAILURE() << "the server lists no job " << AId.AsInteger();
        return nullptr;
    }

    // The path of the document element and its first child ("DocumentData/TShower").
    static std::string RootPath(const std::string& AXml) {
        const TXmlDocument document = TXmlDocument::Parse(AXml);
        const TXmlNode root = document.DocumentElement();
        const TXmlNode first = root.FirstChild();
        return root.NodeName() + "/" + (first ? first.NodeName() : std::string());
    }

    static std::string EditorKey() {
        return GetFormsRegistryKey() + "\\" + TfrmBOShowerEditor::StaticClassName();
    }

    TFormPtr<TfrmBOShowerEditor> Editor;
    std::unique_ptr<TdtmSS> Module;

private:
    TContainer FPartLists;
};

} // namespace vardell
