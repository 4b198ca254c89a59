/*
 * Exercises the master lists of parts and finishes, first each on its own and then as shared
 * objects reached through a container. The lists own what is added and hand out either pointers to
 * their own objects or independent copies, and the tests tell the two apart by comparing addresses
 * and by changing the copies. A part refers to its finishes by Id only, so the finish list turns
 * those Ids into finishes. The last tests use program-wide state: a container is filled and built,
 * then given to ResetPartMasterLists before the accessors are called, and the fixture undoes this
 * afterwards.
 */
#include "business/PartMasterList.h"
#include "business/Alerts.h"
#include "core/Container.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {
namespace {

// The catalogue Id is derived from the part's Id, 70 + 10 = 80 for the hinge, so that a copy
// mixing up the two would be noticed.
std::unique_ptr<TPart> MakePart(int AId, TPartType AType, const std::string& AItemCode, int AIndex = 0) {
    auto part = std::make_unique<TPart>(nullptr);
    part->SetId(AId);
    part->SetIndex(AIndex);
    part->SetPartType(AType);
    part->SetItemCode(AItemCode);
    part->SetDescription("Part " + AItemCode);
    part->SetPartCatalogueId(70 + AId);
    return part;
}

// The separator is fixed at "-", so a finish with code "BN" is expected to format as "-BN".
std::unique_ptr<TPartCatalogueFinish> MakeFinish(int AId, const std::string& ACode,
                                                 const std::string& ADescription) {
    auto finish = std::make_unique<TPartCatalogueFinish>();
    finish->SetId(AId);
    finish->SetPartCatalogue("Catalogue");
    finish->SetFinishCode(ACode);
    finish->SetDescription(ADescription);
    finish->SetSeperator("-");
    return finish;
}

// Reduces the finishes to their Ids in the order given, so results can be compared as plain
// numbers. The pointers must not be null.
std::vector<int> IdsOf(const TPartCatalogueFinishList& AFinishes) {
    std::vector<int> ids;
    for (const TPartCatalogueFinish* finish : AFinishes) {
        ids.push_back(finish->Id());
    }
    return ids;
}

class PartMasterListTest : public ::testing::Test {
protected:
    PartMasterListTest() {
        // Add takes ownership and returns the stored part. The fixture holds the awkward cases on
        // purpose: Id 10 occurs at positions 0 and 3, the handle with Id 20 has no finishes, and
        // the clamp lists finish 2 twice.
        FHinge = FList.Add(MakePart(10, TPartType::ptGlassHinge, "GH-90", 3), {1, 2});
        FList.Add(MakePart(20, TPartType::ptHandle, "H-1"), {});
        FClamp = FList.Add(MakePart(30, TPartType::ptGlassClamp, "GC-180"), {2, 3, 2});
        FList.Add(MakePart(10, TPartType::ptHandle, "second with 10"), {9});
        // Set after the part was added: the pointer leads to the stored part itself, so a later
        // clone must carry the flag.
        FHinge->SetAutoAdded(true);
    }

