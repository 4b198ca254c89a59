/*
 * Shows how update brackets on a shower hold back recalculation and notification until the
 * outermost one closes, and how observers and selections behave around them. A bracket is opened
 * by BeginUpdate and closed by EndUpdate, or held by a scoped TShowerUpdate whose destructor
 * closes it. The fixture attaches a counting observer before each test, and tests that build
 * panels first set its count back to zero. Panel indexes put out of step on purpose serve as
 * markers: a wrong index that survives proves that no recalculation ran.
 */
#include "business/Shower.h"
#include "core/Exceptions.h"

#include "business/DesignFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vardell {
namespace {

// Runs an action of its own when it is told.
class TActionObserver : public IqvObserver {
public:
    // May stay empty; Update then only counts, since calling an empty std::function would throw.
    std::function<void(TkwInterfacedObject*)> Action;
    int Updates = 0;
    void Update(TkwInterfacedObject* ASubject) override {
        // Counted before the action runs, so a call whose action throws is still counted.
        ++Updates;
        if (Action) {
            Action(ASubject);
        }
    }
};

class UpdateBracketTest : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        // The base set-up has to run first because this line already uses Shower.
        Shower->Attach(&Observer);
    }

    // Being attached first, it is also told first; tests about call order or a failing observer
    // detach it.
    TCountingObserver Observer;
};

// --- The bracket ------------------------------------------------------------------------

TEST_F(UpdateBracketTest, AnUnmatchedEndUpdateIsRefusedAndSpoilsNothing) {
    // The refusal must leave the count at 0. A count of -1 would make the next BeginUpdate reach
    // only 0, and its EndUpdate would no longer be seen as the outermost.
    EXPECT_THROW(Shower->EndUpdate(), EkwDeveloperException);
    EXPECT_EQ(Shower->UpdateCount(), 0);
    EXPECT_EQ(Observer.Updates, 0);

    // A later bracket still reaches the recalculation and the notification.
    Shower->BeginUpdate();
    Shower->EndUpdate();
    EXPECT_EQ(Observer.Updates, 1);
    EXPECT_EQ(Shower->UpdateCount(), 0);
}

TEST_F(UpdateBracketTest, OnlyTheOutermostEndUpdateRecalculatesAndThenNotifies) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}, {cSide, cInline}});
    Observer.Updates = 0;
    // A marker: the closing recalculation clears old alerts, so finding this one later means that
    // none has run.
    Shower->Alerts().Add(std::make_unique<TAlertFailure>("old"));
    // Numbers out of step with the chain are put right by the recalculation.
    panels[0]->SetIndex(7);
    panels[2]->SetIndex(9);
    TActionObserver order;
    std::vector<int> seenIndexes;
    // Looks at the shower from inside the notification, because checks made after EndUpdate could
    // not tell whether the observer ran before or after the recalculation. By this moment the
    // calculation must be over, the old alert gone and the panels renumbered.
    order.Action = [&](TkwInterfacedObject*) {
        EXPECT_FALSE(Shower->Calculating());
        EXPECT_EQ(Shower->Alerts().IndexOf("old"), -1);
        for (const TGlassPanel* panel : panels) {
            seenIndexes.push_back(panel->Index());
        }
    };
    Shower->Attach(&order);

    Shower->BeginUpdate();
    Shower->BeginUpdate();
    // Lowers the count from 2 to 1, so the bracket is still open and nothing may run.
    Shower->EndUpdate();
    EXPECT_EQ(Observer.Updates, 0);
    EXPECT_EQ(panels[0]->Index(), 7) << "the inner bracket does not recalculate";
    EXPECT_GE(Shower->Alerts().IndexOf("old"), 0);
    Shower->EndUpdate();

    EXPECT_EQ(Observer.Updates, 1);
    // The indexes 7, 2, 9 had become 1, 2, 3 before the observer looked. Exactly three entries
    // also show that it was called once.
    EXPECT_EQ(seenIndexes, (std::vector<int>{1, 2, 3}));
    // The shower was given the address of a local, so it is taken out before that local goes away.
    Shower->Detach(&order);
}

