// Every legend picture a cutout or an inset can ask for is in the program's assets.
#include "business/CutoutShape.h"
#include "core/EnumSet.h"
#include "core/Exceptions.h"
#include "core/MeasuringSystemTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace vardell {
namespace {

// Derives from the measuring system fixture because the tests set dimensions through SetValue,
// which writes to the current system.
class CutoutPicturesTest : public TMeasuringSystemTest {
protected:
    // Accepts regular files only, so a directory of the same name does not count.
    // VARDELL_ASSETS_DIR must be defined by the build.
    static bool Exists(const std::string& AResourceName) {
        return std::filesystem::is_regular_file(std::filesystem::path(VARDELL_ASSETS_DIR) / "cutouts" /
                                                (AResourceName + ".png"));
    }
};

// First collects the names from all pairs of kind and inset, then looks for the files. The set
// keeps each name once, so a missing picture is reported once.
TEST_F(CutoutPicturesTest, EveryTemplateAndInsetHasItsPicture) {
    std::set<std::string> asked;
    for (int kind = TEnumRange<TCutoutType>::First; kind <= TEnumRange<TCutoutType>::Last; ++kind) {
        for (int inset = TEnumRange<TCutoutInsetType>::First; inset <= TEnumRange<TCutoutInsetType>::Last;
             ++inset) {
            TCutoutBase cutout;
            try {
                cutout.SetCutoutType(static_cast<TCutoutType>(kind));
            } catch (const EkwException&) {
                continue; // a kind kept only for reading older designs
            }
            cutout.SetInsetType(static_cast<TCutoutInsetType>(inset));
            // Asked before the check for properties, because the kind without a class leaves the
            // loop there but its inset still has a picture.
            if (cutout.Inset() != nullptr) {
                asked.insert(cutout.Inset()->TemplateResourceName());
            }
            if (cutout.Properties() == nullptr) {
                continue;
            }
            asked.insert(cutout.TemplateResourceName());
            // The shapes whose picture also follows their measures.
            if (auto* notch = dynamic_cast<TCPUNotch*>(cutout.Properties())) {
                // A notch of 40 over a circle of 10 is a V notch, which has a different picture.
                notch->NotchAlong().SetValue(40);
                notch->HoleDiameter().SetValue(10);
                asked.insert(cutout.TemplateResourceName());
            }
            if (auto* round = dynamic_cast<TCPNotchRound*>(cutout.Properties())) {
                // A negative offset switches to the picture for a circle outside the glass.
                round->HoleOffsetInwards().SetValue(-5);
                asked.insert(cutout.TemplateResourceName());
            }
        }
    }
    // Guards the collection itself: if the loops gathered too little, the file check would pass
    // without testing much.
    for (const char* expected : {"PNG_TCPHoleQuadruple", "PNG_TCPUNotchRake", "PNG_TCPNotchRoundNegative",
                                 "PNG_TCPRoundedRectangleInsetRake", "PNG_TCutoutInsetRadius"}) {
        EXPECT_TRUE(asked.count(expected)) << expected;
    }
    for (const std::string& name : asked) {
        EXPECT_TRUE(Exists(name)) << name;
    }
}

} // namespace
} // namespace vardell
