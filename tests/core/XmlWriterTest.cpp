// A document made for writing keeps its elements itself: every step on it must give what the
// same step gives on pugixml's document, and its text must be the text pugixml prints.
#include "core/Exceptions.h"
#include "core/Xml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

// Built from a count and a character, so byte 0 gives a string of length one. Built from a
// character pointer it would be empty, and the zero byte would go untested.
std::string Byte(int AByte) {
    return std::string(1, static_cast<char>(AByte));
}

} // namespace

// Raw() must be false, which tells this element from one that pugixml holds. The document element
// reports a nil parent, so code that climbs upwards ends there.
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
        // Both documents get their steps from the same loop body, so the two cannot drift apart
        // when a step is added.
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
        // The stored values are compared too, as equal printed text alone would not show what
        // reading an attribute or a text returns.
        EXPECT_EQ(twin.Written.DocumentElement().AttributeText("Between"),
                  twin.Parsed.DocumentElement().AttributeText("Between"));
        EXPECT_EQ(twin.Written.DocumentElement().ChildNamed("Between").Text(),
                  twin.Parsed.DocumentElement().ChildNamed("Between").Text());
    }
}

TEST(XmlWriter, AllBytesInOneValueAndOneTextPrintAsPugixmlPrintsThem) {
    std::string all;
    // Starts at 1 because a zero byte ends a value: with it in front, nothing after it would be
    // printed.
    for (int byte = 1; byte < 256; ++byte) {
        all += Byte(byte);
    }
    TTwin twin;
    for (TXmlDocument* document : {&twin.Parsed, &twin.Written}) {
        TXmlNode root = document->CreateDocumentElement("R");
        // The same bytes go into an attribute and a text because the two are escaped by different
        // rules.
        root.SetAttribute("All", all);
        root.SetText(all);
    }
    const std::string text = twin.Written.ToString();
    EXPECT_EQ(text, twin.Parsed.ToString());
    // The escapes of the attribute value, which keeps tab, line feed and carriage return.
    EXPECT_NE(text.find(R"(All="&#01;&#02;)"), std::string::npos) << text;
    EXPECT_NE(text.find("&#09;&#10;&#11;&#12;&#13;"), std::string::npos) << text;
    // The raw string ends at the first closing parenthesis followed by a quote, so the expected
    // text stops right after the opening parenthesis.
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
    // In the first case A and C are replaced where they stand, but B is removed and set anew, so
    // the order ends as A, C, B with the values first, last and again. The case with Z also
    // removes an attribute that is already gone, which must change nothing.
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
                // A null pointer marks a removal, so that the empty string stays usable as a
                // value, as the case with Long needs.
                if (step.Value) {
                    node->SetAttribute(step.Name, step.Value);
                } else {
                    node->RemoveAttribute(step.Name);
                }
            }
            // Compared after each step, not just at the end, so a failure points at the step that
            // caused it. After a removal this checks that both sides report the attribute as
            // absent.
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
        // The text goes in between two children, and the second SetText must change it there
        // instead of appending: the order stays Before, two, After.
        TXmlNode mixed = root.AddChild("Mixed");
        mixed.AddChild("Before");
        mixed.SetText("one");
        mixed.AddChild("After");
        mixed.SetText("two"); // replaces the text where it stands
        root.AddChild("");    // an empty name
        root.SetAttribute("", "anonymous");
        // Removing an element takes its content along, so neither Removed nor Inner may show in
        // the text.
        TXmlNode removed = root.AddChild("Removed");
        removed.AddChild("Inner");
        removed.Remove();
        root.AddChild("Last").SetAttribute("I", 7);
    }
    // The literal pins the details. Setting an empty text still makes EmptyText print a start and
    // an end tag, while Empty, which was given none, closes itself. An empty name prints as
    // :anonymous, for elements and attributes alike.
    EXPECT_EQ(twin.Written.ToString(),
              R"(<?xml version="1.0"?><R :anonymous="anonymous"><Empty/><EmptyText></EmptyText>)"
              R"(<Mixed><Before/>two<After/></Mixed><:anonymous/><Last I="7"/></R>)");
    EXPECT_EQ(twin.Written.ToString(), twin.Parsed.ToString());
}