TEST_F(UpdateBracketTest, WithNotificationsOffClosingTheBracketFiresNothingAndRemembersNothing) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
    Observer.Updates = 0;
    panels[0]->SetIndex(5);
    Shower->DisableNotifyUpdates();
    Shower->DisableNotifyUpdates();
    { TShowerUpdate update(Shower.get()); }
    EXPECT_EQ(Observer.Updates, 0);
    // Closing skipped the recalculation as well as the notification, otherwise the index would be
    // back at 1.
    EXPECT_EQ(panels[0]->Index(), 5);
    // One EnableNotifyUpdates undoes any number of DisableNotifyUpdates.
    Shower->EnableNotifyUpdates();
    EXPECT_TRUE(Shower->NotifyUpdates());
    EXPECT_EQ(Observer.Updates, 0) << "nothing was remembered for later";
}

TEST_F(UpdateBracketTest, PanelsBuiltInsideOneBracketNotifyOnce) {
    {
        TShowerUpdate outer(Shower.get());
        {
            TShowerUpdate inner(Shower.get());
            Shower->AddPanel(cSide, cInline);
            Shower->AddPanel(cSide, cInline);
        }
        Shower->AddPanel(cSide, cInline);
        // The inner bracket has closed and a third panel has followed, but the outer bracket still
        // holds everything back.
        EXPECT_EQ(Observer.Updates, 0);
    }
    EXPECT_EQ(Observer.Updates, 1);
    // The subject handed over is the shower itself, seen as its base type, and not one of the
    // added panels.
    EXPECT_EQ(Observer.LastSubject, static_cast<TkwInterfacedObject*>(Shower.get()));
    EXPECT_EQ(Shower->Panels().Count(), 3);
    // Three panels in line have two places where neighbours meet.
    EXPECT_EQ(Shower->Junctions().Count(), 2);

    // Without the bracket every insertion is a completed change of its own.
    Observer.Updates = 0;
    Shower->AddPanel(cSide, cInline);
    Shower->AddPanel(cSide, cInline);
    EXPECT_EQ(Observer.Updates, 2);
}

TEST_F(UpdateBracketTest, AFailedEditClosesTheBracketWithoutRecalculatingAndTheFirstExceptionArrives) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
    Observer.Updates = 0;
    panels[0]->SetIndex(5);
    try {
        // The insertion throws with both brackets open. Unwinding destroys inner first and then
        // outer, and each lowers the count without recalculating, so the index stays 5.
        TShowerUpdate outer(Shower.get());
        TShowerUpdate inner(Shower.get());
        // Inside, the shower's own operation fails; its own bracket closes on the way out.
        Shower->InsertPanel(99, cSide, cInline);
        // FAIL records the failure and returns from the test; it does not throw, so the catch
        // below cannot hide it.
        FAIL() << "the insertion must fail";
    } catch (const EkwDeveloperException&) {
    }
    EXPECT_EQ(Shower->UpdateCount(), 0);
    EXPECT_EQ(Observer.Updates, 0);
    EXPECT_EQ(panels[0]->Index(), 5) << "no recalculation ran";

    try {
        TShowerUpdate update(Shower.get());
        // Here the editing code itself throws. Its exception must arrive with its own type and
        // text, not replaced by one from the closing bracket.
        throw std::runtime_error("edit failed");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "edit failed");
    }
    EXPECT_EQ(Shower->UpdateCount(), 0);
    EXPECT_EQ(Observer.Updates, 0);

    // An inner failure caught inside an outer bracket: the outer one closes as usual.
    {
        TShowerUpdate outer(Shower.get());
        try {
            TShowerUpdate inner(Shower.get());
            throw std::runtime_error("inner");
        } catch (const std::runtime_error&) {
        }
        // The inner bracket has taken the count from 2 to 1 on its way out, and the exception was
        // caught before it could reach the outer one.
        EXPECT_EQ(Shower->UpdateCount(), 1);
    }
    EXPECT_EQ(Observer.Updates, 1);
    // The outer bracket ended without a failure, so it recalculated and the index went from 5 to
    // 1.
    EXPECT_EQ(panels[0]->Index(), 1);
}

TEST_F(UpdateBracketTest, ABracketOpenedWhileAnExceptionIsOnItsWayClosesNormally) {
    // A bracket opened by a destructor during unwinding is not the failing edit: it recalculates.
    struct TCleanup {
        TShower* Shower;
        // An exception is already under way both when this bracket opens and when it closes, so
        // its mere presence cannot mean that this edit failed. Only an exception that arises after
        // the opening may suppress the recalculation.
        ~TCleanup() { TShowerUpdate update(Shower); }
    };
    try {
        TCleanup cleanup{Shower.get()};
        throw std::runtime_error("failure");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Observer.Updates, 1);
    EXPECT_EQ(Shower->UpdateCount(), 0);
}

