/*
 * Checks the macros that read and write an object's fields as XML from one list of rows, each
 * giving a kind, a name and a variable. A sample with fields of the different kinds is written
 * from its list, read back and compared as text, and then read from elements with a value missing
 * or damaged. The kind decides whether an absent value raises, keeps what was there or resets it.
 * A second, smaller list is read both row by row and as a whole, to show what a failure part-way
 * leaves behind in each case.
 */
#include "core/XmlAttributeTable.h"

#include "core/Exceptions.h"
#include "core/ZRValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace vardell;

namespace {

// One value of every kind.
struct TSample {
    TZRValue Measure{TUnitType::utLinear};
    bool Flag = false;
    // The defaults of the optional fields differ from the values in cFilled, so a kept default can
    // be told from a value that was read.
    bool Optional = true;
    // Starts as true because an absent attribute has to turn it to false; a false default would
    // hide a read that does nothing.
    bool OrFalse = true;
    int Count = 0;
    double Fixed = 0;
    TLength Length;
    TLength OptionalLength = 7.0;
    double General = 0;
    TPartOrientation Orientation = TPartOrientation::poUndefined;
    TPageSize PageSize = TPageSize::psA4;
    std::string Text;
    std::string OptionalText = "kept";
};

// One list serves both directions, so a field cannot be written under one name and read under
// another. The order of the attribute rows is the order in the written text. The rows name ASample
// directly, so a function that expands the list needs a parameter of that name.
#define VARDELL_SAMPLE_FIELDS(F)                                                                             \
    F(Boolean, "Flag", ASample.Flag)                                                                         \
    F(Child, "Measure", ASample.Measure)                                                                     \
    F(BooleanIfPresent, "Optional", ASample.Optional)                                                        \
    F(BooleanOrFalse, "OrFalse", ASample.OrFalse)                                                            \
    F(Integer, "Count", ASample.Count)                                                                       \
    F(FixedFloat, "Fixed", ASample.Fixed)                                                                    \
    F(FixedFloat, "Length", ASample.Length)                                                                  \
    F(FixedFloatIfPresent, "OptionalLength", ASample.OptionalLength)                                         \
    F(GeneralFloat, "General", ASample.General)                                                              \
    F(Ordinal, "Orientation", ASample.Orientation)                                                           \
    F(StoredOrdinal, "PageSize", ASample.PageSize)                                                           \
    F(String, "Text", ASample.Text)                                                                          \
    F(StringIfPresent, "OptionalText", ASample.OptionalText)

void ReadSample(TXmlNode ANode, TSample& ASample) {
    VARDELL_XML_READ_FIELDS(VARDELL_SAMPLE_FIELDS);
}

// Expands the same rows against a const sample, so writing cannot alter it.
void WriteSample(TXmlNode ANode, const TSample& ASample) {
    VARDELL_XML_WRITE_FIELDS(VARDELL_SAMPLE_FIELDS);
}

// Three values read as a whole.
struct TStaged {
    int First = 1;
    int Second = 2;
    TPartOrientation Third = TPartOrientation::poLeft;
};

// The rows name bare variables instead of members, so the functions that expand the list must
// first provide First, Second and Third.
#define VARDELL_STAGED_FIELDS(F)                                                                             \
    F(Integer, "First", First) F(Integer, "Second", Second) F(Ordinal, "Third", Third)

void ReadStaged(TXmlNode ANode, TStaged& AStaged) {
    // References, so that what the list assigns to these names ends up in AStaged.
    int& First = AStaged.First;
    int& Second = AStaged.Second;
    TPartOrientation& Third = AStaged.Third;
    VARDELL_XML_READ_FIELDS_STAGED(VARDELL_STAGED_FIELDS);
}

// The same rows without staging, as a contrast: values read before a failure stay in AStaged.
void ReadUnstaged(TXmlNode ANode, TStaged& AStaged) {
    int& First = AStaged.First;
    int& Second = AStaged.Second;
    TPartOrientation& Third = AStaged.Third;
    VARDELL_XML_READ_FIELDS(VARDELL_STAGED_FIELDS);
}

// Compared character by character with the writer's output, so spacing, attribute order, the ".0"
// of whole floats and the escaped ampersand all matter. Measure comes second in the list but
// appears last here, being a child element and not an attribute.
const std::string cFilled =
    R"(<?xml version="1.0"?><E Flag="true" Optional="false" OrFalse="true" Count="-3")"
    R"( Fixed="2.5" Length="12.25" OptionalLength="3.0" General="0.1" Orientation="2")"
    R"( PageSize="1" Text="a &amp; b" OptionalText="mine">)"
    R"(<Measure ValueImperial="1.5" ValueMetric="38.0"/></E>)";

// The same values as in cFilled, given as members; the two have to be changed together. It also
// shows the stored ordinals: 2 is poRight and 1 is psLetter.
TSample Filled() {
    TSample sample;
    sample.Measure.Assign(1.5, 38.0);
    sample.Flag = true;
    sample.Optional = false;
    sample.OrFalse = true;
    sample.Count = -3;
    sample.Fixed = 2.5;
    sample.Length = 12.25;
    sample.OptionalLength = 3.0;
    sample.General = 0.1;
    sample.Orientation = TPartOrientation::poRight;
    sample.PageSize = TPageSize::psLetter;
    sample.Text = "a & b";
    sample.OptionalText = "mine";
    return sample;
}

// Samples are compared through this text, which takes in the rows of the list at once.
std::string Written(const TSample& ASample) {
    TXmlDocument document;
    WriteSample(document.CreateDocumentElement("E"), ASample);
    return document.ToString();
}

// The filled sample's element with one attribute taken away (or replaced by AReplacement).
TXmlDocument Without(const std::string& AName, const std::string& AReplacement = {}) {
    // Parsed anew on each call, so that a value removed for one case is present again in the next.
    TXmlDocument document = TXmlDocument::Parse(cFilled);
    TXmlNode node = document.DocumentElement();
    node.RemoveAttribute(AName);
    // An empty replacement means removal only, so this helper cannot produce an attribute with an
    // empty value.
    if (!AReplacement.empty()) {
        node.SetAttribute(AName, AReplacement);
    }
    return document;
}

} // namespace

