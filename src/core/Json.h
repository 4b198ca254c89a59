#pragma once
// The JSON text form of entities, settings models and server answers.
//
// A class chooses what travels by implementing IJsonProperties and declaring its JSON-named
// properties, each with its JSON name, a getter and, when it can be read back, a setter:
//
//     void TCustomer::DeclareJsonProperties(TJsonProperties& AProps) {
//         AProps.Add("id", this, &TCustomer::Id, &TCustomer::SetId);   // kind from the getter's type
//         AProps.Add("created", this, &TCustomer::Created);              // read-only: never read back
//         AProps.Add("name", [this] { return FName; }, [this](const std::string& AName) { FName = AName; });
//         AProps.Add("address", this, &TCustomer::FAddress);            // nested object, never replaced
//         AProps.Add("contact", this, &TCustomer::Contact, &TCustomer::SetContact); // shared_ptr<IContact>
//         AProps.Add("lines", this, &TCustomer::FLines);                 // vector<shared_ptr<ILine>>
//     }
//
// The value kind follows from the getter's result type: bool; an enumeration (its ordinal); any
// other integer; TDateTime; double or float; Currency; std::string; TVariant; std::optional of an
// integer or of std::string; TNullableDateTime; a reference or pointer to an object (a nested
// object); std::shared_ptr<I> (a nested object or null, replaced on reading when writable); a
// reference to std::vector<std::shared_ptr<E>> (an array of nested objects, cleared and refilled
// on reading). New objects for interface members and list elements come from the container the
// read is given (the service locator unless the caller names another) or from a factory given as
// the declaration's last argument: AProps.Add("lines", this, &TCustomer::FLines, nullptr, MakeLine).
//
// A class that lays out its JSON itself implements IJsonSerialisable instead. A class whose
// server answers wrap its members in "result" or "error" implements IJsonWrapped.
//
// Text read from outside is never trusted: malformed text reads nothing, members of the wrong
// type are converted (see Json.cpp), and no error of the JSON library escapes. The only failure a
// read raises is EConvertError for a date-time member whose text is not a valid date and time.

#include "core/Container.h"
#include "core/Currency.h"
#include "core/DateTime.h"
#include "core/Variant.h"

#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace vardell {

class TJsonProperties;

// An object that reads and writes its own JSON layout; never taken apart property by property.
class IJsonSerialisable {
public:
    virtual ~IJsonSerialisable() = default;
    // Reads the object from AJson, which may be any JSON value (not only an object).
    virtual void FromJson(const nlohmann::json& AJson) = 0;
    // Writes the object's members into AJson, an empty JSON object.
    virtual void ToJson(nlohmann::json& AJson) const = 0;
};

// An object whose JSON-named properties the serialiser reads and writes. A subclass calls its
// parent's DeclareJsonProperties first and then adds its own.
class IJsonProperties {
public:
    virtual ~IJsonProperties() = default;
    virtual void DeclareJsonProperties(TJsonProperties& AProps) = 0;
};

// An object whose JSON is read all or nothing: the reader first reads the same JSON into the
// fresh object NewJsonStagingObject makes (made the same way as this one), and only when that
// read succeeds into the object itself, so a read that raises leaves the object as it was.
class IJsonStagedRead {
public:
    virtual ~IJsonStagedRead() = default;
    virtual std::shared_ptr<IJsonProperties> NewJsonStagingObject() const = 0;
};

// Class markers: server answers for an object of the marked class carry its members inside the
// member "result" (a successful call) or "error" (a failure); the error marker wins.
struct TJsonAbpWrappedResult {};
struct TJsonAbpWrappedError {};

struct TJsonClassMarkers {
    const std::type_info* Owner = nullptr; // the class that carries the markers
    bool WrappedResult = false;
    bool WrappedError = false;
};

// The markers of TClass, for IJsonWrapped::JsonClassMarkers:
//     return JsonClassMarkersOf<THttp500InvalidLoginResponse, TJsonAbpWrappedError>();
template <class TClass, class... TMarkers>
TJsonClassMarkers JsonClassMarkersOf() {
    return {&typeid(TClass), (std::is_same_v<TMarkers, TJsonAbpWrappedResult> || ...),
            (std::is_same_v<TMarkers, TJsonAbpWrappedError> || ...)};
}

