#pragma once
// The windows the main window's navigation opens. The main pages are made once, on first use,
// parented into the page area without border and reused; only one of them is visible at a time.
// Every other command is a modal dialog made, shown and freed at each call. The factory also
// offers the cutout library to the design editor and closes every page when the main window
// closes.
//
// Which class answers for a navigation code is the composition root's business: it registers a
// maker for each page and dialog under its code (RegisterPage, RegisterDialog) and the cutout
// selector. An operation whose code has no maker does nothing (the cutout library then answers
// none).
//
// One factory for the program, a container singleton reached through FormFactory(). Main
// thread only.

#include "forms/framework/ufrmCustom.h"

#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QWidget;

namespace vardell {

class IDataCache;
class TContainer;
class TCutoutBase;

// The navigation codes of the pages and dialogs the factory makes.
enum TNavigationCode : int {
    ncJobs = 1,
    ncCustomers = 2,
    ncHardware = 3,
    ncSeries = 4,
    ncGlass = 5,
    ncShowerDefaults = 8,
    ncQuoteDefaults = 9,
    ncAccountSettings = 10,
    ncManageUsers = 11,
    ncAbout = 12,
    ncResetPassword = 13,
    ncOnlineHelp = 14,
    ncReportSettings = 16,
    ncJobStatuses = 17,
    ncEmailHistory = 18,
    ncSecuritySettings = 19,
    ncEmailSettings = 20,
    ncCustomReports = 21,
    ncLocalData = 22,
    ncStandardLookups = 23,
    ncDXFAllowances = 24,
    ncWhatsNew = 25,
    ncMyDetails = 26,
    // Opens a job's design in the design editor, through a picker of the jobs that hold one.
    ncOpenDesign = 27
};

// What the cutout selector offers once it was closed with OK: the chosen cutout, a new object
// the caller owns, or nullptr when none was chosen. The selector form implements it.
class ICutoutSelector {
public:
    virtual ~ICutoutSelector() = default;
    virtual std::unique_ptr<TCutoutBase> GetCutout() const = 0;
};

class TFormFactory {
public:
    // Makes a page with AOwner as its owner; the factory parents it into the page area.
    using TPageMaker = std::function<TfrmCustom*(QWidget* AOwner)>;
    // Makes a dialog for one showing.
    using TDialogMaker = std::function<TFormPtr<TfrmCustom>()>;

    explicit TFormFactory(std::shared_ptr<IDataCache> ADataCache);
    TFormFactory(const TFormFactory&) = delete;
    TFormFactory& operator=(const TFormFactory&) = delete;

    // A later registration of a code replaces the earlier one; an empty maker removes it. A page
    // already made stays until it goes.
    void RegisterPage(int ACode, TPageMaker AMaker);
    void RegisterDialog(int ACode, TDialogMaker AMaker);
    // The selector shown by GetCutoutFromLibrary; its form implements ICutoutSelector.
    void RegisterCutoutSelector(TDialogMaker AMaker);
    // Whether a page or a dialog is registered under ACode.
    bool IsRegistered(int ACode) const;

    // --- pages, each given the control it is shown in ---
    void LoadFormJobList(QWidget* AParent);
    void LoadFormCustomerList(QWidget* AParent);
    void LoadFormHardware(QWidget* AParent);
    void LoadFormSeries(QWidget* AParent);
    void LoadFormGlass(QWidget* AParent);
    // Reopens the table store's e-mail table for the account first.
    void LoadFormAccountEmail(QWidget* AParent);
    void LoadFormCustomReport(QWidget* AParent);

    // --- dialogs ---
    void LoadFormShowerDefaults();
    void LoadFormQuoteDefaults();
    // After OK the program-wide measuring system takes the account's.
    void LoadFormAccountSettings();
    void LoadFormAbout();
    void LoadFormReportSettings();
    void LoadFormJobStatusList();
    void LoadFormSecuritySettings();
    void LoadFormEmailSettings();
    void LoadFormLocalData();
    void LoadFormStandardLookups();
    void LoadFormDXFAllowances();
    void LoadFormOpenDesign();

    // The cutout chosen in the cutout selector, or nullptr when it was cancelled (or there is no
    // selector). The selector is freed in every case.
    std::unique_ptr<TCutoutBase> GetCutoutFromLibrary();

    // Asks every page made so far to close, in the order they were made.
    void CloseAllForms();

    // The page shown in the page area; nullptr at first.
    TfrmCustom* CurrentParentedForm() const { return FCurrentParentedForm.data(); }
    // The page made for ACode and still alive, or nullptr.
    TfrmCustom* PageOf(int ACode) const;

private:
    struct TPageSlot {
        TPageMaker Maker;
        QPointer<TfrmCustom> Page;
    };

    // Makes the page of ACode when there is none, parents it into AParent and shows it in place
    // of the current one.
    void LoadPage(int ACode, QWidget* AParent);
    // Makes the dialog of ACode, shows it modally and frees it; its modal result, mrNone when
    // ACode has no dialog.
    int ShowDialog(int ACode);

    std::vector<QPointer<TfrmCustom>> FFormList;
    std::shared_ptr<IDataCache> FDataCache;
    QPointer<TfrmCustom> FCurrentParentedForm;
    std::map<int, TPageSlot> FPages;
    std::map<int, TDialogMaker> FDialogs;
    TDialogMaker FCutoutSelector;
};

// Registers the factory as a singleton of AContainer, with AContainer's data cache.
void RegisterFormFactory(TContainer& AContainer);

// The program's factory: resolved from the program-wide container on first use and kept.
TFormFactory& FormFactory();
// Uses AFactory from now on; nullptr forgets the factory kept, so the next use resolves it
// again. For tests.
void ResetFormFactory(std::shared_ptr<TFormFactory> AFactory = nullptr);

} // namespace vardell
