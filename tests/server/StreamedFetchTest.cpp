// A fetch's table stream, written by the back end straight from its statement, is byte for
// byte the encoding of the rows GetData reads, over HTTP too, a large one as well; a stored
// value that does not fit its field is refused the same way; a connection carries many
// requests; the back end keeps its large blocks on pages of their own.
#include "ServerFixture.h"

#include "remoting/BinaryStream.h"
#include "remoting/LargeBuffers.h"
#include "remoting/RemotingErrors.h"

#include <sqlite3.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "support/RawConnection.h"

#include <cstring>
#include <mutex>

namespace vardell {
namespace {

// The address of the last large block made, so that the compiler keeps every block asked for.
const char* volatile GLastBlock = nullptr;

class StreamedFetchTest : public TServerTest {
protected:
    // Rows of ATable's shape with a value of every stored field's type, some of them Null.
    void InsertSampleRows(const std::string& ATable, int ACount) {
        const TDAShape& shape = *FindServerTable(ATable)->Shape;
        for (int r = 0; r < ACount; ++r) {
            TDARow row(shape.Fields.size());
            for (size_t f = 0; f < shape.Fields.size(); ++f) {
                const TDAShapeField& field = shape.Fields[f];
                const bool isId = field.Role == TDAFieldRole::Key && std::string_view(field.Name) == "Id";
                if (isId || field.Role == TDAFieldRole::Calc || (r + static_cast<int>(f)) % 5 == 0)
                    continue;
                const int64_t n = r * 100 + static_cast<int64_t>(f);
                switch (field.Type) {
                case TDAFieldType::Integer:
                    row[f] = TDAValue::Integer(f % 2 == 0 ? n : -n);
                    break;
                case TDAFieldType::WideString:
                case TDAFieldType::String:
                    row[f] = TDAValue::Text("text " + std::to_string(n));
                    break;
                case TDAFieldType::Blob:
                    row[f] = TDAValue::Text(std::string("\0blob\xff", 6) + std::to_string(n));
                    break;
                case TDAFieldType::Boolean:
                    row[f] = TDAValue::Boolean(n % 2 == 0);
                    break;
                case TDAFieldType::Float:
                    row[f] = TDAValue::Float(static_cast<double>(n) / 8.0);
                    break;
                case TDAFieldType::DateTime:
                    row[f] = TDAValue::DateTime(TDateTime{std::chrono::milliseconds{1700000000000 + n}});
                    break;
                }
            }
            for (const TServerFixedValue& fixed : FindServerTable(ATable)->Fixed)
                row[static_cast<size_t>(shape.Schema().IndexOf(fixed.Column))] =
                    TDAValue::Integer(fixed.Value);
            Db().InsertRow(ATable, AccountA, row);
        }
    }

    std::string Streamed(const TGetDataRequest& ARequest, int64_t AAccountId) {
        TBinWriter writer;
        Db().WriteData(ARequest, AAccountId, writer);
        return writer.TakeBytes();
    }
};

TEST_F(StreamedFetchTest, WritesTheBytesOfTheRowsGetDataReads) {
    // Every field type among these, computed fields and Nulls included.
    for (const char* table : {"PartMaster", "ImagePicture", "GlassType"}) {
        SCOPED_TRACE(table);
        InsertSampleRows(table, 7);
        const TGetDataRequest request{table, {}};
        const TDATableData read = Db().GetData(request, AccountA);
        ASSERT_EQ(read.Rows.size(), 7u);
        const std::string expected = EncodeTableData(read);
        EXPECT_EQ(Streamed(request, AccountA), expected);
        // Over HTTP, and with none of the rows for the other account.
        const TRemoteAnswer answer = CallGetData(table, {}, TokenA);
        ASSERT_FALSE(answer.IsException) << answer.ExceptionMessage;
        EXPECT_EQ(answer.Result, expected);
        EXPECT_EQ(Streamed(request, AccountB), EncodeTableData(Db().GetData(request, AccountB)));
        EXPECT_TRUE(DecodeTableData(Streamed(request, AccountB)).Rows.empty());
    }
}

// A stream that outgrows the room it starts with, and a large block besides.
TEST_F(StreamedFetchTest, ALargeStreamIsTheEncodingOfTheRowsReadToo) {
    AddTestPartRows(*Backend, AccountA, 30000);
    const TGetDataRequest request{"PartMaster", {}};
    const std::string expected = EncodeTableData(Db().GetData(request, AccountA));
    ASSERT_GT(expected.size(), cLargeBuffer);
    EXPECT_TRUE(Streamed(request, AccountA) == expected);
    const TRemoteAnswer answer = CallGetData("PartMaster", {}, TokenA);
    ASSERT_FALSE(answer.IsException) << answer.ExceptionMessage;
    EXPECT_TRUE(answer.Result == expected);
}

// Started, the back end has its process give every large block pages of its own, taken from
// no arena even after a larger block was freed, and given back when it is freed.
TEST_F(StreamedFetchTest, AStartedBackEndKeepsLargeBlocksOnPagesOfTheirOwn) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "the allocator is not glibc's";
#else
    auto mapped = [] { return mallinfo2().hblks; };
    auto block = [](size_t ABytes) {
        std::string bytes;
        bytes.reserve(ABytes);
        GLastBlock = bytes.data();
        return bytes;
    };
    block(3 * cLargeBuffer);
    // The count is the whole process's, and the started back end's threads may map or free a
    // block of their own between two readings: a few tries, each one whole, rule that out.
    size_t before = 0;
    size_t holding = 0;
    size_t after = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        // A block is cut from the free end of the arena when that end is large enough, pages of
        // its own or not: the end is given back first, so the block must be mapped.
        malloc_trim(0);
        before = mapped();
        {
            const std::string large = block(cLargeBuffer);
            holding = mapped();
        }
        after = mapped();
        if (holding == before + 1 && after == before)
            break;
    }
    // The setting asked for only now tells whether the allocator takes it at all.
    if (holding != before + 1 && !UseOwnPagesForLargeBlocks())
        GTEST_SKIP() << "the allocator takes no such setting";
    EXPECT_EQ(holding, before + 1);
    EXPECT_EQ(after, before);
#endif
}