// Implemented by marked classes. Markers count only on the object's own class: the serialiser
// uses them only when Owner is the object's dynamic class, so a subclass that inherits the
// override without overriding it again is not marked.
class IJsonWrapped {
public:
    virtual ~IJsonWrapped() = default;
    virtual TJsonClassMarkers JsonClassMarkers() const = 0;
};

// A non-owning reference to a callable, valid while the callable lives; empty when default made.
template <class TSignature>
class TJsonFunctionRef;

template <class R, class... A>
class TJsonFunctionRef<R(A...)> {
public:
    TJsonFunctionRef() = default;
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TJsonFunctionRef> && std::is_invocable_r_v<R, F&, A...>)
        TJsonFunctionRef(F& AFunction) // NOLINT: converts like a function pointer
        : FObject(static_cast<void*>(&AFunction))
        , FCall([](void* AObject, A... AArgs) -> R {
            return (*static_cast<F*>(AObject))(std::forward<A>(AArgs)...);
        }) {}

    explicit operator bool() const noexcept { return FCall != nullptr; }
    R operator()(A... AArgs) const { return FCall(FObject, std::forward<A>(AArgs)...); }

private:
    void* FObject = nullptr;
    R (*FCall)(void*, A...) = nullptr;
};

// The two ways the serialiser can handle an object; both empty for no object.
struct TJsonTarget {
    IJsonSerialisable* Serialisable = nullptr;
    IJsonProperties* Properties = nullptr;
    bool IsEmpty() const noexcept { return Serialisable == nullptr && Properties == nullptr; }
};

template <class X>
TJsonTarget JsonTargetOf(X* AObject) {
    if (AObject == nullptr) {
        return {};
    }
    using Y = std::remove_cv_t<X>;
    return {dynamic_cast<IJsonSerialisable*>(const_cast<Y*>(AObject)),
            dynamic_cast<IJsonProperties*>(const_cast<Y*>(AObject))};
}

// An interface-valued member. Clear and New are empty when the member is read-only.
struct TJsonInterfaceAccess {
    TJsonFunctionRef<TJsonTarget()> Get;
    TJsonFunctionRef<void()> Clear;
    TJsonFunctionRef<TJsonTarget(TContainer&)> New; // stores a new object and returns it
};

// A list-valued member. Clear and AddNew are empty when the list cannot be changed.
struct TJsonListAccess {
    TJsonFunctionRef<std::size_t()> Count;
    TJsonFunctionRef<TJsonTarget(std::size_t)> Item;
    TJsonFunctionRef<void()> Clear;
    TJsonFunctionRef<TJsonTarget(TContainer&)> AddNew; // appends a new element and returns it
};

template <class T>
using TJsonGetter = TJsonFunctionRef<T()>;
template <class T>
using TJsonSetter = TJsonFunctionRef<void(T)>; // empty for a read-only property

// Recognising the value kinds of the declaration helpers.
template <class V>
struct TJsonIsOptional : std::false_type {};
template <class V>
struct TJsonIsOptional<std::optional<V>> : std::true_type {
    using Value = V;
};
template <class V>
struct TJsonIsSharedPtr : std::false_type {};
template <class V>
struct TJsonIsSharedPtr<std::shared_ptr<V>> : std::true_type {
    using Element = V;
};
template <class V>
struct TJsonIsList : std::false_type {};
template <class E>
struct TJsonIsList<std::vector<std::shared_ptr<E>>> : std::true_type {
    using Element = E;
};
template <class V>
inline constexpr bool JsonIsPlainInteger = std::is_integral_v<V> && !std::is_same_v<V, bool>;

// Receives the JSON-named properties of an object. The serialiser's reader and writer implement
// the protected operations; classes only call Add.
class TJsonProperties {
public:
    TJsonProperties(const TJsonProperties&) = delete;
    TJsonProperties& operator=(const TJsonProperties&) = delete;

    // A property through member pointers: getter a const member function or a data member; setter
    // (nullptr for read-only) a member function taking the value or a data member.
    template <class C, class G, class S = std::nullptr_t, class F = std::nullptr_t>
    requires std::is_member_pointer_v<G>
    void Add(std::string_view AName, C* AObject, G AGetter, S ASetter = nullptr, F AFactory = nullptr) {
        auto get = [AObject, AGetter]() -> decltype(auto) { return std::invoke(AGetter, AObject); };
        if constexpr (std::is_null_pointer_v<S>) {
            Add(AName, get, nullptr, std::move(AFactory));
        } else if constexpr (std::is_member_object_pointer_v<S>) {
            Add(
                AName, get, [AObject, ASetter](auto&& AValue) { std::invoke(ASetter, AObject) = AValue; },
                std::move(AFactory));
        } else {
            Add(
                AName, get,
                [AObject, ASetter](auto&& AValue) {
                    std::invoke(ASetter, AObject, std::forward<decltype(AValue)>(AValue));
                },
                std::move(AFactory));
        }
    }

