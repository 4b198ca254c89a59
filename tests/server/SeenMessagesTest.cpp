// The seen-message journal on its own: what a later opening holds, a record cut short by a
// crash, a file of other content, and the journal written anew once most of it is forgotten.
#include "server/SeenMessages.h"
#include "server/BackendErrors.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vardell {
namespace {

// Gives each test a folder of its own, and reads and writes the journal's bytes directly, so a
// test can damage the file or compare it exactly.
class TSeenMessagesTest : public ::testing::Test {
protected:
    std::string Folder;
    std::string File;

    void SetUp() override {
        // mkdtemp replaces the X's in the buffer itself, so the folder's name is only known after
        // the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "vardell-seen-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Folder = pattern;
        File = Folder + "/backend.sqlite-seen";
    }

    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::string Contents() const {
        std::ifstream file(File, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    void AppendRaw(const std::string& ABytes) const {
        std::ofstream file(File, std::ios::binary | std::ios::app);
        file << ABytes;
    }

    // Twelve bytes, the number in the first four with its lowest byte first: 3 gives 03 00 00 and
    // then zeros. Different numbers give different nonces.
    static std::string Nonce(int ANumber) {
        std::string nonce(12, '\0');
        for (size_t i = 0; i < 4; ++i)
            nonce[i] = static_cast<char>((ANumber >> (8 * i)) & 0xff);
        return nonce;
    }
};

TEST_F(TSeenMessagesTest, ALaterOpeningHoldsWhatWasRecordedAndARecordCutShortIsDropped) {
    {
        TSeenMessages seen(File);
        EXPECT_TRUE(seen.Remember(Nonce(1), 1000, 0));
        EXPECT_TRUE(seen.Remember(Nonce(2), 1001, 0));
        // The nonce alone decides: a later time does not make a repeated message new.
        EXPECT_FALSE(seen.Remember(Nonce(1), 1002, 0));
    }
    struct stat info {};
    ASSERT_EQ(::stat(File.c_str(), &info), 0);
    // The mask drops the file type and keeps the permissions: only the owner may read or write the
    // journal.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    const std::string whole = Contents();

    // The start of a third record: its length and part of its nonce.
    AppendRaw(std::string("\x0c\x03\x00\x00", 4));
    {
        TSeenMessages seen(File);
        EXPECT_EQ(seen.Count(), 2u);
        EXPECT_TRUE(seen.Holds(Nonce(1)));
        EXPECT_TRUE(seen.Holds(Nonce(2)));
        EXPECT_FALSE(seen.Remember(Nonce(2), 1003, 0));
        // The cut-short bytes are gone and the refused repeat has written nothing. Were they left,
        // the next record would be appended behind them and misread at a later opening.
        EXPECT_EQ(Contents(), whole);
        EXPECT_TRUE(seen.Remember(Nonce(3), 1004, 0));
        seen.Flush();
    }
    TSeenMessages seen(File);
    EXPECT_EQ(seen.Count(), 3u);
    EXPECT_TRUE(seen.Holds(Nonce(3)));
}

TEST_F(TSeenMessagesTest, AFileOfOtherContentIsRefusedAndLeftAsItIs) {
    // The length 25 keeps the zero byte and the text after it. The second content is only four
    // bytes long.
    for (const std::string& content : {std::string("SQLite format 3\0 and more", 25), std::string("VDSE")}) {
        SCOPED_TRACE(content);
        {
            std::ofstream file(File, std::ios::binary | std::ios::trunc);
            file << content;
        }
        EXPECT_THROW(TSeenMessages seen(File), EBackendDatabaseError);
        EXPECT_EQ(Contents(), content);
    }
}

TEST_F(TSeenMessagesTest, MessagesBeforeTheOldestAreForgottenAndTheJournalIsWrittenAnewWithoutThem) {
    constexpr int cMessages = 200000;
    constexpr int cWindow = 100;
    size_t longest = 0;
    {
        TSeenMessages seen(File);
        for (int i = 0; i < cMessages; ++i) {
            ASSERT_TRUE(seen.Remember(Nonce(i), i, i - cWindow));
            // Measured after each message, since the file shrinks again whenever it is written
            // anew.
            longest = std::max<size_t>(longest, std::filesystem::file_size(File));
        }
        // A message as old as the limit is still held: the last call passes 199899 as the oldest,
        // which leaves 199899 to 199999, or 101 messages.
        EXPECT_EQ(seen.Count(), static_cast<size_t>(cWindow) + 1);
        // A forgotten message is taken again (the guard refuses it as stale before it asks).
        EXPECT_FALSE(seen.Holds(Nonce(0)));
        EXPECT_TRUE(seen.Remember(Nonce(0), cMessages, cMessages - cWindow));
    }
    // Never anywhere near every record: 21 bytes each.
    EXPECT_LT(longest, size_t(cMessages) * 21 / 2);
    EXPECT_FALSE(std::filesystem::exists(File + ".new"));
    TSeenMessages seen(File);
    EXPECT_TRUE(seen.Holds(Nonce(0)));
    EXPECT_TRUE(seen.Holds(Nonce(cMessages - 1)));
    EXPECT_TRUE(seen.Remember(Nonce(cMessages), cMessages, cMessages - cWindow));
    // The oldest is now 199900: 100 messages of the loop remain, with Nonce(0) taken again and the
    // new one, 102 in all.
    EXPECT_EQ(seen.Count(), static_cast<size_t>(cWindow) + 2);
}

} // namespace
} // namespace vardell
