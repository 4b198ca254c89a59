/*
 * Checks how an account logo is written to and read from JSON, loaded from bytes or from a file,
 * and cleared, together with the Base64 coding that its picture data travels in. A picture takes
 * two steps: the kind is set first, from a call, a format number or a file extension, and the
 * bytes are then checked against it. Several tests therefore look at what is left in the logo when
 * one of these steps fails. The file tests write their samples into a scratch folder that lasts
 * for one test.
 */
#include "rest/Image.h"

#include "core/Exceptions.h"
#include "core/Json.h"
#include "core/RaisedMessage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

using namespace vardell;

namespace {

// The explicit length is needed because the sample holds zero bytes: built from the bare literal,
// the string would end after the eight signature bytes.
const std::string PngBytes = std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\x01\x02", 18);
const std::string JpegBytes = std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11);
const std::string GifBytes = "GIF89a\x01\0\x01\0";

std::shared_ptr<IAccountLogo> NewLogo() {
    return std::make_shared<TAccountLogo>();
}

nlohmann::json Written(const std::shared_ptr<IAccountLogo>& ALogo) {
    return nlohmann::json::parse(TJsonSerialiser<IAccountLogo>::SerialiseObject(ALogo));
}

void Read(const std::shared_ptr<IAccountLogo>& ALogo, const nlohmann::json& AJson) {
    TJsonSerialiser<IAccountLogo>::DeserialiseObject(ALogo, AJson.dump());
}

// A scratch folder of the test's own, removed afterwards.
class TImageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep parallel runs, and the tests within one run, out
        // of each other's folders.
        FFolder = std::filesystem::temp_directory_path() /
                  ("vardell-image-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(FFolder);
    }
    void TearDown() override { std::filesystem::remove_all(FFolder); }

    std::string Write(const std::string& AName, const std::string& ABytes) {
        const auto path = FFolder / AName;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller gets the path and opens the file.
        std::ofstream(path, std::ios::binary) << ABytes;
        return path.string();
    }

    std::filesystem::path FFolder;
};

} // namespace

TEST(APIRoute, IsTheRouteOfTheObjectsOwnClass) {
    EXPECT_EQ(GetAPIRoute(NewLogo()), "accountlogo");
    EXPECT_EQ(GetAPIRoute(std::make_shared<TImage>()), "");
    EXPECT_EQ(GetAPIRoute(std::shared_ptr<IDBEntity>()), "");
}

TEST(ImageEntity, ANewImageWritesNullIdVersionZeroAndNoPicture) {
    const auto logo = NewLogo();
    EXPECT_TRUE(logo->GetId().IsNull());
    // Compares the raw text, so it also fixes the member order, the lack of spaces and the null id
    // being written instead of left out.
    EXPECT_EQ(TJsonSerialiser<IAccountLogo>::SerialiseObject(logo),
              R"({"id":null,"imageData":"","imageFormat":0,"version":0})");
}

TEST(ImageEntity, WritesAndReadsEachPictureKind) {
    struct TCase {
        TImageType Type;
        std::string Bytes;
    };
    const TCase cases[] = {
        {TImageType::itPNG, PngBytes}, {TImageType::itJPG, JpegBytes}, {TImageType::itGIF, GifBytes}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        const auto logo = NewLogo();
        logo->SetId(TVariant(17));
        logo->SetVersion(3);
        // The kind must come before the bytes, since LoadImageData raises while no kind is set.
        logo->SetImageType(c.Type);
        logo->LoadImageData(c.Bytes);
        const nlohmann::json json = Written(logo);
        EXPECT_EQ(json.at("id"), 17);
        EXPECT_EQ(json.at("version"), 3);
        EXPECT_EQ(json.at("imageFormat"), static_cast<int>(c.Type));
        EXPECT_EQ(json.at("imageData"), EncodeBase64(c.Bytes));

        const auto read = NewLogo();
        Read(read, json);
        EXPECT_EQ(read->GetId(), TVariant(17));
        EXPECT_EQ(read->GetVersion(), 3);
        EXPECT_EQ(read->GetImageType(), c.Type);
        EXPECT_EQ(read->GetImageData(), c.Bytes);
        EXPECT_EQ(Written(read), json);
    }
}

