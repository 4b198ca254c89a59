#pragma once
// The base of the list pages over entity lists (jobs, customers, job statuses): the search box
// with its delay timer, the toolbar with its actions, the operations every action reaches through
// a message the page posts to itself (so the action returns at once and the work runs from the
// event loop), and the hooks of an inline detail panel (show, save, cancel, persist, clear).
//
// Construction (TfrmCustom::Create): after the base form's steps the layout control takes the
// look-and-feel without root borders, the bar manager its skin, and then the page's Initialise
// runs. The first show loads (LoadOnFirstShow) or shows, then updates the actions.
//
// Messages (queued calls carrying their codes):
//   WM_USER+2  actRefresh      EnableUI(false); LoadData; ShowData; finally EnableUI(true)
//   WM_USER+3  actUpdateActions UpdateActions
//   WM_USER+4  actSearch       Search        WM_USER+5  actClearSearch ClearSearch
//   WM_USER+6  actNew          New           WM_USER+7  actEdit        Edit
//   WM_USER+8  actDelete       Delete        WM_COPY    actCopy        Copy
//   WM_USER+17 actPrint        Print         WM_USER+18 actPreview     Preview
//   WM_USER+19 actPDF          PDF           WM_USER+20 actEmail       Email
//   WM_USER+21 cmdFromXml      FromXml       WM_USER+22 cmdToXml       ToXml

#include "forms/framework/AppNotifier.h"
#include "forms/framework/ufrmCustom.h"

#include <QAction>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cstdint>
#include <string>
#include <vector>

namespace vardell {

class TButton;
class TButtonEdit;

inline constexpr int cMsgListRefresh = WM_USER + 2;
inline constexpr int cMsgListUpdateActions = WM_USER + 3;
inline constexpr int cMsgListSearch = WM_USER + 4;
inline constexpr int cMsgListClearSearch = WM_USER + 5;
inline constexpr int cMsgListNew = WM_USER + 6;
inline constexpr int cMsgListEdit = WM_USER + 7;
inline constexpr int cMsgListDelete = WM_USER + 8;
inline constexpr int cMsgListCopy = WM_COPY;
inline constexpr int cMsgListPrint = WM_USER + 17;
inline constexpr int cMsgListPreview = WM_USER + 18;
inline constexpr int cMsgListPDF = WM_USER + 19;
inline constexpr int cMsgListEmail = WM_USER + 20;
inline constexpr int cMsgListFromXml = WM_USER + 21;
inline constexpr int cMsgListToXml = WM_USER + 22;

// A group of toolbar buttons enabled and disabled together.
class TBarGroup {
public:
    std::vector<QWidget*> Items;
    bool Enabled() const noexcept { return FEnabled; }
    void SetEnabled(bool AValue);

private:
    bool FEnabled = true;
};

// The toolbars' manager: no customising, not the native style, the program's skin.
struct TBarManager {
    bool AllowCustomizing = false;
    bool NativeStyle = true;
    std::string SkinName;
    int UpdateCount = 0;
    void BeginUpdate() { ++UpdateCount; }
    void EndUpdate() {
        if (UpdateCount > 0)
            --UpdateCount;
    }
};

class TfrmCustomListViewerBase : public TfrmCustom {
    Q_OBJECT
public:
    explicit TfrmCustomListViewerBase(QWidget* AOwner = nullptr);
    ~TfrmCustomListViewerBase() override;

    static std::string StaticClassName() { return "TfrmCustomListViewerBase"; }
    std::string ClassName() const override { return StaticClassName(); }

    // Makes a page of class T without owner and shows it as a modal dialog over AMainWindow (the
    // active window when nullptr) with the Close button; frees it, then reloads the users lookup
    // of the shared lookup module. Returns the modal result.
    template <class T>
    static int ShowAsModal(QWidget* AMainWindow = nullptr) {
        int result = mrNone;
        {
            TFormPtr<T> form = TfrmCustom::Create<T>();
            result = static_cast<TfrmCustomListViewerBase*>(form.get())->RunAsModal(AMainWindow);
        }
        ReloadUsersLookup();
        return result;
    }

    // --- components ---
    TLayoutGroup* grpSearchTop;
    TLayoutGroup* grpSearchText;
    TLayoutItem* lciSearch;
    TButtonEdit* edtSearch;
    QTimer* TimerSearch;