// A document has one document element, so creating New drops Old together with its Child.
TEST(XmlWriter, ANewDocumentElementReplacesTheOldOne) {
    TTwin twin;
    for (TXmlDocument* document : {&twin.Parsed, &twin.Written}) {
        document->CreateDocumentElement("Old").AddChild("Child");
        document->CreateDocumentElement("New").SetAttribute("A", "1");
    }
    EXPECT_EQ(twin.Written.ToString(), R"(<?xml version="1.0"?><New A="1"/>)");
    EXPECT_EQ(twin.Written.ToString(), twin.Parsed.ToString());
    // With its only element removed, a document must report a nil document element and still print
    // what pugixml prints.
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
    // This number is 2^53 + 1, which a double cannot hold. If the value went through a double on
    // its way, it would come back as 9007199254740992.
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
    // Reading an absent attribute raises, and so does reading "text" as an integer. HasAttribute
    // answers without raising.
    EXPECT_THROW((void)child.AttributeText("Missing"), EConvertError);
    EXPECT_THROW((void)child.AttributeAsInteger("S"), EConvertError);
    EXPECT_EQ(root.ChildNamed("C"), child);
    EXPECT_TRUE(root.ChildNamed("D").IsNil());
    EXPECT_EQ(child.Parent(), root);
    EXPECT_EQ(child.NodeName(), "C");
    EXPECT_EQ(root.FirstChild(), child);
    EXPECT_EQ(root.ChildNodes(), std::vector<TXmlNode>{child});
    // The handle used for the removal becomes nil itself. Later steps through it raise
    // EkwDeveloperException instead of touching an element that is gone.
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
    // Index 0 is the document element in both lists, and its parent index of -1 marks the top. The
    // three vectors must grow and shrink together, since one index stands for the same element in
    // each.
    explicit TLockstep(unsigned ASeed)
        : FRandom(ASeed) {
        FParsed.push_back(FTwin.Parsed.CreateDocumentElement("Root"));
        FWritten.push_back(FTwin.Written.CreateDocumentElement("Root"));
        FParents.push_back(-1);
    }

    // Takes one random step on the same element of both documents. Name and value are drawn once
    // and handed to both sides, because drawing separately would give them different input. Of the
    // ten outcomes two add a child, three set an attribute, one removes an attribute, one sets a
    // text, one may remove the element, and the last two compare readings.
    void Step() {
        const size_t index = Pick(FParsed.size());
        TXmlNode& parsed = FParsed[index];
        TXmlNode& written = FWritten[index];
        const std::string name = Name();
        switch (Pick(10)) {
        case 0:
        case 1:
            // The push may move the storage of FParsed, so the reference parsed must not be used
            // after this line. The reference written points into the other vector and holds until
            // the next push.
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
            // The document element is never removed, so the lists never run empty and Pick always
            // has something to choose from. The extra one in four chance keeps removals rare, so
            // the tree can grow.
            if (index != 0 && Pick(4) == 0) {
                parsed.Remove();
                written.Remove();
                // Must follow both removals, since it drops the very handles they are called on.
                Forget(index);
            }
            break;
        default:
            EXPECT_EQ(written.FindAttribute(name), parsed.FindAttribute(name)) << name;
            EXPECT_EQ(written.HasAttribute(name), parsed.HasAttribute(name)) << name;
            EXPECT_EQ(written.Text(), parsed.Text());
            EXPECT_EQ(written.NodeName(), parsed.NodeName());
            // Handles of two documents cannot be compared with each other, so each is turned into
            // its index in its own list first. Equal indexes mean that both sides returned the
            // same element.
            EXPECT_EQ(IndexOf(FWritten, written.ChildNamed(name)), IndexOf(FParsed, parsed.ChildNamed(name)));
            EXPECT_EQ(IndexOf(FWritten, written.Parent()), IndexOf(FParsed, parsed.Parent()));
            EXPECT_EQ(Indexes(FWritten, written.ChildNodes()), Indexes(FParsed, parsed.ChildNodes()));
        }
    }

    std::string Parsed() const { return FTwin.Parsed.ToString(); }
    std::string Written() const { return FTwin.Written.ToString(); }

private:
    // Gives 0 to ACount - 1, both included. ACount must be at least 1, since 0 - 1 would wrap
    // round to the largest size_t.
    size_t Pick(size_t ACount) { return std::uniform_int_distribution<size_t>(0, ACount - 1)(FRandom); }

    // Few names, so that they repeat; some of one length with the same first and last letters.
    std::string Name() {
        static const char* const cNames[] = {"Id", "Ix", "AxB", "AyB", "A", "B", "Index", "Inde", "", "Name"};
        return cNames[Pick(std::size(cNames))];
    }
    std::string Value() {
        std::string value;
        // The length runs from 0 to 7, so empty values occur too.
        for (size_t length = Pick(8); length > 0; --length) {
            // One character in four is an arbitrary byte, zero included, and the others are plain
            // letters. This mixes characters that need escaping with ones that do not.
            value += static_cast<char>(Pick(4) == 0 ? Pick(256) : 'a' + Pick(26));
        }
        return value;
    }

    // Drops the handles of AIndex and of everything inside it, which pugixml has freed.
    void Forget(size_t AIndex) {
        // One forward pass is enough, because a child is added after its parent and so has a
        // higher index. With the parents -1, 0, 1, 0 and AIndex 1, elements 1 and 2 go; the last
        // one moves to index 1 and the parents become -1, 0.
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
                // The parent of a kept element is kept as well and was renumbered earlier in this
                // loop, so its new index is already known.
                parents.push_back(FParents[i] < 0 ? -1 : newIndex[static_cast<size_t>(FParents[i])]);
            }
        }
        FParsed = std::move(parsed);
        FWritten = std::move(written);
        FParents = std::move(parents);
    }

    // Returns -1 for a nil handle and -2 for an element that is not in the list. The two stay
    // apart, so a handle to an unknown element does not pass for no element.
    static int IndexOf(const std::vector<TXmlNode>& ANodes, const TXmlNode& ANode) {
        if (ANode.IsNil()) {
            return -1;
        }
        const auto found = std::find(ANodes.begin(), ANodes.end(), ANode);
        return found == ANodes.end() ? -2 : static_cast<int>(found - ANodes.begin());
    }
    // Keeps the order of AOf, so comparing two results checks the order of the children as well as
    // which they are.
    static std::vector<int> Indexes(const std::vector<TXmlNode>& ANodes, const std::vector<TXmlNode>& AOf) {
        std::vector<int> indexes;
        for (const TXmlNode& node : AOf) {
            indexes.push_back(IndexOf(ANodes, node));
        }
        return indexes;
    }

    std::mt19937 FRandom;
    // Declared before the handle vectors, so it is destroyed after them and the documents outlive
    // the handles into them.
    TTwin FTwin;
    std::vector<TXmlNode> FParsed;
    std::vector<TXmlNode> FWritten;
    std::vector<int> FParents;
};

} // namespace