// --- Observers --------------------------------------------------------------------------

TEST_F(UpdateBracketTest, AnObserverIsToldOnceHoweverOftenItIsAttached) {
    TCountingObserver second;
    Shower->Attach(&second);
    Shower->Attach(&second);
    Shower->Notify();
    EXPECT_EQ(second.Updates, 1);
    EXPECT_EQ(Observer.Updates, 1);

    // One Detach is enough although the observer was attached twice; detaching one that is no
    // longer attached, as with Observer below, does nothing.
    Shower->Detach(&second);
    Shower->Detach(&Observer);
    Shower->Detach(&Observer);
    Shower->Notify();
    EXPECT_EQ(second.Updates, 1);
    EXPECT_EQ(Observer.Updates, 1);

    Shower->Attach(&second);
    Shower->Notify();
    EXPECT_EQ(second.Updates, 2);
}

TEST_F(UpdateBracketTest, ObserversAreToldInAttachOrderAndThoseAttachedAtTheStartAreTheOnesCalled) {
    std::vector<int> calls;
    TActionObserver first;
    TActionObserver second;
    TActionObserver late;
    late.Action = [&](TkwInterfacedObject*) { calls.push_back(3); };
    first.Action = [&](TkwInterfacedObject* ASubject) {
        calls.push_back(1);
        EXPECT_EQ(ASubject, static_cast<TkwInterfacedObject*>(Shower.get()));
        // Attaching during a notification must not disturb the round in progress: late misses the
        // first round, which gives 1, 2, and joins the second, which gives 1, 2, 3. The repeated
        // Attach in the second round adds no second entry.
        Shower->Attach(&late);
    };
    second.Action = [&](TkwInterfacedObject*) { calls.push_back(2); };
    Shower->Detach(&Observer);
    Shower->Attach(&first);
    Shower->Attach(&second);

    Shower->Notify();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    calls.clear();
    Shower->Notify();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

TEST_F(UpdateBracketTest, AFailingObserverStopsTheNotification) {
    TActionObserver failing;
    failing.Action = [](TkwInterfacedObject*) { throw EkwException("observer failed"); };
    TCountingObserver after;
    Shower->Detach(&Observer);
    Shower->Attach(&failing);
    Shower->Attach(&after);
    EXPECT_THROW(Shower->Notify(), EkwException);
    EXPECT_EQ(after.Updates, 0);
    // From EndUpdate it reaches the caller too, with the bracket closed.
    Shower->BeginUpdate();
    // The count falls to 0 before the observers are called, so a throwing observer cannot leave
    // the shower stuck inside a bracket.
    EXPECT_THROW(Shower->EndUpdate(), EkwException);
    EXPECT_EQ(Shower->UpdateCount(), 0);
    EXPECT_EQ(after.Updates, 0);
}

// --- Selection --------------------------------------------------------------------------

TEST_F(UpdateBracketTest, SelectingAPanelTellsTheSelectionObserversOutsideABracket) {
    // The gap in the middle is there to be refused as a selection further down.
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cGap, cInline}, {cSide, cInline}});
    TCountingObserver selection;
    Shower->AttachSelectedPanelChanged(&selection);
    Observer.Updates = 0;
    ASSERT_EQ(Shower->SelectedPanel(), panels[2]) << "the last panel inserted is selected";

    Shower->SetSelectedPanel(panels[0]);
    EXPECT_EQ(Shower->SelectedPanel(), panels[0]);
    EXPECT_EQ(selection.Updates, 1);
    EXPECT_EQ(selection.LastSubject, static_cast<TkwInterfacedObject*>(Shower.get()));

    // The same panel again, or a gap, changes nothing.
    Shower->SetSelectedPanel(panels[0]);
    Shower->SetSelectedPanel(panels[1]);
    EXPECT_EQ(Shower->SelectedPanel(), panels[0]);
    EXPECT_EQ(selection.Updates, 1);

    // Null clears the selection and counts as a change like any other.
    Shower->SetSelectedPanel(nullptr);
    EXPECT_EQ(Shower->SelectedPanel(), nullptr);
    EXPECT_EQ(selection.Updates, 2);

    // Inside a bracket it is stored silently; closing sends the general notification only.
    {
        TShowerUpdate update(Shower.get());
        Shower->SetSelectedPanel(panels[2]);
    }
    EXPECT_EQ(Shower->SelectedPanel(), panels[2]);
    EXPECT_EQ(selection.Updates, 2);
    // This single call comes from closing the bracket; the selections made outside it did not
    // reach the general observers.
    EXPECT_EQ(Observer.Updates, 1);

    // With notifications off it is stored silently too.
    Shower->DisableNotifyUpdates();
    Shower->SetSelectedPanel(panels[0]);
    Shower->EnableNotifyUpdates();
    EXPECT_EQ(selection.Updates, 2);

    Shower->DetachSelectedPanelChanged(&selection);
    // A real change, from panels[0] to panels[2], so the unchanged count can only come from the
    // detaching.
    Shower->SetSelectedPanel(panels[2]);
    EXPECT_EQ(selection.Updates, 2);
}

