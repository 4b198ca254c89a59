// A document made for writing keeps its elements itself: every step on it must give what the
// same step gives on pugixml's document, and its text must be the text pugixml prints.
#include "core/Exceptions.h"
#include "core/Xml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace vardell;

namespace {

// The same steps on pugixml's document and on one made for writing.
struct TTwin {
    TXmlDocument Parsed; // pugixml's
    TXmlDocument Written = TXmlDocument::ForWriting();
};

std::string Byte(int AByte) {
    return std::string(1, static_cast<char>(AByte));
}

} // namespace

TEST(XmlWriter, ADocumentMadeForWritingIsNotPugixmls) {
    TXmlDocument document = TXmlDocument::ForWriting();
    TXmlNode root = document.CreateDocumentElement("R");
    ASSERT_FALSE(root.IsNil());
    EXPECT_FALSE(root.Raw());
    EXPECT_EQ(document.DocumentElement(), root);
    EXPECT_TRUE(root.Parent().IsNil());
    EXPECT_EQ(document.ToString(), R"(<?xml version="1.0"?><R/>)");
}

TEST(XmlWriter, EveryByteIsEscapedAsPugixmlEscapesIt) {
    // Each byte alone, between others and doubled, in an attribute value and in text; the zero
    // byte ends a value as it does for pugixml.
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        TTwin twin;
        for (TXmlDocument* document : {&twin.Parsed, &twin.Written}) {
            TXmlNode root = document->CreateDocumentElement("R");
            root.SetAttribute("Alone", Byte(byte));
            root.SetAttribute("Between", "a" + Byte(byte) + "b");
            root.SetAttribute("Twice", Byte(byte) + Byte(byte) + "c");
            root.AddChild("Alone").SetText(Byte(byte));
            root.AddChild("Between").SetText("a" + Byte(byte) + "b");
            root.AddChild("Twice").SetText(Byte(byte) + Byte(byte) + "c");
        }
        EXPECT_EQ(twin.Written.ToString(), twin.Parsed.ToString());
        EXPECT_EQ(twin.Written.DocumentElement().AttributeText("Between"),
                  twin.Parsed.DocumentElement().AttributeText("Between"));
        EXPECT_EQ(twin.Written.DocumentElement().ChildNamed("Between").Text(),
                  twin.Parsed.DocumentElement().ChildNamed("Between").Text());
    }
}

