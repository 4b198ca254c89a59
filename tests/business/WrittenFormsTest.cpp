// Every stored sample (the fuzz seeds of designs and of what a design owns, a design of ten
// panels with parts and hole cutouts, damaged designs) read and written back gives exactly the
// text kept beside this test, or the refusal's message, so a change of the reading or writing
// code cannot alter a stored form or an error's text unnoticed.
#include "business/Alerts.h"
#include "business/Glass.h"
#include "business/Outage.h"
#include "business/Price.h"
#include "business/Quote.h"
#include "business/Series.h"
#include "business/StandaloneShower.h"
#include "business/TightMeasure.h"
#include "core/Exceptions.h"
#include "core/Xml.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vardell {
namespace {

namespace fs = std::filesystem;

const fs::path cTestsDir = VARDELL_TESTS_DIR;
const fs::path cExpectedDir = cTestsDir / "business" / "written_forms";

std::string FileText(const fs::path& APath) {
    std::ifstream file(APath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class TFixedTaxSettings : public ITaxSettings {
public:
    std::string GetTaxName() const override { return "GST"; }
    double GetTaxRate() const override { return 10; }
    TTaxType GetTaxType() const override { return TTaxType::taxExclusive; }
    void SetTaxName(const std::string&) override {}
    void SetTaxRate(double) override {}
    void SetTaxType(TTaxType) override {}
};

template <class T>
std::string ObjectWrittenBack(std::unique_ptr<T> AObject, const std::string& AText) {
    AObject->FromString(AText);
    return AObject->ToString();
}

template <class TList>
std::string ListWrittenBack(const std::string& AText) {
    TList list;
    list.FromXml(TXmlDocument::Parse(AText).DocumentElement());
    TXmlDocument document;
    list.ToXml(document.CreateDocumentElement("List"));
    return document.ToString();
}

// A seed of the leaves' fuzz target: its first byte chooses the kind of object, as there.
std::string LeafWrittenBack(const std::string& ASeed) {
    const std::string text = ASeed.substr(1);
    switch (static_cast<unsigned char>(ASeed[0]) % 7) {
    case 0:
        return ObjectWrittenBack(std::make_unique<TQuote>(TQuoteItemType::qitShower), text);
    case 1:
        return ListWrittenBack<TAlertList>(text);
    case 2:
        return ListWrittenBack<TShowerTightMeasureList>(text);
    case 3:
        return ObjectWrittenBack(std::make_unique<TPartSeries>(nullptr), text);
    case 4:
        return ObjectWrittenBack(std::make_unique<TPrice>(std::make_shared<TFixedTaxSettings>()), text);
    case 5:
        return ObjectWrittenBack(std::make_unique<TGlassProduct>(), text);
    default:
        return ObjectWrittenBack(std::make_unique<TOutage>(), text);
    }
}

std::string DesignWrittenBack(const std::string& AText) {
    auto shower = NewStandaloneShower();
    shower->FromString(AText);
    return shower->ToString();
}

struct TSample {
    fs::path Input;
    bool Leaf;
    std::string Expected; // file name in the folder of expected texts
};

// The text written back, or the message of the refusal of a sample that does not read.
std::string WrittenBack(const TSample& ASample) {
    const std::string text = FileText(ASample.Input);
    try {
        return ASample.Leaf ? LeafWrittenBack(text) : DesignWrittenBack(text);
    } catch (const EkwException& error) {
        return std::string("Refused: ") + error.what();
    }
}

std::vector<TSample> Samples() {
    std::vector<TSample> samples;
    const auto add = [&](const fs::path& AFolder, bool ALeaf, const std::string& APrefix) {
        for (const auto& entry : fs::directory_iterator(AFolder)) {
            samples.push_back({entry.path(), ALeaf, APrefix + entry.path().filename().string()});
        }
    };
    add(cTestsDir / "fuzz" / "corpus" / "fuzz_design_xml", false, "design-");
    add(cTestsDir / "fuzz" / "corpus" / "fuzz_design_leaves", true, "leaf-");
    // Samples kept here: a design of ten panels, damaged designs and damaged leaves.
    for (const auto& entry : fs::directory_iterator(cExpectedDir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("input-")) {
            samples.push_back({entry.path(), false, "design-" + name.substr(6)});
        } else if (name.starts_with("leafinput-")) {
            samples.push_back({entry.path(), true, "leaf-" + name.substr(10)});
        }
    }
    return samples;
}

TEST(WrittenFormsTest, EverySampleIsWrittenBackAsBefore) {
    const auto samples = Samples();
    ASSERT_GE(samples.size(), 16U);
    for (const TSample& sample : samples) {
        SCOPED_TRACE(sample.Input.string());
        const fs::path expectedPath = cExpectedDir / sample.Expected;
        ASSERT_TRUE(fs::exists(expectedPath)) << expectedPath;
        ASSERT_FALSE(FileText(sample.Input).empty());
        EXPECT_EQ(WrittenBack(sample), FileText(expectedPath));
    }
}

// The text pugixml's document prints for the design's writers.
std::string DesignPrintedByPugixml(const TShower& AShower) {
    TXmlDocument document;
    AShower.ToXml(document.CreateDocumentElement("DocumentData").AddChild(AShower.ClassName()));
    return document.ToString();
}

TEST(WrittenFormsTest, EveryDesignIsWrittenAsPugixmlPrintsItsElements) {
    // The demo jobs' designs and every sample design that reads.
    std::vector<fs::path> designs;
    for (const auto& entry : fs::directory_iterator(cTestsDir.parent_path() / "server" / "demo-designs")) {
        designs.push_back(entry.path());
    }
    ASSERT_GE(designs.size(), 2U);
    for (const TSample& sample : Samples()) {
        if (!sample.Leaf) {
            designs.push_back(sample.Input);
        }
    }
    int read = 0;
    for (const fs::path& path : designs) {
        SCOPED_TRACE(path.string());
        auto shower = NewStandaloneShower();
        try {
            shower->FromString(FileText(path));
        } catch (const EkwException&) {
            continue; // a damaged sample
        }
        ++read;
        EXPECT_EQ(shower->ToString(), DesignPrintedByPugixml(*shower));
    }
    EXPECT_GE(read, 8);
}

} // namespace
} // namespace vardell
