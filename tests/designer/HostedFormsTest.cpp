/*
 * Puts logging test forms in the places of the shower editor window and checks where they are
 * hosted, in what order they are loaded and freed, and how a tab's change reaches the OK button.
 * The table cSlots drives it all: the fixture registers one maker for each slot before a test
 * opens the editor, the forms write to one shared log, and a test reads the log back by verb and
 * compares it with the table's names. Makers have to be registered before OpenEditor, and one test
 * wraps the program's own makers instead, to check the real forms' place in the same order.
 */
#include "designer/ShowerEditorFixture.h"

#include "forms/designer/ufrmBOAlerts.h"
#include "forms/designer/ufrmBODebug.h"
#include "forms/designer/ufrmBOShowerDesigner.h"
#include "forms/designer/ufrmBOShowerEditorBase.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace vardell {

namespace {

// What the hosted test forms did, in order: "load Builder", "disable Quote", "free 3D" ...
using TLog = std::vector<std::string>;

class TTestTab : public TfrmBOShowerEditorBase {
public:
    TTestTab(TShower* AShower, std::string AName, TLog* ALog)
        : TfrmBOShowerEditorBase(nullptr, AShower)
        , Name(std::move(AName))
        , FLog(ALog) {}
    // Writes to the log even while being destroyed, so the log has to outlive the editor that
    // hosts the form.
    ~TTestTab() override { FLog->push_back("free " + Name); }
    std::string ClassName() const override { return "TTestTab"; }
    void LoadData() override { FLog->push_back("load " + Name); }
    void DisableEventHandlers() override { FLog->push_back("disable " + Name); }
    void EnableEventHandlers() override { FLog->push_back("enable " + Name); }
    using TfrmBOShowerEditorBase::SetDataChanged;

    std::string Name;

private:
    // Not owned: it points to the fixture's Log.
    TLog* FLog;
};

// A view: given the shower by its maker, as the views are.
class TTestView : public TfrmCustom, public IqvObserver {
public:
    TTestView(TShower* AShower, std::string AName, TLog* ALog)
        : Name(std::move(AName))
        , FShower(AShower)
        , FLog(ALog) {
        // Attaching in the constructor ties the view's place among the observers to the moment it
        // is made, which is what the order checks rely on.
        FShower->Attach(this);
    }
    ~TTestView() override {
        // The shower holds a plain pointer to this view, so it has to be detached before it goes;
        // the shower must therefore outlive the view.
        FShower->Detach(this);
        FLog->push_back("free " + Name);
    }
    std::string ClassName() const override { return "TTestView"; }
    // Uses the same verb as a tab's LoadData, so that tabs and views end up in one "load" list and
    // their order can be compared.
    void Update(TkwInterfacedObject*) override { FLog->push_back("load " + Name); }

    std::string Name;

private:
    TShower* FShower;
    TLog* FLog;
};

// One place in the window: the key its maker is registered under, the name written to the log,
// whether the test form is a tab or a view, and the object name of the layout item that must host
// it.
struct TSlot {
    TShowerEditorForm Form;
    const char* Name;
    bool Tab;
    const char* Item;
};

// The row order is part of the test. Names returns the rows in this order and the tests compare
// whole lists, so the rows must stand as the window notifies and frees its forms: the seven tabs,
// then the three views.
const TSlot cSlots[] = {
    {TShowerEditorForm::sefDesigner, "Builder", true, "lciShowerDesigner"},
    {TShowerEditorForm::sefPartSeries, "Series", true, "lciSeries"},
    {TShowerEditorForm::sefFittings, "Fittings", true, "lciFittings"},
    {TShowerEditorForm::sefCutouts, "Cutouts", true, "lciCutouts"},
    {TShowerEditorForm::sefQuote, "Quote", true, "lciQuote"},
    {TShowerEditorForm::sefAlerts, "Alerts", true, "lciAlerts"},
    {TShowerEditorForm::sefDebug, "Debug", true, "lciDebug"},
    {TShowerEditorForm::sefView2DPanel, "2D", false, "lci2d"},
    {TShowerEditorForm::sefPlanView, "Plan", false, "lciPlanView"},
    {TShowerEditorForm::sefView3DShower, "3D", false, "lci3D"},
};

class HostedFormsTest : public TShowerEditorTest {
protected:
    void SetUp() override {
        TShowerEditorTest::SetUp();
        // A fatal failure in the base set-up returns only from that method, so it is asked for
        // here before going on.
        if (HasFatalFailure())
            return;
        // What the program registered, before the test forms take the places.
        for (size_t i = 0; i < std::size(cSlots); ++i)
            RealMakers[i] = RegisteredShowerEditorForm(cSlots[i].Form);
        for (const TSlot& slot : cSlots) {
            const std::string name = slot.Name;
            const bool tab = slot.Tab;
            // The name and the flag are captured by value because the maker runs long after this
            // loop. The spelled-out return type lets the two branches return different form
            // classes. The captured this makes the maker usable only while the fixture lives.
            RegisterShowerEditorForm(slot.Form, [this, name, tab](TShower& AShower) -> TFormPtr<TfrmCustom> {
                if (tab)
                    return TfrmCustom::Create<TTestTab>(&AShower, name, &Log);
                return TfrmCustom::Create<TTestView>(&AShower, name, &Log);
            });
        }
    }
    void TearDown() override {
        TShowerEditorTest::TearDown();
        // The makers hold a pointer to this fixture, so every slot is emptied before the fixture
        // is gone.
        for (const TSlot& slot : cSlots)
            RegisterShowerEditorForm(slot.Form, nullptr);
    }

