#include "core/BaseObjects.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace vardell;

namespace {

// A small business object: Name and Count are written, Scratch is not.
class TWidget : public TkwBusinessObjectBase {
public:
    std::string ClassName() const override { return "TWidget"; }
    void ToXml(TXmlNode ANode) const override {
        TkwBusinessObjectBase::ToXml(ANode);
        ANode.SetAttribute("Name", Name);
        ANode.SetAttribute("Count", Count);
    }
    void FromXml(TXmlNode ANode) override {
        TkwBusinessObjectBase::FromXml(ANode);
        ++FromXmlCalls;
        ReceivedNil = ANode.IsNil();
        if (ANode.IsNil()) {
            return;
        }
        Name = ANode.AttributeText("Name");
        Count = ANode.AttributeAsInteger("Count");
    }
    void BeforeAssign(const TkwBusinessObjectBase&) override { Hooks += "before;"; }
    void AfterAssign(const TkwBusinessObjectBase&) override { Hooks += "after;"; }
    void Validate() override {
        if (Count < 0) {
            throw EkwValidationException("Count must not be negative\r");
        }
    }

    std::string Name;
    int Count = 0;
    int Scratch = 0;
    int FromXmlCalls = 0;
    bool ReceivedNil = false;
    std::string Hooks;
};

class TOtherWidget : public TWidget {
public:
    std::string ClassName() const override { return "TOtherWidget"; }
};

class TLenientWidget : public TWidget {
public:
    std::string ClassName() const override { return "TLenientWidget"; }
    bool CanAssignFrom() const override { return true; }
};

class TNullableWidget : public TkwBusinessObjectBase {
public:
    std::string ClassName() const override { return "TNullableWidget"; }
    void FromXml(TXmlNode ANode) override { NullableIntegerFromXml(ANode, "Id", Id); }
    std::optional<int> Id = 7;
};

} // namespace

TEST(BaseObjects, ToStringIsADocumentDataEnvelopeWithOneChildNamedAfterTheClass) {
    TWidget widget;
    widget.Name = "Door & <Panel>";
    widget.Count = -1;
    const std::string text = widget.ToString();
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>", 0), 0u) << text;

    const TXmlDocument document = TXmlDocument::Parse(text);
    const TXmlNode root = document.DocumentElement();
    EXPECT_EQ(root.NodeName(), "DocumentData");
    const auto children = root.ChildNodes();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].NodeName(), "TWidget");
    EXPECT_EQ(children[0].AttributeText("Name"), "Door & <Panel>");
    EXPECT_EQ(children[0].AttributeText("Count"), "-1");
}

TEST(BaseObjects, FromStringOfBlankTextChangesNothing) {
    for (const std::string blank : {"", "   ", " \r\n\t "}) {
        TWidget widget;
        widget.Name = "kept";
        widget.FromString(blank);
        EXPECT_EQ(widget.Name, "kept");
        EXPECT_EQ(widget.FromXmlCalls, 0);
    }
}

TEST(BaseObjects, FromStringReadsTheFirstChildWhateverItsName) {
    TWidget widget;
    widget.FromString("<Anything><Other Name=\"x\" Count=\"3\"/><Second Name=\"y\" Count=\"4\"/></Anything>");
    EXPECT_EQ(widget.Name, "x");
    EXPECT_EQ(widget.Count, 3);
}

TEST(BaseObjects, FromStringOfAnEmptyEnvelopeCallsFromXmlWithNil) {
    TWidget widget;
    widget.FromString("<?xml version=\"1.0\"?><DocumentData/>");
    EXPECT_EQ(widget.FromXmlCalls, 1);
    EXPECT_TRUE(widget.ReceivedNil);
}

TEST(BaseObjects, MalformedTextRaisesTheParserErrorAndChangesNothing) {
    TWidget widget;
    widget.Name = "kept";
    try {
        widget.FromString("<DocumentData><TWidget Name=\"x\"</DocumentData>");
        FAIL() << "no error";
    } catch (const EkwException& e) {
        EXPECT_NE(std::string(e.what()).find("not well-formed"), std::string::npos) << e.what();
    }
    EXPECT_EQ(widget.Name, "kept");
    EXPECT_EQ(widget.FromXmlCalls, 0);
}

TEST(BaseObjects, DoctypeAndEntitiesAreNotProcessed) {
    // An internal subset would define &x; - the reader neither expands it nor fetches anything.
    TWidget widget;
    const std::string text = "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                             "<DocumentData><TWidget Name=\"&x;\" Count=\"1\"/></DocumentData>";
    widget.FromString(text);
    EXPECT_EQ(widget.Name.find("root"), std::string::npos);
    EXPECT_EQ(widget.Count, 1);
}

TEST(BaseObjects, AssignCopiesExactlyWhatToXmlWrites) {
    TWidget source;
    source.Name = "Return";
    source.Count = 4;
    source.Scratch = 99;
    TWidget target;
    target.Scratch = 5;
    target.Assign(&source);
    EXPECT_EQ(target.Name, "Return");
    EXPECT_EQ(target.Count, 4);
    EXPECT_EQ(target.Scratch, 5);
    EXPECT_EQ(target.Hooks, "before;after;");
}