TEST(XmlAttributeTable, TheListWritesEveryValueInItsOrderAndEncoding) {
    EXPECT_EQ(Written(Filled()), cFilled);
    // A zero measure writes no element.
    TSample empty;
    EXPECT_EQ(Written(empty).find("<Measure"), std::string::npos);
}

TEST(XmlAttributeTable, TheListReadsBackWhatItWrote) {
    TSample sample;
    ReadSample(TXmlDocument::Parse(cFilled).DocumentElement(), sample);
    // Writing the sample again covers the whole list; the direct checks after it would also notice
    // a reader and a writer that are wrong in the same way.
    EXPECT_EQ(Written(sample), cFilled);
    EXPECT_EQ(sample.Measure.ValueMetric(), 38.0);
    EXPECT_EQ(sample.Length, TLength(12.25));
    EXPECT_EQ(sample.Orientation, TPartOrientation::poRight);
    EXPECT_EQ(sample.Text, "a & b");
}

TEST(XmlAttributeTable, AbsentValuesFollowTheirKind) {
    struct TCase {
        const char* Name;
        bool Raises;
        // Null for the rows that raise, and called only for the others.
        std::function<bool(const TSample&)> Holds;
    };
    const TCase cases[] = {
        {"Flag", true, nullptr},
        {"Count", true, nullptr},
        {"Fixed", true, nullptr},
        {"Length", true, nullptr},
        {"General", true, nullptr},
        {"Orientation", true, nullptr},
        {"PageSize", true, nullptr},
        {"Text", true, nullptr},
        // Kept: the sample read into holds its own value before.
        {"Optional", false, [](const TSample& S) { return S.Optional; }},
        {"OptionalLength", false, [](const TSample& S) { return S.OptionalLength == TLength(7.0); }},
        {"OptionalText", false, [](const TSample& S) { return S.OptionalText == "kept"; }},
        {"OrFalse", false, [](const TSample& S) { return !S.OrFalse; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TXmlDocument document = Without(c.Name);
        // A new sample for each row, since the rows about kept values rely on the defaults.
        TSample sample;
        if (c.Raises) {
            try {
                ReadSample(document.DocumentElement(), sample);
                ADD_FAILURE() << "read without its required value";
            } catch (const EConvertError& error) {
                // The message has to name the attribute in quotes; with them, "Text" is not
                // mistaken for the end of "OptionalText".
                EXPECT_NE(std::string(error.what()).find(std::string("\"") + c.Name + "\""),
                          std::string::npos)
                    << error.what();
            }
        } else {
            ReadSample(document.DocumentElement(), sample);
            EXPECT_TRUE(c.Holds(sample));
        }
    }
    // A missing child element reads as zero.
    TSample sample;
    // Filled with other values first, so that the zeros afterwards must come from the read.
    sample.Measure.Assign(1.0, 25.0);
    TXmlDocument document = TXmlDocument::Parse(cFilled);
    document.DocumentElement().ChildNamed("Measure").Remove();
    ReadSample(document.DocumentElement(), sample);
    EXPECT_EQ(sample.Measure.ValueMetric(), 0.0);
    EXPECT_EQ(sample.Measure.ValueImperial(), 0.0);
}

TEST(XmlAttributeTable, OrdinalsAreCheckedOnlyWhereTheKindSaysSo) {
    TSample sample;
    // A stored ordinal is taken unchecked, and 9 is written back as 9, so a number survives a
    // round trip unaltered. The temporary document lives until the end of the statement, which
    // covers the read.
    ReadSample(Without("PageSize", "9").DocumentElement(), sample);
    EXPECT_EQ(static_cast<int>(sample.PageSize), 9);
    EXPECT_NE(Written(sample).find("PageSize=\"9\""), std::string::npos);

    // 4 lies just above poBoth, which is 3; the others are a negative number and a text that is no
    // number.
    for (const char* ordinal : {"4", "-1", "x"}) {
        SCOPED_TRACE(ordinal);
        TSample checked;
        EXPECT_THROW(ReadSample(Without("Orientation", ordinal).DocumentElement(), checked), EConvertError);
    }
    // Besides a word, these are a number beyond the range of a double and "nan", which common
    // number parsers would accept.
    for (const char* number : {"ten", "1e999", "nan"}) {
        SCOPED_TRACE(number);
        TSample fixed;
        EXPECT_THROW(ReadSample(Without("Fixed", number).DocumentElement(), fixed), EConvertError);
    }
}

TEST(XmlAttributeTable, AStagedListChangesNothingWhenOneValueFails) {
    // Only the third value is damaged, so the first two have been converted by the time the read
    // fails.
    const TXmlDocument damaged = TXmlDocument::Parse(R"(<E First="10" Second="20" Third="7"/>)");
    TStaged staged;
    EXPECT_THROW(ReadStaged(damaged.DocumentElement(), staged), EConvertError);
    EXPECT_EQ(staged.First, 1);
    EXPECT_EQ(staged.Second, 2);
    // Read row by row, the values before the damaged one are taken.
    TStaged unstaged;
    EXPECT_THROW(ReadUnstaged(damaged.DocumentElement(), unstaged), EConvertError);
    EXPECT_EQ(unstaged.First, 10);

    const TXmlDocument sound = TXmlDocument::Parse(R"(<E First="10" Second="20" Third="3"/>)");
    // Reads into the object whose staged read failed before, showing that the values are taken
    // once the whole list converts.
    ReadStaged(sound.DocumentElement(), staged);
    EXPECT_EQ(staged.First, 10);
    EXPECT_EQ(staged.Second, 20);
    EXPECT_EQ(staged.Third, TPartOrientation::poBoth);
}
