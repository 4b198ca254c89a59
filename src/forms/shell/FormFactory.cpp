/*
 * Opens windows by navigation code from makers registered beforehand. LoadPage makes a page on
 * first use, keeps it in its slot and swaps it with the page shown, while ShowDialog makes a fresh
 * dialog per call and frees it on return; the LoadForm methods pass their fixed code to one of the
 * two. Pages are tracked through QPointer and not owned here, so a page deleted elsewhere reads as
 * null and is made again at the next request.
 */
#include "forms/shell/FormFactory.h"

#include "business/CutoutShape.h"
#include "core/Container.h"
#include "core/Raise.h"
#include "core/ZRValue.h"
#include "data_access/Storage.h"
#include "forms/shell/ufrmMain.h"
#include "models/CacheIntf.h"
#include "platform_qt/DialogsIntf.h"

#include <QLayout>
#include <QWidget>

#include <utility>

namespace vardell {

namespace {

// Raised when a registered maker returns nothing; a code without a maker is not an error and is
// passed over quietly.
constexpr const char* rsUnknownFormType = "DEV ERROR: Unknown form type";

std::shared_ptr<TFormFactory>& KeptFactory() {
    // A function-local static, built at the first call, so FormFactory and ResetFormFactory share
    // one pointer whatever the start-up order of other globals.
    static std::shared_ptr<TFormFactory> factory;
    return factory;
}

} // namespace

TFormFactory::TFormFactory(std::shared_ptr<IDataCache> ADataCache)
    : FDataCache(std::move(ADataCache)) {}

void TFormFactory::RegisterPage(int ACode, TPageMaker AMaker) {
    // Just the maker is replaced. A page already in the slot is still the one shown, and the new
    // maker is first called once that page is gone.
    FPages[ACode].Maker = std::move(AMaker);
}

void TFormFactory::RegisterDialog(int ACode, TDialogMaker AMaker) {
    FDialogs[ACode] = std::move(AMaker);
}

void TFormFactory::RegisterCutoutSelector(TDialogMaker AMaker) {
    FCutoutSelector = std::move(AMaker);
}

bool TFormFactory::IsRegistered(int ACode) const {
    const auto page = FPages.find(ACode);
    // Registering an empty maker leaves the entry in the map, so finding the code is not enough.
    if (page != FPages.end() && page->second.Maker)
        return true;
    const auto dialog = FDialogs.find(ACode);
    return dialog != FDialogs.end() && dialog->second;
}

TfrmCustom* TFormFactory::PageOf(int ACode) const {
    const auto page = FPages.find(ACode);
    return page == FPages.end() ? nullptr : page->second.Page.data();
}

void TFormFactory::LoadPage(int ACode, QWidget* AParent) {
    const auto found = FPages.find(ACode);
    if (found == FPages.end() || !found->second.Maker)
        return;
    // A std::map reference stays valid while other entries are added, so a maker may register
    // further codes.
    TPageSlot& slot = found->second;
    if (slot.Page.isNull()) {
        // A maker that fails leaves the slot empty, so the next command tries again.
        TfrmCustom* made = slot.Maker(AParent);
        if (made == nullptr)
            RaiseDeveloperError(rsUnknownFormType);
        slot.Page = made;
        // When a deleted page is made again, its old entry remains in the list as null;
        // CloseAllForms skips it.
        FFormList.emplace_back(made);
    }
    TfrmCustom* page = slot.Page.data();

    // No border, and a child of the page area (re-parenting to the same parent would hide it).
    if (page->parentWidget() != AParent || page->isWindow())
        page->setParent(AParent, Qt::Widget);

    if (page == FCurrentParentedForm.data())
        return;
    // Null at the first page, and also when the page last shown has been deleted.
    if (TfrmCustom* current = FCurrentParentedForm.data())
        current->hide();
    FCurrentParentedForm = page;
    if (AParent != nullptr) {
        if (QLayout* layout = AParent->layout()) {
            // A hidden page keeps its place in the layout and takes no room there, so it is added
            // once and not at each return to it.
            if (layout->indexOf(page) < 0)
                layout->addWidget(page);
        } else {
            // Without a layout the page is sized by hand: an area of 900 by 600 gives it the
            // rectangle from (0, 0), 900 wide and 600 high, in the parent's coordinates.
            page->setGeometry(AParent->rect());
        }
    }
    // Shown last, so it does not appear at its old place or size first.
    page->show();
}

int TFormFactory::ShowDialog(int ACode) {
    const auto found = FDialogs.find(ACode);
    if (found == FDialogs.end() || !found->second)
        return mrNone;
    // The pointer owns the dialog until the function returns, so it is freed after the modal
    // result is known and also when showing it throws.
    TFormPtr<TfrmCustom> dialog = found->second();
    if (!dialog)
        RaiseDeveloperError(rsUnknownFormType);
    return RequiredDialogs()->ShowModalOver(dialog.get(), frmMain);
}

void TFormFactory::LoadFormJobList(QWidget* AParent) {
    LoadPage(ncJobs, AParent);
}

void TFormFactory::LoadFormCustomerList(QWidget* AParent) {
    LoadPage(ncCustomers, AParent);
}

void TFormFactory::LoadFormHardware(QWidget* AParent) {
    LoadPage(ncHardware, AParent);
}

void TFormFactory::LoadFormSeries(QWidget* AParent) {
    LoadPage(ncSeries, AParent);
}

void TFormFactory::LoadFormGlass(QWidget* AParent) {
    LoadPage(ncGlass, AParent);
}

void TFormFactory::LoadFormAccountEmail(QWidget* AParent) {
    // LoadPage would do nothing either, but the table would then be reopened for a page that
    // cannot appear.
    if (!IsRegistered(ncEmailHistory))
        return;
    const auto accountId = static_cast<int>(FDataCache->GetMyAccount()->GetId().AsInteger());
    // Done before the page is loaded, so that it meets the account's own e-mails, and repeated at
    // each call because the page itself is reused.
    DAStorage().Email().OpenForId("AccountId", accountId);
    LoadPage(ncEmailHistory, AParent);
}

void TFormFactory::LoadFormCustomReport(QWidget* AParent) {
    LoadPage(ncCustomReports, AParent);
}

void TFormFactory::LoadFormShowerDefaults() {
    ShowDialog(ncShowerDefaults);
}

void TFormFactory::LoadFormQuoteDefaults() {
    ShowDialog(ncQuoteDefaults);
}

void TFormFactory::LoadFormAccountSettings() {
    // Cancel, or a missing dialog answering mrNone, leaves the measuring system as it was.
    if (ShowDialog(ncAccountSettings) == mrOk)
        FDataCache->GetMyAccount()->UpdateMeasuringSystem(DefaultMeasuringSystem());
}

void TFormFactory::LoadFormOpenDesign() {
    ShowDialog(ncOpenDesign);
}

void TFormFactory::LoadFormAbout() {
    ShowDialog(ncAbout);
}

void TFormFactory::LoadFormReportSettings() {
    ShowDialog(ncReportSettings);
}

void TFormFactory::LoadFormJobStatusList() {
    ShowDialog(ncJobStatuses);
}

void TFormFactory::LoadFormSecuritySettings() {
    ShowDialog(ncSecuritySettings);
}

void TFormFactory::LoadFormEmailSettings() {
    ShowDialog(ncEmailSettings);
}

void TFormFactory::LoadFormLocalData() {
    ShowDialog(ncLocalData);
}

void TFormFactory::LoadFormStandardLookups() {
    ShowDialog(ncStandardLookups);
}

void TFormFactory::LoadFormDXFAllowances() {
    ShowDialog(ncDXFAllowances);
}

std::unique_ptr<TCutoutBase> TFormFactory::GetCutoutFromLibrary() {
    if (!FCutoutSelector)
        return nullptr;
    TFormPtr<TfrmCustom> selector = FCutoutSelector();
    if (!selector)
        RaiseDeveloperError(rsUnknownFormType);
    // The form and the interface are separate bases, so the cast is made at run time. It is
    // checked before showing, so a selector that cannot answer fails before the user has picked
    // anything. The pointer borrows from the selector and owns nothing.
    const auto* chosen = dynamic_cast<const ICutoutSelector*>(selector.get());
    if (chosen == nullptr)
        RaiseDeveloperError("The cutout selector offers no cutout.");
    if (RequiredDialogs()->ShowModalOver(selector.get(), nullptr) != mrOk)
        return nullptr;
    // The result is built before the selector is destroyed at the end of the scope, so it is still
    // alive when asked.
    return chosen->GetCutout();
}

void TFormFactory::CloseAllForms() {
    // A copy: a page that closes may free itself.
    const std::vector<QPointer<TfrmCustom>> forms = FFormList;
    for (const QPointer<TfrmCustom>& form : forms)
        if (form != nullptr)
            form->close();
}

void RegisterFormFactory(TContainer& AContainer) {
    TContainer* container = &AContainer;
    // The cache is resolved when the factory is first asked for, so it may be registered after
    // this call.
    AContainer.Register<TFormFactory>(
        [container] { return std::make_shared<TFormFactory>(container->Resolve<IDataCache>()); },
        TLifetime::Singleton);
}

TFormFactory& FormFactory() {
    std::shared_ptr<TFormFactory>& factory = KeptFactory();
    if (!factory)
        factory = GlobalContainer().Resolve<TFormFactory>();
    return *factory;
}

void ResetFormFactory(std::shared_ptr<TFormFactory> AFactory) {
    // References that FormFactory() gave out earlier are not redirected; they still point at the
    // previous factory.
    KeptFactory() = std::move(AFactory);
}

} // namespace vardell
