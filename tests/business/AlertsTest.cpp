/*
 * Checks the alert kinds, the list that holds them and its XML form against small fakes of
 * showers, panels, parts, finishes and master lists. The fixture registers the fakes as
 * session-wide services before each test and clears them afterwards. Most tests build an alert
 * over a fake, let it fill a popup menu, call an item's OnClick as a click would, and then read
 * the effect from the fakes' records, the alert or the list. The fakes keep their data in public
 * fields, so a test can change a part or panel after its alert was made. The later tests write a
 * list to XML, read it back, or feed it hand-written elements.
 */
#include "business/Alerts.h"
#include "core/Exceptions.h"
#include "core/SessionLookups.h"

#include "core/TestEntity.h"

#include "core/TestDataCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vardell {
namespace {

// Only the current user matters to the alerts.
class TTestShower : public TkwBusinessObjectBase, public IAlertShower {
public:
    std::string ClassName() const override { return "TShower"; }
    // Records the call instead of applying anything, so a test can check the ids as well as how
    // many calls were made.
    void SetPartCatalogueFinishId(int APartId, int AFinishId) override {
        FinishCalls.emplace_back(APartId, AFinishId);
    }
    void GenerateQuote() override { ++QuoteCount; }

    // Pairs of part id and finish id in call order: applying finish 3 to part 10 leaves {10, 3}.
    std::vector<std::pair<int, int>> FinishCalls;
    int QuoteCount = 0;
};

// An owner that is no shower.
class TTestOther : public TkwBusinessObjectBase {
public:
    std::string ClassName() const override { return "TOther"; }
};

// The getters read the fields at call time, so changing FId, FIndex or FParent also affects alerts
// that already point to this part.
class TTestPart : public IAlertPart {
public:
    TTestPart(int AId, int AIndex, std::string AItemCode, std::string ADescription = {})
        : FId(AId)
        , FIndex(AIndex)
        , FItemCode(std::move(AItemCode))
        , FDescription(std::move(ADescription)) {}
    int Id() const override { return FId; }
    int Index() const override { return FIndex; }
    std::string ItemCode() const override { return FItemCode; }
    std::string Description() const override { return FDescription; }
    IAlertPanel* Panel() const override { return FPanel; }
    TkwBusinessObjectBase* Parent() const override { return FParent; }

    int FId;
    int FIndex;
    std::string FItemCode;
    std::string FDescription;
    // Both links are plain pointers that own nothing; what they point to has to live as long as an
    // alert may use it.
    IAlertPanel* FPanel = nullptr;
    TkwBusinessObjectBase* FParent = nullptr;
};

// Keeps a stock panel choice like a real panel would and logs what is done to it, so tests can
// check the effect and the order of calls.
class TTestPanel : public IAlertPanel {
public:
    TTestPanel(int AIndex, std::string AName)
        : FIndex(AIndex)
        , FName(std::move(AName)) {}
    int Index() const override { return FIndex; }
    // With index 2 and the name "Door Panel" this gives "Door Panel (2)" or just "Door Panel"; the
    // expected messages below rely on the first form.
    std::string AsString(bool AWithIndex) const override {
        return AWithIndex ? FName + " (" + std::to_string(FIndex) + ")" : FName;
    }
    TkwBusinessObjectBase* Parent() const override { return FParent; }
    // Looks the chosen id up among the offered parts, so an id that is not in FAvailable gives
    // nullptr, the same as no choice at all.
    const IAlertPart* StockPanel() const override {
        for (const IAlertPart* part : FAvailable) {
            if (FStockPanelId && part->Id() == *FStockPanelId) {
                return part;
            }
        }
        return nullptr;
    }
    std::vector<const IAlertPart*> AvailableStockPanels() const override { return FAvailable; }
    // An empty optional clears the choice and logs "none"; id 51 logs "use 51".
    void UseStockPanel(std::optional<int> APartId) override {
        FStockPanelId = APartId;
        FLog.push_back(APartId ? "use " + std::to_string(*APartId) : std::string("none"));
    }
    void Validate() override { FLog.emplace_back("validate"); }

    int FIndex;
    std::string FName;
    TkwBusinessObjectBase* FParent = nullptr;
    std::vector<const IAlertPart*> FAvailable;
    std::optional<int> FStockPanelId;
    // Shared by UseStockPanel and Validate, so it shows their order relative to each other and not
    // only that they were called.
    std::vector<std::string> FLog;
};

class TTestFinish : public IAlertFinish {
public:
    TTestFinish(int AId, std::string ACode, std::string ADescription)
        : FId(AId)
        , FCode(std::move(ACode))
        , FDescription(std::move(ADescription)) {}
    int Id() const override { return FId; }
    std::string FinishCode() const override { return FCode; }
    std::string Description() const override { return FDescription; }