TEST(XmlWriter, RandomStepsGiveWhatPugixmlGives) {
    // The seeds are fixed, so a failing one named by the trace can be run again with the same
    // steps.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        TLockstep lockstep(seed);
        for (int step = 0; step < 400; ++step) {
            lockstep.Step();
            if (step % 50 == 49) {
                // Printing both documents after each step would be slow, so the texts are compared
                // after every fiftieth. ASSERT stops at the first difference, as the steps after
                // it would only repeat the failure.
                ASSERT_EQ(lockstep.Written(), lockstep.Parsed()) << "after step " << step;
            }
        }
        ASSERT_EQ(lockstep.Written(), lockstep.Parsed());
    }
}

namespace {

// The steps of one build, taken on a document; TXmlDocument::TextOf runs them, perhaps twice.
using TBuild = std::function<void(TXmlDocument&)>;

// The text pugixml prints for the same steps.
std::string PugixmlText(const TBuild& ABuild) {
    TXmlDocument document;
    ABuild(document);
    return document.ToString();
}

// One named build with the number of passes it is expected to take. OnePass is part of the
// expectation: a build that gives the right text but needs an unexpected second run fails too.
struct TBuildCase {
    const char* Name;
    // Whether the text is written in one pass, without building the document again.
    bool OnePass;
    TBuild Build;
};

// Each build captures nothing and starts from an empty document, so it can be run repeatedly with
// the same result. The cases marked true and false often differ in one step only, which shows
// where one pass stops being enough.
std::vector<TBuildCase> BuildCases() {
    return {
        {"attributes before children", true,
         [](TXmlDocument& D) {
             // The plain order: an element gets its attributes first, then its children, and is
             // not touched again once a sibling has begun.
             TXmlNode root = D.CreateDocumentElement("R");
             root.SetAttribute("A", 1);
             root.SetAttribute("B", "x<y&\"z\"\n");
             TXmlNode child = root.AddChild("C");
             child.SetAttribute("D", true);
             child.AddChild("E").SetText("a<b>&c\t\x01");
             root.AddChild("F").SetAttribute("G", 0.5);
         }},
        {"an attribute after the children goes into the start tag", true,
         [](TXmlDocument& D) {
             TXmlNode root = D.CreateDocumentElement("R");
             root.SetAttribute("A", 1);
             // Header already has children when Late and Later are set, yet both must stand in its
             // start tag, ahead of Inner. Open gets AlsoLate while it lies inside Header, and the
             // document element gets two attributes last, one with an empty name.
             TXmlNode header = root.AddChild("Header");
             header.AddChild("Inner").SetAttribute("X", "1");
             TXmlNode open = header.AddChild("Open");
             open.AddChild("Deep").SetAttribute("Y", "2");
             header.SetAttribute("Late", "l&te");
             open.SetAttribute("AlsoLate", "3");
             root.SetAttribute("RootLate", "4");
             root.SetAttribute("", "anonymous late");
             open.AddChild("AfterLate").SetAttribute("Z", "5");
             header.SetAttribute("Later", "6");
         }},
        {"a removed element leaves no trace, and its parent takes attributes again", true,
         [](TXmlDocument& D) {
             TXmlNode root = D.CreateDocumentElement("R");
             TXmlNode lone = root.AddChild("Lone");
             lone.SetAttribute("A", "1");
             // Once Zero is removed, Lone has no children again, so B simply joins A in the start
             // tag.
             TXmlNode zero = lone.AddChild("Zero");
             zero.SetAttribute("V", "0");
             zero.Remove();
             lone.SetAttribute("B", "2");
             TXmlNode list = root.AddChild("List");
             list.AddChild("Kept");
             // Gone has a sibling in front of it and content of its own. Both the element and its
             // content must vanish without disturbing Kept or Next.
             TXmlNode gone = list.AddChild("Gone");
             gone.AddChild("Inside").SetText("t");
             gone.Remove();
             list.AddChild("Next");
             // After its only child is removed, Empty must print as if it had never had one.
             root.AddChild("Empty").AddChild("Removed").Remove();
         }},
        {"a removed first child of an element with late attributes", false,
         [](TXmlDocument& D) {
             // Here the late attribute comes first and the removal of the only child after it, and
             // this order is expected to take a second run. In the case above, the parents had
             // received no late attribute when their only child was removed.
             TXmlNode root = D.CreateDocumentElement("R");
             TXmlNode child = root.AddChild("C");
             root.SetAttribute("Late", "1");
             child.Remove();
             root.SetAttribute("After", "2");
         }},
        {"late attributes on elements inside each other, and removals after them", true,
         [](TXmlDocument& D) {
             TXmlNode root = D.CreateDocumentElement("R");
             // Outer and Inner take late attributes in turns while both are open, so an insertion
             // into Outer shifts everything Inner has written. Gone is removed from an Inner with
             // a late attribute, but it is not the first child, and one pass is still expected.
             TXmlNode outer = root.AddChild("Outer");
             outer.AddChild("First");
             TXmlNode inner = outer.AddChild("Inner");
             inner.AddChild("Deep").SetText("t");
             outer.SetAttribute("O1", "1");
             inner.SetAttribute("I1", "<2>");
             inner.AddChild("Gone").Remove();
             outer.SetAttribute("O2", "3");
             inner.SetAttribute("I2", "4");
             inner.AddChild("Again");
             root.AddChild("Next").SetAttribute("N", "5");
             root.SetAttribute("R1", "6");
         }},
        {"a removed document element and a new one", true,
         [](TXmlDocument& D) {
             // The old document element is removed explicitly before the new one is made, which
             // keeps this to one pass. Creating a second one without the removal, in a case
             // further down, takes two.
             TXmlNode old = D.CreateDocumentElement("Old");
             old.AddChild("Child");
             old.Remove();
             D.CreateDocumentElement("New").SetAttribute("A", "1");
         }},
        {"texts, empty ones and empty names", true,
         [](TXmlDocument& D) {
             TXmlNode root = D.CreateDocumentElement("R");
             root.AddChild("EmptyText").SetText("");
             TXmlNode mixed = root.AddChild("Mixed");
             mixed.AddChild("Before");
             mixed.SetText("one");
             mixed.AddChild("After");
             root.AddChild("");
             // The empty name is set twice and one pass is still expected, unlike for the name A
             // in the next case.
             root.SetAttribute("", "a");
             root.SetAttribute("", "b");
             // The explicit length of 7 carries the zero byte and the letters after it into the
             // string. The text must then end at the zero byte, as cut.
             root.AddChild("Last").SetText(std::string("cut\0off", 7));
         }},
        {"an attribute set again is replaced where it stands", false,
         [](TXmlDocument& D) {
             // The result is A with 3 ahead of B with 2. The value of A changes at a place that B
             // has already followed.
             TXmlNode root = D.CreateDocumentElement("R");
             root.SetAttribute("A", "1");
             root.SetAttribute("B", "2");
             root.SetAttribute("A", "3");
             root.AddChild("C");
         }},
        {"an attribute set again after the children", false,
         [](TXmlDocument& D) {
             // As before, but the repeated attribute comes after a child has been added.
             TXmlNode root = D.CreateDocumentElement("R");
             root.SetAttribute("A", "1");
             root.AddChild("C");
             root.SetAttribute("A", "2");
         }},
        {"names of one length and the same first and last letters", false,
         [](TXmlDocument& D) {
             // AxB, AyB and AzB differ only in the middle letter, so a comparison of length and
             // end letters cannot tell them apart. AzB is new and must be added, while AyB is a
             // repeat and must become 4 where it stands.
             TXmlNode root = D.CreateDocumentElement("R");
             root.SetAttribute("AxB", "1");
             root.SetAttribute("AyB", "2");
             root.AddChild("C");
             root.SetAttribute("AzB", "3");
             root.SetAttribute("AyB", "4");
         }},
        {"a second text replaces the first where it stands", false,
         [](TXmlDocument& D) {
             // The second text must take the place of the first, ahead of C, and not follow C.
             TXmlNode root = D.CreateDocumentElement("R");
             root.SetText("one");
             root.AddChild("C");
             root.SetText("two");
         }},
        {"a step on an element that has ended", false,
         [](TXmlDocument& D) {
             // Adding Second ends First, so the child and the text added to First afterwards
             // belong in front of something already begun.
             TXmlNode root = D.CreateDocumentElement("R");
             TXmlNode first = root.AddChild("First");
             root.AddChild("Second");
             first.AddChild("Late");
             first.SetText("late text");
         }},
        {"an ended element removed", false,
         [](TXmlDocument& D) {
             // First is removed after Second has begun, so it has to be taken out from in front of
             // its sibling.
             TXmlNode root = D.CreateDocumentElement("R");
             TXmlNode first = root.AddChild("First");
             root.AddChild("Second");
             first.Remove();
         }},
        {"readings of what was written", false,
         [](TXmlDocument& D) {
             TXmlNode root = D.CreateDocumentElement("R");
             root.SetAttribute("Count", 2);
             root.AddChild("C");
             // The writer decides by what it reads back.
             root.SetAttribute("Seen", root.AttributeAsInteger("Count") + 1);
             if (!root.ChildNamed("C").IsNil()) {
                 root.AddChild("Found").SetAttribute("Name", root.FirstChild().NodeName());
             }
             root.AddChild("Text").SetText(root.Text() + "!");
             root.RemoveAttribute("Count");
         }},
        {"a second document element replaces the first", false,
         [](TXmlDocument& D) {
             // Old goes without an explicit Remove. The document element is then looked up through
             // the document instead of a kept handle, and B must land on New.
             D.CreateDocumentElement("Old").AddChild("Child");
             D.CreateDocumentElement("New").SetAttribute("A", "1");
             D.DocumentElement().SetAttribute("B", "2");
         }},
        {"no document element", true, [](TXmlDocument&) {}},
    };
}

} // namespace

