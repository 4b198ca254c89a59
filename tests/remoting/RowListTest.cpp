// The packed rows of a table: values read back as they were added, a non-const list that
// hands out rows of values to change, comparisons, and the in-place forms of the envelope
// and the answer.
#include "remoting/BinaryStream.h"
#include "remoting/DataTypes.h"
#include "remoting/Envelope.h"
#include "remoting/Message.h"
#include "remoting/RemotingErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vardell {
namespace {

TDateTime Ms(int64_t AMs) {
    return TDateTime{std::chrono::milliseconds{AMs}};
}

// Rows of every kind of value, of several lengths, with the edges of each kind.
std::vector<TDARow> SampleRows() {
    // Tests pick values from here by position: [4][2] is the negative zero and [5][1] the text
    // after a null. A new row belongs at the end, or those indexes move. The text of 70000 bytes
    // has a length that 16 bits cannot hold.
    return {
        {},
        {TDAValue::Null()},
        {TDAValue::Integer(0), TDAValue::Integer(-1), TDAValue::Integer(std::numeric_limits<int32_t>::max()),
         TDAValue::Integer(std::numeric_limits<int32_t>::min()),
         TDAValue::Integer(int64_t(std::numeric_limits<int32_t>::max()) + 1),
         TDAValue::Integer(std::numeric_limits<int64_t>::min())},
        {TDAValue::Text(""), TDAValue::Text(std::string("a\0b\xff", 4)),
         TDAValue::Text(std::string(70000, 'x'))},
        {TDAValue::Boolean(false), TDAValue::Boolean(true), TDAValue::Float(-0.0), TDAValue::Float(1e308),
         TDAValue::Float(std::numeric_limits<double>::denorm_min()), TDAValue::DateTime(Ms(-62135596800000)),
         TDAValue::DateTime(Ms(1700000000123))},
        {TDAValue::Null(), TDAValue::Text("after a null"), TDAValue::Null(), TDAValue::Integer(7),
         TDAValue::Null()},
    };
}

TEST(RowListTest, GivesBackEveryValueAsItWasAdded) {
    const std::vector<TDARow> rows = SampleRows();
    TDARowList list;
    for (const TDARow& row : rows)
        list.push_back(row);
    // Through a const reference [] gives a TRowRef onto the packed row; on the list itself it
    // would hand out a TDARow to change.
    const TDARowList& packed = list;
    ASSERT_EQ(packed.size(), rows.size());
    // One vector serves rows of 0, 1, 6, 3, 7 and 5 values, so the size check below also shows
    // that Cells drops what the row before left.
    std::vector<TDACellView> cells;
    for (size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(r);
        const TDARowList::TRowRef row = packed[r];
        ASSERT_EQ(row.size(), rows[r].size());
        EXPECT_EQ(row.ToRow(), rows[r]);
        row.Cells(cells);
        ASSERT_EQ(cells.size(), rows[r].size());
        for (size_t f = 0; f < rows[r].size(); ++f) {
            EXPECT_EQ(row[f], rows[r][f]) << f;
            EXPECT_EQ(cells[f].Value(), rows[r][f]) << f;
        }
    }
    // The sign of a negative zero survives, which == on doubles does not tell.
    EXPECT_TRUE(std::signbit(packed[4][2].AsFloat()));
    EXPECT_EQ(packed.ToRows(), rows);
    EXPECT_EQ(packed, rows);
}

TEST(RowListTest, RowsAddedValueByValueEqualRowsAddedWhole) {
    TDARowList byValue;
    // BeginRow tells how many values follow, here six Add calls. BeginRow(0) below needs none and
    // is a whole row by itself.
    byValue.BeginRow(6);
    byValue.AddNull();
    byValue.AddInteger(int64_t(1) << 40);
    byValue.AddText("text");
    byValue.AddBoolean(true);
    byValue.AddFloat(2.5);
    byValue.AddDateTime(1700000000123);
    byValue.BeginRow(0);
    const TDARowList whole{{TDAValue::Null(), TDAValue::Integer(int64_t(1) << 40), TDAValue::Text("text"),
                            TDAValue::Boolean(true), TDAValue::Float(2.5),
                            TDAValue::DateTime(Ms(1700000000123))},
                           {}};
    EXPECT_EQ(byValue, whole);
    // Both lists have two rows and end in an empty one, so only the first row tells them apart.
    EXPECT_FALSE(byValue == (TDARowList{{TDAValue::Null()}, {}}));
    EXPECT_FALSE(byValue == TDARowList{});
}

TEST(RowListTest, ANonConstListHandsOutRowsToChange) {
    const std::vector<TDARow> rows = SampleRows();
    TDARowList list(rows);
    list[5][1] = TDAValue::Text("changed");
    // The loop also reaches the empty first row, which grows to the one value 99.
    for (TDARow& row : list)
        row.push_back(TDAValue::Integer(99));
    list.push_back({TDAValue::Boolean(false)});
    // Adding value by value has to work also after rows were handed out for changing.
    list.BeginRow(2);
    list.AddText("by value");
    list.AddNull();

    std::vector<TDARow> expected = rows;
    expected[5][1] = TDAValue::Text("changed");
    for (TDARow& row : expected)
        row.push_back(TDAValue::Integer(99));
    expected.push_back({TDAValue::Boolean(false)});
    expected.push_back({TDAValue::Text("by value"), TDAValue::Null()});
    const TDARowList& changed = list;
    EXPECT_EQ(changed, expected);
    EXPECT_EQ(changed[5][1].AsText(), "changed");
    EXPECT_EQ(changed.back().size(), 2u);
    // Packed and unpacked lists of the same rows are equal either way round.
    EXPECT_EQ(TDARowList(expected), changed);
    EXPECT_EQ(changed, TDARowList(expected));
}

TEST(RowListTest, ReadingPastTheEndRaises) {
    const TDARowList list{{TDAValue::Integer(1)}};
    EXPECT_THROW(list.at(1), std::out_of_range);
    EXPECT_THROW(list.at(0).at(1), std::out_of_range);
    EXPECT_EQ(list.at(0).at(0), TDAValue::Integer(1));
    // The copy is not const, so at goes through the form that hands out rows to change, and must
    // check the index as well.
    TDARowList copy = list;
    EXPECT_THROW(copy.at(1), std::out_of_range);
}

TEST(RowListTest, ACellFitsTheTypesItsValueFits) {
    using T = TDAFieldType;
    struct TCase {
        TDAValue Value;
        std::vector<TDAFieldType> Fits; // every other type is refused
    };
    // Integer(1 << 33) fits nothing, as an Integer field holds 32 bits, and an integer is not
    // taken for a Float either.
    const std::vector<TCase> cases = {
        {TDAValue::Null(),
         {T::Integer, T::WideString, T::String, T::Boolean, T::Float, T::DateTime, T::Blob}},
        {TDAValue::Integer(5), {T::Integer}},
        {TDAValue::Integer(int64_t(1) << 33), {}},
        {TDAValue::Text("t"), {T::WideString, T::String, T::Blob}},
        {TDAValue::Boolean(true), {T::Boolean}},
        {TDAValue::Float(1.5), {T::Float}},
        {TDAValue::DateTime(Ms(5)), {T::DateTime}},
    };
    TDARow row;
    for (const TCase& c : cases)
        row.push_back(c.Value);
    // All values stand in one row, so cell i of row 0 is the value of cases[i].
    const TDARowList list{row};
    for (size_t i = 0; i < cases.size(); ++i)
        for (int type = 0; type < cDAFieldTypeCount; ++type) {
            const auto fieldType = static_cast<TDAFieldType>(type);
            const TDAValue& value = cases[i].Value;
            const bool fits =
                std::find(cases[i].Fits.begin(), cases[i].Fits.end(), fieldType) != cases[i].Fits.end();
            // The view of a value, the packed cell and the value itself must agree. For Text("t")
            // each says yes to WideString, String and Blob and no to the other four types.
            EXPECT_EQ(ViewOf(value).FitsType(fieldType), value.FitsType(fieldType))
                << value.AsString() << " as " << type;
            EXPECT_EQ(list[0].Cell(i).FitsType(fieldType), fits) << value.AsString() << " as " << type;
            EXPECT_EQ(value.FitsType(fieldType), fits) << value.AsString() << " as " << type;
        }
}

TEST(EnvelopeInPlaceTest, SealsAndOpensLikeTheCopyingForms) {
    const TAesEnvelope envelope("in-place-pw");
    const std::string plain = std::string("plain \0 text ", 13) + std::string(5000, 'p');
    TEnvelopeInfo sealedInfo;
    // The in-place form gets a copy to use up, as plain is still needed for the comparisons.
    const std::string sealed = envelope.SealInPlace(std::string(plain), "binding", &sealedInfo);
    // Only the sizes are compared: a sealed text carries a nonce and the time of sending, so two
    // seals of the same text may differ in their bytes.
    EXPECT_EQ(sealed.size(), envelope.Seal(plain, "binding").size());
    TEnvelopeInfo openedInfo;
    EXPECT_EQ(envelope.Open(sealed, "binding", &openedInfo), plain);
    EXPECT_EQ(openedInfo.Nonce, sealedInfo.Nonce);
    EXPECT_EQ(openedInfo.SentAtMs, sealedInfo.SentAtMs);
    EXPECT_EQ(envelope.OpenInPlace(envelope.Seal(plain, "binding"), "binding"), plain);
    EXPECT_EQ(envelope.OpenInPlace(envelope.SealInPlace(std::string())), "");

    // The binding and the password are both part of the check: another binding, a left-out one or
    // another password raises instead of giving wrong text.
    EXPECT_THROW(envelope.OpenInPlace(std::string(sealed), "another binding"), EEnvelopeError);
    EXPECT_THROW(envelope.OpenInPlace(std::string(sealed)), EEnvelopeError);
    EXPECT_THROW(TAesEnvelope("another-pw").OpenInPlace(std::string(sealed), "binding"), EEnvelopeError);
    for (size_t at : {size_t(0), size_t(3), sealed.size() / 2, sealed.size() - 1}) {
        std::string altered = sealed;
        // Flipping the lowest bit gives a different byte, whatever was there. The places include
        // the first byte, the middle and the last byte.
        altered[at] = static_cast<char>(altered[at] ^ 0x01);
        EXPECT_THROW(envelope.OpenInPlace(std::move(altered), "binding"), EEnvelopeError) << at;
    }
    EXPECT_THROW(envelope.OpenInPlace(sealed.substr(0, 20), "binding"), EEnvelopeError);
}

TEST(AnswerInPlaceTest, TakingTheBytesDecodesAsReadingThem) {
    const std::vector<TRemoteAnswer> answers = {
        {false, "", "", std::string("result \0 bytes", 14)},
        {false, "", "", ""},
        {true, "EDataServiceError", "Unknown table.", ""},
    };
    for (const TRemoteAnswer& answer : answers) {
        const std::string bytes = EncodeAnswer(answer);
        EXPECT_EQ(DecodeAnswer(std::string(bytes)), answer);
        EXPECT_THROW(DecodeAnswer(bytes + "x"), ERemotingFormatError);
        EXPECT_THROW(DecodeAnswer(bytes.substr(0, bytes.size() - 1)), ERemotingFormatError);
    }
    std::string badFlag = EncodeAnswer(answers[0]);
    // Byte 6 is the exception flag, after the magic in bytes 0 to 3 and the version in 4 and 5.
    // Only 0 and 1 are valid.
    badFlag[6] = 2;
    EXPECT_THROW(DecodeAnswer(std::move(badFlag)), ERemotingFormatError);
}

TEST(AnswerInPlaceTest, AResultWrittenInPlaceIsTheEncodedAnswer) {
    for (const std::string& result : {std::string(), std::string("r"), std::string(100000, 'r')}) {
        TBinWriter writer;
        // The result is written straight into the answer, so its length is not known yet:
        // BeginAnswerResult returns the place for it, which EndAnswerResult gets back once the
        // result stands. An empty result needs both calls too.
        const size_t lengthAt = BeginAnswerResult(writer);
        writer.WriteRaw(result);
        EndAnswerResult(writer, lengthAt);
        EXPECT_EQ(writer.Bytes(), EncodeAnswer({false, "", "", result}));
    }
}

} // namespace
} // namespace vardell