    int FId;
    std::string FCode;
    std::string FDescription;
};

class TTestPartMasterList : public IAlertPartMasterList {
public:
    std::map<int, std::vector<int>> FinishIds;
    // Keeps two cases apart: a part that is not listed gives nullopt, while a listed part without
    // finishes gives an empty vector.
    std::optional<std::vector<int>> PartFinishIds(int APartId) const override {
        const auto found = FinishIds.find(APartId);
        if (found == FinishIds.end()) {
            return std::nullopt;
        }
        return found->second;
    }
};

class TTestFinishMasterList : public IAlertFinishMasterList {
public:
    std::vector<TTestFinish> Finishes;
    // Walks Finishes and not AIds, so the result has the list's order: ids {3, 1} give finish 1
    // and then finish 3. Unknown ids are left out.
    std::vector<const IAlertFinish*> FinishesWithIds(const std::vector<int>& AIds) const override {
        std::vector<const IAlertFinish*> result;
        for (const auto& finish : Finishes) {
            if (std::find(AIds.begin(), AIds.end(), finish.FId) != AIds.end()) {
                // The pointers lead into Finishes itself, so they are valid only while that vector
                // is not changed.
                result.push_back(&finish);
            }
        }
        return result;
    }
};

// Gives the captions in menu order. A separator is an item too and shows up as "-".
std::vector<std::string> Captions(const TAlertPopupMenu& AMenu) {
    std::vector<std::string> result;
    for (const auto& item : AMenu.Items) {
        result.push_back(item.Caption);
    }
    return result;
}

std::string ListToXml(const TAlertList& AList) {
    TXmlDocument document;
    AList.ToXml(document.CreateDocumentElement("Alerts"));
    return document.ToString();
}

// The document lives only for this call. Exceptions from the parser or from FromXml pass through
// to the test, which BrokenStoredAlertsFailTheRead depends on.
void ListFromXml(TAlertList& AList, const std::string& AText) {
    const TXmlDocument document = TXmlDocument::Parse(AText);
    AList.FromXml(document.DocumentElement());
}

class AlertsTest : public ::testing::Test {
protected:
    // Runs before each test, on a new fixture object, so changes a test makes to the fakes do not
    // carry over. The user set here is the one that ignoring an alert later records.
    void SetUp() override {
        FUser->Id = 42;
        FUser->Name = "Jane Doe";
        FCache->CurrentUser = FUser;
        // Part 10 names finish 3 before 1 while the finish list holds 1 first, so the menu order
        // reveals which list decides it. Part 11 is known but has no finishes; part 99, used
        // below, is left out.
        FParts->FinishIds = {{10, {3, 1}}, {11, {}}};
        FFinishes->Finishes = {{1, "CP", "Chrome"}, {2, "BN", "Brushed Nickel"}, {3, "MB", "Matte Black"}};
        SetSessionDataCache(FCache);
        SetAlertServices({FParts, FFinishes});
        // The hinge reaches the shower through its own parent and the door through its panel link.
        // Actions look for the shower by way of these parents, so tests break the links to provoke
        // errors.
        FHinge.FParent = &FShower;
        FHinge.FPanel = &FDoor;
        FDoor.FParent = &FShower;
    }
    // The services and the cache are registered outside the fixture, so without this the next test
    // would still find the fakes of this one.
    void TearDown() override {
        SetAlertServices({});
        SetSessionDataCache(nullptr);
        ResetSessionLookups();
    }