TEST(ImageEntity, ReadsNullOrMissingIdAsNull) {
    const auto logo = NewLogo();
    logo->SetId(TVariant(5));
    Read(logo, nlohmann::json::parse(R"({"id":null,"version":2})"));
    EXPECT_TRUE(logo->GetId().IsNull());
    EXPECT_EQ(logo->GetVersion(), 2);
    // Set again so that the second read has something to reset. A missing id or version falls back
    // to null or 0: reading replaces old values and does not merge into them.
    logo->SetId(TVariant(5));
    Read(logo, nlohmann::json::parse(R"({"imageFormat":0})"));
    EXPECT_TRUE(logo->GetId().IsNull());
    EXPECT_EQ(logo->GetVersion(), 0);
}

TEST(ImageEntity, BitmapAndMetafileFormatsHoldNoPictureAndIgnoreTheData) {
    // The logo already holds a PNG and the data is a valid one, yet with these formats the read
    // raises nothing, drops the held picture and later writes 0, not the number that came in.
    for (const int format : {1, 5, 0, 9, -1}) {
        SCOPED_TRACE(format);
        const auto logo = NewLogo();
        logo->SetImageType(TImageType::itPNG);
        logo->LoadImageData(PngBytes);
        Read(logo,
             {{"id", 1}, {"version", 1}, {"imageFormat", format}, {"imageData", EncodeBase64(PngBytes)}});
        EXPECT_FALSE(logo->HasImage());
        EXPECT_EQ(logo->GetImageType(), TImageType::itNone);
        EXPECT_EQ(logo->GetImageData(), "");
        EXPECT_EQ(Written(logo).at("imageFormat"), 0);
    }
}

TEST(ImageEntity, DataThatIsNotAFileOfTheStatedKindRaisesAndLeavesAnEmptyPicture) {
    struct TCase {
        int Format;
        std::string Bytes;
    };
    // Format 4 is PNG: the first case gives it JPEG bytes, the fourth a signature cut off after
    // four of its eight bytes.
    const TCase cases[] = {
        {4, JpegBytes}, {2, PngBytes}, {3, "GIF90a\x01\x00"}, {4, "\x89PNG"}, {2, "plain text"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Format);
        const auto logo = NewLogo();
        logo->SetImageType(TImageType::itGIF);
        logo->LoadImageData(GifBytes);
        EXPECT_THROW(Read(logo, {{"id", 1}, {"imageFormat", c.Format}, {"imageData", EncodeBase64(c.Bytes)}}),
                     EkwException);
        // The stated kind is set before the bytes are checked, so it stays after the exception
        // while the earlier GIF is gone.
        EXPECT_EQ(logo->GetImageType(), static_cast<TImageType>(c.Format));
        EXPECT_EQ(logo->GetImageData(), "");
    }
}

TEST(ImageEntity, PictureDataWithoutAPictureObjectIsAProgrammingError) {
    const auto logo = NewLogo();
    EXPECT_THROW(logo->LoadImageData(PngBytes), EkwDeveloperException);
}

TEST(ImageEntity, ClearDropsThePictureAndKeepsKeyAndVersion) {
    const auto logo = NewLogo();
    logo->SetId(TVariant(8));
    logo->SetVersion(4);
    logo->SetImageType(TImageType::itPNG);
    logo->LoadImageData(PngBytes);
    logo->Clear();
    EXPECT_EQ(logo->GetId(), TVariant(8));
    EXPECT_EQ(logo->GetVersion(), 4);
    EXPECT_FALSE(logo->HasImage());
    EXPECT_EQ(logo->GetImageData(), "");
}

TEST(Base64, EncodesWithPaddingAndDecodesBack) {
    // One byte leaves two padding signs: "f" is 01100110, split into 011001 (25, Z) and 10 filled
    // up to 100000 (32, g). The last case yields the values 62, 63, 62, 63, which pins the
    // alphabet with + and / at its end.
    const std::pair<std::string, std::string> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"foobar", "Zm9vYmFy"},
                                                         {std::string("\xFB\xFF\xBF", 3), "+/+/"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(EncodeBase64(bytes), text);
        EXPECT_EQ(DecodeBase64(text), bytes);
    }
}

TEST(Base64, EveryByteValueSurvivesAndLongDataHasNoLineBreaks) {
    std::string bytes;
    // Since 256 leaves 1 when divided by 3, three rounds put each byte value once at each position
    // of a three-byte group. The 768 bytes encode to 1024 characters without padding.
    for (int round = 0; round < 3; ++round) {
        for (int value = 0; value < 256; ++value) {
            bytes += static_cast<char>(value);
        }
    }
    const std::string text = EncodeBase64(bytes);
    EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
    EXPECT_EQ(text.find_first_of("\r\n "), std::string::npos);
    EXPECT_EQ(DecodeBase64(text), bytes);
}

