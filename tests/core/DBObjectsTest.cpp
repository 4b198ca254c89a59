#include "core/DBObjects.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace vardell;

namespace {

// A positioned object that knows where it is.
class TPlacedThing : public TkwBusinessObject {
public:
    std::string ClassName() const override { return "TPlacedThing"; }
    TkwDualModePoint GetAbsXY() const override {
        TkwDualModePoint point;
        point.FX = TkwDualModeValue::Create(10, 254);
        return point;
    }
};

class TBareThing : public TkwBusinessObject {
public:
    std::string ClassName() const override { return "TBareThing"; }
};

// An indexed object with a field of its own, written after the inherited attributes.
class TShelf : public TIndexedDBObject {
public:
    std::string ClassName() const override { return "TShelf"; }
    void ToXml(TXmlNode ANode) const override {
        TIndexedDBObject::ToXml(ANode);
        ANode.SetAttribute("Name", Name);
    }
    void FromXml(TXmlNode ANode) override {
        TIndexedDBObject::FromXml(ANode);
        if (!ANode.IsNil()) {
            Name = ANode.AttributeText("Name");
        }
    }
    void Validate() override {
        if (Name.empty()) {
            throw EkwValidationException("A shelf needs a name");
        }
    }
    std::string Name;
};

// Counts the batches it is told about.
class TShelves : public TIndexedDBObjectList<TShelf> {
public:
    explicit TShelves(bool AAutoIndex = true)
        : TIndexedDBObjectList<TShelf>(true, AAutoIndex) {}
    int ChangedCalls = 0;

protected:
    void Changed() override { ++ChangedCalls; }
};

std::unique_ptr<TShelf> Shelf(const std::string& AName, int AIndex = 0, int AId = -1) {
    auto shelf = std::make_unique<TShelf>();
    shelf->Name = AName;
    shelf->SetIndex(AIndex);
    shelf->SetId(AId);
    return shelf;
}

std::vector<int> IndexesOf(const TShelves& AList) {
    std::vector<int> indexes;
    for (const auto& item : AList) {
        indexes.push_back(item->Index());
    }
    return indexes;
}

} // namespace

TEST(BusinessObjects, PositionsAreClearedUnlessOverridden) {
    const TBareThing bare;
    for (const TkwDualModePoint& point : {bare.AbsXY(), bare.RelXY()}) {
        EXPECT_EQ(point.FX.FValueImperial, 0);
        EXPECT_EQ(point.FX.FValueMetric, 0);
        EXPECT_EQ(point.FY.FValueImperial, 0);
        EXPECT_EQ(point.FY.FValueMetric, 0);
    }
    const TPlacedThing placed;
    const TkwBusinessObject& asBase = placed;
    EXPECT_EQ(asBase.AbsXY().FX.FValueMetric, 254) << "the override is called through the base";
    EXPECT_EQ(asBase.RelXY().FX.FValueMetric, 0);
}

TEST(DBObjects, IdIsMinusOneUntilStored) {
    TDBObject object;
    EXPECT_EQ(object.Id(), -1);
    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("DBObject");
    object.ToXml(node);
    EXPECT_EQ(node.AttributeText("Id"), "-1");

    object.SetId(42);
    TXmlNode without = node.AddChild("Without");
    object.FromXml(without);
    EXPECT_EQ(object.Id(), 42) << "an element without Id keeps the current Id";
    object.FromXml(TXmlNode());
    EXPECT_EQ(object.Id(), 42) << "a nil node changes nothing";

    without.SetAttribute("Id", 7);
    object.FromXml(without);
    EXPECT_EQ(object.Id(), 7);
    object.Clear();
    EXPECT_EQ(object.Id(), -1);

    without.SetAttribute("Id", "seven");
    EXPECT_THROW(object.FromXml(without), EConvertError);
}

