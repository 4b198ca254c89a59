// "Local Data" opened through its navigation code against the demo back end: a reset deletes the
// cache files of the image tables, disables Reset and says when they load again; a reset while
// the images are still loading (the back end holds their fetches back) is refused and Reset stays.

#include "shell/AccountDialogFixture.h"

#include "data_access/Storage.h"
#include "data_access/udtmDACloudService.h"
#include "forms/shell/ufrmLocalData.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace vardell {
namespace {

const char* const cImageTables[] = {"ImageDrawing", "ImagePicture", "ImageTechnical"};

int CacheFilesLeft() {
    int left = 0;
    for (const char* table : cImageTables)
        left += std::filesystem::exists(BriefcaseFileName(table)) ? 1 : 0;
    return left;
}

class TfrmLocalDataTest : public TAccountDialogTest {
protected:
    void OpenLocalData(std::function<void(TfrmLocalData&)> AAction) {
        Open<TfrmLocalData>(ncLocalData, std::move(AAction));
    }
};

TEST_F(TfrmLocalDataTest, AResetDeletesTheImageCacheDisablesResetAndSaysWhenItReloads) {
    LoadImages(*Window);
    ASSERT_EQ(CacheFilesLeft(), 3) << "the loaded image tables are cached";
    OpenLocalData([&](TfrmLocalData& AForm) {
        EXPECT_EQ(AForm.windowTitle(), "Local Data");
        EXPECT_EQ(AForm.grpHardwareImageCache->Caption(), "Hardware Image Cache");
        EXPECT_TRUE(AForm.btnClose->isDefault());
        ASSERT_TRUE(AForm.btnResetImageCache->isEnabled());
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        AForm.btnResetImageCache->click();
        EXPECT_FALSE(AForm.btnResetImageCache->isEnabled());
        EXPECT_EQ(CacheFilesLeft(), 0);
        AForm.btnClose->click();
    });
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(Asked->Messages[0].Text, "The cache will be reloaded the next time you start the program");
    EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtInformation);
    EXPECT_EQ(Asked->Messages[0].Buttons, TMsgDlgButtons{TMsgDlgBtn::mbOK});
    EXPECT_TRUE(Calls.empty());
}

class TfrmLocalDataWhileImagesLoadTest : public TfrmLocalDataTest {
public:
    TfrmLocalDataWhileImagesLoadTest() { ImageTablesDelay = std::chrono::hours(1); }
};

TEST_F(TfrmLocalDataWhileImagesLoadTest, AResetIsRefusedAndResetStaysEnabled) {
    // The loaders start and wait for the back end, which holds their fetches back.
    FireTimer(Window->BackgroundTablesTimer());
    ASSERT_FALSE(DAStorage().FinishedLoadingBackgroundTables());
    OpenLocalData([&](TfrmLocalData& AForm) {
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK};
        for (int attempt = 0; attempt < 2; ++attempt) {
            AForm.btnResetImageCache->click();
            RunPending();
            EXPECT_TRUE(AForm.btnResetImageCache->isEnabled());
        }
        AForm.btnClose->click();
    });
    ASSERT_EQ(Asked->Messages.size(), 2u);
    for (const TAskedMessage& message : Asked->Messages) {
        EXPECT_EQ(message.Text,
                  "Please wait for Images to finish loading before attempting to reset the cache");
        EXPECT_EQ(message.Type, TMsgDlgType::mtError);
    }
    EXPECT_FALSE(DAStorage().FinishedLoadingBackgroundTables());
}

} // namespace
} // namespace vardell
