#include "core/Container.h"

#include "core/Exceptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>
#include <vector>

namespace vardell {

// Named types in vardell itself, so the messages show "vardell::IContainerProbe".
class IContainerProbe {
public:
    virtual ~IContainerProbe() = default;
    virtual int Id() const = 0;
};

class IContainerOther {
public:
    virtual ~IContainerOther() = default;
    virtual std::string Kind() const = 0;
};

namespace {

std::atomic<int> gProbeCount = 0;

class TProbe : public IContainerProbe {
public:
    TProbe()
        : FId(++gProbeCount) {}
    int Id() const override { return FId; }

private:
    int FId;
};

class TOtherProbe : public IContainerProbe {
public:
    int Id() const override { return -1; }
};

// IContainerOther is the second base, so its subobject is not at the object's address.
class TBoth : public TProbe, public IContainerOther {
public:
    std::string Kind() const override { return "both"; }
};

using ::testing::HasSubstr;
using ::testing::StartsWith;

template <class F>
std::string DeveloperMessage(F&& AAction) {
    try {
        AAction();
    } catch (const EkwDeveloperException& e) {
        return e.Message();
    }
    ADD_FAILURE() << "no EkwDeveloperException";
    return {};
}

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override { gProbeCount = 0; }
    TContainer FContainer;
};

TEST_F(ContainerTest, TransientGivesANewObjectEachTime) {
    FContainer.Register<IContainerProbe, TProbe>(TLifetime::Transient);
    FContainer.Build();
    auto first = FContainer.Resolve<IContainerProbe>();
    auto second = FContainer.Resolve<IContainerProbe>();
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->Id(), 1);
    EXPECT_EQ(second->Id(), 2);
}

TEST_F(ContainerTest, SingletonIsCreatedOnFirstResolveAndShared) {
    FContainer.Register<IContainerProbe, TProbe>(TLifetime::Singleton);
    FContainer.Build();
    EXPECT_EQ(gProbeCount, 0);
    auto first = FContainer.Resolve<IContainerProbe>();
    EXPECT_EQ(gProbeCount, 1);
    auto second = FContainer.Resolve<IContainerProbe>();
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(gProbeCount, 1);
}

TEST_F(ContainerTest, FactoryRegistrationHonoursTheLifetime) {
    int calls = 0;
    FContainer.Register<IContainerProbe>(
        [&]() -> std::shared_ptr<IContainerProbe> {
            ++calls;
            return std::make_shared<TProbe>();
        },
        TLifetime::Singleton);
    FContainer.Register<IContainerOther>(
        []() -> std::shared_ptr<IContainerOther> { return std::make_shared<TBoth>(); });
    FContainer.Build();
    EXPECT_EQ(FContainer.Resolve<IContainerProbe>(), FContainer.Resolve<IContainerProbe>());
    EXPECT_EQ(calls, 1);
    EXPECT_NE(FContainer.Resolve<IContainerOther>(), FContainer.Resolve<IContainerOther>());
}

TEST_F(ContainerTest, ResolvesAnInterfaceThatIsNotTheFirstBase) {
    FContainer.Register<IContainerOther, TBoth>(TLifetime::Singleton);
    FContainer.Build();
    auto other = FContainer.Resolve<IContainerOther>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Kind(), "both");
    EXPECT_EQ(dynamic_cast<TBoth*>(other.get())->Id(), 1);
}

TEST_F(ContainerTest, LaterRegistrationReplacesTheEarlierOne) {
    FContainer.Register<IContainerProbe, TProbe>(TLifetime::Singleton);
    FContainer.Register<IContainerProbe, TOtherProbe>(TLifetime::Transient);
    FContainer.Build();
    EXPECT_EQ(FContainer.Resolve<IContainerProbe>()->Id(), -1);
    EXPECT_NE(FContainer.Resolve<IContainerProbe>(), FContainer.Resolve<IContainerProbe>());
}

TEST_F(ContainerTest, IsRegisteredTellsRegisteredInterfacesApart) {
    FContainer.Register<IContainerProbe, TProbe>();
    EXPECT_TRUE(FContainer.IsRegistered<IContainerProbe>());
    EXPECT_FALSE(FContainer.IsRegistered<IContainerOther>());
}

TEST_F(ContainerTest, MissingRegistrationNamesTheInterface) {
    FContainer.Build();
    std::string message = DeveloperMessage([&] { FContainer.Resolve<IContainerOther>(); });
    EXPECT_THAT(message, StartsWith("Developer Exception:\r\r"));
    EXPECT_THAT(message, HasSubstr("vardell::IContainerOther"));
}

