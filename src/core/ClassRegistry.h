#pragma once
// Class registries: creating objects from a class name ("TPart"), the C++ form of virtual
// constructors and class references.
//
// There is one registry per base type, so a name read from a stored document can only ever
// create a class derived from the base the reader expects; a name that is not registered
// for that base raises EkwException("Class <name> not found") instead of creating anything.
//
// Registration is explicit: each area offers a function that registers its classes, e.g.
//
//     void RegisterPartClasses(TClassRegistry<TPart>& registry) {
//         registry.Register<TPart>("TPart");
//         registry.Register<THinge>("THinge");
//     }
//
// and the composition root calls it on TClassRegistry<TPart>::Global() at start-up (tests
// call it on a registry of their own). Self-registering static objects are deliberately not
// offered: their order of initialisation across files is unspecified, and the linker drops
// an object file of a static library that nothing references, registration and all.
//
// Register at start-up, before other threads use the registry; from then on Create,
// Contains and Names may be called from any thread.

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vardell {

// The part of a registry that does not depend on the base type: names to factories that
// return a pointer to the new object's base subobject, owned by the caller.
class TClassRegistryCore {
public:
    bool Contains(std::string_view AClassName) const;
    // The registered names, sorted.
    std::vector<std::string> Names() const;

protected:
    using TRawFactory = std::function<void*()>;

    // A later registration of the same name replaces the earlier one.
    // Raises EkwDeveloperException for an empty name or an empty factory.
    void RegisterRaw(const std::string& AClassName, TRawFactory AFactory);
    // Raises EkwException("Class <name> not found") for an unknown name, and
    // EkwDeveloperException when the factory returns nothing.
    void* CreateRaw(std::string_view AClassName) const;

private:
    std::map<std::string, TRawFactory, std::less<>> FFactories;
};

template <class TBase>
class TClassRegistry : public TClassRegistryCore {
public:
    using TFactory = std::function<std::unique_ptr<TBase>()>;

    template <class T>
    requires std::derived_from<T, TBase> && std::default_initializable<T>
    void Register(const std::string& AClassName) {
        RegisterRaw(AClassName, []() -> void* { return static_cast<TBase*>(new T()); });
    }

    void Register(const std::string& AClassName, TFactory AFactory) {
        TRawFactory raw;
        if (AFactory) {
            raw = [f = std::move(AFactory)]() -> void* { return f().release(); };
        }
        RegisterRaw(AClassName, std::move(raw));
    }

    std::unique_ptr<TBase> Create(std::string_view AClassName) const {
        return std::unique_ptr<TBase>(static_cast<TBase*>(CreateRaw(AClassName)));
    }

    // The program-wide registry of this base type.
    static TClassRegistry& Global() {
        static TClassRegistry registry;
        return registry;
    }
};

} // namespace vardell