TEST_F(UpdateBracketTest, ASelectionThatLeftItsListIsDropped) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
    Shower->SetSelectedPanel(panels[0]);
    // The selection must not outlive the panel's place in the list, so the getter gives null from
    // here on.
    Shower->Panels().Remove(panels[0]);
    EXPECT_EQ(Shower->SelectedPanel(), nullptr);

    // The list takes ownership of the part; the pointer it returns is only borrowed and is not
    // used again after the Delete below.
    auto* part = Shower->Parts().Add(std::make_unique<TPart>(Shower.get()));
    TCountingObserver selection;
    Shower->AttachSelectedPartChanged(&selection);
    Shower->SetSelectedPart(part);
    EXPECT_EQ(Shower->SelectedPart(), part);
    EXPECT_EQ(selection.Updates, 1);
    Shower->SetSelectedPart(part);
    EXPECT_EQ(selection.Updates, 1);
    Shower->Parts().Delete(0);
    EXPECT_EQ(Shower->SelectedPart(), nullptr);
    Shower->DetachSelectedPartChanged(&selection);
}

TEST_F(UpdateBracketTest, AssignKeepsTheSelectionByIndexAndTellsNobody) {
    auto sourcePanels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}, {cSide, cInline}});
    auto* part = Shower->Parts().Add(std::make_unique<TPart>(Shower.get()));
    Shower->Parts().Add(std::make_unique<TPart>(Shower.get()));
    Shower->SetSelectedPanel(sourcePanels[2]);
    // Position 1 in the list is the second part, whose Index is 2, as the copy shows below.
    Shower->SetSelectedPart(Shower->Parts()[1]);
    ASSERT_EQ(sourcePanels[2]->Index(), 3);
    (void)part;

    auto copy = NewShower();
    TCountingObserver selection;
    TCountingObserver general;
    copy->AttachSelectedPanelChanged(&selection);
    copy->AttachSelectedPartChanged(&selection);
    copy->Attach(&general);
    copy->Assign(Shower.get());

    ASSERT_EQ(copy->Panels().Count(), 3);
    ASSERT_NE(copy->SelectedPanel(), nullptr);
    EXPECT_EQ(copy->SelectedPanel()->Index(), 3);
    // The copy selects its own panel with the same index and does not point into the source.
    EXPECT_EQ(copy->SelectedPanel(), copy->Panels().ItemBy(3));
    ASSERT_NE(copy->SelectedPart(), nullptr);
    EXPECT_EQ(copy->SelectedPart()->Index(), 2);
    EXPECT_EQ(selection.Updates, 0);
    EXPECT_EQ(general.Updates, 0);
    // Notifications are on and no bracket is open after Assign, so later changes to the copy are
    // reported as usual.
    EXPECT_TRUE(copy->NotifyUpdates());
    EXPECT_EQ(copy->UpdateCount(), 0);

    // A source without a selected part leaves the copy's part selection to the reading, which
    // selects none; the panel selection is the extreme left panel the reading chose.
    Shower->SetSelectedPart(nullptr);
    Shower->SetSelectedPanel(nullptr);
    copy->Assign(Shower.get());
    EXPECT_EQ(copy->SelectedPart(), nullptr);
    EXPECT_EQ(copy->SelectedPanel(), copy->ExtremeLeftPanel());
    EXPECT_EQ(selection.Updates, 0);
}

} // namespace
} // namespace vardell