    TPartMasterList FList;
    // These two pointers are borrowed from FList, which owns the parts, and must not be used once
    // the list has been cleared.
    TPart* FHinge = nullptr;
    TPart* FClamp = nullptr;
};

TEST_F(PartMasterListTest, FindsTheFirstPartWithAnId) {
    struct TCase {
        int Id;
        const char* ItemCode; // nullptr: not found
    };
    // Id 10 must give "GH-90" and not the later "second with 10". Neither -1 nor 0 is special;
    // they are simply not in the list.
    const TCase cases[] = {{10, "GH-90"}, {20, "H-1"},   {30, "GC-180"},
                           {40, nullptr}, {-1, nullptr}, {0, nullptr}};
    for (const TCase& c : cases) {
        const TPart* part = FList.ItemById(c.Id);
        EXPECT_EQ(FList.ContainsId(c.Id), c.ItemCode != nullptr) << c.Id;
        if (c.ItemCode == nullptr) {
            EXPECT_EQ(part, nullptr) << c.Id;
        } else {
            ASSERT_NE(part, nullptr) << c.Id;
            EXPECT_EQ(part->ItemCode(), c.ItemCode);
        }
    }
    EXPECT_EQ(FList.ItemById(10), FHinge);
}

TEST_F(PartMasterListTest, CloneOfAKnownIdIsAnIndependentCopyWithoutDesign) {
    // The caller owns the clone. It is not entered in the list, so the count is still four at the
    // end.
    std::unique_ptr<TPart> clone = FList.ClonePart(10);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone.get(), FHinge);
    EXPECT_EQ(clone->Parent(), nullptr);
    EXPECT_EQ(clone->Id(), 10);
    EXPECT_EQ(clone->Index(), 3);
    EXPECT_EQ(clone->PartType(), TPartType::ptGlassHinge);
    EXPECT_EQ(clone->ItemCode(), "GH-90");
    EXPECT_EQ(clone->Description(), "Part GH-90");
    EXPECT_EQ(clone->PartCatalogueId(), 80);
    EXPECT_TRUE(clone->AutoAdded());

    // Changing the clone and then looking at the original proves that they share no state.
    clone->SetItemCode("changed");
    clone->SetPartType(TPartType::ptHandle);
    EXPECT_EQ(FHinge->ItemCode(), "GH-90");
    EXPECT_EQ(FHinge->PartType(), TPartType::ptGlassHinge);
    EXPECT_EQ(FList.Count(), 4);
}

TEST_F(PartMasterListTest, CloneByOptionalIdNeedsAValueAndAKnownPart) {
    EXPECT_EQ(FList.ClonePart(40), nullptr);
    // An optional without a value gives no part, just as an unknown Id does, so callers need only
    // one null check.
    EXPECT_EQ(FList.ClonePart(std::optional<int>()), nullptr);
    EXPECT_EQ(FList.ClonePart(std::optional<int>(40)), nullptr);
    std::unique_ptr<TPart> clone = FList.ClonePart(std::optional<int>(30));
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone.get(), FClamp);
    EXPECT_EQ(clone->ItemCode(), "GC-180");
}

