/*
 * Runs the predicate factories for parts and catalogue finishes against small master lists and
 * checks which Ids each predicate lets through. Every test follows one path: fill a list, pass a
 * predicate to the list's Where, gather the Ids that come back and compare them with an expected
 * vector. The comparison is ordered, so the tests also rely on Where returning items in the order
 * they were added. Predicates share or refer to the collection they are given, and a null or empty
 * collection accepts nothing.
 */
#include "business/PartPredicates.h"
#include "business/PartMasterList.h"
#include "business/PartProperties.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vardell {
namespace {

// GoogleTest builds a fresh fixture for each test, so every test starts from the same six parts.
// Ids 1 and 4 share ptGlassHinge, which lets a type predicate return more than one part, and Id 6
// is ptUndefined.
class PartPredicatesTest : public ::testing::Test {
protected:
    PartPredicatesTest() {
        Add(1, TPartType::ptGlassHinge);
        Add(2, TPartType::ptHandle);
        Add(3, TPartType::ptGlassPivot);
        Add(4, TPartType::ptGlassHinge);
        Add(5, TPartType::ptStockPanel);
        Add(6, TPartType::ptUndefined);
    }

    void Add(int AId, TPartType AType) {
        auto part = std::make_unique<TPart>(nullptr);
        part->SetId(AId);
        part->SetPartType(AType);
        FParts.Add(std::move(part));
    }

    std::vector<int> IdsWhere(const TPartPredicate& APredicate) const {
        std::vector<int> ids;
        for (const TPart* part : FParts.Where(APredicate)) {
            ids.push_back(part->Id());
        }
        return ids;
    }