TEST_F(StreamedFetchTest, RefusesAStoredIntegerOutsideTheWiresRangeAsTheEncoderDoes) {
    InsertSampleRows("PartMaster", 2);
    const TDAShape& shape = *FindServerTable("PartMaster")->Shape;
    std::string column;
    for (const TDAShapeField& field : shape.Fields)
        if (field.Type == TDAFieldType::Integer && field.Role != TDAFieldRole::Calc &&
            field.Role != TDAFieldRole::Key && std::string_view(field.Name) != "PartCatalogueId")
            column = field.Name;
    ASSERT_FALSE(column.empty());
    Db().Execute("UPDATE \"PartMaster\" SET \"" + column + "\" = 4294967296");
    const TGetDataRequest request{"PartMaster", {}};
    std::string encoderMessage;
    try {
        EncodeTableData(Db().GetData(request, AccountA));
    } catch (const ERemotingFormatError& e) {
        encoderMessage = e.what();
    }
    ASSERT_FALSE(encoderMessage.empty());
    try {
        Streamed(request, AccountA);
        ADD_FAILURE() << "the stream took a value its field cannot carry";
    } catch (const ERemotingFormatError& e) {
        EXPECT_EQ(std::string(e.what()), encoderMessage);
    }
    const TRemoteAnswer answer = CallGetData("PartMaster", {}, TokenA);
    EXPECT_TRUE(answer.IsException);
    EXPECT_EQ(answer.ExceptionMessage, encoderMessage);
}

// The statements a connection keeps are given back reset: a fetch broken off in the middle
// of its rows leaves the next one of the same text whole, and no kept statement holds a read
// that would keep the journal from being checkpointed to its end.
TEST_F(StreamedFetchTest, AFetchBrokenOffLeavesTheNextOneWholeAndNoReadOpen) {
    InsertSampleRows("PartMaster", 3);
    std::string column;
    for (const TDAShapeField& field : FindServerTable("PartMaster")->Shape->Fields)
        if (field.Type == TDAFieldType::Integer && field.Role != TDAFieldRole::Calc &&
            field.Role != TDAFieldRole::Key && std::string_view(field.Name) != "PartCatalogueId")
            column = field.Name;
    ASSERT_FALSE(column.empty());
    const TGetDataRequest request{"PartMaster", {}};
    // The last row's value does not fit: the stream breaks off after the first rows.
    Db().Execute("UPDATE \"PartMaster\" SET \"" + column +
                 "\" = 4294967296 WHERE rowid = (SELECT max(rowid) FROM \"PartMaster\")");
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(Streamed(request, AccountA), ERemotingFormatError) << attempt;
    Db().Execute("UPDATE \"PartMaster\" SET \"" + column + "\" = 7 WHERE \"" + column + "\" = 4294967296");
    const TDATableData fixed = Db().GetData(request, AccountA);
    ASSERT_EQ(fixed.Rows.size(), 3u);
    EXPECT_EQ(Streamed(request, AccountA), EncodeTableData(fixed));
    EXPECT_EQ(DecodeTableData(Streamed(request, AccountA)).Rows.size(), 3u);
    // The same text for the other account: its own rows only.
    EXPECT_TRUE(DecodeTableData(Streamed(request, AccountB)).Rows.empty());
    EXPECT_EQ(Fetch("PartMaster").size(), 3u);

    // A read still open would hold frames in the journal (after the busy time-out).
    std::lock_guard lock(Db().Lock());
    int logged = -1;
    int moved = -1;
    EXPECT_EQ(sqlite3_wal_checkpoint_v2(Db().Handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logged, &moved),
              SQLITE_OK)
        << sqlite3_errmsg(Db().Handle());
    EXPECT_EQ(logged, 0);
}

TEST_F(StreamedFetchTest, OneConnectionCarriesManyRequests) {
    TRawConnection connection(Backend->Port());
    ASSERT_TRUE(connection.Connected());
    // A login body that is no JSON is refused on its own, without closing the connection.
    const std::string request = "POST /api/tokenauth/authenticate HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "Content-Type: application/json\r\nContent-Length: 1\r\n\r\nx";
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(connection.Send(request));
        const std::string head = connection.NextHead();
        ASSERT_TRUE(head.starts_with("HTTP/1.1 400")) << head;
        EXPECT_EQ(head.find("Connection: close"), std::string::npos) << head;
    }
}

} // namespace
} // namespace vardell