TEST_F(ContainerTest, ResolveBeforeBuildAndRegisterAfterBuildAreProgrammingErrors) {
    FContainer.Register<IContainerProbe, TProbe>();
    EXPECT_THAT(DeveloperMessage([&] { FContainer.Resolve<IContainerProbe>(); }),
                HasSubstr("vardell::IContainerProbe"));
    EXPECT_FALSE(FContainer.IsBuilt());
    FContainer.Build();
    EXPECT_TRUE(FContainer.IsBuilt());
    EXPECT_THAT(DeveloperMessage([&] { FContainer.Register<IContainerOther, TBoth>(); }),
                HasSubstr("vardell::IContainerOther"));
    EXPECT_FALSE(FContainer.IsRegistered<IContainerOther>());
}

TEST_F(ContainerTest, EmptyFactoryOrFactoryReturningNothingIsAProgrammingError) {
    EXPECT_THROW(FContainer.Register<IContainerOther>(std::function<std::shared_ptr<IContainerOther>()>()),
                 EkwDeveloperException);
    FContainer.Register<IContainerProbe>([] { return std::shared_ptr<IContainerProbe>(); },
                                         TLifetime::Singleton);
    FContainer.Build();
    EXPECT_THAT(DeveloperMessage([&] { FContainer.Resolve<IContainerProbe>(); }),
                HasSubstr("vardell::IContainerProbe"));
}

TEST_F(ContainerTest, FactoryThatResolvesItselfIsReportedAsACycle) {
    for (TLifetime lifetime : {TLifetime::Transient, TLifetime::Singleton}) {
        TContainer container;
        container.Register<IContainerProbe>([&] { return container.Resolve<IContainerProbe>(); }, lifetime);
        container.Build();
        std::string message = DeveloperMessage([&] { container.Resolve<IContainerProbe>(); });
        EXPECT_THAT(message, HasSubstr("Cyclic"));
        EXPECT_THAT(message, HasSubstr("vardell::IContainerProbe -> vardell::IContainerProbe"));
    }
}

TEST_F(ContainerTest, IndirectCycleIsReportedAndTheContainerStaysUsable) {
    bool cycle = true;
    FContainer.Register<IContainerProbe>(
        [&]() -> std::shared_ptr<IContainerProbe> {
            FContainer.Resolve<IContainerOther>();
            return std::make_shared<TProbe>();
        },
        TLifetime::Singleton);
    FContainer.Register<IContainerOther>([&]() -> std::shared_ptr<IContainerOther> {
        if (cycle) {
            FContainer.Resolve<IContainerProbe>();
        }
        return std::make_shared<TBoth>();
    });
    FContainer.Build();
    EXPECT_THAT(
        DeveloperMessage([&] { FContainer.Resolve<IContainerProbe>(); }),
        HasSubstr("vardell::IContainerProbe -> vardell::IContainerOther -> vardell::IContainerProbe"));
    // The failed attempt left nothing behind: once the cycle is gone both resolve.
    cycle = false;
    EXPECT_NE(FContainer.Resolve<IContainerProbe>(), nullptr);
    EXPECT_NE(FContainer.Resolve<IContainerOther>(), nullptr);
}

TEST_F(ContainerTest, SingletonFactoryMayResolveAnotherSingleton) {
    FContainer.Register<IContainerOther, TBoth>(TLifetime::Singleton);
    FContainer.Register<IContainerProbe>(
        [&]() -> std::shared_ptr<IContainerProbe> {
            return std::dynamic_pointer_cast<TBoth>(FContainer.Resolve<IContainerOther>());
        },
        TLifetime::Singleton);
    FContainer.Build();
    auto probe = FContainer.Resolve<IContainerProbe>();
    EXPECT_EQ(dynamic_cast<IContainerOther*>(probe.get()), FContainer.Resolve<IContainerOther>().get());
}

TEST_F(ContainerTest, SingletonIsCreatedOnceWhenResolvedFromManyThreads) {
    FContainer.Register<IContainerProbe>(
        []() -> std::shared_ptr<IContainerProbe> {
            // A slow constructor widens the window in which two threads could both create one.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return std::make_shared<TProbe>();
        },
        TLifetime::Singleton);
    FContainer.Build();

    constexpr int cThreads = 8;
    std::vector<std::shared_ptr<IContainerProbe>> results(cThreads);
    std::latch start(cThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < cThreads; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            results[static_cast<std::size_t>(i)] = FContainer.Resolve<IContainerProbe>();
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(gProbeCount, 1);
    for (const auto& result : results) {
        EXPECT_EQ(result.get(), results[0].get());
    }
}

TEST(GlobalContainerTest, IsOneContainerForTheProgram) {
    GlobalContainer().Register<IContainerOther, TBoth>();
    EXPECT_TRUE(GlobalContainer().IsRegistered<IContainerOther>());
    EXPECT_EQ(&GlobalContainer(), &GlobalContainer());
}

} // namespace
} // namespace vardell