    std::shared_ptr<TTestUser> FUser = std::make_shared<TTestUser>();
    std::shared_ptr<TTestDataCache<>> FCache = std::make_shared<TTestDataCache<>>();
    std::shared_ptr<TTestPartMasterList> FParts = std::make_shared<TTestPartMasterList>();
    std::shared_ptr<TTestFinishMasterList> FFinishes = std::make_shared<TTestFinishMasterList>();
    // Declared before the panel and the part that point to it: members are destroyed in reverse
    // order, so the shower goes last of the three.
    TTestShower FShower;
    TTestPanel FDoor{2, "Door Panel"};
    TTestPart FHinge{10, 4, "GH-90"};
};

// Runs one table over seven alert kinds. Severity and the right to save are separate properties,
// and so is what the menu offers: TAlertCritical and TAlertFailure are both asCritical and block
// saving, yet only the failure shows the "no actions" item, because a critical alert can be
// ignored.
TEST_F(AlertsTest, EachKindHasItsSeveritySaveRuleMenuAndNotification) {
    struct TCase {
        // A factory and not a finished alert, so that each alert is made inside the loop, under
        // the trace that names its row.
        std::function<std::unique_ptr<TAlertBase>()> Make;
        std::string ClassName;
        TAlertSeverity Severity;
        bool AllowSave;
        // Whether the menu must contain the rsAlertNoActionsAvailable caption. The stock panel
        // alert must not show it, even though the door has no panels on offer here.
        bool NoActionsItem;
        bool Notify;
    };
    const TCase cases[] = {
        {[] { return std::make_unique<TAlertHint>("h"); }, "TAlertHint", TAlertSeverity::asHint, true, true,
         false},
        {[] { return std::make_unique<TAlertWarning>("w"); }, "TAlertWarning", TAlertSeverity::asWarning,
         true, true, false},
        {[] { return std::make_unique<TAlertCritical>("c"); }, "TAlertCritical", TAlertSeverity::asCritical,
         false, false, false},
        {[] { return std::make_unique<TAlertFailure>("f"); }, "TAlertFailure", TAlertSeverity::asCritical,
         false, true, false},
        {[this] { return std::make_unique<TStockPanelAvailableAlert>(&FDoor); }, "TStockPanelAvailableAlert",
         TAlertSeverity::asHint, true, false, true},
        {[this] { return std::make_unique<TStockPanelPartMismatchAlert>(&FHinge, "Hinge"); },
         "TStockPanelPartMismatchAlert", TAlertSeverity::asCritical, false, true, false},
        {[this] { return std::make_unique<TStockPanelPartMissingAlert>(&FDoor, "Handle"); },
         "TStockPanelPartMissingAlert", TAlertSeverity::asCritical, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ClassName);
        const auto alert = c.Make();
        EXPECT_EQ(alert->ClassName(), c.ClassName);
        EXPECT_EQ(alert->Severity(), c.Severity);
        EXPECT_EQ(alert->AllowSave(), c.AllowSave);
        EXPECT_EQ(alert->NotifyAfterCallBack(), c.Notify);
        EXPECT_FALSE(alert->Ignored());
        EXPECT_FALSE(alert->Completed());
        // A new alert has a null user id, which is different from an id of 0.
        EXPECT_TRUE(alert->IgnoredByUserId().IsNull());

        TAlertPopupMenu menu;
        alert->AddToPopupMenu(menu, {});
        const auto captions = Captions(menu);
        const bool hasNoActions =
            std::find(captions.begin(), captions.end(), rsAlertNoActionsAvailable) != captions.end();
        EXPECT_EQ(hasNoActions, c.NoActionsItem);
    }
}

// The setting adsOff still gives a hint rather than no severity. At adsFailure both alerts become
// critical, but only the part alert then blocks saving; the shower alert allows it at each
// setting.
TEST_F(AlertsTest, FinishAlertsTakeTheirSeverityFromTheSetting) {
    struct TCase {
        TAlertDefaultSeverity Default;
        TAlertSeverity Severity;
        bool PartAllowsSave;
    };
    const TCase cases[] = {
        {TAlertDefaultSeverity::adsOff, TAlertSeverity::asHint, true},
        {TAlertDefaultSeverity::adsHint, TAlertSeverity::asHint, true},
        {TAlertDefaultSeverity::adsWarning, TAlertSeverity::asWarning, true},
        {TAlertDefaultSeverity::adsFailure, TAlertSeverity::asCritical, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Default));
        const TShowerFinishNotAssignedAlert shower(c.Default);
        EXPECT_EQ(shower.Severity(), c.Severity);
        EXPECT_TRUE(shower.AllowSave());
        EXPECT_EQ(shower.Message(), "You have not selected a Hardware Finish");
        // The text is built when asked for and nothing is stored. This is why the list does not
        // treat two such alerts as duplicates.
        EXPECT_EQ(shower.StoredMessage(), "");

        const TPartFinishNotAssignedAlert part(c.Default, &FHinge);
        EXPECT_EQ(part.Severity(), c.Severity);
        EXPECT_EQ(part.AllowSave(), c.PartAllowsSave);
        EXPECT_EQ(part.StoredMessage(), "");
    }
}

TEST_F(AlertsTest, AddDropsARepeatedStoredMessageButKeepsEmptyOnes) {
    TAlertList list;
    TAlertBase* first = list.Add(std::make_unique<TAlertWarning>("Check the wall"));
    EXPECT_EQ(list.Add(std::make_unique<TAlertWarning>("Check the wall")), nullptr);
    // The kind does not matter for a duplicate: a hint with the text of an existing warning is
    // dropped as well.
    EXPECT_EQ(list.Add(std::make_unique<TAlertHint>("Check the wall")), nullptr);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], first);

    // Built messages are not stored, so each finish alert is kept.
    list.Add(std::make_unique<TPartFinishNotAssignedAlert>(TAlertDefaultSeverity::adsWarning, &FHinge));
    list.Add(std::make_unique<TPartFinishNotAssignedAlert>(TAlertDefaultSeverity::adsWarning, &FHinge));
    list.Add(std::make_unique<TShowerFinishNotAssignedAlert>(TAlertDefaultSeverity::adsWarning));
    list.Add(std::make_unique<TShowerFinishNotAssignedAlert>(TAlertDefaultSeverity::adsWarning));
    // One warning plus the four finish alerts. Their shown texts repeat, but an empty stored
    // message is exempt from the duplicate check.
    EXPECT_EQ(list.Count(), 5);
    // A null alert is accepted and not added, so a nullptr result means in both cases that the
    // list did not grow.
    EXPECT_EQ(list.Add(nullptr), nullptr);
    EXPECT_EQ(list.Count(), 5);
}

