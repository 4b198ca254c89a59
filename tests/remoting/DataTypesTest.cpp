/*
 * Checks the values that table fields hold and the names that find those fields. Two sets of rules
 * are kept apart: FitsType is strict about the kind of value a field may store, while the As
 * methods convert between some kinds and raise EConvertError for the rest. Null passes through
 * both, fitting the field types tried and reading as zero or empty. The remaining tests cover
 * display text, lookup by name without regard to case, and the names of the types.
 */
#include "remoting/DataTypes.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vardell;

namespace {

// Kept as int64_t so that cInt32Max + 1 and cInt32Min - 1 below are real values and not an
// overflow.
constexpr int64_t cInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t cInt32Min = std::numeric_limits<int32_t>::min();

struct TFitsCase {
    const char* Name;
    TDAValue Value;
    TDAFieldType Type;
    bool Fits;
};

// Fitting is not converting: a Boolean reads as an integer through AsInteger, yet does not fit an
// Integer field. Text fits String, WideString and Blob alike, and an integer must also lie within
// 32 bits.
TEST(DataTypesTest, FitsTypeAcceptsOnlyTheFieldsOwnKindOfValue) {
    const TDateTime when = EncodeDateTime(2020, 1, 2, 3, 4, 5);
    const TFitsCase cases[] = {
        {"null integer", TDAValue::Null(), TDAFieldType::Integer, true},
        {"null blob", TDAValue::Null(), TDAFieldType::Blob, true},
        {"null date", TDAValue::Null(), TDAFieldType::DateTime, true},
        {"int32 max", TDAValue::Integer(cInt32Max), TDAFieldType::Integer, true},
        {"int32 min", TDAValue::Integer(cInt32Min), TDAFieldType::Integer, true},
        {"above int32", TDAValue::Integer(cInt32Max + 1), TDAFieldType::Integer, false},
        {"below int32", TDAValue::Integer(cInt32Min - 1), TDAFieldType::Integer, false},
        {"bool as integer", TDAValue::Boolean(true), TDAFieldType::Integer, false},
        {"float as integer", TDAValue::Float(1.0), TDAFieldType::Integer, false},
        {"text as integer", TDAValue::Text("1"), TDAFieldType::Integer, false},
        {"text as widestring", TDAValue::Text("x"), TDAFieldType::WideString, true},
        {"text as string", TDAValue::Text(""), TDAFieldType::String, true},
        {"text as blob", TDAValue::Text(std::string("\0", 1)), TDAFieldType::Blob, true},
        {"integer as text", TDAValue::Integer(1), TDAFieldType::WideString, false},
        {"bool as boolean", TDAValue::Boolean(false), TDAFieldType::Boolean, true},
        {"integer as boolean", TDAValue::Integer(1), TDAFieldType::Boolean, false},
        {"float as float", TDAValue::Float(0.5), TDAFieldType::Float, true},
        {"integer as float", TDAValue::Integer(1), TDAFieldType::Float, false},
        {"date as date", TDAValue::DateTime(when), TDAFieldType::DateTime, true},
        {"text as date", TDAValue::Text("2020-01-02"), TDAFieldType::DateTime, false},
        {"date as integer", TDAValue::DateTime(when), TDAFieldType::Integer, false},
    };
    for (const TFitsCase& c : cases)
        EXPECT_EQ(c.Value.FitsType(c.Type), c.Fits) << c.Name;
}

TEST(DataTypesTest, NullReadsAsTheZeroOfEveryType) {
    const TDAValue null;
    EXPECT_TRUE(null.IsNull());
    EXPECT_EQ(null.AsInteger(), 0);
    EXPECT_EQ(null.AsText(), "");
    EXPECT_EQ(null.AsString(), "");
    EXPECT_FALSE(null.AsBoolean());
    EXPECT_EQ(null.AsFloat(), 0.0);
    EXPECT_EQ(null.AsDateTime(), TDateTime{});
}

// Any integer but 0 reads as true, negative ones included.
TEST(DataTypesTest, IntegersAndBooleansConvertBetweenEachOtherAndToFloat) {
    EXPECT_EQ(TDAValue::Boolean(true).AsInteger(), 1);
    EXPECT_EQ(TDAValue::Boolean(false).AsInteger(), 0);
    EXPECT_TRUE(TDAValue::Integer(-7).AsBoolean());
    EXPECT_FALSE(TDAValue::Integer(0).AsBoolean());
    EXPECT_EQ(TDAValue::Integer(cInt32Min).AsFloat(), static_cast<double>(cInt32Min));
    EXPECT_EQ(TDAValue::Boolean(true).AsFloat(), 1.0);
    EXPECT_EQ(TDAValue::Float(2.25).AsFloat(), 2.25);
    // A value holds 64 bits; the 32-bit range is a matter for FitsType, so reading must not cut
    // the number off.
    EXPECT_EQ(TDAValue::Integer(cInt32Max + 5).AsInteger(), cInt32Max + 5);
}

// Text is not parsed, even when it looks like a number, and AsText does not format: display text
// of other kinds comes from AsString.
TEST(DataTypesTest, ConversionsThatMakeNoSenseRaiseConvertError) {
    EXPECT_THROW(TDAValue::Integer(1).AsText(), EConvertError);
    EXPECT_THROW(TDAValue::Boolean(true).AsText(), EConvertError);
    EXPECT_THROW(TDAValue::Text("1").AsInteger(), EConvertError);
    EXPECT_THROW(TDAValue::Text("True").AsBoolean(), EConvertError);
    EXPECT_THROW(TDAValue::Text("1.5").AsFloat(), EConvertError);
    EXPECT_THROW(TDAValue::Float(1.5).AsInteger(), EConvertError);
    EXPECT_THROW(TDAValue::Integer(1).AsDateTime(), EConvertError);
    EXPECT_THROW(TDAValue::DateTime(EncodeDateTime(2020, 1, 1)).AsFloat(), EConvertError);
}

TEST(DataTypesTest, AsStringGivesDisplayTextOfEveryValue) {
    EXPECT_EQ(TDAValue::Integer(-12).AsString(), "-12");
    EXPECT_EQ(TDAValue::Text("abc").AsString(), "abc");
    EXPECT_EQ(TDAValue::Boolean(true).AsString(), "True");
    EXPECT_EQ(TDAValue::Boolean(false).AsString(), "False");
    // The short form, not the digits of the nearest double, 0.1000000000000000055.
    EXPECT_EQ(TDAValue::Float(0.1).AsString(), "0.1");
    EXPECT_EQ(TDAValue::DateTime(EncodeDateTime(2024, 2, 29, 7, 8, 9)).AsString(), "2024-02-29 07:08:09");
    // Milliseconds appear only when they are not zero, padded to three digits: 45 becomes .045.
    EXPECT_EQ(TDAValue::DateTime(EncodeDateTime(2024, 2, 29, 7, 8, 9, 45)).AsString(),
              "2024-02-29 07:08:09.045");
}

// The two byte pairs below are the small and the capital e with acute in UTF-8. Their second
// bytes, A9 and 89, differ by 0x20 just as ASCII cases do, so folding by that bit alone would
// wrongly match them.
TEST(DataTypesTest, NamesCompareWithoutRegardToAsciiCase) {
    EXPECT_TRUE(SameDAName("AccountID", "accountid"));
    EXPECT_TRUE(SameDAName("", ""));
    EXPECT_FALSE(SameDAName("AccountId", "AccountIds"));
    EXPECT_FALSE(SameDAName("Id", "Ix"));
    // Only ASCII letters fold: the bytes of other characters must match exactly.
    EXPECT_FALSE(SameDAName("\xC3\xA9", "\xC3\x89"));

    const TDASchema schema{
        {{"Id", TDAFieldType::Integer, 0}, {"LastDateModified", TDAFieldType::DateTime, 0}}};
    // IndexOf follows the same rule as SameDAName and gives the position from 0, or -1 for an
    // unknown name.
    EXPECT_EQ(schema.IndexOf("id"), 0);
    EXPECT_EQ(schema.IndexOf("LASTDATEMODIFIED"), 1);
    EXPECT_EQ(schema.IndexOf("Missing"), -1);
}

TEST(DataTypesTest, FieldTypesHaveTheirNames) {
    // The names are C strings, so STREQ compares their characters, case included, where EQ would
    // compare pointers.
    EXPECT_STREQ(DAFieldTypeName(TDAFieldType::Integer), "Integer");
    EXPECT_STREQ(DAFieldTypeName(TDAFieldType::WideString), "WideString");
    EXPECT_STREQ(DAFieldTypeName(TDAFieldType::Blob), "Blob");
    EXPECT_STREQ(DAFieldTypeName(TDAFieldType::DateTime), "DateTime");
}

} // namespace
