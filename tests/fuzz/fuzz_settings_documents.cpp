// Reads arbitrary bytes into the account's settings models: as each settings document's JSON
// object and as its "clientXml" text, and as the plain JSON of the e-mail and part catalogue
// settings. A read that fails must raise the program's own error and leave the model exactly
// as it was; anything else is a finding.
#include "core/Container.h"
#include "core/Exceptions.h"
#include "core/Json.h"
#include "core/UserSecuritySettings.h"
#include "models/CatalogueSettings.h"
#include "models/DXFAllowances.h"
#include "models/EmailSettings.h"
#include "models/QuoteDefaults.h"
#include "models/ReportSettings.h"
#include "models/ShowerDefaults.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

using namespace vardell;

namespace {

TContainer& Container() {
    static TContainer* container = [] {
        auto* c = new TContainer();
        RegisterShowerDefaults(*c);
        RegisterQuoteDefaults(*c);
        RegisterReportSettings(*c);
        RegisterDXFAllowances(*c);
        RegisterGlassCatalogueSettings(*c);
        RegisterPartCatalogueSettings(*c);
        RegisterUserSecuritySettings(*c);
        RegisterEmailSettings(*c);
        c->Build();
        return c;
    }();
    return *container;
}

// A failed read leaves the model's whole JSON form as it was.
template <class T>
void ReadDocument(const std::shared_ptr<T>& AModel, const std::string& AText, bool AAsJson) {
    const std::string before = TJsonSerialiser<T>::SerialiseObject(AModel);
    try {
        if (AAsJson) {
            TJsonSerialiser<T>::DeserialiseObject(AModel, AText, Container());
        } else {
            AModel->SetClientXml(AText);
        }
    } catch (const EkwException&) {
        if (TJsonSerialiser<T>::SerialiseObject(AModel) != before) {
            std::abort();
        }
        return;
    }
    // What was read writes again, or refuses with the program's own error (a glass stamp
    // read from an older document that is no XML name is refused until the user renames it).
    try {
        (void)TJsonSerialiser<T>::SerialiseObject(AModel);
    } catch (const EkwValidationException&) {
    }
}

template <class T>
void ReadPlainJson(const std::shared_ptr<T>& AModel, const std::string& AText) {
    try {
        TJsonSerialiser<T>::DeserialiseObject(AModel, AText, Container());
    } catch (const EkwException&) {
    }
    (void)TJsonSerialiser<T>::SerialiseObject(AModel);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
    if (ASize == 0) {
        return 0;
    }
    const unsigned choice = AData[0];
    const std::string text(reinterpret_cast<const char*>(AData) + 1, ASize - 1);
    const bool asJson = (choice & 1) != 0;
    switch ((choice >> 1) % 8) {
    case 0:
        ReadDocument(std::make_shared<TShowerDefaults>(), text, asJson);
        break;
    case 1:
        ReadDocument(std::make_shared<TQuoteDefaults>(Container()), text, asJson);
        break;
    case 2:
        ReadDocument(std::make_shared<TReportSettings>(), text, asJson);
        break;
    case 3:
        ReadDocument(std::make_shared<TDXFAllowances>(), text, asJson);
        break;
    case 4:
        ReadDocument(std::make_shared<TGlassCatalogueSettings>(), text, asJson);
        break;
    case 5:
        ReadDocument(std::make_shared<TUserSecuritySettings>(), text, asJson);
        break;
    case 6:
        ReadPlainJson(std::make_shared<TEmailSettings>(), text);
        break;
    default:
        ReadPlainJson(std::make_shared<TPartCatalogueSettings>(), text);
        break;
    }
    return 0;
}