// Ignoring adds " (Ignored)" to the shown message while the stored one stays as it was. Since the
// lookup goes by the shown message, the plain text counts as free again and a new alert with it
// can be added.
TEST_F(AlertsTest, AnIgnoredCriticalAlertNoLongerMatchesItsStoredMessage) {
    TAlertList list;
    TAlertBase* critical = list.Add(std::make_unique<TAlertCritical>("Door too wide"));
    TAlertPopupMenu menu;
    // The menu asks through this function; without a yes from it the click would leave the alert
    // as it is.
    menu.Confirm = [](const std::string&) { return true; };
    critical->AddToPopupMenu(menu, {});
    menu.Items.at(0).OnClick();

    EXPECT_EQ(list.IndexOf("Door too wide"), -1);
    EXPECT_EQ(list.IndexOf("Door too wide (Ignored)"), 0);
    ASSERT_NE(list.Add(std::make_unique<TAlertWarning>("Door too wide")), nullptr);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.IndexOf("Door too wide"), 1);
}

// Follows one critical alert through a refused and an accepted question. The refusal must leave no
// trace: no ignored mark, no callback and saving still blocked.
TEST_F(AlertsTest, IgnoringACriticalAlertAsksFirstAndThenAllowsSaving) {
    TAlertList list;
    TAlertBase* critical = list.Add(std::make_unique<TAlertCritical>("Panel too heavy"));
    EXPECT_FALSE(list.AllowSave());

    std::vector<std::string> questions;
    // Captured by reference, so the same menu can first be answered with no and then with yes.
    bool answer = false;
    std::vector<TAlertBase*> callBacks;
    TAlertPopupMenu menu;
    menu.Confirm = [&](const std::string& AText) {
        questions.push_back(AText);
        return answer;
    };
    critical->AddToPopupMenu(menu, [&](TAlertBase* ASender) { callBacks.push_back(ASender); });
    ASSERT_EQ(Captions(menu), std::vector<std::string>{"Ignore Alert"});
    ASSERT_TRUE(menu.Items[0].OnClick);

    menu.Items[0].OnClick(); // No
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Are you sure you want to ignore this alert?\r\rContinue at your own risk");
    EXPECT_FALSE(critical->Ignored());
    EXPECT_TRUE(callBacks.empty());
    EXPECT_FALSE(list.AllowSave());

    answer = true;
    menu.Items[0].OnClick(); // Yes
    EXPECT_TRUE(critical->Ignored());
    // The id and name are those of the cache's current user, set up by the fixture.
    EXPECT_EQ(critical->IgnoredByUserId(), TVariant(42));
    EXPECT_EQ(critical->IgnoredByUserName(), "Jane Doe");
    EXPECT_EQ(critical->Message(), "Panel too heavy (Ignored)");
    // The suffix belongs to the shown text only. If it were stored too, reading the alert back and
    // showing it would add it a second time.
    EXPECT_EQ(critical->StoredMessage(), "Panel too heavy");
    EXPECT_EQ(callBacks, std::vector<TAlertBase*>{critical});
    EXPECT_TRUE(list.AllowSave());

    // A new menu is filled because the first one was built before the alert was ignored. Now the
    // single item only tells who ignored it and has no click handler.
    TAlertPopupMenu after;
    critical->AddToPopupMenu(after, {});
    ASSERT_EQ(Captions(after), std::vector<std::string>{"Ignored by Jane Doe"});
    EXPECT_FALSE(after.Items[0].OnClick);
}

// A menu without a Confirm function counts as a no: the click neither throws nor ignores the
// alert.
TEST_F(AlertsTest, WithoutAConfirmationTheCriticalAlertIsNotIgnored) {
    TAlertCritical critical("Panel too heavy");
    TAlertPopupMenu menu;
    critical.AddToPopupMenu(menu, {});
    menu.Items.at(0).OnClick();
    EXPECT_FALSE(critical.Ignored());
    EXPECT_FALSE(critical.AllowSave());
}

// The ignored state is given through XML, as a failure's own menu offers no way to set it. The
// mark is read and kept, but AllowSave does not take it into account, and the alert is still
// shown.
TEST_F(AlertsTest, AFailureNeverAllowsSavingEvenWhenStoredAsIgnored) {
    TAlertList list;
    ListFromXml(list, "<Alerts><Alert ClassName=\"TAlertFailure\" Severity=\"3\" Message=\"No slider kit\" "
                      "Ignored=\"true\" IgnoredByUserId=\"7\" IgnoredByUserName=\"Sam\"/></Alerts>");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0]->ClassName(), "TAlertFailure");
    EXPECT_TRUE(list[0]->Ignored());
    EXPECT_FALSE(list.AllowSave());
    EXPECT_TRUE(list.ShowAlerts());
}

