/*
 * Lets the user pick one of the session's jobs and opens its design for editing. The dialog
 * refreshes the job cache, lists the jobs that hold a design, and on OK or a double-click passes
 * the focused job to OpenDesignEditor. That function checks the design, copies the job and embeds
 * an editor in the main window. Its result decides whether the picker closes.
 */
#include "app/ufrmOpenDesign.h"

#include "business/Shower.h"
#include "core/Container.h"
#include "core/Exceptions.h"
#include "core/Json.h"
#include "core/SessionLookups.h"
#include "entities/JobIntf.h"
#include "forms/designer/ufrmBOShowerEditor.h"
#include "forms/framework/AppNotifier.h"
#include "forms/shell/ufrmMain.h"
#include "models/CacheIntf.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/HourGlass.h"

namespace vardell {

namespace {

// Tests the stored design text without parsing it, so a listed job may still turn out to have no
// usable design when it is opened.
bool HoldsDesign(const IJob& AJob) {
    const TDesignType type = AJob.GetDesignType();
    return (type == TDesignType::dtShower || type == TDesignType::dtSlider) && !AJob.GetDesignData().empty();
}

TDAValue TextValue(const std::string& AText) {
    return TDAValue::Text(AText);
}

} // namespace

bool OpenDesignEditor(const std::shared_ptr<IJob>& AJob, TContainer& AContainer) {
    TShower* design = AJob ? AJob->GetDesign() : nullptr;
    if (design == nullptr)
        return false;
    // The question is asked only for an invalid design. Any answer but Yes, such as closing the
    // box, counts as No.
    if (!design->IsValid() &&
        RequiredDialogs()->MessageDlg(rsInvalidDesignOpenAnyway, TMsgDlgType::mtWarning,
                                      {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) != TMsgDlgBtn::mbYes)
        return false;
    if (frmMain == nullptr)
        throw EkwDeveloperException("The design editor needs the main window.");
    THourGlass hourGlass;
    // Going through JSON gives the editor a separate job, so its edits do not touch AJob while the
    // user may still cancel.
    const std::shared_ptr<IJob> copy = AContainer.Resolve<IJob>();
    TJsonSerialiser<IJob>::DeserialiseObject(copy, TJsonSerialiser<IJob>::SerialiseObject(AJob), AContainer);
    TFormPtr<TfrmBOShowerEditor> editor = TfrmCustom::Create<TfrmBOShowerEditor>(nullptr, copy, &AContainer);
    frmMain->EmbedFormInMainForm(editor.get(), [](QObject* ASender) {
        const auto* form = qobject_cast<TfrmCustom*>(ASender);
        // Closing without OK posts nothing, so the job lists are not repainted for a cancelled
        // edit.
        if (form != nullptr && form->ModalResult() == mrOk)
            PostAppMessage(cMsgJobsChanged, cJobsRepaintKeepFocus);
    });
    // The main window shows it; it frees itself when it closes.
    editor.release();
    return true;
}

TfrmOpenDesign::TfrmOpenDesign(TContainer* AContainer)
    : TfrmCustomDataEditor(nullptr)
    , FContainer(AContainer != nullptr ? AContainer : &GlobalContainer()) {
    setObjectName(QStringLiteral("frmOpenDesign"));
    setWindowTitle(QStringLiteral("Open Design"));

    Jobs = new TEntityListModel<IJob>(this);
    Jobs->AddColumn({.Name = "tvJobs_JobNumber", .FieldName = "JobNumber", .Caption = "Job Number"},
                    [](const IJob& AJob) { return TextValue(AJob.GetJobNumber().value_or(std::string())); });
    Jobs->AddColumn({.Name = "tvJobs_JobName", .FieldName = "JobName", .Caption = "Job Name"},
                    [](const IJob& AJob) { return TextValue(AJob.GetJobName()); });
    Jobs->AddColumn(
        {.Name = "tvJobs_Customer", .FieldName = "Customer", .Caption = "Customer"}, [](const IJob& AJob) {
            // A job without a customer id, or with an id the lookup does not find, shows an empty
            // cell.
            const std::optional<int> id = AJob.GetCustomerId();
            const std::shared_ptr<ICustomer> customer = id ? CustomerById(TVariant(*id)) : nullptr;
            return TextValue(customer ? customer->GetCompanyName() : std::string());
        });
    {
        // The session's jobs as the server holds them now.
        THourGlass hourGlass;
        // Must run before JobList() is read below, or the picker would list the jobs as they were
        // before the refresh.
        FContainer->Resolve<IDataCache>()->RefreshJobs(0, 0, std::string(), std::string());
    }
    auto jobs = std::make_shared<TJobList>();
    for (const std::shared_ptr<IJob>& job : *JobList())
        if (job && HoldsDesign(*job))
            jobs->push_back(job);
    Jobs->SetList(jobs);

    grdJobs = new TGridView();
    grdJobs->setObjectName(QStringLiteral("grdJobs"));
    grdJobs->SetGridModel(Jobs);
    grdJobs->setMinimumSize(520, 260);
    // Focusing a row counts as a change of data, although nothing in the job is edited.
    grdJobs->OnFocusedRecordChanged = [this](int ARecord) {
        if (ARecord >= 0)
            SetDataChanged(true);
    };
    grdJobs->OnDblClick = [this](int ARecord) {
        if (ARecord >= 0)
            OkClick();
    };
    TLayoutItem* item = LayoutControlGroup_Root->CreateItem(QStringLiteral("lciJobs"), QString(), grdJobs);
    item->SetCaptionVisible(false);
    item->SetAlignHorz(TLayoutAlignHorz::ahClient);
    item->SetAlignVert(TLayoutAlignVert::avClient);
}

std::shared_ptr<IJob> TfrmOpenDesign::FocusedJob() const {
    return Jobs->Item(grdJobs->FocusedRecord());
}

void TfrmOpenDesign::OkClick() {
    if (!OpenDesignEditor(FocusedJob(), *FContainer))
        return;
    // The inherited OkClick closes the picker, so it runs only once the editor is open.
    TfrmCustomDataEditor::OkClick();
}

} // namespace vardell