    TPartMasterList FParts;
};

TEST_F(PartPredicatesTest, IdEqualsAcceptsOnlyThatId) {
    EXPECT_EQ(IdsWhere(TPartPredicates::IdEquals(3)), std::vector<int>{3});
    EXPECT_TRUE(IdsWhere(TPartPredicates::IdEquals(7)).empty());
    EXPECT_TRUE(IdsWhere(TPartPredicates::IdEquals(-1)).empty());
}

TEST_F(PartPredicatesTest, IdInDictAcceptsTheKeysAndSharesTheDictionary) {
    auto dict = std::make_shared<std::map<int, std::string>>(
        std::map<int, std::string>{{2, "b"}, {5, "e"}, {9, "i"}});
    // The same predicate object is used before and after the dictionary changes. At first key 9
    // has no part, so keys 2, 5 and 9 give only parts 2 and 5.
    const TPartPredicate predicate = TPartPredicates::IdInDict(dict);
    EXPECT_EQ(IdsWhere(predicate), (std::vector<int>{2, 5}));

    // The predicate holds the dictionary itself: it outlives the caller's reference and sees
    // later changes.
    (*dict)[4] = "d";
    dict.reset();
    EXPECT_EQ(IdsWhere(predicate), (std::vector<int>{2, 4, 5}));

    EXPECT_TRUE(IdsWhere(TPartPredicates::IdInDict(std::make_shared<std::map<int, std::string>>())).empty());
    EXPECT_TRUE(IdsWhere(TPartPredicates::IdInDict(nullptr)).empty());
}

TEST_F(PartPredicatesTest, IsPartTypeByTypeAndBySet) {
    struct TCase {
        TPartPredicate Predicate;
        std::vector<int> Expected;
    };
    // The result follows the list, not the set: naming ptStockPanel before ptHandle still gives 2,
    // then 5. A type with no part and an empty set both give nothing.
    const TCase cases[] = {
        {TPartPredicates::IsPartType(TPartType::ptGlassHinge), {1, 4}},
        {TPartPredicates::IsPartType(TPartType::ptUndefined), {6}},
        {TPartPredicates::IsPartType(TPartType::ptWallClamp), {}},
        {TPartPredicates::IsPartType(TPartTypes{TPartType::ptGlassHinge, TPartType::ptGlassPivot}),
         {1, 3, 4}},
        {TPartPredicates::IsPartType(TPartTypes{TPartType::ptStockPanel, TPartType::ptHandle}), {2, 5}},
        {TPartPredicates::IsPartType(TPartTypes{}), {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(IdsWhere(cases[i].Predicate), cases[i].Expected) << "case " << i;
    }
}

// The predicates that read the parts' properties.
class PartPropertyPredicatesTest : public ::testing::Test {
protected:
    // T must be the properties class that goes with AType, because the static_cast is not checked
    // at run time. The object returned belongs to the part now held in FParts.
    template <class T>
    T* Add(int AId, TPartType AType) {
        auto part = std::make_unique<TPart>(nullptr);
        part->SetId(AId);
        part->SetPartType(AType);
        return static_cast<T*>(FParts.Add(std::move(part))->Properties());
    }
    std::vector<int> IdsWhere(const TPartPredicate& APredicate) const {
        std::vector<int> ids;
        for (const TPart* part : FParts.Where(APredicate)) {
            ids.push_back(part->Id());
        }
        return ids;
    }
    TPartMasterList FParts;
};

TEST_F(PartPropertyPredicatesTest, TheyLookAtTheTypeAndItsProperties) {
    // Parts 3, 5 and 6 all have angle 90 but different types, so an angle predicate that ignored
    // the type would return too many.
    Add<TPPChannel>(1, TPartType::ptChannel)->SetIsLiftAndDrop(true);
    Add<TPPChannel>(2, TPartType::ptChannel);
    Add<TPPGlassClamp>(3, TPartType::ptGlassClamp)->SetAngle(90);
    Add<TPPGlassClamp>(4, TPartType::ptGlassClamp)->SetAngle(135);
    Add<TPPGlassHinge>(5, TPartType::ptGlassHinge)->SetAngle(90);
    Add<TPPGlassPivot>(6, TPartType::ptGlassPivot)->SetAngle(90);
    auto* operable = Add<TPPTransomClamp>(7, TPartType::ptTransomClamp);
    operable->SetIsOperable(true);
    operable->SetTransomClampType(TTransomClampType::tcGlass);
    operable->SetAngle(180);
    // Part 8 matches part 7 in type and clamp kind but is not made operable, so in the any-angle
    // case only the operable check keeps it out.
    Add<TPPTransomClamp>(8, TPartType::ptTransomClamp)->SetTransomClampType(TTransomClampType::tcGlass);
    Add<TPPSliderKit>(9, TPartType::ptSliderKit)->SetDoubleDoor(true);
    Add<TPPSliderKit>(10, TPartType::ptSliderKit);
    Add<TPartProperties>(11, TPartType::ptHeadChannel);

    struct TCase {
        const char* Name;
        TPartPredicate Predicate;
        std::vector<int> Expected;
    };
    // An angle of 0 passed to IsOperableTransomClamp matches whatever the angle is: part 7, at
    // 180, is found with 0 and with 180 but not with 90.
    const std::vector<TCase> cases = {
        {"lift and drop", TPartPredicates::IsChannelLiftAndDrop(), {1}},
        {"clamp 90", TPartPredicates::IsGlassClampOfAngle(90), {3}},
        {"clamp 135", TPartPredicates::IsGlassClampOfAngle(135), {4}},
        {"hinge 90", TPartPredicates::IsGlassHingeOfAngle(90), {5}},
        {"pivot 90", TPartPredicates::IsGlassPivotOfAngle(90), {6}},
        {"pivot 135", TPartPredicates::IsGlassPivotOfAngle(135), {}},
        {"operable glass, any angle",
         TPartPredicates::IsOperableTransomClamp(TTransomClampType::tcGlass, 0),
         {7}},
        {"operable glass, 180",
         TPartPredicates::IsOperableTransomClamp(TTransomClampType::tcGlass, 180),
         {7}},
        {"operable glass, 90", TPartPredicates::IsOperableTransomClamp(TTransomClampType::tcGlass, 90), {}},
        {"operable wall", TPartPredicates::IsOperableTransomClamp(TTransomClampType::tcWall, 0), {}},
        {"double kit", TPartPredicates::IsSliderKit(true), {9}},
        {"single kit", TPartPredicates::IsSliderKit(false), {10}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(IdsWhere(c.Predicate), c.Expected) << c.Name;
    }
}

TEST(PartCatalogueFinishPredicatesTest, IdEqualsAndBothInListForms) {
    TPartCatalogueFinishMasterList finishes;
    for (const int id : {10, 20, 30, -1}) {
        auto finish = std::make_unique<TPartCatalogueFinish>();
        finish->SetId(id);
        finishes.Add(std::move(finish));
    }
    auto idsWhere = [&](const TPartCatalogueFinishPredicate& APredicate) {
        std::vector<int> ids;
        for (const TPartCatalogueFinish* finish : finishes.Where(APredicate)) {
            ids.push_back(finish->Id());
        }
        return ids;
    };

    EXPECT_EQ(idsWhere(TPartCatalogueFinishPredicates::IdEquals(20)), std::vector<int>{20});
    EXPECT_EQ(idsWhere(TPartCatalogueFinishPredicates::IdEquals(-1)), std::vector<int>{-1});
    EXPECT_TRUE(idsWhere(TPartCatalogueFinishPredicates::IdEquals(40)).empty());

    // The finish-Id list is referred to, not copied: later additions count.
    TPartFinishIdList partFinishes{30, 10, 30};
    // partFinishes must outlive this predicate. The repeated 30 and the order 30, 10 have no
    // effect: the result is 10, 30, in master-list order.
    const TPartCatalogueFinishPredicate inPart = TPartCatalogueFinishPredicates::InList(partFinishes);
    EXPECT_EQ(idsWhere(inPart), (std::vector<int>{10, 30}));
    partFinishes.Add(20);
    EXPECT_EQ(idsWhere(inPart), (std::vector<int>{10, 20, 30}));
    // The temporary list lasts until the end of the full expression, which covers the Where call.
    EXPECT_TRUE(idsWhere(TPartCatalogueFinishPredicates::InList(TPartFinishIdList())).empty());

    auto ids = std::make_shared<std::vector<int>>(std::vector<int>{-1, 20, 99});
    // Here the predicate shares ownership of the vector, so it still works after ids is reset. 99
    // matches no finish, and the others come back in list order, 20 then -1.
    const TPartCatalogueFinishPredicate inIds = TPartCatalogueFinishPredicates::InList(ids);
    ids.reset();
    EXPECT_EQ(idsWhere(inIds), (std::vector<int>{20, -1}));
    EXPECT_TRUE(
        idsWhere(TPartCatalogueFinishPredicates::InList(std::shared_ptr<const std::vector<int>>())).empty());
}

} // namespace
} // namespace vardell