// Follows a finish alert from raising to completion: the click sets the finish on the shower,
// requests a quote, marks the alert completed and calls back. A completed alert stays in the list
// but no longer counts for saving, storing or showing.
TEST_F(AlertsTest, ApplyingAFinishCompletesTheAlertAndUnblocksSaving) {
    TAlertList list;
    TAlertBase* alert =
        list.Add(std::make_unique<TPartFinishNotAssignedAlert>(TAlertDefaultSeverity::adsFailure, &FHinge));
    // An open hint beside the finish alert, so that the stored XML can be seen to skip one alert
    // and keep the other.
    list.Add(std::make_unique<TAlertHint>("Measure again"));
    EXPECT_EQ(alert->Message(), "No Finish selected for GH-90 (2 available)");
    EXPECT_FALSE(list.AllowSave());

    std::vector<TAlertBase*> callBacks;
    TAlertPopupMenu menu;
    alert->AddToPopupMenu(menu, [&](TAlertBase* ASender) { callBacks.push_back(ASender); });
    // The finish master list's order, not the part's.
    ASSERT_EQ(Captions(menu), (std::vector<std::string>{"Apply Finish \"CP\" (Chrome)",
                                                        "Apply Finish \"MB\" (Matte Black)"}));
    // The tag carries the finish id, not the position: the second item has tag 3, which is why
    // clicking it records {10, 3}.
    EXPECT_EQ(menu.Items[0].Tag, 1);
    EXPECT_EQ(menu.Items[1].Tag, 3);

    menu.Items[1].OnClick();
    EXPECT_EQ(FShower.FinishCalls, (std::vector<std::pair<int, int>>{{10, 3}}));
    EXPECT_EQ(FShower.QuoteCount, 1);
    EXPECT_TRUE(alert->Completed());
    EXPECT_EQ(callBacks, std::vector<TAlertBase*>{alert});
    EXPECT_TRUE(list.AllowSave());

    // Completed alerts are neither stored nor shown.
    const TXmlDocument stored = TXmlDocument::Parse(ListToXml(list));
    const auto elements = stored.DocumentElement().ChildNodes();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].AttributeText("ClassName"), "TAlertHint");
    // Removes the open hint at index 1, leaving just the completed finish alert, which alone must
    // not cause the list to be shown.
    list.Remove(list[1]);
    EXPECT_FALSE(list.ShowAlerts());
}

// A part without finishes and an unknown part look the same to the user: a count of 0 and one item
// that cannot be clicked. The id is changed before the alert is made.
TEST_F(AlertsTest, AFinishAlertWithoutFinishesOffersNone) {
    struct TCase {
        int PartId;
        std::string Message;
    };
    const TCase cases[] = {
        {11, "No Finish selected for GH-90 (0 available)"}, // in the master list without finishes
        {99, "No Finish selected for GH-90 (0 available)"}, // not in the master list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.PartId);
        FHinge.FId = c.PartId;
        TPartFinishNotAssignedAlert alert(TAlertDefaultSeverity::adsWarning, &FHinge);
        EXPECT_EQ(alert.Message(), c.Message);
        TAlertPopupMenu menu;
        alert.AddToPopupMenu(menu, {});
        ASSERT_EQ(Captions(menu), std::vector<std::string>{"No Part Finishes available"});
        EXPECT_FALSE(menu.Items[0].OnClick);
    }
}