TEST(Base64, TextSplitOverLinesDecodesAsOnOneLine) {
    std::string bytes;
    for (int value = 0; value < 200; ++value) {
        bytes += static_cast<char>(value * 7);
    }
    const std::string text = EncodeBase64(bytes);
    std::string split;
    // The 200 bytes encode to 268 characters, cut into three lines of 76 and one of 40. White
    // space follows the last piece too, so it also comes after the padding.
    for (std::size_t at = 0; at < text.size(); at += 76) {
        split += text.substr(at, 76) + "\r\n ";
    }
    EXPECT_EQ(DecodeBase64(split), bytes);

    const auto logo = NewLogo();
    Read(logo, {{"imageFormat", 4}, {"imageData", EncodeBase64(PngBytes).insert(8, "\n\t ")}});
    EXPECT_EQ(logo->GetImageData(), PngBytes);
}

TEST_F(TImageFiles, TheExtensionChoosesTheKindWhateverItsCase) {
    struct TCase {
        const char* Name;
        std::string Bytes;
        TImageType Type;
    };
    const TCase cases[] = {{"a.JPG", JpegBytes, TImageType::itJPG}, {"b.Jpeg", JpegBytes, TImageType::itJPG},
                           {"c.png", PngBytes, TImageType::itPNG},  {"d.GIF", GifBytes, TImageType::itGIF},
                           {"e.bmp", "BM....", TImageType::itNone}, {"f.wmf", "....", TImageType::itNone},
                           {"g.txt", PngBytes, TImageType::itNone}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto logo = NewLogo();
        // Starting from a GIF shows that an unsupported extension empties the picture. The file
        // g.txt holds PNG bytes and still ends as itNone, so the content does not decide the kind.
        logo->SetImageType(TImageType::itGIF);
        logo->LoadImageData(GifBytes);
        logo->LoadFromFile(Write(c.Name, c.Bytes));
        EXPECT_EQ(logo->GetImageType(), c.Type);
        EXPECT_EQ(logo->GetImageData(), c.Type == TImageType::itNone ? "" : c.Bytes);
    }
    EXPECT_EQ(ImageTypeOfFileName("x.BMP"), TImageType::itBMP);
    EXPECT_EQ(ImageTypeOfFileName("x.EMF"), TImageType::itWMF);
}

TEST_F(TImageFiles, AMissingFileChangesNothing) {
    const auto logo = NewLogo();
    logo->SetImageType(TImageType::itPNG);
    logo->LoadImageData(PngBytes);
    // The .jpg name stands for another kind, so the untouched PNG shows that nothing is switched
    // before the file is found.
    logo->LoadFromFile((FFolder / "missing.jpg").string());
    EXPECT_EQ(logo->GetImageType(), TImageType::itPNG);
    EXPECT_EQ(logo->GetImageData(), PngBytes);
}

TEST_F(TImageFiles, AFileOverTheLimitRaisesAndKeepsThePicture) {
    // Filled up to exactly MaxImageFileSize, which still loads. The filler passes because it
    // follows a valid JPEG start.
    const std::string atLimit = JpegBytes + std::string(MaxImageFileSize - JpegBytes.size(), 'x');
    const auto logo = NewLogo();
    logo->LoadFromFile(Write("limit.jpg", atLimit));
    EXPECT_EQ(logo->GetImageData(), atLimit);

    logo->SetImageType(TImageType::itPNG);
    logo->LoadImageData(PngBytes);
    // One byte more raises, and does so before the kind changes, so the PNG loaded above stays
    // whole.
    EXPECT_EQ(Message([&] { logo->LoadFromFile(Write("over.jpg", atLimit + "x")); }),
              "Images must be less than 500 KB");
    EXPECT_EQ(logo->GetImageType(), TImageType::itPNG);
    EXPECT_EQ(logo->GetImageData(), PngBytes);
}

TEST_F(TImageFiles, AFileWhoseBytesAreNotOfItsKindRaises) {
    const auto logo = NewLogo();
    EXPECT_THROW(logo->LoadFromFile(Write("wrong.png", JpegBytes)), EkwException);
    // Unlike the size check, the check of the bytes runs after the kind is set, which leaves an
    // empty PNG.
    EXPECT_EQ(logo->GetImageType(), TImageType::itPNG);
    EXPECT_EQ(logo->GetImageData(), "");
}