    // A property through callables: AGetter() gives the value, ASetter(value) stores it (nullptr
    // for read-only); AFactory() makes the object of an interface member or list element.
    template <class G, class S = std::nullptr_t, class F = std::nullptr_t>
    requires std::invocable<G&>
    void Add(std::string_view AName, G AGetter, S ASetter = nullptr, F AFactory = nullptr) {
        using R = std::invoke_result_t<G&>;
        using V = std::remove_cvref_t<R>;
        constexpr bool Writable = !std::is_null_pointer_v<S>;

        if constexpr (std::is_same_v<V, bool>) {
            Scalar<bool>(AName, AGetter, ASetter, [&](auto get, auto set) { Boolean(AName, get, set); });
        } else if constexpr (std::is_enum_v<V>) {
            using U = std::underlying_type_t<V>;
            auto get = [&] { return static_cast<int64_t>(static_cast<U>(AGetter())); };
            auto set = [&](int64_t AValue) {
                if constexpr (Writable) {
                    ASetter(static_cast<V>(static_cast<U>(AValue)));
                }
            };
            Integer(AName, MinOf<U>(), MaxOf<U>(), get,
                    Writable ? TJsonSetter<int64_t>(set) : TJsonSetter<int64_t>());
        } else if constexpr (JsonIsPlainInteger<V>) {
            auto get = [&] { return static_cast<int64_t>(AGetter()); };
            auto set = [&](int64_t AValue) {
                if constexpr (Writable) {
                    ASetter(static_cast<V>(AValue));
                }
            };
            Integer(AName, MinOf<V>(), MaxOf<V>(), get,
                    Writable ? TJsonSetter<int64_t>(set) : TJsonSetter<int64_t>());
        } else if constexpr (std::is_same_v<V, TDateTime>) {
            Scalar<TDateTime>(AName, AGetter, ASetter,
                              [&](auto get, auto set) { DateTime(AName, get, set); });
        } else if constexpr (std::is_floating_point_v<V>) {
            auto get = [&] { return static_cast<double>(AGetter()); };
            auto set = [&](double AValue) {
                if constexpr (Writable) {
                    ASetter(static_cast<V>(AValue));
                }
            };
            Float(AName, get, Writable ? TJsonSetter<double>(set) : TJsonSetter<double>());
        } else if constexpr (std::is_same_v<V, Currency>) {
            Scalar<Currency>(AName, AGetter, ASetter,
                             [&](auto get, auto set) { CurrencyValue(AName, get, set); });
        } else if constexpr (std::is_same_v<V, std::string>) {
            Scalar<std::string>(AName, AGetter, ASetter,
                                [&](auto get, auto set) { String(AName, get, set); });
        } else if constexpr (std::is_same_v<V, TVariant>) {
            Scalar<TVariant>(AName, AGetter, ASetter, [&](auto get, auto set) { Variant(AName, get, set); });
        } else if constexpr (std::is_same_v<V, TNullableDateTime>) {
            Scalar<TNullableDateTime>(AName, AGetter, ASetter,
                                      [&](auto get, auto set) { NullableDateTime(AName, get, set); });
        } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
            Scalar<std::optional<std::string>>(AName, AGetter, ASetter,
                                               [&](auto get, auto set) { NullableString(AName, get, set); });
        } else if constexpr (TJsonIsOptional<V>::value) {
            using I = typename TJsonIsOptional<V>::Value;
            static_assert(JsonIsPlainInteger<I>, "nullable values are integers, strings or date-times");
            auto get = [&]() -> std::optional<int64_t> {
                const V value = AGetter();
                return value ? std::optional<int64_t>(static_cast<int64_t>(*value)) : std::nullopt;
            };
            auto set = [&](std::optional<int64_t> AValue) {
                if constexpr (Writable) {
                    ASetter(AValue ? V(static_cast<I>(*AValue)) : V());
                }
            };
            NullableInteger(AName, MinOf<I>(), MaxOf<I>(), get,
                            Writable ? TJsonSetter<std::optional<int64_t>>(set)
                                     : TJsonSetter<std::optional<int64_t>>());
        } else if constexpr (TJsonIsSharedPtr<V>::value) {
            using I = typename TJsonIsSharedPtr<V>::Element;
            auto get = [&] { return JsonTargetOf(static_cast<I*>(AGetter().get())); };
            auto clear = [&] {
                if constexpr (Writable) {
                    ASetter(std::shared_ptr<I>());
                }
            };
            auto create = [&](TContainer& AContainer) {
                std::shared_ptr<I> made;
                if constexpr (std::is_null_pointer_v<F>) {
                    made = AContainer.template Resolve<I>();
                } else {
                    made = AFactory();
                }
                if constexpr (Writable) {
                    ASetter(made);
                }
                return JsonTargetOf(made.get());
            };
            TJsonInterfaceAccess access;
            access.Get = get;
            if constexpr (Writable) {
                access.Clear = clear;
                access.New = create;
            }
            Interface(AName, access);
        } else if constexpr (TJsonIsList<V>::value) {
            static_assert(std::is_lvalue_reference_v<R>, "a list getter returns a reference to the list");
            using E = typename TJsonIsList<V>::Element;
            R list = AGetter();
            auto count = [&] { return list.size(); };
            auto item = [&](std::size_t AIndex) { return JsonTargetOf(list[AIndex].get()); };
            TJsonListAccess access;
            access.Count = count;
            access.Item = item;
            auto clear = [&] { list.clear(); };
            auto addNew = [&](TContainer& AContainer) {
                std::shared_ptr<E> made;
                if constexpr (std::is_null_pointer_v<F>) {
                    made = AContainer.template Resolve<E>();
                } else {
                    made = AFactory();
                }
                list.push_back(made);
                return JsonTargetOf(made.get());
            };
            if constexpr (!std::is_const_v<std::remove_reference_t<R>>) {
                access.Clear = clear;
                access.AddNew = addNew;
            }
            List(AName, access);
        } else if constexpr (std::is_pointer_v<V> && std::is_polymorphic_v<std::remove_pointer_t<V>>) {
            Object(AName, JsonTargetOf(AGetter()));
        } else if constexpr (std::is_polymorphic_v<V> && std::is_lvalue_reference_v<R>) {
            Object(AName, JsonTargetOf(&AGetter()));
        } else {
            static_assert(sizeof(V) == 0, "this value kind has no JSON form");
        }
    }