// Filling the menu works without a shower; the check happens on the click. It has to come before
// the first change, so that a failed action leaves the part, the panel and the alert as they were.
TEST_F(AlertsTest, ActionsOutsideAShowerRaiseAndChangeNothing) {
    TTestOther other;
    FHinge.FParent = &other;
    TPartFinishNotAssignedAlert finish(TAlertDefaultSeverity::adsFailure, &FHinge);
    TAlertPopupMenu finishMenu;
    finish.AddToPopupMenu(finishMenu, {});
    try {
        finishMenu.Items.at(0).OnClick();
        // Reached only when the click did not throw. An exception of another type is not caught
        // here and fails the test by itself.
        FAIL() << "expected EkwDeveloperException";
    } catch (const EkwDeveloperException& e) {
        // Searches for a part of the text, so the exception may wrap it in further details.
        EXPECT_NE(e.Message().find("ShowerParent not a TShower!"), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(finish.Completed());
    EXPECT_TRUE(FShower.FinishCalls.empty());

    TTestPart stock{50, 1, "SP-1", "Stock door"};
    FDoor.FAvailable = {&stock};
    // Here the parent is missing, while the hinge above had one of the wrong kind; both lead to
    // the same exception type.
    FDoor.FParent = nullptr;
    TStockPanelAvailableAlert stockAlert(&FDoor);
    TAlertPopupMenu stockMenu;
    stockAlert.AddToPopupMenu(stockMenu, {});
    EXPECT_THROW(stockMenu.Items.at(0).OnClick(), EkwDeveloperException);
    EXPECT_TRUE(FDoor.FLog.empty());
    EXPECT_FALSE(FDoor.FStockPanelId);
}

// Chooses a stock panel and then clears the choice again. Each click changes the panel first,
// validates it next, and also leads to one new quote and one callback.
TEST_F(AlertsTest, TheStockPanelMenuChoosesAPanelOrNone) {
    TTestPart first{50, 1, "SP-1", "Stock door 760"};
    TTestPart second{51, 2, "SP-2", "Stock door 900"};
    FDoor.FAvailable = {&first, &second};
    TStockPanelAvailableAlert alert(&FDoor);
    EXPECT_EQ(alert.Message(), "2 Stock Panel/s available for Door Panel (2) (None Selected)");

    int callBacks = 0;
    // Fills a new menu on each call, because the check marks show the choice at the time of
    // filling and are needed again after each click.
    const auto fill = [&] {
        TAlertPopupMenu menu;
        alert.AddToPopupMenu(menu, [&](TAlertBase*) { ++callBacks; });
        return menu;
    };
    TAlertPopupMenu menu = fill();
    // One item for each available panel, then a separator, so "DO NOT use Stock Panel" is at index
    // 3 and is checked while nothing is chosen.
    ASSERT_EQ(Captions(menu), (std::vector<std::string>{"Use Stock Panel SP-1 (Stock door 760)",
                                                        "Use Stock Panel SP-2 (Stock door 900)", "-",
                                                        "DO NOT use Stock Panel"}));
    EXPECT_TRUE(menu.Items[2].Separator);
    EXPECT_EQ(menu.Items[1].Tag, 51);
    EXPECT_FALSE(menu.Items[0].Checked);
    EXPECT_FALSE(menu.Items[1].Checked);
    EXPECT_TRUE(menu.Items[3].Checked);

    menu.Items[1].OnClick();
    EXPECT_EQ(FDoor.FLog, (std::vector<std::string>{"use 51", "validate"}));
    EXPECT_EQ(FShower.QuoteCount, 1);
    EXPECT_EQ(callBacks, 1);
    // Unlike a finish alert, this one stays open after a click, so the choice can still be changed
    // or withdrawn.
    EXPECT_FALSE(alert.Completed());
    EXPECT_EQ(alert.Message(), "Stock Panel SP-2 used for Door Panel (2) (2 available)");

    menu = fill();
    EXPECT_FALSE(menu.Items[0].Checked);
    EXPECT_TRUE(menu.Items[1].Checked);
    EXPECT_FALSE(menu.Items[3].Checked);

    // Passes no id to the panel, hence "none" in the log. Validation, quote and callback follow
    // just as they do for a choice.
    menu.Items[3].OnClick();
    EXPECT_EQ(FDoor.FLog, (std::vector<std::string>{"use 51", "validate", "none", "validate"}));
    EXPECT_EQ(FShower.QuoteCount, 2);
    EXPECT_EQ(callBacks, 2);
    EXPECT_FALSE(FDoor.FStockPanelId);
}

// The mismatch alert is given a part and takes the panel's name from that part's panel, so the
// hinge's FPanel link matters here. The missing alert has no part to name and is given the panel
// itself.
TEST_F(AlertsTest, StockPanelPartAlertsNameThePartTypeAndPanel) {
    const TStockPanelPartMismatchAlert mismatch(&FHinge, "Pivot Hinge");
    EXPECT_EQ(mismatch.Message(), "Pivot Hinge \"GH-90\" not suitable for Door Panel (2) (Stock Panel)");
    const TStockPanelPartMissingAlert missing(&FDoor, "Rollers");
    EXPECT_EQ(missing.Message(), "Please select matching Rollers for Door Panel (2) (Stock Panel)");
}

// Numbers start at 1, and a carriage return stands between the lines but not after the last. The
// third alert has no stored message, so the output must come from the shown ones.
TEST_F(AlertsTest, ToStringNumbersTheAlertsOnePerLine) {
    TAlertList list;
    EXPECT_EQ(list.ToString(), "");
    list.Add(std::make_unique<TAlertHint>("One"));
    list.Add(std::make_unique<TAlertWarning>("Two"));
    list.Add(std::make_unique<TShowerFinishNotAssignedAlert>(TAlertDefaultSeverity::adsHint));
    EXPECT_EQ(list.ToString(), "1. One\r2. Two\r3. You have not selected a Hardware Finish");
}

// Removal goes by the shown message: the two finish alerts have empty stored messages and
// different severities, yet both go. A text that matches nothing leaves the list unchanged.
TEST_F(AlertsTest, RemoveTakesEveryAlertWithThatMessage) {
    TAlertList list;
    list.Add(std::make_unique<TShowerFinishNotAssignedAlert>(TAlertDefaultSeverity::adsHint));
    list.Add(std::make_unique<TAlertHint>("Keep"));
    list.Add(std::make_unique<TShowerFinishNotAssignedAlert>(TAlertDefaultSeverity::adsWarning));
    list.Remove(std::string("You have not selected a Hardware Finish"));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0]->Message(), "Keep");
    list.Remove(std::string("Not there"));
    EXPECT_EQ(list.Count(), 1);
}

