#include "core/ClassRegistry.h"

#include "core/Exceptions.h"

#include <gtest/gtest.h>

namespace vardell {
namespace {

class TRegistryItem {
public:
    virtual ~TRegistryItem() = default;
    virtual std::string Kind() const { return "item"; }
};

class TRegistryDerived : public TRegistryItem {
public:
    std::string Kind() const override { return "derived"; }
};

class TUnrelatedBase {
public:
    virtual ~TUnrelatedBase() = default;
    int FPadding = 7;
};

// TRegistryItem is the second base: its subobject does not sit at the object's address.
class TRegistrySecondBase : public TUnrelatedBase, public TRegistryItem {
public:
    std::string Kind() const override { return "second base"; }
};

class TOtherFamily {
public:
    virtual ~TOtherFamily() = default;
};

class ClassRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        FRegistry.Register<TRegistryItem>("TRegistryItem");
        FRegistry.Register<TRegistryDerived>("TRegistryDerived");
        FRegistry.Register<TRegistrySecondBase>("TRegistrySecondBase");
        FRegistry.Register("TFromFactory", [] { return std::make_unique<TRegistryDerived>(); });
    }
    TClassRegistry<TRegistryItem> FRegistry;
};

TEST_F(ClassRegistryTest, CreatesTheClassRegisteredUnderTheName) {
    struct TCase {
        const char* Name;
        const char* Kind;
    };
    for (const TCase& c : {TCase{"TRegistryItem", "item"}, TCase{"TRegistryDerived", "derived"},
                           TCase{"TRegistrySecondBase", "second base"}, TCase{"TFromFactory", "derived"}}) {
        std::unique_ptr<TRegistryItem> item = FRegistry.Create(c.Name);
        ASSERT_NE(item, nullptr) << c.Name;
        EXPECT_EQ(item->Kind(), c.Kind) << c.Name;
    }
}

TEST_F(ClassRegistryTest, EachCreateGivesANewObject) {
    auto first = FRegistry.Create("TRegistryDerived");
    auto second = FRegistry.Create("TRegistryDerived");
    EXPECT_NE(first.get(), second.get());
}

TEST_F(ClassRegistryTest, ContainsOnlyExactRegisteredNames) {
    struct TCase {
        const char* Name;
        bool Known;
    };
    for (const TCase& c :
         {TCase{"TRegistryItem", true}, TCase{"TFromFactory", true}, TCase{"tregistryitem", false},
          TCase{"TRegistryItem ", false}, TCase{"TShower", false}, TCase{"", false}}) {
        EXPECT_EQ(FRegistry.Contains(c.Name), c.Known) << "'" << c.Name << "'";
    }
}

TEST_F(ClassRegistryTest, UnknownNameIsAUserErrorNamingTheClass) {
    try {
        FRegistry.Create("TFoo");
        FAIL() << "no exception";
    } catch (const EkwException& e) {
        EXPECT_EQ(e.Message(), "Class TFoo not found");
        EXPECT_EQ(dynamic_cast<const EkwDeveloperException*>(&e), nullptr);
    }
}

TEST_F(ClassRegistryTest, NamesAreListedSorted) {
    EXPECT_EQ(FRegistry.Names(), (std::vector<std::string>{"TFromFactory", "TRegistryDerived",
                                                           "TRegistryItem", "TRegistrySecondBase"}));
}

TEST_F(ClassRegistryTest, LaterRegistrationReplacesTheEarlierOne) {
    FRegistry.Register<TRegistrySecondBase>("TRegistryItem");
    EXPECT_EQ(FRegistry.Create("TRegistryItem")->Kind(), "second base");
    EXPECT_EQ(FRegistry.Names().size(), 4u);
}

TEST_F(ClassRegistryTest, BadRegistrationsAreProgrammingErrors) {
    EXPECT_THROW(FRegistry.Register<TRegistryItem>(""), EkwDeveloperException);
    EXPECT_THROW(FRegistry.Register("TEmpty", TClassRegistry<TRegistryItem>::TFactory()),
                 EkwDeveloperException);
    EXPECT_FALSE(FRegistry.Contains("TEmpty"));
    FRegistry.Register("TNothing", [] { return std::unique_ptr<TRegistryItem>(); });
    EXPECT_THROW(FRegistry.Create("TNothing"), EkwDeveloperException);
}

TEST(ClassRegistryGlobalTest, EachBaseTypeHasItsOwnRegistry) {
    TClassRegistry<TRegistryItem>::Global().Register<TRegistryDerived>("TGlobalProbe");
    EXPECT_TRUE(TClassRegistry<TRegistryItem>::Global().Contains("TGlobalProbe"));
    EXPECT_FALSE(TClassRegistry<TOtherFamily>::Global().Contains("TGlobalProbe"));
    EXPECT_THROW(TClassRegistry<TOtherFamily>::Global().Create("TGlobalProbe"), EkwException);
}

} // namespace
} // namespace vardell