protected:
    TJsonProperties() = default;
    virtual ~TJsonProperties() = default;

    // AMin and AMax are the range of the property's type; a value outside it reads as 0.
    virtual void Integer(std::string_view AName, int64_t AMin, int64_t AMax, TJsonGetter<int64_t> AGet,
                         TJsonSetter<int64_t> ASet) = 0;
    virtual void Boolean(std::string_view AName, TJsonGetter<bool> AGet, TJsonSetter<bool> ASet) = 0;
    virtual void DateTime(std::string_view AName, TJsonGetter<TDateTime> AGet,
                          TJsonSetter<TDateTime> ASet) = 0;
    virtual void Float(std::string_view AName, TJsonGetter<double> AGet, TJsonSetter<double> ASet) = 0;
    virtual void CurrencyValue(std::string_view AName, TJsonGetter<Currency> AGet,
                               TJsonSetter<Currency> ASet) = 0;
    virtual void String(std::string_view AName, TJsonGetter<std::string> AGet,
                        TJsonSetter<std::string> ASet) = 0;
    virtual void Variant(std::string_view AName, TJsonGetter<TVariant> AGet, TJsonSetter<TVariant> ASet) = 0;
    virtual void NullableInteger(std::string_view AName, int64_t AMin, int64_t AMax,
                                 TJsonGetter<std::optional<int64_t>> AGet,
                                 TJsonSetter<std::optional<int64_t>> ASet) = 0;
    virtual void NullableString(std::string_view AName, TJsonGetter<std::optional<std::string>> AGet,
                                TJsonSetter<std::optional<std::string>> ASet) = 0;
    virtual void NullableDateTime(std::string_view AName, TJsonGetter<TNullableDateTime> AGet,
                                  TJsonSetter<TNullableDateTime> ASet) = 0;
    virtual void Object(std::string_view AName, TJsonTarget AObject) = 0;
    virtual void Interface(std::string_view AName, const TJsonInterfaceAccess& AAccess) = 0;
    virtual void List(std::string_view AName, const TJsonListAccess& AAccess) = 0;