// Writes one alert of each of nine kinds and reads them back. The positions matter, since the
// casts below rely on them: 2 is the ignored critical alert, 3 the failure, 5 the part finish, 6
// the available stock panel, 7 the mismatch and 8 the missing part.
TEST_F(AlertsTest, TheListRoundTripsThroughXml) {
    TAlertList list;
    list.Add(std::make_unique<TAlertHint>("A hint"));
    list.Add(std::make_unique<TAlertWarning>("A warning"));
    TAlertBase* critical = list.Add(std::make_unique<TAlertCritical>("A critical"));
    list.Add(std::make_unique<TAlertFailure>("A failure"));
    list.Add(std::make_unique<TShowerFinishNotAssignedAlert>(TAlertDefaultSeverity::adsWarning));
    list.Add(std::make_unique<TPartFinishNotAssignedAlert>(TAlertDefaultSeverity::adsFailure, &FHinge));
    list.Add(std::make_unique<TStockPanelAvailableAlert>(&FDoor));
    list.Add(std::make_unique<TStockPanelPartMismatchAlert>(&FHinge, "Hinge"));
    list.Add(std::make_unique<TStockPanelPartMissingAlert>(&FDoor, "Handle"));
    TAlertPopupMenu menu;
    menu.Confirm = [](const std::string&) { return true; };
    critical->AddToPopupMenu(menu, {});
    // Ignores the critical alert before writing, so that a user id and name take part in the round
    // trip as well.
    menu.Items.at(0).OnClick();
    // The parts are renumbered after the alerts were raised: the current numbers are stored.
    FHinge.FIndex = 6;
    FDoor.FIndex = 3;

    const std::string text = ListToXml(list);
    TAlertList read;
    ListFromXml(read, text);
    ASSERT_EQ(read.Count(), list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        SCOPED_TRACE(list[i]->ClassName());
        EXPECT_EQ(read[i]->ClassName(), list[i]->ClassName());
        EXPECT_EQ(read[i]->Severity(), list[i]->Severity());
        // Compares the stored messages and not the shown ones, because the built texts need a part
        // or panel that the read alerts are not linked to yet.
        EXPECT_EQ(read[i]->StoredMessage(), list[i]->StoredMessage());
        EXPECT_EQ(read[i]->Ignored(), list[i]->Ignored());
        EXPECT_EQ(read[i]->IgnoredByUserId(), list[i]->IgnoredByUserId());
        EXPECT_EQ(read[i]->IgnoredByUserName(), list[i]->IgnoredByUserName());
        EXPECT_EQ(read[i]->AllowSave(), list[i]->AllowSave());
    }
    EXPECT_TRUE(read[2]->Ignored());
    EXPECT_TRUE(read[2]->AllowSave());
    EXPECT_FALSE(read[3]->AllowSave());
    // The hinge had index 4 when the alert was made; 6 proves that the number was fetched at
    // writing. The same goes for the door, from 2 to 3.
    EXPECT_EQ(dynamic_cast<TPartFinishNotAssignedAlert&>(*read[5]).PartIndex(), 6);
    EXPECT_EQ(dynamic_cast<TStockPanelAvailableAlert&>(*read[6]).PanelIndex(), 3);
    const auto& mismatch = dynamic_cast<TStockPanelPartMismatchAlert&>(*read[7]);
    EXPECT_EQ(mismatch.PartIndex(), 6);
    EXPECT_EQ(mismatch.PartType(), "Hinge");
    const auto& missing = dynamic_cast<TStockPanelPartMissingAlert&>(*read[8]);
    EXPECT_EQ(missing.PanelIndex(), 3);
    EXPECT_EQ(missing.PartType(), "Handle");

    // Linked again, the read alerts tell the same texts.
    dynamic_cast<TStockPanelPartMismatchAlert&>(*read[7]).SetPart(&FHinge);
    EXPECT_EQ(read[7]->Message(), list[7]->Message());
    // Only alert 7 has been linked again, yet the whole text is identical, so the unlinked alerts
    // must write back the indexes they read.
    EXPECT_EQ(ListToXml(read), text);
}

