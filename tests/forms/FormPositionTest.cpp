// A form's placement under its class's position key, on the memory store and on the QSettings
// store alike.

#include "TestFormSupport.h"

#include "core/Registry.h"
#include "forms/framework/FormPosition.h"
#include "forms/framework/ufrmCustom.h"
#include "platform_qt/QtSettingsStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace vardell {
namespace {

// Each test runs once per settings store: SetUp installs the store made by the current TStoreCase,
// and the forms and the Reg calls then work on it. Tests save through SaveFormPosition and check
// the raw values with Read, or write raw values first and check what LoadFormPosition does to a
// new form. WindowState 2 stands for maximised and 0 for normal. The stored values outlast a form,
// so a second form from NewForm shows what was really restored.
class TfrmPositioned : public TfrmCustom {
public:
    std::string ClassName() const override { return "TfrmPositioned"; }
};

struct TStoreCase {
    const char* Name;
    std::function<std::shared_ptr<ISettingsStore>()> Make;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of TStoreCase.
void PrintTo(const TStoreCase& ACase, std::ostream* AOut) {
    *AOut << ACase.Name;
}

// The segment before the last must equal what TfrmPositioned::ClassName returns, so the two change
// together.
const char* const cKey = "Software\\GlassCoTest\\Forms\\TfrmPositioned\\FormPosition";

class FormPosition : public TFormTest, public ::testing::WithParamInterface<TStoreCase> {
protected:
    // The store goes in before the deletes because the Reg calls take no store argument and act on
    // the one that is set.
    void SetUp() override {
        TFormTest::SetUp();
        SetSettingsStore(GetParam().Make());
        // The QSettings file lives for the whole run: start from no stored position.
        for (const char* name : {"WindowState", "Top", "Left", "Width", "Height"})
            RegDeleteValue(HKEY_CURRENT_USER, cKey, name);
    }
    // These bounds differ from those the tests store, so a value that was kept can be told from
    // one that was loaded.
    static TFormPtr<TfrmPositioned> NewForm() {
        auto form = TfrmCustom::Create<TfrmPositioned>();
        form->move(10, 20);
        form->resize(300, 200);
        return form;
    }
    // A missing value gives -1, which can't be mistaken for the 0 stored for a normal window.
    static int Read(const char* AName) { return RegReadInteger(HKEY_CURRENT_USER, cKey, AName, -1); }
};

TEST_P(FormPosition, TheKeyIsTheFormsClassUnderTheFormsKey) {
    auto form = NewForm();
    EXPECT_EQ(GetFormPositionKey(*form), cKey);
}

TEST_P(FormPosition, WithNoStoredPositionTheFormOpensMaximised) {
    auto form = NewForm();
    LoadFormPosition(*form);
    EXPECT_TRUE(form->isMaximized());
}

TEST_P(FormPosition, ANormalPositionIsStoredAndRestoredInFull) {
    auto saved = NewForm();
    saved->move(120, 80);
    saved->resize(400, 310);
    SaveFormPosition(*saved);
    EXPECT_EQ(Read("WindowState"), 0);
    EXPECT_EQ(Read("Top"), 80);
    EXPECT_EQ(Read("Left"), 120);
    EXPECT_EQ(Read("Width"), 400);
    EXPECT_EQ(Read("Height"), 310);

    auto loaded = NewForm();
    LoadFormPosition(*loaded);
    EXPECT_FALSE(loaded->isMaximized());
    EXPECT_EQ(loaded->pos(), QPoint(120, 80));
    EXPECT_EQ(loaded->size(), QSize(400, 310));
}

TEST_P(FormPosition, AMaximisedFormIsMaximisedAgainAndKeepsTheBoundsStoredBefore) {
    auto form = NewForm();
    form->move(50, 60);
    form->resize(500, 400);
    SaveFormPosition(*form);
    // The second save may change WindowState from 0 to 2 but not the bounds, or the maximised size
    // would replace the 500 by 400 to return to.
    form->setWindowState(Qt::WindowMaximized);
    SaveFormPosition(*form);
    EXPECT_EQ(Read("WindowState"), 2);
    EXPECT_EQ(Read("Top"), 60);
    EXPECT_EQ(Read("Left"), 50);
    EXPECT_EQ(Read("Width"), 500);
    EXPECT_EQ(Read("Height"), 400);

    auto loaded = NewForm();
    LoadFormPosition(*loaded);
    EXPECT_TRUE(loaded->isMaximized());
}

TEST_P(FormPosition, MissingBoundsKeepTheFormsOwnAndAnyOtherStateIsNormal) {
    RegWriteInteger(HKEY_CURRENT_USER, cKey, "WindowState", 1);
    RegWriteInteger(HKEY_CURRENT_USER, cKey, "Top", 90);
    auto form = NewForm();
    LoadFormPosition(*form);
    EXPECT_FALSE(form->isMaximized());
    // Left was not stored, so the form's own 10 stays, while Top goes from 20 to the stored 90.
    EXPECT_EQ(form->pos(), QPoint(10, 90));
    EXPECT_EQ(form->size(), QSize(300, 200));

    // A maximised form is made normal before the stored bounds apply.
    RegWriteInteger(HKEY_CURRENT_USER, cKey, "Left", 30);
    RegWriteInteger(HKEY_CURRENT_USER, cKey, "Width", 350);
    RegWriteInteger(HKEY_CURRENT_USER, cKey, "Height", 250);
    form->setWindowState(Qt::WindowMaximized);
    LoadFormPosition(*form);
    EXPECT_FALSE(form->isMaximized());
    EXPECT_EQ(form->pos(), QPoint(30, 90));
    EXPECT_EQ(form->size(), QSize(350, 250));
}

TEST_P(FormPosition, AStoredTextReadsAsZeroAndSoAsANormalWindowAtTheTop) {
    RegWriteString(HKEY_CURRENT_USER, cKey, "WindowState", "maximised");
    RegWriteString(HKEY_CURRENT_USER, cKey, "Top", "high");
    auto form = NewForm();
    LoadFormPosition(*form);
    EXPECT_FALSE(form->isMaximized());
    // Top falls from 20 to 0 because the text counts as a stored value; Left has no value at all
    // and stays 10.
    EXPECT_EQ(form->pos(), QPoint(10, 0));
}

// The lambda's names become test name suffixes, so each has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Stores, FormPosition,
    ::testing::Values(TStoreCase{"Memory", [] { return std::make_shared<TMemorySettingsStore>(); }},
                      TStoreCase{"QSettings", [] { return std::make_shared<TQtSettingsStore>(); }}),
    [](const ::testing::TestParamInfo<TStoreCase>& AInfo) { return std::string(AInfo.param.Name); });

} // namespace
} // namespace vardell