TEST(XmlWriter, TheTextOfABuildIsTheTextPugixmlPrints) {
    for (const TBuildCase& c : BuildCases()) {
        SCOPED_TRACE(c.Name);
        int runs = 0;
        // The wrapper counts how often TextOf runs the build. PugixmlText is given the bare build
        // below, so its own run is not counted.
        const std::string text = TXmlDocument::TextOf([&](TXmlDocument& D) {
            ++runs;
            c.Build(D);
        });
        EXPECT_EQ(text, PugixmlText(c.Build));
        EXPECT_EQ(runs, c.OnePass ? 1 : 2);
    }
}

TEST(XmlWriter, ABuildThatFailsOnItsOwnFailsOnceAndOneThatFailsOnlyInOnePassIsBuiltAgain) {
    // A writer that raises raises as it would on any document, and is not run again.
    int runs = 0;
    // The writer's exception has to reach the caller unchanged. A single run shows that TextOf did
    // not take it for a step that one pass cannot do and try again.
    EXPECT_THROW(TXmlDocument::TextOf([&](TXmlDocument& D) {
                     ++runs;
                     D.CreateDocumentElement("R").AddChild("C");
                     throw EConvertError("the writer's own error");
                 }),
                 EConvertError);
    EXPECT_EQ(runs, 1);
    // One that reads an attribute it wrote, which a one-pass text cannot give, gets its text.
    runs = 0;
    // The value of Copy comes from reading A back. The first run cannot supply it, so the right
    // text together with a count of 2 shows that the build was repeated on a document that can.
    const TBuild reads = [&](TXmlDocument& D) {
        ++runs;
        TXmlNode root = D.CreateDocumentElement("R");
        root.SetAttribute("A", "1");
        root.AddChild("C").SetAttribute("Copy", root.AttributeText("A"));
    };
    EXPECT_EQ(TXmlDocument::TextOf(reads), R"(<?xml version="1.0"?><R A="1"><C Copy="1"/></R>)");
    EXPECT_EQ(runs, 2);
    // A step on a nil element is refused either way.
    EXPECT_THROW(TXmlDocument::TextOf([](TXmlDocument& D) {
                     D.CreateDocumentElement("R");
                     // A default-constructed node is nil and belongs to no document. The error
                     // must come out although it is raised inside TextOf.
                     TXmlNode().AddChild("C");
                 }),
                 EkwDeveloperException);
}

