#pragma once
// The dependency-injection container and the program-wide service locator.
//
// Services are registered by interface at start-up (the composition root), the container is
// built, and from then on code asks it for an interface:
//
//     GlobalContainer().Register<IJobService, TJobService>(TLifetime::Singleton);
//     GlobalContainer().Build();
//     std::shared_ptr<IJobService> jobs = GlobalContainer().Resolve<IJobService>();
//
// The templates only wrap a type-erased core keyed by the interface's std::type_index, so
// each interface costs one small factory lambda and nothing more.

#include <concepts>
#include <functional>
#include <memory>
#include <typeinfo>

namespace vardell {

enum class TLifetime {
    Transient, // a new object on every Resolve
    Singleton  // one object, created on the first Resolve and shared afterwards
};

class TContainer {
public:
    TContainer();
    ~TContainer();
    TContainer(const TContainer&) = delete;
    TContainer& operator=(const TContainer&) = delete;

    // Registers T as the implementation of I. A later registration of the same interface
    // replaces the earlier one. Raises EkwDeveloperException once the container is built.
    template <class I, class T>
    requires std::derived_from<T, I> && std::default_initializable<T>
    void Register(TLifetime ALifetime = TLifetime::Transient) {
        RegisterErased(
            typeid(I), [] { return std::shared_ptr<void>(std::shared_ptr<I>(std::make_shared<T>())); },
            ALifetime);
    }

    // Registers a factory for I; same rules as above. An empty factory raises
    // EkwDeveloperException; a factory that returns nullptr makes Resolve raise it.
    template <class I>
    void Register(std::function<std::shared_ptr<I>()> AFactory, TLifetime ALifetime = TLifetime::Transient) {
        TErasedFactory erased;
        if (AFactory) {
            erased = [f = std::move(AFactory)] { return std::shared_ptr<void>(f()); };
        }
        RegisterErased(typeid(I), std::move(erased), ALifetime);
    }

    // Closes registration; Resolve may be called from now on. Calling it again does nothing.
    void Build();
    bool IsBuilt() const;

    // Raises EkwDeveloperException when the container is not built, when I is not
    // registered, when the factory returns nothing, or when resolving I needs I itself.
    // Safe to call from several threads once built.
    template <class I>
    std::shared_ptr<I> Resolve() {
        return std::static_pointer_cast<I>(ResolveErased(typeid(I)));
    }

    template <class I>
    bool IsRegistered() const {
        return IsRegisteredErased(typeid(I));
    }

private:
    using TErasedFactory = std::function<std::shared_ptr<void>()>;

    void RegisterErased(const std::type_info& AIntf, TErasedFactory AFactory, TLifetime ALifetime);
    std::shared_ptr<void> ResolveErased(const std::type_info& AIntf);
    bool IsRegisteredErased(const std::type_info& AIntf) const;

    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

// The program-wide container (the service locator).
TContainer& GlobalContainer();

} // namespace vardell