TEST(XmlWriter, AllBytesInOneValueAndOneTextPrintAsPugixmlPrintsThem) {
    std::string all;
    for (int byte = 1; byte < 256; ++byte) {
        all += Byte(byte);
    }
    TTwin twin;
    for (TXmlDocument* document : {&twin.Parsed, &twin.Written}) {
        TXmlNode root = document->CreateDocumentElement("R");
        root.SetAttribute("All", all);
        root.SetText(all);
    }
    const std::string text = twin.Written.ToString();
    EXPECT_EQ(text, twin.Parsed.ToString());
    // The escapes of the attribute value, which keeps tab, line feed and carriage return.
    EXPECT_NE(text.find(R"(All="&#01;&#02;)"), std::string::npos) << text;
    EXPECT_NE(text.find("&#09;&#10;&#11;&#12;&#13;"), std::string::npos) << text;
    EXPECT_NE(text.find(R"( !&quot;#$%&amp;'()"), std::string::npos) << text;
    EXPECT_NE(text.find("&lt;=>?"), std::string::npos) << text;
}

TEST(XmlWriter, SettingAgainReplacesInPlaceAndRemovalThenSettingAppends) {
    // Names of one length with the same first and last letters, and values growing and
    // shrinking in place.
    struct TStep {
        const char* Name;
        const char* Value; // nullptr removes the attribute
    };
    const std::vector<std::vector<TStep>> cases = {
        {{"A", "1"}, {"B", "2"}, {"C", "3"}, {"A", "first"}, {"C", "last"}, {"B", nullptr}, {"B", "again"}},
        {{"AxB", "1"}, {"AyB", "2"}, {"AxB", "3"}, {"AyB", nullptr}, {"AxB", nullptr}, {"AyB", "4"}},
        {{"Long", "a long value"}, {"Long", "x"}, {"Long", "a longer value than before"}, {"Long", ""}},
        {{"", "1"}, {"", "2"}, {"", nullptr}, {"N", "3"}},
        {{"Z", "1"}, {"Z", nullptr}, {"Z", nullptr}, {"Z", "2"}, {"Z", "3"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        TTwin twin;
        TXmlNode parsed = twin.Parsed.CreateDocumentElement("E");
        TXmlNode written = twin.Written.CreateDocumentElement("E");
        for (const TStep& step : cases[i]) {
            for (TXmlNode* node : {&parsed, &written}) {
                if (step.Value) {
                    node->SetAttribute(step.Name, step.Value);
                } else {
                    node->RemoveAttribute(step.Name);
                }
            }
            EXPECT_EQ(written.FindAttribute(step.Name), parsed.FindAttribute(step.Name)) << step.Name;
            EXPECT_EQ(twin.Written.ToString(), twin.Parsed.ToString());
        }
    }
}

TEST(XmlWriter, ElementsAndTextsPrintAsPugixmlPrintsThem) {
    TTwin twin;
    for (TXmlDocument* document : {&twin.Parsed, &twin.Written}) {
        TXmlNode root = document->CreateDocumentElement("R");
        root.AddChild("Empty");
        root.AddChild("EmptyText").SetText("");
        TXmlNode mixed = root.AddChild("Mixed");
        mixed.AddChild("Before");
        mixed.SetText("one");
        mixed.AddChild("After");
        mixed.SetText("two"); // replaces the text where it stands
        root.AddChild("");    // an empty name
        root.SetAttribute("", "anonymous");
        TXmlNode removed = root.AddChild("Removed");
        removed.AddChild("Inner");
        removed.Remove();
        root.AddChild("Last").SetAttribute("I", 7);
    }
    EXPECT_EQ(twin.Written.ToString(),
              R"(<?xml version="1.0"?><R :anonymous="anonymous"><Empty/><EmptyText></EmptyText>)"
              R"(<Mixed><Before/>two<After/></Mixed><:anonymous/><Last I="7"/></R>)");
    EXPECT_EQ(twin.Written.ToString(), twin.Parsed.ToString());
}

TEST(XmlWriter, ANewDocumentElementReplacesTheOldOne) {
    TTwin twin;
    for (TXmlDocument* document : {&twin.Parsed, &twin.Written}) {
        document->CreateDocumentElement("Old").AddChild("Child");
        document->CreateDocumentElement("New").SetAttribute("A", "1");
    }
    EXPECT_EQ(twin.Written.ToString(), R"(<?xml version="1.0"?><New A="1"/>)");
    EXPECT_EQ(twin.Written.ToString(), twin.Parsed.ToString());
    twin.Written.DocumentElement().Remove();
    twin.Parsed.DocumentElement().Remove();
    EXPECT_TRUE(twin.Written.DocumentElement().IsNil());
    EXPECT_EQ(twin.Written.ToString(), twin.Parsed.ToString());
}

TEST(XmlWriter, TheReadFunctionsSeeWhatWasWritten) {
    TXmlDocument document = TXmlDocument::ForWriting();
    TXmlNode root = document.CreateDocumentElement("R");
    TXmlNode child = root.AddChild("C");
    child.SetAttribute("I", -12);
    child.SetAttribute("L", int64_t{9007199254740993});
    child.SetAttribute("B", true);
    child.SetAttribute("F", 0.1);
    child.SetAttribute("S", std::string("text"));
    EXPECT_EQ(child.AttributeAsInteger("I"), -12);
    EXPECT_EQ(child.AttributeAsInt64("L"), 9007199254740993);
    EXPECT_TRUE(child.AttributeAsBoolean("B"));
    EXPECT_DOUBLE_EQ(child.AttributeAsFloat("F"), 0.1);
    EXPECT_EQ(child.AttributeText("S"), "text");
    EXPECT_FALSE(child.HasAttribute("Missing"));
    EXPECT_THROW((void)child.AttributeText("Missing"), EConvertError);
    EXPECT_THROW((void)child.AttributeAsInteger("S"), EConvertError);
    EXPECT_EQ(root.ChildNamed("C"), child);
    EXPECT_TRUE(root.ChildNamed("D").IsNil());
    EXPECT_EQ(child.Parent(), root);
    EXPECT_EQ(child.NodeName(), "C");
    EXPECT_EQ(root.FirstChild(), child);
    EXPECT_EQ(root.ChildNodes(), std::vector<TXmlNode>{child});
    child.Remove();
    EXPECT_TRUE(child.IsNil());
    EXPECT_TRUE(root.FirstChild().IsNil());
    EXPECT_THROW(child.AddChild("X"), EkwDeveloperException);
    EXPECT_THROW(child.SetAttribute("X", 1), EkwDeveloperException);
}

namespace {

// Random steps on both documents in lockstep: each element has one handle in each document,
// at the same index, and every read compares the two answers.
class TLockstep {
public:
    explicit TLockstep(unsigned ASeed)
        : FRandom(ASeed) {
        FParsed.push_back(FTwin.Parsed.CreateDocumentElement("Root"));
        FWritten.push_back(FTwin.Written.CreateDocumentElement("Root"));
        FParents.push_back(-1);
    }

    void Step() {
        const size_t index = Pick(FParsed.size());
        TXmlNode& parsed = FParsed[index];
        TXmlNode& written = FWritten[index];
        const std::string name = Name();
        switch (Pick(10)) {
        case 0:
        case 1:
            FParsed.push_back(parsed.AddChild(name));
            FWritten.push_back(written.AddChild(name));
            FParents.push_back(static_cast<int>(index));
            break;
        case 2:
        case 3:
        case 4: {
            const std::string value = Value();
            parsed.SetAttribute(name, value);
            written.SetAttribute(name, value);
            break;
        }
        case 5:
            parsed.RemoveAttribute(name);
            written.RemoveAttribute(name);
            break;
        case 6: {
            const std::string value = Value();
            parsed.SetText(value);
            written.SetText(value);
            break;
        }
        case 7:
            if (index != 0 && Pick(4) == 0) {
                parsed.Remove();
                written.Remove();
                Forget(index);
            }
            break;
        default:
            EXPECT_EQ(written.FindAttribute(name), parsed.FindAttribute(name)) << name;
            EXPECT_EQ(written.HasAttribute(name), parsed.HasAttribute(name)) << name;
            EXPECT_EQ(written.Text(), parsed.Text());
            EXPECT_EQ(written.NodeName(), parsed.NodeName());
            EXPECT_EQ(IndexOf(FWritten, written.ChildNamed(name)), IndexOf(FParsed, parsed.ChildNamed(name)));
            EXPECT_EQ(IndexOf(FWritten, written.Parent()), IndexOf(FParsed, parsed.Parent()));
            EXPECT_EQ(Indexes(FWritten, written.ChildNodes()), Indexes(FParsed, parsed.ChildNodes()));
        }
    }

    std::string Parsed() const { return FTwin.Parsed.ToString(); }
    std::string Written() const { return FTwin.Written.ToString(); }

private:
    size_t Pick(size_t ACount) { return std::uniform_int_distribution<size_t>(0, ACount - 1)(FRandom); }

    // Few names, so that they repeat; some of one length with the same first and last letters.
    std::string Name() {
        static const char* const cNames[] = {"Id", "Ix", "AxB", "AyB", "A", "B", "Index", "Inde", "", "Name"};
        return cNames[Pick(std::size(cNames))];
    }
    std::string Value() {
        std::string value;
        for (size_t length = Pick(8); length > 0; --length) {
            value += static_cast<char>(Pick(4) == 0 ? Pick(256) : 'a' + Pick(26));
        }
        return value;
    }

    // Drops the handles of AIndex and of everything inside it, which pugixml has freed.
    void Forget(size_t AIndex) {
        std::vector<bool> gone(FParsed.size(), false);
        gone[AIndex] = true;
        for (size_t i = AIndex + 1; i < FParsed.size(); ++i) {
            gone[i] = FParents[i] >= 0 && gone[static_cast<size_t>(FParents[i])];
        }
        std::vector<int> newIndex(FParsed.size(), -1);
        std::vector<TXmlNode> parsed, written;
        std::vector<int> parents;
        for (size_t i = 0; i < FParsed.size(); ++i) {
            if (!gone[i]) {
                newIndex[i] = static_cast<int>(parsed.size());
                parsed.push_back(FParsed[i]);
                written.push_back(FWritten[i]);
                parents.push_back(FParents[i] < 0 ? -1 : newIndex[static_cast<size_t>(FParents[i])]);
            }
        }
        FParsed = std::move(parsed);
        FWritten = std::move(written);
        FParents = std::move(parents);
    }

    static int IndexOf(const std::vector<TXmlNode>& ANodes, const TXmlNode& ANode) {
        if (ANode.IsNil()) {
            return -1;
        }
        const auto found = std::find(ANodes.begin(), ANodes.end(), ANode);
        return found == ANodes.end() ? -2 : static_cast<int>(found - ANodes.begin());
    }
    static std::vector<int> Indexes(const std::vector<TXmlNode>& ANodes, const std::vector<TXmlNode>& AOf) {
        std::vector<int> indexes;
        for (const TXmlNode& node : AOf) {
            indexes.push_back(IndexOf(ANodes, node));
        }
        return indexes;
    }

    std::mt19937 FRandom;
    TTwin FTwin;
    std::vector<TXmlNode> FParsed;
    std::vector<TXmlNode> FWritten;
    std::vector<int> FParents;
};

} // namespace

TEST(XmlWriter, RandomStepsGiveWhatPugixmlGives) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        TLockstep lockstep(seed);
        for (int step = 0; step < 400; ++step) {
            lockstep.Step();
            if (step % 50 == 49) {
                ASSERT_EQ(lockstep.Written(), lockstep.Parsed()) << "after step " << step;
            }
        }
        ASSERT_EQ(lockstep.Written(), lockstep.Parsed());
    }
}
