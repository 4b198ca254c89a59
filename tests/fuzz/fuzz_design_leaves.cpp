// Reads arbitrary bytes as the stored XML of what a design owns besides its panels: the quote,
// the alerts, the tight measures, the part series, the price, the glass product and an outage.
// A damaged design must be refused with the program's own error; what reads must write again
// and read back to the same text.
#include "business/Alerts.h"
#include "business/Glass.h"
#include "business/Outage.h"
#include "business/Price.h"
#include "business/Quote.h"
#include "business/Series.h"
#include "business/TightMeasure.h"
#include "core/Exceptions.h"
#include "core/Xml.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

using namespace vardell;

namespace {

class TFuzzTaxSettings : public ITaxSettings {
public:
    std::string GetTaxName() const override { return "GST"; }
    double GetTaxRate() const override { return 10; }
    TTaxType GetTaxType() const override { return TTaxType::taxExclusive; }
    void SetTaxName(const std::string&) override {}
    void SetTaxRate(double) override {}
    void SetTaxType(TTaxType) override {}
};

// Once read, an object's text form is stable: reading it into a fresh object writes it again.
template <class T, class F>
void CheckObject(const std::string& AText, F AMake) {
    auto object = AMake();
    try {
        object->FromString(AText);
    } catch (const EkwException&) {
        return;
    }
    const std::string written = object->ToString();
    auto again = AMake();
    again->FromString(written);
    if (again->ToString() != written) {
        std::abort();
    }
}

template <class TList>
std::string ListText(const TList& AList) {
    TXmlDocument document;
    AList.ToXml(document.CreateDocumentElement("List"));
    return document.ToString();
}

template <class TList>
void CheckList(const std::string& AText) {
    TList list;
    try {
        list.FromXml(TXmlDocument::Parse(AText).DocumentElement());
    } catch (const EkwException&) {
        return;
    }
    const std::string written = ListText(list);
    TList again;
    again.FromXml(TXmlDocument::Parse(written).DocumentElement());
    if (ListText(again) != written) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
    if (ASize == 0) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(AData) + 1, ASize - 1);
    switch (AData[0] % 7) {
    case 0:
        CheckObject<TQuote>(text, [] { return std::make_unique<TQuote>(TQuoteItemType::qitShower); });
        break;
    case 1:
        CheckList<TAlertList>(text);
        break;
    case 2:
        CheckList<TShowerTightMeasureList>(text);
        break;
    case 3:
        CheckObject<TPartSeries>(text, [] { return std::make_unique<TPartSeries>(nullptr); });
        break;
    case 4:
        CheckObject<TPrice>(text,
                            [] { return std::make_unique<TPrice>(std::make_shared<TFuzzTaxSettings>()); });
        break;
    case 5:
        CheckObject<TGlassProduct>(text, [] { return std::make_unique<TGlassProduct>(); });
        break;
    default:
        CheckObject<TOutage>(text, [] { return std::make_unique<TOutage>(); });
        break;
    }
    return 0;
}