TEST(DBObjects, IdAndIndexSurviveTheXmlForm) {
    TShelf shelf;
    shelf.SetId(12);
    shelf.SetIndex(3);
    shelf.Name = "Top";
    const std::string text = shelf.ToString();
    // Id and Index come first, before the class's own attributes.
    EXPECT_NE(text.find("<TShelf Id=\"12\" Index=\"3\" Name=\"Top\""), std::string::npos) << text;

    TShelf copy;
    copy.FromString(text);
    EXPECT_EQ(copy.Id(), 12);
    EXPECT_EQ(copy.Index(), 3);
    EXPECT_EQ(copy.Name, "Top");

    TShelf fresh;
    EXPECT_EQ(fresh.Index(), 0);
    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("Shelf");
    fresh.ToXml(node);
    EXPECT_EQ(node.AttributeText("Index"), "0") << "Index is always written";
    node.SetAttribute("Index", "x");
    EXPECT_THROW(fresh.FromXml(node), EConvertError);
}

TEST(DBObjects, ConstructorsThatDoNotSayHowToNumberRaise) {
    using TList = TIndexedDBObjectList<TShelf>;
    try {
        TList list;
        FAIL() << "the default constructor must raise";
    } catch (const EkwDeveloperException& e) {
        EXPECT_EQ(e.Message(), "Developer Exception:\r\r"
                               "Do not call \"constructor TIndexedObjectList.Create;\"\r\r"
                               "Instead use \"constructor TIndexedObjectList.Create(abOwnsObjects: "
                               "boolean; AAutoIndex : boolean);\"");
    }
    EXPECT_THROW(TList(true), EkwDeveloperException);
    EXPECT_THROW(TList(false, true), EkwDeveloperException) << "the list always owns its items";
    const TList list(true, false);
    EXPECT_FALSE(list.AutoIndex());
    const TIndexedDBObjectList<> plain(true, true);
    EXPECT_TRUE(plain.AutoIndex());
    EXPECT_EQ(plain.NextIndex(), 1);
}

TEST(DBObjects, NextIndexIsTheHighestPlusOne) {
    struct TCase {
        std::vector<int> Indexes;
        int Next;
    };
    const TCase cases[] = {
        {{}, 1}, {{3, 7, 5}, 8}, {{0, 0}, 1}, {{-4, -2}, 1}, {{2, 2}, 3}, {{9}, 10},
    };
    for (const auto& c : cases) {
        TShelves list(false);
        for (int index : c.Indexes) {
            list.Add(Shelf("s", index));
        }
        EXPECT_EQ(list.NextIndex(), c.Next) << c.Indexes.size();
    }
}

TEST(DBObjects, AutoIndexNumbersNewItems) {
    TShelves list;
    TShelf* first = list.Add(Shelf("a", 50));
    EXPECT_EQ(first->Index(), 1) << "the item's own Index is replaced";
    list.Add(Shelf("b"));
    TShelf* inserted = list.Insert(0, Shelf("c"));
    EXPECT_EQ(inserted->Index(), 3);
    EXPECT_EQ(list.IndexOf(inserted), 0) << "Insert takes a list position";
    list.Insert(3, Shelf("d"));
    EXPECT_EQ(IndexesOf(list), (std::vector<int>{3, 1, 2, 4}));

    EXPECT_THROW(list.Insert(5, Shelf("e")), std::out_of_range);
    EXPECT_THROW(list.Insert(-1, Shelf("e")), std::out_of_range);
    EXPECT_THROW(list.Add(nullptr), EkwDeveloperException);
    EXPECT_THROW(list.Insert(0, nullptr), EkwDeveloperException);
    EXPECT_EQ(list.Count(), 4) << "refused items do not join";

    TShelves manual(false);
    EXPECT_EQ(manual.Add(Shelf("x", 50))->Index(), 50) << "without AutoIndex the item keeps its Index";
    EXPECT_EQ(manual.Insert(0, Shelf("y", 7))->Index(), 7);
    manual.SetAutoIndex(true);
    EXPECT_EQ(manual.Add(Shelf("z", 1))->Index(), 51);

    TShelves full(false);
    full.Add(Shelf("max", std::numeric_limits<int>::max()));
    full.SetAutoIndex(true);
    EXPECT_THROW(full.Add(Shelf("next")), EkwDeveloperException) << "no Index is left after the greatest";
    EXPECT_EQ(full.Count(), 1);
}