private:
    template <class I>
    static constexpr int64_t MinOf() {
        return static_cast<int64_t>(std::numeric_limits<I>::min());
    }
    template <class I>
    static constexpr int64_t MaxOf() {
        if constexpr (std::numeric_limits<I>::digits > 63) {
            return std::numeric_limits<int64_t>::max();
        } else {
            return static_cast<int64_t>(std::numeric_limits<I>::max());
        }
    }

    // A property whose value type is the core's own: the getter is copied into a V, the setter
    // given a V.
    template <class V, class G, class S, class Fn>
    static void Scalar(std::string_view, G& AGetter, S& ASetter, Fn ACall) {
        auto get = [&]() -> V { return AGetter(); };
        if constexpr (std::is_null_pointer_v<S>) {
            ACall(TJsonGetter<V>(get), TJsonSetter<V>());
        } else {
            auto set = [&](V AValue) { ASetter(std::move(AValue)); };
            ACall(TJsonGetter<V>(get), TJsonSetter<V>(set));
        }
    }
};

// The non-template work of TJsonSerialiser.
class TJsonSerialiserCore {
public:
    static std::string SerialiseObject(TJsonTarget AObject);
    static std::string SerialiseList(std::size_t ACount, TJsonFunctionRef<TJsonTarget(std::size_t)> AItem);
    static void DeserialiseObject(TJsonTarget AObject, const std::string& AJsonString,
                                  TContainer& AContainer);
    static void DeserialiseList(const std::string& AJsonString, TJsonFunctionRef<TJsonTarget()> AAddNew,
                                TContainer& AContainer);

    // ADateTime as yyyy-mm-ddThh:mm:ss, milliseconds dropped, never in the user's locale.
    static std::string DateTimeToIsoStr(TDateTime ADateTime);
    // The date-time of a text of that form (the time may be missing, or have fractions of a
    // second); anything else raises EConvertError naming AMemberName.
    static TDateTime IsoStrToDateTime(const std::string& AText, std::string_view AMemberName = {});
};

// Reading and writing the JSON text form of objects behind the interface T. Lists are vectors of
// shared pointers to T. New objects (list elements, interface members) come from AContainer.
template <class T>
class TJsonSerialiser {
public:
    // The compact JSON text of AObject ("{}" for no object).
    static std::string SerialiseObject(const std::shared_ptr<T>& AObject) {
        return TJsonSerialiserCore::SerialiseObject(JsonTargetOf(AObject.get()));
    }

    // A JSON array with one object per item, in list order.
    static std::string SerialiseList(const std::vector<std::shared_ptr<T>>& AList) {
        auto item = [&](std::size_t AIndex) { return JsonTargetOf(AList[AIndex].get()); };
        return TJsonSerialiserCore::SerialiseList(AList.size(), item);
    }

    // Reads AJsonString into AObject; an empty or malformed text changes nothing. A class marked
    // with TJsonAbpWrappedError or TJsonAbpWrappedResult reads from the member "error" or "result".
    static void DeserialiseObject(const std::shared_ptr<T>& AObject, const std::string& AJsonString,
                                  TContainer& AContainer = GlobalContainer()) {
        TJsonSerialiserCore::DeserialiseObject(JsonTargetOf(AObject.get()), AJsonString, AContainer);
    }

    // Appends one new T from AContainer per element of the JSON array AJsonString and reads the
    // element into it. A text that is blank or not an array adds nothing.
    static void DeserialiseList(std::vector<std::shared_ptr<T>>& AList, const std::string& AJsonString,
                                TContainer& AContainer = GlobalContainer()) {
        auto addNew = [&] {
            std::shared_ptr<T> item = AContainer.template Resolve<T>();
            AList.push_back(item);
            return JsonTargetOf(item.get());
        };
        TJsonSerialiserCore::DeserialiseList(AJsonString, addNew, AContainer);
    }
};

// For IJsonSerialisable classes: the member AName of AJson, nullptr when AJson is not an object
// or has no such member.
const nlohmann::json* JsonMember(const nlohmann::json& AJson, std::string_view AName);
// The member AName read as a string by the serialiser's rules: empty when missing or null, the
// JSON text of a number or Boolean.
std::string JsonMemberAsString(const nlohmann::json& AJson, std::string_view AName);

} // namespace vardell
