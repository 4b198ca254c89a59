// Reads arbitrary bytes as a server answer: into an entity with a property of every kind, as a
// list of them, and as the bodies of the HTTP failures that parse theirs. Only the program's own
// exceptions may leave a read (an invalid date-time); anything else is a finding.
#include "core/Exceptions.h"
#include "core/HttpErrors.h"
#include "core/Json.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace vardell;

namespace {

enum class TFuzzKind { fkA, fkB, fkC };

class IFuzzEntity {
public:
    virtual ~IFuzzEntity() = default;
};

class TFuzzAddress : public IJsonProperties {
public:
    void DeclareJsonProperties(TJsonProperties& AProps) override {
        AProps.Add("street", this, &TFuzzAddress::FStreet, &TFuzzAddress::FStreet);
    }
    std::string FStreet;
};

class TFuzzEntity : public IFuzzEntity, public IJsonProperties {
public:
    void DeclareJsonProperties(TJsonProperties& AProps) override {
        AProps.Add("i32", this, &TFuzzEntity::FInt32, &TFuzzEntity::FInt32);
        AProps.Add("i64", this, &TFuzzEntity::FInt64, &TFuzzEntity::FInt64);
        AProps.Add("u16", this, &TFuzzEntity::FUInt16, &TFuzzEntity::FUInt16);
        AProps.Add("flag", this, &TFuzzEntity::FFlag, &TFuzzEntity::FFlag);
        AProps.Add("kind", this, &TFuzzEntity::FKind, &TFuzzEntity::FKind);
        AProps.Add("when", this, &TFuzzEntity::FWhen, &TFuzzEntity::FWhen);
        AProps.Add("ratio", this, &TFuzzEntity::FRatio, &TFuzzEntity::FRatio);
        AProps.Add("price", this, &TFuzzEntity::FPrice, &TFuzzEntity::FPrice);
        AProps.Add("text", this, &TFuzzEntity::FText, &TFuzzEntity::FText);
        AProps.Add("id", this, &TFuzzEntity::FId, &TFuzzEntity::FId);
        AProps.Add("nint", this, &TFuzzEntity::FNullableInt, &TFuzzEntity::FNullableInt);
        AProps.Add("nstr", this, &TFuzzEntity::FNullableString, &TFuzzEntity::FNullableString);
        AProps.Add("ndate", this, &TFuzzEntity::FNullableDate, &TFuzzEntity::FNullableDate);
        AProps.Add("fixed", this, &TFuzzEntity::FFixed);
        AProps.Add("address", this, &TFuzzEntity::FAddress);
        AProps.Add("child", this, &TFuzzEntity::FChild, &TFuzzEntity::FChild,
                   [] { return std::make_shared<TFuzzEntity>(); });
        AProps.Add("children", this, &TFuzzEntity::FChildren, nullptr,
                   [] { return std::make_shared<TFuzzEntity>(); });
    }

    int32_t FInt32 = 0;
    int64_t FInt64 = 0;
    uint16_t FUInt16 = 0;
    bool FFlag = false;
    TFuzzKind FKind = TFuzzKind::fkA;
    TDateTime FWhen;
    double FRatio = 0;
    Currency FPrice;
    std::string FText;
    TVariant FId;
    std::optional<int> FNullableInt;
    std::optional<std::string> FNullableString;
    TNullableDateTime FNullableDate;
    std::shared_ptr<TFuzzAddress> FFixed = std::make_shared<TFuzzAddress>();
    TFuzzAddress FAddress;
    std::shared_ptr<TFuzzEntity> FChild;
    std::vector<std::shared_ptr<TFuzzEntity>> FChildren;
};

class TWrappedFuzzEntity : public TFuzzEntity, public IJsonWrapped {
public:
    TJsonClassMarkers JsonClassMarkers() const override {
        return JsonClassMarkersOf<TWrappedFuzzEntity, TJsonAbpWrappedResult>();
    }
};

TContainer& FuzzContainer() {
    static TContainer container;
    if (!container.IsBuilt()) {
        container.Register<IFuzzEntity, TFuzzEntity>();
        container.Build();
    }
    return container;
}

template <class F>
void Guarded(F AAction) {
    try {
        AAction();
    } catch (const EkwException&) {
        // the program's own failure, as a server answer may cause
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
    const std::string text(reinterpret_cast<const char*>(AData), ASize);
    try {
        Guarded([&] {
            auto entity = std::make_shared<TFuzzEntity>();
            TJsonSerialiser<IFuzzEntity>::DeserialiseObject(entity, text, FuzzContainer());
            // What was read must write and read back without failing.
            const std::string written = TJsonSerialiser<IFuzzEntity>::SerialiseObject(entity);
            auto again = std::make_shared<TFuzzEntity>();
            TJsonSerialiser<IFuzzEntity>::DeserialiseObject(again, written, FuzzContainer());
            if (TJsonSerialiser<IFuzzEntity>::SerialiseObject(again) != written) {
                std::abort();
            }
        });
        Guarded([&] {
            auto wrapped = std::make_shared<TWrappedFuzzEntity>();
            TJsonSerialiser<IFuzzEntity>::DeserialiseObject(wrapped, text, FuzzContainer());
        });
        Guarded([&] {
            std::vector<std::shared_ptr<IFuzzEntity>> list;
            TJsonSerialiser<IFuzzEntity>::DeserialiseList(list, text, FuzzContainer());
            (void)TJsonSerialiser<IFuzzEntity>::SerialiseList(list);
        });
        Guarded([&] { (void)EHttp422InvalidEntityError(text).Message(); });
        Guarded([&] { (void)EHttp426UpdateRequired(text).DownloadURL(); });
        Guarded([&] { (void)EHttp500InvalidLogin(text).Code(); });
    } catch (...) {
        std::abort();
    }
    return 0;
}