TEST_F(PartMasterListTest, KeepsEachPartsFinishIds) {
    // A null pointer means that the part is unknown, while a known part without finishes gives an
    // empty list. The Ids come back as they were added, including the repeated 2.
    ASSERT_NE(FList.FinishesById(30), nullptr);
    EXPECT_EQ(FList.FinishesById(30)->Ids(), (std::vector<int>{2, 3, 2}));
    EXPECT_EQ(FList.FinishesById(10)->Ids(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(FList.FinishesById(20)->Empty());
    EXPECT_EQ(FList.FinishesById(40), nullptr);

    const IAlertPartMasterList& view = FList;
    // The alert view draws the same line with an optional: part 20 gives an empty vector, part 40
    // gives no value at all.
    EXPECT_EQ(view.PartFinishIds(30), (std::vector<int>{2, 3, 2}));
    EXPECT_EQ(view.PartFinishIds(20), std::vector<int>());
    EXPECT_EQ(view.PartFinishIds(40), std::nullopt);
}

TEST_F(PartMasterListTest, TheFinishIdsAreThePartsOwn) {
    // Comparing addresses shows that the list keeps no second copy of the Ids, so a change to the
    // part's finishes is seen here as well.
    EXPECT_EQ(FList.FinishesById(30), &FList.ItemById(30)->Finishes());
    // A part that brings its own finishes keeps them when none are given.
    auto part = std::make_unique<TPart>();
    part->SetId(50);
    part->Finishes().Add(7);
    FList.Add(std::move(part));
    EXPECT_EQ(FList.FinishesById(50)->Ids(), std::vector<int>{7});
    // The design form does not carry them: a clone has none.
    EXPECT_TRUE(FList.ClonePart(50)->Finishes().Empty());
}

TEST_F(PartMasterListTest, WhereKeepsListOrderAndClearFreesAll) {
    // The matches come from positions 1 and 3 and keep that order. The filter looks at the type
    // only, so the second part with Id 10 is found here although a search by Id does not reach it.
    const TPartList handles =
        FList.Where([](const TPart& APart) { return APart.PartType() == TPartType::ptHandle; });
    ASSERT_EQ(handles.size(), 2U);
    EXPECT_EQ(handles[0]->ItemCode(), "H-1");
    EXPECT_EQ(handles[1]->ItemCode(), "second with 10");

    EXPECT_EQ(FList.Item(2), FClamp);
    // Positions count from zero, so with four parts 4 is the first one out of range. It raises an
    // exception, unlike an unknown Id, which gives null.
    EXPECT_THROW(FList.Item(4), std::out_of_range);
    FList.Clear();
    EXPECT_EQ(FList.Count(), 0);
    EXPECT_FALSE(FList.ContainsId(10));
    EXPECT_EQ(FList.ClonePart(10), nullptr);
}

TEST_F(PartMasterListTest, AddingNoPartIsRefused) {
    // The refusal must come before the list changes, or a null entry would be counted and met by
    // later searches.
    EXPECT_THROW(FList.Add(nullptr), EkwDeveloperException);
    EXPECT_EQ(FList.Count(), 4);
}

// ---------------------------------------------------------------------------------------
// The finish master list
// ---------------------------------------------------------------------------------------

class PartCatalogueFinishMasterListTest : public ::testing::Test {
protected:
    PartCatalogueFinishMasterListTest() {
        // The Ids rise with the positions, 10 at 0 up to 40 at 3, so master order and ascending Id
        // order are the same in the tests below.
        FList.Add(MakeFinish(10, "CP", "Chrome"));
        FList.Add(MakeFinish(20, "BN", "Brushed nickel"));
        FList.Add(MakeFinish(30, "MB", "Matte black"));
        FList.Add(MakeFinish(40, "GD", "Gold"));
    }

    TPartCatalogueFinishMasterList FList;
};

TEST_F(PartCatalogueFinishMasterListTest, GetPartFinishCopiesTheFinishForTheCaller) {
    // The result is a plain TPartFinish owned by the caller, with Id, code, description and
    // separator taken over from the catalogue finish.
    std::unique_ptr<TPartFinish> finish = FList.GetPartFinish(20);
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->Id(), 20);
    EXPECT_EQ(finish->FinishCode(), "BN");
    EXPECT_EQ(finish->Description(), "Brushed nickel");
    EXPECT_EQ(finish->Seperator(), "-");
    EXPECT_EQ(finish->FormattedFinishCode(), "-BN");

    // Changing the copy must not reach the finish in the master list, which every other user of
    // the list sees.
    finish->SetFinishCode("XX");
    EXPECT_EQ(FList.Item(1)->FinishCode(), "BN");
}

TEST_F(PartCatalogueFinishMasterListTest, GetPartFinishOfAnUnknownIdIsNothing) {
    EXPECT_EQ(FList.GetPartFinish(50), nullptr);
    EXPECT_EQ(FList.GetPartFinish(-1), nullptr);
    // Only a finish that really has Id -1 is found by it.
    FList.Add(std::make_unique<TPartCatalogueFinish>());
    std::unique_ptr<TPartFinish> unsaved = FList.GetPartFinish(-1);
    ASSERT_NE(unsaved, nullptr);
    EXPECT_EQ(unsaved->Id(), -1);
}

TEST_F(PartCatalogueFinishMasterListTest, DistinctFinishesFollowThePartsThenTheMasterOrder) {
    const TPartFinishIdList first{30, 10, 30};
    const TPartFinishIdList second{20, 10, 99};
    const TPartFinishIdList none;
    struct TCase {
        std::vector<const TPartFinishIdList*> Parts;
        std::vector<int> Expected;
    };
    // Parts are taken in turn, and the new finishes of each part are added in master order. With
    // first and then second, the Ids 30, 10, 30 give 10, 30; then second adds only 20, because 10
    // is already there and 99 is unknown. Turned round, the result is 10, 20, 30. A null entry is
    // skipped, and naming a part twice adds nothing.
    const TCase cases[] = {
        {{}, {}},
        {{&none}, {}},
        {{&first}, {10, 30}},
        {{&first, &second}, {10, 30, 20}},
        {{&second, &first}, {10, 20, 30}},
        {{&second, nullptr, &second}, {10, 20}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(IdsOf(FList.GetDistinctPartCatalogueFinishMasterList(c.Parts)), c.Expected);
    }
    // The finishes are the master list's own.
    const TPartCatalogueFinishList shared = FList.GetDistinctPartCatalogueFinishMasterList({&second});
    ASSERT_EQ(shared.size(), 2U);
    EXPECT_EQ(shared[0], FList.Item(0));
    EXPECT_EQ(shared[1], FList.Item(1));
}

TEST_F(PartCatalogueFinishMasterListTest, DuplicateIdsInTheMasterListAreTakenOnce) {
    // The duplicate is added at the end, so the finish at position 0 comes first and wins, both in
    // the distinct list and in GetPartFinish.
    TPartCatalogueFinish* duplicate = FList.Add(MakeFinish(10, "CP2", "Chrome again"));
    const TPartFinishIdList ids{10};
    const TPartCatalogueFinishList result = FList.GetDistinctPartCatalogueFinishMasterList({&ids});
    ASSERT_EQ(result.size(), 1U);
    EXPECT_NE(result[0], duplicate);
    EXPECT_EQ(FList.GetPartFinish(10)->FinishCode(), "CP");
}

TEST_F(PartCatalogueFinishMasterListTest, AlertViewGivesTheFinishesInListOrder) {
    const IAlertFinishMasterList& view = FList;
    // The order asked for does not matter: 40, 10, 99, 10 gives 10 and then 40 as in the list,
    // with the unknown 99 left out and the repeated 10 taken once.
    const std::vector<const IAlertFinish*> finishes = view.FinishesWithIds({40, 10, 99, 10});
    ASSERT_EQ(finishes.size(), 2U);
    EXPECT_EQ(finishes[0]->FinishCode(), "CP");
    EXPECT_EQ(finishes[1]->FinishCode(), "GD");
    EXPECT_TRUE(view.FinishesWithIds({}).empty());
}

TEST_F(PartCatalogueFinishMasterListTest, AddingNoFinishIsRefusedAndClearEmpties) {
    EXPECT_THROW(FList.Add(nullptr), EkwDeveloperException);
    EXPECT_EQ(FList.Count(), 4);
    FList.Clear();
    EXPECT_EQ(FList.Count(), 0);
    EXPECT_EQ(FList.GetPartFinish(10), nullptr);
}

// ---------------------------------------------------------------------------------------
// The program-wide accessors
// ---------------------------------------------------------------------------------------

class PartMasterListAccessTest : public ::testing::Test {
protected:
    // The lists and alert services are held program-wide and would otherwise leak into the next
    // test. The containers are locals of the test bodies and are already gone when this destructor
    // runs.
    ~PartMasterListAccessTest() override {
        ResetPartMasterLists();
        SetAlertServices({});
    }
};

TEST_F(PartMasterListAccessTest, AccessorsResolveOnceAndKeepTheReference) {
    TContainer container;
    // The factories count their calls through these captured references, which shows whether an
    // accessor went to the container again.
    int partResolves = 0;
    int finishResolves = 0;
    // Transient registrations: every resolve would make a new list.
    container.Register<IPartMasterList>(std::function<std::shared_ptr<IPartMasterList>()>([&] {
        ++partResolves;
        return std::make_shared<TPartMasterList>();
    }));
    container.Register<IPartCatalogueFinishMasterList>(
        std::function<std::shared_ptr<IPartCatalogueFinishMasterList>()>([&] {
            ++finishResolves;
            return std::make_shared<TPartCatalogueFinishMasterList>();
        }));
    container.Build();
    // Points the accessors at this container; it follows Build because they resolve from it.
    ResetPartMasterLists(&container);

    const std::shared_ptr<IPartMasterList> parts = GetPartMasterList();
    const std::shared_ptr<IPartCatalogueFinishMasterList> finishes = GetPartCatalogueFinishMasterList();
    ASSERT_NE(parts, nullptr);
    ASSERT_NE(finishes, nullptr);
    // As every resolve would create a new list, getting the same pointer again, with the counts
    // still at one, proves that the accessor kept the first result.
    EXPECT_EQ(GetPartMasterList(), parts);
    EXPECT_EQ(GetPartCatalogueFinishMasterList(), finishes);
    EXPECT_EQ(partResolves, 1);
    EXPECT_EQ(finishResolves, 1);

    ResetPartMasterLists(&container);
    // The local pointer still holds the old list alive, so the new one cannot happen to get the
    // same address and the comparison is reliable.
    EXPECT_NE(GetPartMasterList(), parts);
    EXPECT_EQ(partResolves, 2);
}

TEST_F(PartMasterListAccessTest, RegisteredListsServeTheAlertsAsTheSameObjects) {
    TContainer container;
    RegisterPartMasterLists(container);
    container.Build();
    ResetPartMasterLists(&container);

    // The finish Ids are given as 30, 10, against the master order, so that the order of the
    // offered finishes can be checked below.
    GetPartMasterList()->Add(MakePart(5, TPartType::ptGlassHinge, "GH"), {30, 10});
    GetPartCatalogueFinishMasterList()->Add(MakeFinish(10, "CP", "Chrome"));
    GetPartCatalogueFinishMasterList()->Add(MakeFinish(30, "MB", "Matte black"));

    const auto partView = container.Resolve<IAlertPartMasterList>();
    const auto finishView = container.Resolve<IAlertFinishMasterList>();
    // The views must be the very objects that are filled through the accessors; separate instances
    // would leave the alerts with empty lists. The cast goes across from one interface to the
    // other and gives null if the object does not implement both.
    EXPECT_EQ(partView.get(), dynamic_cast<IAlertPartMasterList*>(GetPartMasterList().get()));
    EXPECT_EQ(finishView.get(),
              dynamic_cast<IAlertFinishMasterList*>(GetPartCatalogueFinishMasterList().get()));
    EXPECT_EQ(container.Resolve<IPartMasterList>(), GetPartMasterList());

    // The alert below is given only a severity and a part, so it depends on these services for the
    // finishes and they have to be set before it is used.
    SetAlertServices({partView, finishView});
    class TAlertPartStub : public IAlertPart {
    public:
        int Id() const override { return 5; }
        int Index() const override { return 1; }
        std::string ItemCode() const override { return "GH"; }
        std::string Description() const override { return {}; }
        IAlertPanel* Panel() const override { return nullptr; }
        TkwBusinessObjectBase* Parent() const override { return nullptr; }
    } part;
    const TPartFinishNotAssignedAlert alert(TAlertDefaultSeverity::adsWarning, &part);
    // The 2 comes from the Ids 30 and 10 listed for part 5, both of which exist in the finish
    // list.
    EXPECT_EQ(alert.GetMessage(), "No Finish selected for GH (2 available)");
    // The optional may be dereferenced without a check because part 5 was added above. The
    // finishes follow the master list, 10 before 30, and not the order in the part.
    const std::vector<const IAlertFinish*> offered = finishView->FinishesWithIds(*partView->PartFinishIds(5));
    ASSERT_EQ(offered.size(), 2U);
    EXPECT_EQ(offered[0]->FinishCode(), "CP");
    EXPECT_EQ(offered[1]->FinishCode(), "MB");
}

} // namespace
} // namespace vardell
