/*
 * Builds the editing window for one job's shower design and fills it with separately registered
 * forms. The constructor lays out empty tabs and panes, AfterConstruction attaches the window to
 * the shower and makes the forms, and the first show moves them into their places and restores the
 * splitter sizes. The job's shower is the state they share: loading gives it prices and notifies
 * its observers, and Update turns a notification into the changed flag and the alerts pane's
 * visibility. Saving writes the design back into the job and sends it to the job service, with a
 * conflict handled in OkClick.
 */
#include "forms/designer/ufrmBOShowerEditor.h"

#include "business/Shower.h"
#include "business/StoragePrices.h"
#include "core/Container.h"
#include "core/Exceptions.h"
#include "core/HttpErrors.h"
#include "core/Json.h"
#include "core/Registry.h"
#include "core/SessionLookups.h"
#include "data_access/PriceTables.h"
#include "data_access/Storage.h"
#include "entities/JobIntf.h"
#include "forms/designer/ufrmBOShowerEditorBase.h"
#include "forms/framework/EditorButtons.h"
#include "models/CacheIntf.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"
#include "platform_qt/HourGlass.h"
#include "rest/JobServiceIntf.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QScopeGuard>

#include <algorithm>
#include <exception>
#include <map>

namespace vardell {

namespace {

constexpr const char* cViewsWidth = "grpViews.Width";
constexpr const char* cTabsHeight = "grpTabs.Height";
// Read in preference to grpViews.Width on a first show and then deleted, so it counts once at
// most.
constexpr const char* cOlderViewsWidth = "grp2D.Width";

// The map is a local static, made on the first call, so a registration that runs during static
// initialisation of another unit still finds it ready.
std::map<TShowerEditorForm, TShowerEditorFormMaker>& FormMakers() {
    static std::map<TShowerEditorForm, TShowerEditorFormMaker> makers;
    return makers;
}

// The enum value is the index into FHostedForms and FHostItems. The loops below cast 0 to
// cShowerEditorFormCount - 1 back to the enum, so its values must stay consecutive from zero.
constexpr std::size_t Slot(TShowerEditorForm AForm) {
    return static_cast<std::size_t>(AForm);
}

QString OrNone(const std::string& AText) {
    return QString::fromStdString(AText.empty() ? std::string(rsNone) : AText);
}

} // namespace

// A second registration for the same form replaces the first, and an empty maker removes it.
// Makers are looked up in AfterConstruction, so a change here does not reach a window that is
// already built.
void RegisterShowerEditorForm(TShowerEditorForm AForm, TShowerEditorFormMaker AMaker) {
    if (AMaker)
        FormMakers()[AForm] = std::move(AMaker);
    else
        FormMakers().erase(AForm);
}

// Returns a copy of the maker, or an empty function when none is registered, so test the result
// before calling it.
TShowerEditorFormMaker RegisteredShowerEditorForm(TShowerEditorForm AForm) {
    const auto maker = FormMakers().find(AForm);
    return maker != FormMakers().end() ? maker->second : TShowerEditorFormMaker();
}

// A null AContainer falls back to the global container. FDataCache is resolved through FContainer,
// so FContainer has to be declared before it in the class. AJob is moved from, which is why the
// body works with FJob.
TfrmBOShowerEditor::TfrmBOShowerEditor(QWidget* AOwner, std::shared_ptr<IJob> AJob, TContainer* AContainer)
    : TfrmCustomDataEditor(AOwner)
    , FContainer(AContainer != nullptr ? AContainer : &GlobalContainer())
    , FDataCache(FContainer->Resolve<IDataCache>())
    , FJob(std::move(AJob)) {
    setObjectName(QStringLiteral("frmBOShowerEditor"));
    // Later methods dereference Shower() without a test and rely on this check. It stands before
    // any layout is built.
    if (!FJob || FJob->GetDesign() == nullptr)
        throw EkwDeveloperException("The shower editor was opened on a job without a design.");
    setWindowTitle(QStringLiteral("Shower Editor"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    setMinimumSize(800, 600);

    TLayoutGroup& root = *LayoutControlGroup_Root;

    grpJobDetails = root.CreateGroup(QStringLiteral("grpJobDetails"), TLayoutDirection::ldHorizontal);
    grpJobDetails->SetShowCaption(false);
    grpJobDetails->SetAlignHorz(TLayoutAlignHorz::ahClient);
    lblJobNumber = HeaderLabel("lciJobNumber", "Job Number", "lblJobNumber", true);
    grpJobDetails->CreateSeparator(QStringLiteral("sepJobName"));
    lblJobName = HeaderLabel("lciJobName", "Job Name", "lblJobName", true);
    grpJobDetails->CreateSeparator(QStringLiteral("sepCustomer"));
    lblCustomer = HeaderLabel("lciCustomer", "Customer", "lblCustomer", true);
    grpJobDetails->CreateSeparator(QStringLiteral("sepStatus"));
    lblStatus = HeaderLabel("lciStatus", "Job Status", "lblStatus", false);
    grpJobDetails->CreateSeparator(QStringLiteral("sepReference"));
    lblReference = HeaderLabel("lciReference", "Reference", "lblReference", false);
    grpJobDetails->CreateSeparator(QStringLiteral("sepPurchaseOrder"));
    lblPurchaseOrder = HeaderLabel("lciPurchaseOrder", "Purch. Order", "lblPurchaseOrder", false);

    grpMain = root.CreateGroup(QStringLiteral("grpMain"), TLayoutDirection::ldHorizontal);
    grpMain->SetHidden(true);
    grpMain->SetAlignHorz(TLayoutAlignHorz::ahClient);
    grpMain->SetAlignVert(TLayoutAlignVert::avClient);

    // grpMain runs horizontally: grpLeft, the splitter, then the view tabs. Inside grpLeft the
    // editing tabs stand above the preview and the alerts, with splTabs between. Each splitter is
    // created between the two groups it divides.
    grpLeft = grpMain->CreateGroup(QStringLiteral("grpLeft"));
    grpLeft->SetHidden(true);
    grpLeft->SetAlignHorz(TLayoutAlignHorz::ahClient);
    grpLeft->SetAlignVert(TLayoutAlignVert::avClient);
    splViews = grpMain->CreateSplitter(QStringLiteral("splViews"));
    grpViews = grpMain->CreateTabbedGroup(QStringLiteral("grpViews"));
    grpViews->SetAlignVert(TLayoutAlignVert::avClient);

    const auto tab = [](TLayoutGroup* AParent, const char* AName, const char* ACaption) {
        TLayoutGroup* group = AParent->CreateGroup(QString::fromLatin1(AName));
        group->SetCaption(QString::fromLatin1(ACaption));
        return group;
    };
    // Makes an empty item and records it in the form's slot. The form itself does not exist yet;
    // DoFormFirstShow moves it in, so a new form value needs its own host call here.
    const auto host = [this](TLayoutGroup* AGroup, const char* AItemName, TShowerEditorForm AForm) {
        TLayoutItem* item = AGroup->CreateItem(QString::fromLatin1(AItemName), QString(), nullptr);
        item->SetCaptionVisible(false);
        item->SetAlignHorz(TLayoutAlignHorz::ahClient);
        item->SetAlignVert(TLayoutAlignVert::avClient);
        FHostItems[Slot(AForm)] = item;
        return item;
    };

    grp2D = tab(grpViews, "grp2D", "Panel View");
    host(grp2D, "lci2d", TShowerEditorForm::sefView2DPanel);
    grpPlanView = tab(grpViews, "grpPlanView", "Plan View");
    host(grpPlanView, "lciPlanView", TShowerEditorForm::sefPlanView);

    grpTabs = grpLeft->CreateTabbedGroup(QStringLiteral("grpTabs"));
    grpTabs->SetAlignHorz(TLayoutAlignHorz::ahClient);
    grpBuilder = tab(grpTabs, "grpBuilder", "Builder");
    host(grpBuilder, "lciShowerDesigner", TShowerEditorForm::sefDesigner);
    grpPartSeries = tab(grpTabs, "grpPartSeries", "Hardware Selector");
    host(grpPartSeries, "lciSeries", TShowerEditorForm::sefPartSeries);
    grpFittings = tab(grpTabs, "grpFittings", "Fittings");
    host(grpFittings, "lciFittings", TShowerEditorForm::sefFittings);
    grpCutouts = tab(grpTabs, "grpCutouts", "Cutouts");
    host(grpCutouts, "lciCutouts", TShowerEditorForm::sefCutouts);
    grpQuote = tab(grpTabs, "grpQuote", "Quote");
    host(grpQuote, "lciQuote", TShowerEditorForm::sefQuote);
    grpDebug = tab(grpTabs, "grpDebug", "Debug");
    host(grpDebug, "lciDebug", TShowerEditorForm::sefDebug);

    splTabs = grpLeft->CreateSplitter(QStringLiteral("splTabs"));
    grpLeftBottom = grpLeft->CreateGroup(QStringLiteral("grpLeftBottom"), TLayoutDirection::ldHorizontal);
    grpLeftBottom->SetHidden(true);
    grpLeftBottom->SetAlignHorz(TLayoutAlignHorz::ahClient);
    grpLeftBottom->SetAlignVert(TLayoutAlignVert::avClient);
    grp3D = grpLeftBottom->CreateGroup(QStringLiteral("grp3D"));
    grp3D->SetCaption(QStringLiteral("Shower Preview"));
    grp3D->SetAlignHorz(TLayoutAlignHorz::ahClient);
    grp3D->SetAlignVert(TLayoutAlignVert::avClient);
    host(grp3D, "lci3D", TShowerEditorForm::sefView3DShower);
    grpAlerts = grpLeftBottom->CreateGroup(QStringLiteral("grpAlerts"));
    grpAlerts->SetCaption(QStringLiteral("Alerts"));
    grpAlerts->SetAlignVert(TLayoutAlignVert::avClient);
    host(grpAlerts, "lciAlerts", TShowerEditorForm::sefAlerts);

    resize(1200, 780);
}

// Adds to grpJobDetails, so that group must exist before the first call.
TLabel* TfrmBOShowerEditor::HeaderLabel(const char* AItemName, const char* ACaption, const char* ALabelName,
                                        bool ABold) {
    auto* label = new TLabel();
    label->setObjectName(QString::fromLatin1(ALabelName));
    // Plain text keeps a job or customer name that contains markup characters from being rendered
    // as rich text.
    label->setTextFormat(Qt::PlainText);
    if (ABold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    TLayoutItem* item =
        grpJobDetails->CreateItem(QString::fromLatin1(AItemName), QString::fromLatin1(ACaption), label);
    item->CaptionLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The hosted forms go first, while the job, the shower they were made with and the layout items
// still exist.
TfrmBOShowerEditor::~TfrmBOShowerEditor() {
    for (TFormPtr<TfrmCustom>& form : FHostedForms)
        form.reset();
    // A window that was never shown has not taken its sizes from the registry, and writing them
    // would overwrite the user's stored ones.
    if (!FFormFirstShow) {
        const std::string key = GetFormRegistryKey();
        RegWriteInteger(HKEY_CURRENT_USER, key, cViewsWidth, splViews->Size());
        RegWriteInteger(HKEY_CURRENT_USER, key, cTabsHeight, splTabs->Size());
    }
    // FAttached is set only after Attach in AfterConstruction, so a window destroyed before that
    // step does not detach.
    if (FAttached)
        if (TShower* shower = Shower())
            shower->Detach(this);
}

// Asks the job each time instead of keeping a pointer. The result is for use, not for deletion.
TShower* TfrmBOShowerEditor::Shower() const {
    return FJob->GetDesign();
}

// Null for a form without a registered maker, and before AfterConstruction has run.
TfrmCustom* TfrmBOShowerEditor::HostedForm(TShowerEditorForm AForm) const {
    return FHostedForms[Slot(AForm)].get();
}

TLayoutItem* TfrmBOShowerEditor::HostItem(TShowerEditorForm AForm) const {
    return FHostItems[Slot(AForm)];
}

// A form without a maker is skipped and its slot stays null, so the other loops over FHostedForms
// test each entry.
void TfrmBOShowerEditor::AfterConstruction() {
    TfrmCustomDataEditor::AfterConstruction();
    TShower& shower = *Shower();
    shower.Attach(this);
    FAttached = true;
    for (int i = 0; i < cShowerEditorFormCount; ++i) {
        const auto form = static_cast<TShowerEditorForm>(i);
        const auto maker = FormMakers().find(form);
        if (maker == FormMakers().end())
            continue;
        FHostedForms[Slot(form)] = maker->second(shower);
    }
    // The quote's own figures and an alert ignored in the panel are the window's changes.
    QPointer<TfrmBOShowerEditor> self(this);
    // The cast gives null for an empty slot or a form of another base class, and such a form
    // simply gets no callback.
    for (const TShowerEditorForm reporting : {TShowerEditorForm::sefQuote, TShowerEditorForm::sefAlerts})
        if (auto* tab = dynamic_cast<TfrmBOShowerEditorBase*>(HostedForm(reporting)))
            tab->SetOnDataChange([self](QObject*) {
                // The captured QPointer turns null once the window is destroyed, so a callback
                // kept longer than the window does nothing.
                if (self != nullptr)
                    self->SetDataChanged(true);
            });
    // The handlers of the window and its forms stay off from here until FormShow enables them, so
    // filling the controls before that is not taken for user input.
    DisableEventHandlers();
}

// Passed on to every hosted form. The designer tab counts its disables, so each call needs a
// matching EnableEventHandlers or that tab's handlers stay detached.
void TfrmBOShowerEditor::DisableEventHandlers() {
    TfrmCustomDataEditor::DisableEventHandlers();
    for (const TFormPtr<TfrmCustom>& form : FHostedForms)
        if (form)
            form->DisableEventHandlers();
}

void TfrmBOShowerEditor::EnableEventHandlers() {
    TfrmCustomDataEditor::EnableEventHandlers();
    for (const TFormPtr<TfrmCustom>& form : FHostedForms)
        if (form)
            form->EnableEventHandlers();
}

void TfrmBOShowerEditor::FormShow(QObject* ASender) {
    // Copied before the inherited call, which may change the flag. The first show sets the debug
    // tab in DoFormFirstShow; later shows look the setting up again here.
    const bool firstShow = FFormFirstShow;
    TfrmCustomDataEditor::FormShow(ASender);
    EnableEventHandlers();
    if (!firstShow)
        ShowDebugTab();
}

// The tab is always created and only its visibility changes. Without shower defaults it stays
// hidden.
void TfrmBOShowerEditor::ShowDebugTab() {
    const auto& defaults = Shower()->ShowerDefaults();
    grpTabs->SetTabVisible(grpDebug, defaults && defaults->GetShowDebugTab());
}

void TfrmBOShowerEditor::DoFormFirstShow() {
    TfrmCustomDataEditor::DoFormFirstShow();
    setUpdatesEnabled(false);
    {
        // Turns painting back on when the block ends, even if moving a form or reading the
        // registry throws.
        const auto updatesOn = qScopeGuard([this] { setUpdatesEnabled(true); });
        for (int i = 0; i < cShowerEditorFormCount; ++i)
            if (TfrmCustom* form = FHostedForms[static_cast<std::size_t>(i)].get())
                form->MoveIntoLayoutItem(FHostItems[static_cast<std::size_t>(i)]);
        // Index 0 is the first tab created in each group: Builder here and Panel View below.
        grpTabs->SetItemIndex(0);
        grpViews->SetItemIndex(0);
        grpTabs->SetLookAndFeel(lafTabGroup);
        grp2D->SetLookAndFeel(lafGroupSmallBorders);
        grp3D->SetLookAndFeel(lafGroupNoBorders);
        grpAlerts->SetLookAndFeel(lafGroupNoBorders);
        grpDebug->SetLookAndFeel(lafGroupNoBorders);
        grpFittings->SetLookAndFeel(lafSkinWithRootBorders);

        // The view tabs keep their captions whole.
        splViews->MinSize = std::max(splViews->MinSize, grpViews->TabBar()->sizeHint().width() + 8);
        const std::string key = GetFormRegistryKey();
        // Carries a width over from the older value name. With grp2D.Width = 400 and
        // grpViews.Width = 350, the window takes 400 and deletes the older value; the destructor
        // then stores the current size as grpViews.Width, which the next window reads.
        if (RegValueExists(HKEY_CURRENT_USER, key, cOlderViewsWidth)) {
            splViews->SetSize(RegReadInteger(HKEY_CURRENT_USER, key, cOlderViewsWidth, grpViews->width()));
            RegDeleteValue(HKEY_CURRENT_USER, key, cOlderViewsWidth);
        } else {
            splViews->SetSize(RegReadInteger(HKEY_CURRENT_USER, key, cViewsWidth, grp2D->width()));
        }
        // With nothing stored, the current height of the tabs is the default.
        splTabs->SetSize(RegReadInteger(HKEY_CURRENT_USER, key, cTabsHeight, grpTabs->height()));
    }
    ShowDebugTab();
    // Handles queued events, such as layout and paint requests, once updates are on again. Other
    // handlers can therefore run inside this call.
    QCoreApplication::processEvents();
}

void TfrmBOShowerEditor::mLoadData() {
    TfrmCustomDataEditor::mLoadData();
    TShower& shower = *Shower();
    // The prices are set before Notify so that observers rebuilding themselves already find them.
    // The notification reaches Update as well, which leaves the changed flag alone only while
    // FShowing is set.
    shower.SetJobPrices(std::make_shared<TStoragePrices>(DAStorage().PrepareJobQuotingForPrices(*FJob)));
    shower.Notify();

    lblJobNumber->setText(QString::fromStdString(FJob->GetJobNumber().value_or(std::string())));
    lblJobName->setText(QString::fromStdString(FJob->GetDescription()));
    // An unknown status leaves the label's text as it was.
    if (const std::shared_ptr<IJobStatus> status = JobStatusById(TVariant(FJob->GetStatusId())))
        lblStatus->setText(QString::fromStdString(status->GetDescription()));
    lblReference->setText(OrNone(FJob->GetReferenceNumber()));
    lblPurchaseOrder->setText(OrNone(FJob->GetPurchaseOrderNumber()));
    // Stays empty when the job has no customer id or the id is not found; the label then shows
    // rsNone in both cases.
    std::string customer;
    if (const std::optional<int> customerId = FJob->GetCustomerId())
        if (const std::shared_ptr<ICustomer> found = CustomerById(TVariant(*customerId)))
            customer = found->GetCompanyName();
    lblCustomer->setText(OrNone(customer));
    grpTabs->SetItemIndex(0);
}

// FShowing keeps notifications sent during showing from counting as edits. The alerts pane is
// brought up to date either way.
void TfrmBOShowerEditor::Update(TkwInterfacedObject*) {
    if (!FShowing)
        SetDataChanged(true);
    grpAlerts->setVisible(Shower()->Alerts().ShowAlerts());
}

// Has three outcomes: alerts that forbid saving throw, an empty list passes without a question,
// and any other alerts are listed for the user, where only Yes returns true.
bool TfrmBOShowerEditor::ValidateData() {
    const TAlertList& alerts = Shower()->Alerts();
    if (!alerts.AllowSave())
        throw EkwException(rsCannotSaveCriticalAlerts);
    if (alerts.Count() == 0)
        return true;
    const std::string text =
        std::string(rsReviewAlerts) + "\r\r" + alerts.ToString() + "\r\r" + rsContinueWithAlerts;
    return RequiredDialogs()->MessageDlg(text, TMsgDlgType::mtWarning,
                                         {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) == TMsgDlgBtn::mbYes;
}

void TfrmBOShowerEditor::mSaveData() {
    TfrmCustomDataEditor::mSaveData();
    TShower& shower = *Shower();
    // Both texts are made before the job is touched, so an exception in either call leaves the
    // job's old design and description in place together.
    const std::string designData = shower.ToString();
    const std::string description = shower.Description();
    FJob->SetDesignData(designData);
    FJob->SetDescription(description);
    // An exception that leaves this call also skips the copy below, and the session's job keeps
    // its earlier state.
    PersistData();
    // The session's own copy shows the saved state; a job the session does not hold stays so.
    if (const std::shared_ptr<IJob> cached = JobById(FJob->GetId()))
        TJsonSerialiser<IJob>::DeserialiseObject(cached, TJsonSerialiser<IJob>::SerialiseObject(FJob),
                                                 *FContainer);
}

// Only a 422 reply is turned into validation messages here. Other errors pass to the caller, among
// them the 409 that OkClick catches.
void TfrmBOShowerEditor::PersistData() {
    TfrmCustomDataEditor::PersistData();
    THourGlass hourGlass;
    try {
        FContainer->Resolve<IJobService>()->Update(FJob);
    } catch (const EHttp422InvalidEntityError& e) {
        ShowValidationErrors(e);
    }
}

// On a conflict the error is reported first, then the user chooses: Yes goes through CancelClick,
// while No leaves the window and its edits as they are. Other exceptions pass through.
void TfrmBOShowerEditor::OkClick() {
    try {
        TfrmCustomDataEditor::OkClick();
    } catch (const EHttp409Conflict&) {
        HandleException(std::current_exception());
        if (RequiredDialogs()->MessageDlg(cCloseWithoutSavingQuestion, TMsgDlgType::mtConfirmation,
                                          {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) == TMsgDlgBtn::mbYes)
            CancelClick();
    }
}

} // namespace vardell