TEST(BaseObjects, AssignOfNilDoesNothing) {
    TWidget target;
    target.Name = "kept";
    EXPECT_NO_THROW(target.Assign(nullptr));
    EXPECT_EQ(target.Name, "kept");
    EXPECT_EQ(target.Hooks, "");
}

TEST(BaseObjects, AssignFromAnotherClassIsRefusedUnlessAllowed) {
    TOtherWidget other;
    other.Name = "other";
    TWidget target;
    target.Name = "kept";
    try {
        target.Assign(&other);
        FAIL() << "no error";
    } catch (const EkwDeveloperException& e) {
        EXPECT_EQ(e.Message(), "Developer Exception:\r\rTZRBaseObject.Assign incompatible types");
    }
    EXPECT_EQ(target.Name, "kept");
    EXPECT_EQ(target.Hooks, "") << "no hook runs on a refused copy";

    TLenientWidget lenient;
    lenient.Assign(&other);
    EXPECT_EQ(lenient.Name, "other");
}

TEST(BaseObjects, NullableIntegerFromXml) {
    struct Case {
        std::string Xml;
        std::optional<int> Expected;
    };
    const std::vector<Case> cases = {
        {"<a Id=\"12\"/>", 12}, {"<a Id=\"\"/>", std::nullopt}, {"<a/>", 7}, // absent: keeps the value
    };
    for (const auto& c : cases) {
        TNullableWidget widget;
        const TXmlDocument document = TXmlDocument::Parse(c.Xml);
        widget.FromXml(document.DocumentElement());
        EXPECT_EQ(widget.Id, c.Expected) << c.Xml;
    }
    TNullableWidget widget;
    EXPECT_THROW(widget.FromXml(TXmlDocument::Parse("<a Id=\"x1\"/>").DocumentElement()), EConvertError);
}

TEST(BaseObjects, ToFileWritesUtf8) {
    const auto path =
        std::filesystem::temp_directory_path() / ("vardell-tofile-" + std::to_string(::getpid()) + ".xml");
    TWidget widget;
    widget.Name = "Größe";
    widget.ToFile(path.string());
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_NE(content.str().find("Gr\xC3\xB6\xC3\x9F"
                                 "e"),
              std::string::npos);
    std::filesystem::remove(path);
    EXPECT_THROW(widget.ToFile("/nonexistent-folder/x.xml"), EkwException);
}

namespace {

class TWidgetList : public TkwBusinessObjectBaseList<TWidget> {};

} // namespace

TEST(BaseObjectsList, WritesEachItemUnderItsClassNameWithoutTheFirstLetterAndReadsThemBack) {
    TWidgetList list;
    for (int i = 1; i <= 3; ++i) {
        auto widget = std::make_unique<TWidget>();
        widget->Name = "w" + std::to_string(i);
        widget->Count = i;
        list.Add(std::move(widget));
    }
    TXmlDocument document;
    TXmlNode root = document.CreateDocumentElement("Widgets");
    list.ToXml(root);
    const auto children = root.ChildNodes();
    ASSERT_EQ(children.size(), 3u);
    for (const auto& child : children) {
        EXPECT_EQ(child.NodeName(), "Widget");
    }

    TWidgetList copy;
    copy.Add(std::make_unique<TWidget>()); // cleared by the read
    copy.FromXml(TXmlDocument::Parse(document.ToString()).DocumentElement());
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy[0]->Name, "w1");
    EXPECT_EQ(copy[2]->Count, 3);

    copy.FromXml(TXmlNode());
    EXPECT_EQ(copy.Count(), 0);
}

TEST(BaseObjectsList, ValidatesEveryItemAndReadsFiles) {
    TWidgetList list;
    list.Add(std::make_unique<TWidget>())->Count = 1;
    EXPECT_NO_THROW(list.Validate());
    list.Add(std::make_unique<TWidget>())->Count = -1;
    EXPECT_THROW(list.Validate(), EkwValidationException);

    const auto path =
        std::filesystem::temp_directory_path() / ("vardell-list-" + std::to_string(::getpid()) + ".xml");
    {
        std::ofstream out(path);
        out << "<Widgets><Widget Name=\"a\" Count=\"1\"/><Widget Name=\"b\" Count=\"2\"/></Widgets>";
    }
    TWidgetList read;
    read.FromFile(path.string());
    std::filesystem::remove(path);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read[1]->Name, "b");
    EXPECT_THROW(read.FromFile(path.string()), EXmlParseError);
}

TEST(BaseObjectsList, ExtractAndRemove) {
    TWidgetList list;
    TWidget* a = list.Add(std::make_unique<TWidget>());
    TWidget* b = list.Add(std::make_unique<TWidget>());
    EXPECT_EQ(list.IndexOf(b), 1);
    auto extracted = list.Extract(a);
    EXPECT_EQ(extracted.get(), a);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(list.Remove(b));
    EXPECT_FALSE(list.Remove(b));
    EXPECT_EQ(list.Extract(b), nullptr);
}