    // The entries of the log that start with AWhat, without it.
    std::vector<std::string> Entries(const std::string& AWhat) const {
        std::vector<std::string> names;
        // Searching backwards from position 0 can match only at the start of the entry. For "free"
        // and the entry "free 3D" the text after the first five characters is kept, giving "3D".
        for (const std::string& entry : Log)
            if (entry.rfind(AWhat + " ", 0) == 0)
                names.push_back(entry.substr(AWhat.size() + 1));
        return names;
    }

    // The expected list for Entries: the tabs alone for the verbs that only tabs log, or all ten
    // names for "load" and "free".
    static std::vector<std::string> Names(bool ATabsOnly) {
        std::vector<std::string> names;
        for (const TSlot& slot : cSlots)
            if (slot.Tab || !ATabsOnly)
                names.push_back(slot.Name);
        return names;
    }

    TLog Log;
    // Runs parallel to cSlots by index; an empty maker means the program registers no form for
    // that place.
    std::array<TShowerEditorFormMaker, std::size(cSlots)> RealMakers;
};

// Logs "load <name>" when the shower notifies it; attached right after a real form, it tells when
// that form was notified.
class TProbe : public IqvObserver {
public:
    TProbe(TShower& AShower, std::string AName, TLog* ALog)
        : FShower(&AShower)
        , FName(std::move(AName))
        , FLog(ALog) {
        FShower->Attach(this);
    }
    ~TProbe() override { Detach(); }
    // Can run twice, first when the real form is destroyed and again from the destructor; the
    // cleared pointer turns the second call into nothing.
    void Detach() {
        if (FShower != nullptr)
            FShower->Detach(this);
        FShower = nullptr;
    }
    void Update(TkwInterfacedObject*) override { FLog->push_back("load " + FName); }

private:
    TShower* FShower;
    std::string FName;
    TLog* FLog;
};

TEST_F(HostedFormsTest, TheFormsAreMadeOnTheShowerPlacedInTheirItemsAndFreedInOrder) {
    TfrmBOShowerEditor& editor = OpenEditor();
    for (const TSlot& slot : cSlots) {
        TfrmCustom* form = editor.HostedForm(slot.Form);
        ASSERT_NE(form, nullptr) << slot.Name;
        EXPECT_EQ(editor.HostItem(slot.Form)->objectName().toStdString(), slot.Item);
        EXPECT_EQ(form->ParentLayoutItem(), editor.HostItem(slot.Form)) << slot.Name;
        EXPECT_EQ(editor.HostItem(slot.Form)->Control(), form) << slot.Name;
    }
    // Views never log "disable" or "enable", so only the tabs' names are expected here and below.
    EXPECT_EQ(Entries("disable"), Names(true)) << "made with their handlers detached";
    EXPECT_EQ(Entries("enable"), Names(true)) << "attached again when the window shows";
    EXPECT_EQ(Entries("load"), Names(false)) << "the load notifies the tabs, then the views";

    // Drops the entries from opening the window, so that only the notification caused by the
    // change is compared.
    Log.clear();
    ChangeDesign(editor);
    EXPECT_EQ(Entries("load"), Names(false)) << "one notification, in attach order";

    Log.clear();
    // Closes the editor while the log still exists, so the forms' destructors can be read back.
    Editor.reset();
    EXPECT_EQ(Entries("free"), Names(false));
}

TEST_F(HostedFormsTest, TheProgramsOwnFormsAndTheOthersAreNotifiedInTheWindowsOrder) {
    // The program's forms where it registers one, each followed by its probe; test forms in the
    // places that have none yet.
    std::vector<std::string> real;
    for (size_t i = 0; i < std::size(cSlots); ++i) {
        const TShowerEditorFormMaker maker = RealMakers[i];
        // The test form from SetUp stays in such a place and logs its own load, so the full list
        // of ten names is still expected.
        if (!maker)
            continue;
        const std::string name = cSlots[i].Name;
        real.push_back(name);
        RegisterShowerEditorForm(cSlots[i].Form, [this, maker, name](TShower& AShower) {
            TFormPtr<TfrmCustom> form = maker(AShower);
            // The real form is made first and the probe attached straight after it. The connected
            // lambda shares ownership of the probe, which keeps it alive as long as the connection
            // and detaches it from the shower when the form is destroyed.
            auto probe = std::make_shared<TProbe>(AShower, name, &Log);
            QObject::connect(form.get(), &QObject::destroyed, [probe] { probe->Detach(); });
            return form;
        });
    }
    // Without this check the test could pass on test forms alone, should no real maker be
    // registered.
    for (const char* name : {"Builder", "Alerts", "Debug"})
        EXPECT_NE(std::find(real.begin(), real.end(), name), real.end()) << name << " is the program's own";

    TfrmBOShowerEditor& editor = OpenEditor();
    EXPECT_NE(dynamic_cast<TfrmBOShowerDesigner*>(editor.HostedForm(TShowerEditorForm::sefDesigner)),
              nullptr);
    EXPECT_NE(dynamic_cast<TfrmBOAlerts*>(editor.HostedForm(TShowerEditorForm::sefAlerts)), nullptr);
    EXPECT_NE(dynamic_cast<TfrmBODebug*>(editor.HostedForm(TShowerEditorForm::sefDebug)), nullptr);
    EXPECT_EQ(Entries("load"), Names(false)) << "the load";
    Log.clear();
    ChangeDesign(editor);
    EXPECT_EQ(Entries("load"), Names(false)) << "a change";
}

TEST_F(HostedFormsTest, TheQuoteTabsOwnChangeEnablesOk) {
    TfrmBOShowerEditor& editor = OpenEditor();
    EXPECT_FALSE(editor.btnOk->isEnabled());
    auto* others = static_cast<TTestTab*>(editor.HostedForm(TShowerEditorForm::sefFittings));
    // The counter-check: the same call on a tab the window does not listen to must leave OK
    // disabled.
    others->SetDataChanged(true);
    EXPECT_FALSE(editor.btnOk->isEnabled()) << "only the quote tab and the alerts panel report to the window";
    auto* quote = static_cast<TTestTab*>(editor.HostedForm(TShowerEditorForm::sefQuote));
    quote->SetDataChanged(true);
    EXPECT_TRUE(editor.btnOk->isEnabled());
    EXPECT_TRUE(quote->DataChanged());
}

TEST_F(HostedFormsTest, AWindowWithoutMakersLeavesItsPlacesEmpty) {
    // Takes away the makers that SetUp registered, before the window is opened.
    for (const TSlot& slot : cSlots)
        RegisterShowerEditorForm(slot.Form, nullptr);
    TfrmBOShowerEditor& editor = OpenEditor();
    for (const TSlot& slot : cSlots) {
        EXPECT_EQ(editor.HostedForm(slot.Form), nullptr);
        EXPECT_EQ(editor.HostItem(slot.Form)->Control(), nullptr);
    }
    // No test form was ever made, so nothing could write to the log.
    EXPECT_TRUE(Log.empty());
}

} // namespace

} // namespace vardell