TEST(DBObjects, FindingItems) {
    TShelves list(false);
    list.Add(Shelf("a", 4, 100));
    list.Add(Shelf("b", 2, 200));
    list.Add(Shelf("c", 4, 100));
    list.Add(Shelf("d", 9, -1));

    EXPECT_EQ(list.ItemByIndex(4)->Name, "a") << "the earlier of two with the same Index";
    EXPECT_EQ(list.ItemByIndex(9)->Name, "d");
    EXPECT_EQ(list.ItemByIndex(5), nullptr);
    EXPECT_EQ(list.ItemById(100)->Name, "a");
    EXPECT_EQ(list.ItemById(200)->Name, "b");
    EXPECT_EQ(list.ItemById(300), nullptr);
    EXPECT_EQ(list.ItemIdCount(100), 2);
    EXPECT_EQ(list.ItemIdCount(-1), 1);
    EXPECT_EQ(list.ItemIdCount(300), 0);

    EXPECT_EQ(list.GetItem(1)->Name, "b");
    list.SetItem(1, Shelf("replacement", 6, 600));
    EXPECT_EQ(list.GetItem(1)->Name, "replacement");
    EXPECT_EQ(list.GetItem(1)->Index(), 6);
    EXPECT_EQ(list.ItemById(200), nullptr) << "the replaced item has left the list";
    EXPECT_THROW(list.GetItem(4), std::out_of_range);
    EXPECT_THROW(list.SetItem(4, Shelf("x")), std::out_of_range);
    EXPECT_THROW(list.SetItem(0, nullptr), EkwDeveloperException);
    EXPECT_EQ(list.Count(), 4);
}

TEST(DBObjects, UpdateBrackets) {
    struct TCase {
        const char* Name;
        const char* Steps; // b = BeginUpdate, e = EndUpdate
        int Changed;
    };
    const TCase cases[] = {
        {"one bracket", "be", 1},
        {"nested brackets call once, at the outer end", "bbee", 1},
        {"two brackets in turn", "bebe", 2},
        {"an open bracket", "bbe", 0},
        {"an unmatched end spoils the next bracket", "ebe", 0},
        {"two unmatched ends", "eebebbee", 0},
    };
    for (const auto& c : cases) {
        TShelves list;
        for (const char* step = c.Steps; *step != '\0'; ++step) {
            if (*step == 'b') {
                list.BeginUpdate();
            } else {
                list.EndUpdate();
            }
        }
        EXPECT_EQ(list.ChangedCalls, c.Changed) << c.Name;
    }
}

TEST(DBObjects, ValidateStopsAtTheFirstProblem) {
    TShelves list;
    list.Add(Shelf("a"));
    list.Add(Shelf(""));
    list.Add(Shelf("c"));
    EXPECT_THROW(list.Validate(), EkwValidationException);
    list.GetItem(1)->Name = "b";
    EXPECT_NO_THROW(list.Validate());
}

TEST(DBObjects, ListXmlKeepsTheStoredIndexes) {
    TShelves source(false);
    source.Add(Shelf("a", 2, 11));
    source.Add(Shelf("b", 9, 12));
    source.Add(Shelf("c", 5, -1));
    TXmlDocument document;
    TXmlNode root = document.CreateDocumentElement("Shelves");
    source.ToXml(root);
    ASSERT_EQ(root.ChildNodes().size(), 3u);
    EXPECT_EQ(root.FirstChild().NodeName(), "Shelf");

    TShelves read(false);
    read.Add(Shelf("old"));
    read.FromXml(root);
    EXPECT_EQ(IndexesOf(read), (std::vector<int>{2, 9, 5})) << "gaps are kept";
    EXPECT_EQ(read.GetItem(0)->Id(), 11);
    EXPECT_EQ(read.GetItem(2)->Id(), -1);
    EXPECT_EQ(read.GetItem(1)->Name, "b");
    EXPECT_TRUE(read.AutoIndex()) << "AutoIndex is on after reading";
    EXPECT_EQ(read.Add(Shelf("d"))->Index(), 10);

    // Also a list that numbers its items keeps the stored indexes while reading.
    TShelves numbering(true);
    numbering.FromXml(root);
    EXPECT_EQ(IndexesOf(numbering), (std::vector<int>{2, 9, 5}));

    // A failed read leaves the list numbering its items.
    root.FirstChild().SetAttribute("Index", "two");
    TShelves failed(false);
    EXPECT_THROW(failed.FromXml(root), EConvertError);
    EXPECT_TRUE(failed.AutoIndex());
}
