// The form factory: pages made once and shown one at a time in the control given, dialogs made,
// shown and freed at every call, the e-mail table reopened for the e-mail history, the measuring
// system taken from the account after the account dialog's OK only, the cutout library, and the
// closing of every page in the order they were made.

#include "shell/MainWindowFixture.h"

#include "business/CutoutShape.h"
#include "core/Container.h"
#include "core/Exceptions.h"
#include "core/ZRValue.h"
#include "data_access/Storage.h"

#include <QVBoxLayout>
#include <QWidget>

#include <gmock/gmock.h>

namespace vardell {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A page area as the main window has it: a control that lays out its children.
struct TPageArea {
    // The members exist before the constructor's body runs, so the layout can be given to the
    // widget, which then owns it.
    TPageArea() { new QVBoxLayout(&Widget); }
    QWidget Widget;
};

// The tests register small test pages and dialogs under the navigation codes and then call the
// factory as the program would. The results are read from the fixture's records: Made counts the
// makings by code, Closed lists the pages closed, and Shown and Asked tell which dialogs appeared.
class FormFactoryTest : public TMainWindowTest {};

TEST_F(FormFactoryTest, PagesAreMadeOnceAndShownOneAtATimeInTheGivenControl) {
    RegisterTestPage(ncJobs, "Jobs");
    RegisterTestPage(ncCustomers, "Customers");
    TPageArea area;
    area.Widget.resize(640, 480);
    area.Widget.show();

    Factory->LoadFormJobList(&area.Widget);
    TfrmCustom* jobs = Factory->PageOf(ncJobs);
    ASSERT_NE(jobs, nullptr);
    EXPECT_EQ(jobs->parentWidget(), &area.Widget);
    EXPECT_FALSE(jobs->isWindow()) << "a page has no border of its own";
    // indexOf gives -1 for a widget outside the layout, so this tells a page that was laid out
    // from one that only has the control as its parent.
    EXPECT_GE(area.Widget.layout()->indexOf(jobs), 0) << "the page fills the control";
    EXPECT_TRUE(jobs->isVisible());
    EXPECT_EQ(Factory->CurrentParentedForm(), jobs);

    Factory->LoadFormCustomerList(&area.Widget);
    TfrmCustom* customers = Factory->PageOf(ncCustomers);
    ASSERT_NE(customers, nullptr);
    EXPECT_TRUE(customers->isVisible());
    // The earlier page is hidden, not freed; its pointer is used again below.
    EXPECT_FALSE(jobs->isVisible());
    EXPECT_EQ(Factory->CurrentParentedForm(), customers);

    Factory->LoadFormJobList(&area.Widget);
    EXPECT_EQ(Factory->PageOf(ncJobs), jobs) << "the same jobs page again";
    EXPECT_TRUE(jobs->isVisible());
    EXPECT_FALSE(customers->isVisible());
    // Three calls for two codes made one page each: the second call for the jobs found the page
    // already there.
    EXPECT_EQ(Made[ncJobs], 1);
    EXPECT_EQ(Made[ncCustomers], 1);
}

TEST_F(FormFactoryTest, APageTakesTheControlOfEveryCall) {
    RegisterTestPage(ncGlass, "Glass");
    TPageArea first;
    TPageArea second;
    Factory->LoadFormGlass(&first.Widget);
    Factory->LoadFormGlass(&second.Widget);
    TfrmCustom* glass = Factory->PageOf(ncGlass);
    ASSERT_NE(glass, nullptr);
    // The page made for the first control is moved to the second one, and the count below shows
    // that no new page was made for it.
    EXPECT_EQ(glass->parentWidget(), &second.Widget);
    EXPECT_FALSE(glass->isWindow());
    EXPECT_EQ(Made[ncGlass], 1);
}

TEST_F(FormFactoryTest, APageWhoseMakingFailsIsMadeAgainByTheNextCall) {
    RegisterTestPage(ncCustomers, "Customers");
    int attempts = 0;
    Factory->RegisterPage(ncSeries, [this, &attempts](QWidget* AOwner) -> TfrmCustom* {
        // Only the first attempt throws, so the same maker can show both the failure and the
        // recovery from it.
        if (++attempts == 1)
            throw EkwException("The series could not be read.");
        // The maker hands back a plain pointer, so the form pointer must let go of the page; it
        // would free it on return otherwise. The page has AOwner as its owner.
        return TfrmCustom::Create<TTestPage>(AOwner, "Series", &Closed).release();
    });
    TPageArea area;
    area.Widget.show();
    Factory->LoadFormCustomerList(&area.Widget);
    TfrmCustom* customers = Factory->PageOf(ncCustomers);

    EXPECT_THROW(Factory->LoadFormSeries(&area.Widget), EkwException);
    // The failed page leaves nothing behind under its code. The old page is still current and
    // visible, so it must not be hidden before the new one has been made.
    EXPECT_EQ(Factory->PageOf(ncSeries), nullptr);
    EXPECT_EQ(Factory->CurrentParentedForm(), customers) << "the page area keeps its page";
    EXPECT_TRUE(customers->isVisible());

    Factory->LoadFormSeries(&area.Widget);
    ASSERT_NE(Factory->PageOf(ncSeries), nullptr);
    // One failed and one successful attempt: the failure was not remembered as the page's making.
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(Factory->CurrentParentedForm(), Factory->PageOf(ncSeries));
    EXPECT_FALSE(customers->isVisible());
}

TEST_F(FormFactoryTest, AMakerThatMakesNoFormIsADeveloperError) {
    // A page maker answers a plain pointer and a dialog maker an owning one, so each kind is
    // tested with its own form of null.
    Factory->RegisterPage(ncCustomReports, [](QWidget*) -> TfrmCustom* { return nullptr; });
    Factory->RegisterDialog(ncLocalData, [] { return TFormPtr<TfrmCustom>(); });
    TPageArea area;
    try {
        Factory->LoadFormCustomReport(&area.Widget);
        // Reached only when the call returns without an exception. The try block is used here
        // because the message is checked too, not just the type.
        ADD_FAILURE() << "no exception";
    } catch (const EkwDeveloperException& e) {
        EXPECT_THAT(e.Message(), HasSubstr("DEV ERROR: Unknown form type"));
    }
    EXPECT_EQ(Factory->CurrentParentedForm(), nullptr);
    EXPECT_THROW(Factory->LoadFormLocalData(), EkwDeveloperException);
    // The empty dialog was refused before anything was shown.
    EXPECT_TRUE(Asked->ModalForms.empty());
}

TEST_F(FormFactoryTest, CodesWithoutAMakerDoNothing) {
    RegisterTestPage(ncJobs, "Jobs");
    TPageArea area;
    // A page is shown first, so that doing nothing can be seen: it must still be the current one
    // after the calls for codes without a maker.
    Factory->LoadFormJobList(&area.Widget);
    TfrmCustom* jobs = Factory->PageOf(ncJobs);

    Factory->LoadFormHardware(&area.Widget);
    Factory->LoadFormAccountEmail(&area.Widget);
    Factory->LoadFormShowerDefaults();
    Factory->LoadFormAbout();
    EXPECT_EQ(Factory->CurrentParentedForm(), jobs);
    EXPECT_TRUE(Asked->ModalForms.empty());
    EXPECT_TRUE(Factory->IsRegistered(ncJobs));
    EXPECT_FALSE(Factory->IsRegistered(ncHardware));
    // Without a registered selector the library answers null, the same as after a cancelled
    // choice.
    EXPECT_EQ(Factory->GetCutoutFromLibrary(), nullptr);
}

TEST_F(FormFactoryTest, EveryDialogIsMadeShownAndFreedAtEachCall) {
    struct TCase {
        int Code;
        // The operations share one signature, so a pointer to member lets one loop test them all
        // through the same steps.
        void (TFormFactory::*Operation)();
    };
    const TCase cases[] = {
        {ncShowerDefaults, &TFormFactory::LoadFormShowerDefaults},
        {ncQuoteDefaults, &TFormFactory::LoadFormQuoteDefaults},
        {ncAccountSettings, &TFormFactory::LoadFormAccountSettings},
        {ncAbout, &TFormFactory::LoadFormAbout},
        {ncReportSettings, &TFormFactory::LoadFormReportSettings},
        {ncJobStatuses, &TFormFactory::LoadFormJobStatusList},
        {ncSecuritySettings, &TFormFactory::LoadFormSecuritySettings},
        {ncEmailSettings, &TFormFactory::LoadFormEmailSettings},
        {ncLocalData, &TFormFactory::LoadFormLocalData},
        {ncStandardLookups, &TFormFactory::LoadFormStandardLookups},
        {ncDXFAllowances, &TFormFactory::LoadFormDXFAllowances},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        RegisterTestDialog(c.Code);
        // The records are emptied for each code; otherwise the count of 2 would hold for the first
        // case only.
        Shown.clear();
        ShownForms.clear();
        Asked->ModalForms.clear();
        // One result for each of the two calls below.
        Asked->ModalResults = {mrCancel, mrCancel};
        (Factory.get()->*c.Operation)();
        (Factory.get()->*c.Operation)();
        ASSERT_EQ(Shown.size(), 2u) << "made at each call";
        EXPECT_EQ(Asked->ModalForms, ShownForms) << "each shown modally";
        // A QPointer becomes null when its object is destroyed, so it can be asked about a dialog
        // that no longer exists.
        for (const QPointer<TfrmCustom>& dialog : Shown)
            EXPECT_TRUE(dialog.isNull()) << "freed after its showing";
    }
}

TEST_F(FormFactoryTest, TheEmailHistoryReopensTheEmailTableForTheAccountEachTime) {
    RegisterTestPage(ncEmailHistory, "Email");
    TPageArea area;
    for (int call = 1; call <= 2; ++call) {
        SCOPED_TRACE(call);
        // Closed before each call, so an open table afterwards can only be the work of the call,
        // in the second round as well, when the page already exists.
        DAStorage().Email().Close();
        const uint64_t served = Backend->RequestsServed();
        Factory->LoadFormAccountEmail(&area.Widget);
        EXPECT_TRUE(DAStorage().Email().Active());
        EXPECT_EQ(DAStorage().Email().MasterId(), AccountId);
        // The number of requests served must have grown, which shows that the rows came from the
        // back end and not from something kept in memory.
        EXPECT_GT(Backend->RequestsServed(), served) << "fetched from the back end";
    }
    // The page was made once although its table was opened twice: reopening belongs to each call,
    // not to the page's making.
    EXPECT_EQ(Made[ncEmailHistory], 1);
    EXPECT_EQ(Factory->CurrentParentedForm(), Factory->PageOf(ncEmailHistory));
}

TEST_F(FormFactoryTest, TheAccountDialogsOkAloneTakesTheAccountsMeasuringSystem) {
    struct TCase {
        int Result;
        bool Imperial;
    };
    for (const TCase c : {TCase{mrCancel, false}, TCase{mrOk, true}}) {
        SCOPED_TRACE(c.Result);
        // Each case starts from metric, with the account's system set to 2. After Cancel the
        // program stays metric; after OK it is imperial. Without the reset, one case could pass on
        // what another left behind.
        DefaultMeasuringSystem().SetMetric(true);
        Cache->GetMyAccount()->SetDefaultMeasureSystem(2);
        RegisterTestDialog(ncAccountSettings);
        Asked->ModalResults = {c.Result};
        Factory->LoadFormAccountSettings();
        EXPECT_EQ(DefaultMeasuringSystem().Imperial(), c.Imperial);
    }
}

// A cutout selector of the tests: it offers a cutout of the catalogue it was given.
class TTestCutoutSelector : public TfrmCustom, public ICutoutSelector {
public:
    explicit TTestCutoutSelector(int ACatalogueId)
        : FCatalogueId(ACatalogueId) {}
    // Makes a new cutout at each call and passes its ownership to the caller, so the cutout does
    // not depend on the life of the selector.
    std::unique_ptr<TCutoutBase> GetCutout() const override {
        auto cutout = std::make_unique<TCutoutBase>();
        cutout->SetCatalogueId(FCatalogueId);
        return cutout;
    }

private:
    int FCatalogueId;
};

TEST_F(FormFactoryTest, TheCutoutLibraryAnswersTheChosenCutoutOnOkOnly) {
    std::vector<QPointer<TfrmCustom>> selectors;
    Factory->RegisterCutoutSelector([&selectors] {
        TFormPtr<TfrmCustom> selector = TfrmCustom::Create<TTestCutoutSelector>(41);
        // Notes each selector without owning it, so the test can see later whether the factory has
        // freed it.
        selectors.emplace_back(selector.get());
        return selector;
    });

    Asked->ModalResults = {mrCancel};
    // The selector could offer a cutout here too; only the dialog's result decides that none is
    // answered.
    EXPECT_EQ(Factory->GetCutoutFromLibrary(), nullptr);

    Asked->ModalResults = {mrOk};
    const std::unique_ptr<TCutoutBase> chosen = Factory->GetCutoutFromLibrary();
    ASSERT_NE(chosen, nullptr);
    // 41 is the number given to the selector, so the cutout is the one it offered and not an empty
    // one made elsewhere.
    EXPECT_EQ(chosen->CatalogueId(), 41);

    // A selector was made for each call and freed after both Cancel and OK, while the chosen
    // cutout is still held by the test.
    ASSERT_EQ(selectors.size(), 2u);
    EXPECT_TRUE(selectors[0].isNull());
    EXPECT_TRUE(selectors[1].isNull());
    EXPECT_EQ(Asked->ModalForms.size(), 2u);
}

TEST_F(FormFactoryTest, CloseAllFormsClosesEveryPageInTheOrderTheyWereMade) {
    RegisterTestPage(ncCustomers, "Customers");
    RegisterTestPage(ncJobs, "Jobs");
    RegisterTestPage(ncGlass, "Glass");
    TPageArea area;
    area.Widget.show();
    Factory->LoadFormCustomerList(&area.Widget);
    Factory->LoadFormJobList(&area.Widget);
    Factory->LoadFormGlass(&area.Widget);
    // Shows the first page again before closing. Were the order that of the last showing,
    // Customers would come last; the expected order still has it first.
    Factory->LoadFormCustomerList(&area.Widget);

    Factory->CloseAllForms();
    EXPECT_THAT(Closed, ElementsAre("Customers", "Jobs", "Glass"));
    // The factory still knows a page after closing it; the page is only no longer visible.
    EXPECT_FALSE(Factory->PageOf(ncCustomers)->isVisible());
}

TEST_F(FormFactoryTest, TheProgramsFactoryIsTheOneKeptUntilReset) {
    // The fixture's factory is already the program's one, so the change made by the reset below
    // can be told from it.
    EXPECT_EQ(&FormFactory(), Factory.get());

    TContainer container;
    // The registration hands over the fixture's data cache as IDataCache. It is in place before
    // the container is built and the factory resolved.
    container.Register<IDataCache>([this] { return Cache; }, TLifetime::Singleton);
    RegisterFormFactory(container);
    container.Build();
    const std::shared_ptr<TFormFactory> resolved = container.Resolve<TFormFactory>();
    EXPECT_EQ(container.Resolve<TFormFactory>(), resolved) << "one factory";
    // Resolving alone does not replace the program's factory; this call does, and FormFactory()
    // answers the new one from here on.
    ResetFormFactory(resolved);
    EXPECT_EQ(&FormFactory(), resolved.get());
}

} // namespace
} // namespace vardell