    TLayoutGroup* grpBarDockControl;
    TLayoutItem* lciBarDockControl;
    QWidget* BarDockControl;
    TLayoutSeparatorItem* sepToolbar;
    TBarManager BarManager;
    QToolBar* ToolbarData;
    QToolBar* ToolbarDataLarge;
    // The small buttons, and their large twins on ToolbarDataLarge.
    QToolButton* tbbRefresh;
    QToolButton* cmdPrint;
    QToolButton* tbbNew;
    QToolButton* tbbEdit;
    QToolButton* tbbCopy;
    QToolButton* tbbDelete;
    QToolButton* tbbRefreshLarge;
    QToolButton* cmdPrintLarge;
    QToolButton* tbbNewLarge;
    QToolButton* tbbEditLarge;
    QToolButton* tbbCopyLarge;
    QToolButton* tbbDeleteLarge;
    // Buttons a page may put on its toolbar.
    QToolButton* cmdPreview;
    QToolButton* cmdEmail;
    QToolButton* cmdPDF;
    QToolButton* cmdEmailToSupport;
    // Never on a toolbar; reached through their shortcuts (Ctrl+Alt+C, Ctrl+Alt+V).
    QAction* cmdToXml;
    QAction* cmdFromXml;
    TBarGroup bgObjectEditActions;

    QAction* actRefresh;
    QAction* actPrint;
    QAction* actPreview;
    QAction* actEmail;
    QAction* actPDF;
    QAction* actNew;
    QAction* actEdit;
    QAction* actCopy;
    QAction* actDelete;
    QAction* actSearch;
    QAction* actClearSearch;
    QAction* actUpdateActions;
    QAction* actToXml;
    QAction* actFromXml;

    TLayoutGroup* grpClose;
    TLayoutItem* lciCloseButton;
    TButton* btnClose;

    // --- virtual operations ---
    virtual int GetRecordCount() = 0;
    // The page's own set-up; the last step of construction.
    virtual void Initialise() = 0;
    virtual bool LoadOnFirstShow() { return false; }
    virtual void ShowData() {}
    // ClearDetail, then lets pending messages run.
    virtual void LoadData();
    virtual void New() {}
    virtual void Edit() {}
    virtual void Copy() {}
    virtual void DoDelete() {}
    virtual void ClearDetail() {}
    virtual void ShowDetail() {}
    // Removes the validation marking, then ShowDetail.
    virtual void CancelDetail();
    // Removes the validation marking.
    virtual void SaveDetail();
    virtual void PersistDetail() {}
    // Enables or disables actRefresh and the search item.
    virtual void EnableUI(bool AEnabled);
    // bgObjectEditActions enabled when GetRecordCount > 0.
    virtual void UpdateActions();
    virtual void Print() {}
    virtual void Preview() {}
    virtual void PDF() {}
    virtual void Email() {}
    // Locally: ApplySearchFilter with "*text*" (trimmed; empty for an empty text); else actRefresh.
    virtual void Search();
    // Empties the search box (which searches at once) and focuses it.
    virtual void ClearSearch();
    virtual void ApplySearchFilter(const std::string& AFilterText) { (void)AFilterText; }
    virtual void FromXml() {}
    virtual void ToXml() {}
    virtual bool SearchLocally() { return true; }
    // "Are you sure you want to delete this record?" (confirmation, Yes and No): true on Yes.
    virtual bool ConfirmDelete();
    // The application key + "\Grids".
    virtual std::string GetGridsRegistryKey();
    // ConfirmDelete, then DoDelete when confirmed.
    virtual void Delete();

    // The search box's text, trimmed.
    std::string SearchText() const;

protected:
    void AfterConstruction() override;
    void FormMessage(int AMessage, std::int64_t AWParam) override;
    void DoFormFirstShow() override;
    void FormShow(QObject* ASender) override;
    void FormClose(QObject* ASender, TCloseAction& AAction) override;

    // The search box's change handler and the search timer's.
    void edtSearchPropertiesChange(QObject* ASender);
    void TimerSearchTimer();

    // Widgets of a descendant that fill the form below the layout control (the grid).
    void AddClientWidget(QWidget* AWidget);

private:
    int RunAsModal(QWidget* AMainWindow);
    static void ReloadUsersLookup();
    QAction* MakeAction(const char* AName, const QString& ACaption, int AMessage);
    QToolButton* MakeButton(const char* AName, QAction* AAction, QToolBar* ABar);
    void RunRefresh();
};

} // namespace vardell
