#pragma once
// The window in which the design of one job is edited, embedded in the main window. It is made
// on a copy of the job (the caller's job serialised and read back into a new job object), so
// nothing reaches the rest of the program unless OK succeeds; the design is always the job's own
// (IJob::GetDesign), which the job owns.
//
// The window shows a one-line header of the job above its tabs ("Builder", "Hardware Selector",
// "Fittings", "Cutouts", "Quote", "Debug"), the "Shower Preview" with the "Alerts" beside it, and
// the "Panel View" and "Plan View" tabs; splitters share the space, and their sizes are kept
// under the form's key ("grpViews.Width", "grpTabs.Height"; an older "grp2D.Width" is read once
// and deleted) once the window was shown. The forms hosted in those places come from the makers
// registered for them (RegisterShowerEditorForm): the window makes them on its shower, places
// them in their layout items on its first show and frees them, in the order of
// TShowerEditorForm; a place without a maker stays empty.
//
// The window observes the shower: every completed change after the load enables OK and shows
// the "Alerts" exactly while an alert is not completed. OK refuses while critical alerts are
// neither fixed nor ignored, asks the user to review the alerts when there are any, stores the
// design text and description in the job, updates the job on the server and overwrites the
// session's cached copy of the job with the saved one. A conflict answer (the job was changed
// elsewhere) shows its message and offers to close without saving; any other failure shows its
// message and leaves the window open with the design as edited.

#include "business/Observer.h"
#include "forms/framework/Editors.h"
#include "forms/framework/ufrmCustomDataEditor.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace vardell {

class IDataCache;
class IJob;
class TContainer;
class TShower;

// The forms the window hosts, in the order it makes, places and frees them.
enum class TShowerEditorForm : int {
    sefDesigner,
    sefPartSeries,
    sefFittings,
    sefCutouts,
    sefQuote,
    sefAlerts,
    sefDebug,
    sefView2DPanel,
    sefPlanView,
    sefView3DShower
};
inline constexpr int cShowerEditorFormCount = 10;

// Makes a hosted form on the window's shower. A tab (TfrmBOShowerEditorBase) attaches itself
// to the shower when it is made; a view is given the shower by its maker.
using TShowerEditorFormMaker = std::function<TFormPtr<TfrmCustom>(TShower& AShower)>;
// Registers the program-wide maker of AForm; an empty maker removes it. Windows made later use
// it.
void RegisterShowerEditorForm(TShowerEditorForm AForm, TShowerEditorFormMaker AMaker);
// The maker registered for AForm; empty when there is none.
TShowerEditorFormMaker RegisteredShowerEditorForm(TShowerEditorForm AForm);

inline constexpr const char* rsCannotSaveCriticalAlerts =
    "Cannot save the shower until the Critical Alerts have been fixed or ignored!";
inline constexpr const char* rsReviewAlerts = "Please review the following alerts:";
inline constexpr const char* rsContinueWithAlerts = "Are you sure you want to continue?";
inline constexpr const char* rsNone = "<None>";

class TfrmBOShowerEditor : public TfrmCustomDataEditor, public IqvObserver {
    Q_OBJECT
public:
    // AJob is the copy to edit; it must hold a design. The data cache and the job service come
    // from AContainer, the program-wide container when none is given; it must outlive the
    // window.
    TfrmBOShowerEditor(QWidget* AOwner, std::shared_ptr<IJob> AJob, TContainer* AContainer = nullptr);
    ~TfrmBOShowerEditor() override;

    static std::string StaticClassName() { return "TfrmBOShowerEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    const std::shared_ptr<IJob>& Job() const noexcept { return FJob; }
    // The job's design.
    TShower* Shower() const;
    // The hosted form of AForm, or nullptr when none was made.
    TfrmCustom* HostedForm(TShowerEditorForm AForm) const;
    // The layout item AForm is placed in.
    TLayoutItem* HostItem(TShowerEditorForm AForm) const;

    bool AutoSizeToContent() const override { return false; }
    bool FreeOnClose() const override { return true; }
    void DisableEventHandlers() override;
    void EnableEventHandlers() override;

    void mLoadData() override;
    bool ValidateData() override;
    void mSaveData() override;
    void PersistData() override;
    // The inherited OK; a conflict answer of the save shows its message and asks whether to close
    // without saving (Yes: the Cancel step; No: the window stays open).
    void OkClick() override;

    // The observer entry (see the header comment).
    void Update(TkwInterfacedObject* ASubject) override;

    // --- components ---
    TLayoutGroup* grpJobDetails;
    TLabel* lblJobNumber;
    TLabel* lblJobName;
    TLabel* lblCustomer;
    TLabel* lblStatus;
    TLabel* lblReference;
    TLabel* lblPurchaseOrder;
    TLayoutGroup* grpMain;
    TLayoutGroup* grpLeft;
    TLayoutSplitterItem* splViews;
    TLayoutTabbedGroup* grpViews;
    TLayoutGroup* grp2D;
    TLayoutGroup* grpPlanView;
    TLayoutTabbedGroup* grpTabs;
    TLayoutGroup* grpBuilder;
    TLayoutGroup* grpPartSeries;
    TLayoutGroup* grpFittings;
    TLayoutGroup* grpCutouts;
    TLayoutGroup* grpQuote;
    TLayoutGroup* grpDebug;
    TLayoutSplitterItem* splTabs;
    TLayoutGroup* grpLeftBottom;
    TLayoutGroup* grp3D;
    TLayoutGroup* grpAlerts;

protected:
    // The inherited steps; the window observes the shower, makes the hosted forms and detaches
    // their handlers.
    void AfterConstruction() override;
    // The inherited show (which loads the data), then the handlers attached again; on every show
    // after the first the "Debug" tab follows the shower defaults.
    void FormShow(QObject* ASender) override;
    // The hosted forms placed, the first tabs shown, the looks and the sizes restored.
    void DoFormFirstShow() override;

private:
    void ShowDebugTab();
    // The caption AName beside the header label ALabel.
    TLabel* HeaderLabel(const char* AItemName, const char* ACaption, const char* ALabelName, bool ABold);

    TContainer* FContainer;
    std::shared_ptr<IDataCache> FDataCache;
    std::shared_ptr<IJob> FJob;
    std::array<TFormPtr<TfrmCustom>, cShowerEditorFormCount> FHostedForms;
    std::array<TLayoutItem*, cShowerEditorFormCount> FHostItems{};
    bool FAttached = false;
};

} // namespace vardell