// The attributes common to the kinds come first and those of the special kind last. With nobody
// having ignored the alert, IgnoredByUserId is left out, while IgnoredByUserName is written all
// the same.
TEST_F(AlertsTest, AnAlertElementHoldsItsAttributesInOrder) {
    TAlertList list;
    list.Add(std::make_unique<TStockPanelPartMismatchAlert>(&FHinge, "Hinge"));
    list.Add(std::make_unique<TAlertWarning>("Check"));
    const TXmlDocument document = TXmlDocument::Parse(ListToXml(list));
    const auto elements = document.DocumentElement().ChildNodes();
    ASSERT_EQ(elements.size(), 2u);
    std::vector<std::string> names;
    for (const auto& attribute : elements[0].Raw().attributes()) {
        names.emplace_back(attribute.name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ClassName", "Severity", "Message", "Ignored",
                                               "IgnoredByUserName", "PartIndex", "PartType"}));
    EXPECT_EQ(elements[0].NodeName(), "Alert");
    EXPECT_EQ(elements[0].AttributeText("PartType"), "Hinge");
    // The severity is stored as its number, so asWarning appears as "2".
    EXPECT_EQ(elements[1].AttributeText("Severity"), "2");
    EXPECT_EQ(elements[1].AttributeText("Ignored"), "false");
    EXPECT_FALSE(elements[1].HasAttribute("IgnoredByUserId"));
}

// Reading replaces the contents, so "Old" is gone, and it skips the duplicate check of Add, so
// both "Same" alerts remain. The name of the child element does not matter either: "Item" is read
// like "Alert".
TEST_F(AlertsTest, ReadingKeepsStoredDuplicatesAndTakesDefaultsForOptionalAttributes) {
    TAlertList list;
    list.Add(std::make_unique<TAlertHint>("Old"));
    ListFromXml(list, "<Alerts><Item ClassName=\"TAlertWarning\" Message=\"Same\"/>"
                      "<Alert ClassName=\"TAlertWarning\" Severity=\"2\" Message=\"Same\"/></Alerts>");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0]->Severity(), TAlertSeverity::asNone); // no "Severity": the bare alert's
    EXPECT_EQ(list[1]->Severity(), TAlertSeverity::asWarning);
    EXPECT_FALSE(list[0]->Ignored());
    EXPECT_TRUE(list[0]->IgnoredByUserId().IsNull());
}

TEST_F(AlertsTest, BrokenStoredAlertsFailTheRead) {
    // Each row has one defect: a class name that is missing or no concrete alert, a missing
    // message, a severity outside the known numbers or not a number, an ignored flag that is not a
    // boolean or lacks its user name, or a missing index or part type that the kind requires.
    // Severity is left out of some rows, which is allowed and so not the cause.
    const char* const cases[] = {
        "<Alert ClassName=\"TAlertBase\" Severity=\"1\" Message=\"x\"/>",
        "<Alert ClassName=\"TShower\" Severity=\"1\" Message=\"x\"/>",
        "<Alert Severity=\"1\" Message=\"x\"/>",
        "<Alert ClassName=\"TAlertHint\" Severity=\"1\"/>",
        "<Alert ClassName=\"TAlertHint\" Severity=\"4\" Message=\"x\"/>",
        "<Alert ClassName=\"TAlertHint\" Severity=\"-1\" Message=\"x\"/>",
        "<Alert ClassName=\"TAlertHint\" Severity=\"high\" Message=\"x\"/>",
        "<Alert ClassName=\"TAlertCritical\" Message=\"x\" Ignored=\"yes\" IgnoredByUserName=\"\"/>",
        "<Alert ClassName=\"TAlertCritical\" Message=\"x\" Ignored=\"true\"/>",
        "<Alert ClassName=\"TPartFinishNotAssignedAlert\" Severity=\"3\" Message=\"\"/>",
        "<Alert ClassName=\"TStockPanelAvailableAlert\" Severity=\"1\" Message=\"\"/>",
        "<Alert ClassName=\"TStockPanelPartMismatchAlert\" Severity=\"3\" Message=\"\" PartIndex=\"1\"/>",
        "<Alert ClassName=\"TStockPanelPartMismatchAlert\" Message=\"\" PartType=\"Hinge\"/>",
        "<Alert ClassName=\"TStockPanelPartMissingAlert\" Message=\"\" PanelIndex=\"1\"/>",
        "<Alert ClassName=\"TStockPanelPartMissingAlert\" Message=\"\" PartType=\"Handle\"/>",
    };
    for (const char* element : cases) {
        SCOPED_TRACE(element);
        // A new list for each row, so that nothing left from a failed read can influence the next
        // one.
        TAlertList list;
        EXPECT_THROW(ListFromXml(list, std::string("<Alerts>") + element + "</Alerts>"), EkwException);
    }
}

} // namespace
} // namespace vardell