TEST(XmlWriter, RandomWritingStepsGiveWhatPugixmlPrints) {
    // Only adding, setting and removing, on any element made so far: most builds are taken in
    // one pass, the others are built again.
    int onePass = 0;
    int builtAgain = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        int runs = 0;
        // The generator is created inside the build from the captured seed, so each run takes
        // exactly the same steps. With a generator outside, a second run would go on with other
        // numbers and build another document.
        const TBuild build = [seed, &runs](TXmlDocument& D) {
            ++runs;
            std::mt19937 random(seed);
            const auto pick = [&](size_t ACount) {
                return std::uniform_int_distribution<size_t>(0, ACount - 1)(random);
            };
            static const char* const cNames[] = {"Id", "Ix", "AxB", "AyB", "A", "B", "Index", ""};
            // Each element with the index of its parent: a removal drops it and all inside it,
            // which pugixml frees.
            std::vector<TXmlNode> nodes{D.CreateDocumentElement("Root")};
            // The document element is entered as its own parent, so the parent indexes can stay
            // unsigned. Loops that follow parents must therefore treat index 0 on its own.
            std::vector<size_t> parents{0};
            // Short builds too, which are mostly taken in one pass.
            const unsigned steps = 2 + seed % 20 * 10;
            for (unsigned step = 0; step < steps; ++step) {
                // Mostly the newest elements, as writers work.
                const size_t index = pick(4) == 0
                                         ? pick(nodes.size())
                                         : nodes.size() - 1 - pick(std::min<size_t>(nodes.size(), 3));
                const char* name = cNames[pick(std::size(cNames))];
                std::string value;
                for (size_t length = pick(6); length > 0; --length) {
                    // Bytes run from 1 to 255 here, so a value is never cut short by a zero byte.
                    value += static_cast<char>(pick(5) == 0 ? pick(255) + 1 : 'a' + pick(26));
                }
                // Of the twelve outcomes four add a child, one removes an element, one sets a text
                // and the other six set an attribute.
                switch (pick(12)) {
                case 0:
                case 1:
                case 2:
                case 3:
                    nodes.push_back(nodes[index].AddChild(name));
                    parents.push_back(index);
                    break;
                case 4: {
                    // The document element stays, so there is always an element left to pick.
                    if (index == 0) {
                        break;
                    }
                    nodes[index].Remove();
                    std::vector<bool> gone(nodes.size(), false);
                    std::vector<size_t> newIndex(nodes.size(), 0);
                    std::vector<TXmlNode> keptNodes;
                    std::vector<size_t> keptParents;
                    for (size_t i = 0; i < nodes.size(); ++i) {
                        // A parent comes before its children in the list, so its flag is already
                        // set when the child is reached. Index 0 is left out of the parent check
                        // because it refers to itself.
                        gone[i] = i == index || (i != 0 && gone[parents[i]]);
                        if (!gone[i]) {
                            newIndex[i] = keptNodes.size();
                            keptNodes.push_back(nodes[i]);
                            // The new index of the parent is known by now, since kept elements are
                            // numbered in ascending order. For the document element it is 0, so it
                            // remains its own parent.
                            keptParents.push_back(newIndex[parents[i]]);
                        }
                    }
                    nodes = std::move(keptNodes);
                    parents = std::move(keptParents);
                    break;
                }
                case 5:
                    nodes[index].SetText(value);
                    break;
                default:
                    nodes[index].SetAttribute(name, value);
                    break;
                }
            }
        };
        // The count in runs must be read before PugixmlText is called, as that runs the same build
        // and raises it once more.
        const std::string text = TXmlDocument::TextOf(build);
        (runs == 1 ? onePass : builtAgain) += 1;
        ASSERT_EQ(text, PugixmlText(build));
    }
    // Makes sure the random builds really took both ways. If a change sent all of them down one
    // way, the comparisons above would still pass but would no longer test the other.
    EXPECT_GT(onePass, 0);
    EXPECT_GT(builtAgain, 0);
}
