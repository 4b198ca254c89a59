// The head support frame: its type list, the fitting list chosen by the type, the saving rules
// of the position, and the design version, whose every change is one update of the design and
// which does nothing on a slider design.
#include "business/DesignFixture.h"
#include "business/Part.h"
#include "business/PartMasterList.h"
#include "business/Series.h"
#include "business/Shower.h"
#include "forms/designer/ufrmPartSeriesHeadSupport.h"
#include "forms/framework/udtmSS.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vardell;

namespace {

// Gives each test a small catalogue with known ids: two wall clamps and one part each for head
// channel, slider track and head bar. A fitting list can then be checked in full against the
// chosen type.
class THeadSupportTest : public TWithPartMasterLists<TShowerTest> {
protected:
    void SetUp() override {
        TWithPartMasterLists<TShowerTest>::SetUp();
        Module = std::make_unique<TdtmSS>();
        // dtmSS is a plain global pointer and Module is the owner, so the global is valid only
        // between SetUp and TearDown.
        dtmSS = Module.get();
        // WC-2 is added before WC-1 on purpose of the checks: the lists are expected as WC-1,
        // WC-2, which differs from both the order of adding and the order of ids.
        AddPart(11, TPartType::ptWallClamp, "WC-2");
        AddPart(12, TPartType::ptWallClamp, "WC-1");
        AddPart(21, TPartType::ptHeadChannel, "HC-1");
        AddPart(31, TPartType::ptSliderTrack, "ST-1");
        AddPart(41, TPartType::ptHeadBar, "HB-1");
    }
    void TearDown() override {
        // The global is cleared before the module is destroyed, so it does not point at a dead
        // object while the base fixture takes down its lists.
        dtmSS = nullptr;
        Module.reset();
        TWithPartMasterLists<TShowerTest>::TearDown();
    }

    // The part is handed over to the master list, which owns it from then on; tests refer to it by
    // id or item code.
    static void AddPart(int AId, TPartType AType, const std::string& AItemCode) {
        auto part = std::make_unique<TPart>(nullptr);
        part->SetId(AId);
        part->SetPartType(AType);
        part->SetItemCode(AItemCode);
        part->SetDescription("Part " + AItemCode);
        GetPartMasterList()->Add(std::move(part));
    }

    template <class TForm>
    static void Show(TForm& AForm) {
        AForm.show();
        // Lets the events queued by show() be handled before a test looks at the controls.
        QApplication::processEvents();
    }

    static std::vector<std::string> TypeTexts(TImageComboBox& ACombo) {
        std::vector<std::string> texts;
        for (int i = 0; i < ACombo.count(); ++i)
            texts.push_back(ACombo.itemText(i).toStdString());
        return texts;
    }
    static std::vector<std::string> FittingTexts(TLookupComboBox& ACombo) {
        std::vector<std::string> texts;
        for (int i = 0; i < ACombo.count(); ++i)
            texts.push_back(ACombo.itemText(i).toStdString());
        return texts;
    }
    // Chooses by the caption the user sees, so a renamed or missing type fails here with its text
    // instead of silently selecting nothing.
    static void ChooseType(TImageComboBox& ACombo, const char* AText) {
        const int index = ACombo.findText(QString::fromUtf8(AText));
        ASSERT_GE(index, 0) << AText;
        ACombo.setCurrentIndex(index);
    }

    std::unique_ptr<TdtmSS> Module;
};

} // namespace

TEST_F(THeadSupportTest, TheCatalogueFrameOffersTheFittingsOfTheChosenType) {
    TPartSeries series(nullptr);
    // The position is filled before the frame is created, because the frame takes its first values
    // from the series.
    series.HeadSupport().SetHeadSupportType(THeadSupportType::hstClamps);
    series.HeadSupport().SetId(11);
    series.HeadSupport().SetSelected(true);
    auto frame = TfrmCustom::Create<TfrmPartSeriesHeadSupport>(nullptr, &series);
    Show(*frame);

    EXPECT_EQ(frame->windowTitle().toStdString(), "Head Support");
    EXPECT_EQ(TypeTexts(*frame->cbxHeadSupportType),
              (std::vector<std::string>{"Header", "Clamps", "Channel (Slide)", "Channel (Lift and Drop)", "Glass Lid",
                                        "Support Bar"}));
    EXPECT_TRUE(frame->chkHeadSupport->isChecked());
    EXPECT_EQ(frame->cbxHeadSupportType->currentText().toStdString(), "Clamps");
    EXPECT_EQ(FittingTexts(*frame->cbxHeadSupport), (std::vector<std::string>{"WC-1", "WC-2"}));
    EXPECT_EQ(frame->cbxHeadSupport->currentText().toStdString(), "WC-2") << "the loaded clamp";
    // Filling the controls from the series must not count as an edit.
    EXPECT_FALSE(frame->DataChanged());

    ChooseType(*frame->cbxHeadSupportType, "Glass Lid");
    // The type reaches the series as soon as it is chosen, whereas the box and the fitting wait
    // for SaveData.
    EXPECT_EQ(series.HeadSupport().HeadSupportType(), THeadSupportType::hstGlassHeader);
    // A glass lid has no fitting to choose, so the loaded WC-2 is emptied and the list is disabled
    // until another type is chosen.
    EXPECT_TRUE(frame->cbxHeadSupport->currentText().isEmpty());
    EXPECT_FALSE(frame->cbxHeadSupport->isEnabled());
    EXPECT_TRUE(frame->DataChanged());

    ChooseType(*frame->cbxHeadSupportType, "Clamps");
    EXPECT_TRUE(frame->cbxHeadSupport->isEnabled());
    frame->SetupFittingList(); // as the drop-down does before it opens
    EXPECT_EQ(FittingTexts(*frame->cbxHeadSupport), (std::vector<std::string>{"WC-1", "WC-2"}));

    ChooseType(*frame->cbxHeadSupportType, "Support Bar");
    // Calls the handler directly instead of opening the popup; it refills the list for the type
    // now chosen, leaving HB-1 as the one head bar part.
    frame->cbxHeadSupport->OnInitPopup(frame->cbxHeadSupport);
    EXPECT_EQ(FittingTexts(*frame->cbxHeadSupport), (std::vector<std::string>{"HB-1"}));
}

// What OK stores from the frame: the type always, the part and tick by the fitting and box.
TEST_F(THeadSupportTest, SavingTakesTheFittingOrClearsThePosition) {
    // WasSelected is the tick stored in the series and Box is the tick shown in the frame when
    // saving; an ExpectedId of -1 means a cleared position.
    struct TCase {
        const char* Name;
        bool WasSelected;
        bool Box;
        int Fitting; // -1: none chosen
        int ExpectedId;
        bool ExpectedSelected;
    };
    // The fitting is looked at first. With none, the id becomes -1 and the tick goes, even with
    // the box on. With one, an unticked position becomes ticked whatever the box says: the second
    // row has the box off and still ends ticked. The box decides only for a position that was
    // ticked already.
    const TCase cases[] = {
        {"no fitting clears the part and the tick", true, true, -1, -1, false},
        {"a fitting on an unticked position ticks it", false, false, 21, 21, true},
        {"a ticked position takes the box: off", true, false, 21, 21, false},
        {"a ticked position takes the box: on", true, true, 21, 21, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case has its own series and frame, so nothing saved by one row carries over to the
        // next.
        TPartSeries series(nullptr);
        series.HeadSupport().SetHeadSupportType(THeadSupportType::hstHeadChannel);
        series.HeadSupport().SetId(21);
        series.HeadSupport().SetSelected(c.WasSelected);
        auto frame = TfrmCustom::Create<TfrmPartSeriesHeadSupport>(nullptr, &series);
        Show(*frame);
        frame->chkHeadSupport->SetChecked(c.Box);
        // The table's -1 is only a marker; an empty choice is given to the combo box as a null
        // value.
        if (c.Fitting < 0)
            frame->cbxHeadSupport->SetEditValue(TVariant::Null());
        else
            frame->cbxHeadSupport->SetEditValue(c.Fitting);
        // The position is the series' own: the box's change above did not touch it.
        EXPECT_EQ(series.HeadSupport().GetSelected(), c.WasSelected);
        frame->SaveData();
        EXPECT_EQ(series.HeadSupport().Id(), c.ExpectedId);
        EXPECT_EQ(series.HeadSupport().GetSelected(), c.ExpectedSelected);
        EXPECT_EQ(series.HeadSupport().HeadSupportType(), THeadSupportType::hstHeadChannel) << "the type stays";
    }
}

TEST_F(THeadSupportTest, TheDesignFrameChangesTheDesignInOneUpdateEach) {
    TCountingObserver observer;
    Shower->Attach(&observer);
    auto frame = TfrmCustom::Create<TfrmBOPartSeriesHeadSupport>(nullptr, Shower.get());
    Show(*frame);
    frame->SetupHorizontalLayout();
    EXPECT_FALSE(frame->lciHeadSupport->CaptionVisible());
    EXPECT_FALSE(frame->lciHeadSupportIndent->isVisible());
    EXPECT_EQ(frame->LayoutControlGroup_Root->LayoutDirection(), TLayoutDirection::ldHorizontal);
    // Taken after the frame is shown and laid out, so updates from the setup are left out. The
    // checks below add up from here, one for each change by the user.
    const int before = observer.Updates;

    // Unlike the catalogue frame, this one writes to the design at once, without SaveData.
    frame->chkHeadSupport->SetChecked(true);
    EXPECT_TRUE(Shower->PartSeries().HeadSupport().GetSelected());
    EXPECT_EQ(observer.Updates, before + 1);

    // The caption "Header" stands for hstHeadChannel, which is why the fitting list below holds
    // HC-1.
    ChooseType(*frame->cbxHeadSupportType, "Header");
    EXPECT_EQ(Shower->PartSeries().HeadSupport().HeadSupportType(), THeadSupportType::hstHeadChannel);
    EXPECT_EQ(observer.Updates, before + 2);

    frame->cbxHeadSupport->OnInitPopup(frame->cbxHeadSupport);
    EXPECT_EQ(FittingTexts(*frame->cbxHeadSupport), (std::vector<std::string>{"HC-1"}));
    // HC-1 is the only row, so index 0 chooses the part with id 21.
    frame->cbxHeadSupport->setCurrentIndex(0);
    EXPECT_EQ(Shower->PartSeries().HeadSupport().Id(), 21);
    EXPECT_EQ(observer.Updates, before + 3);

    ChooseType(*frame->cbxHeadSupportType, "Glass Lid");
    EXPECT_FALSE(frame->cbxHeadSupport->isEnabled());
    EXPECT_TRUE(frame->cbxHeadSupport->currentText().isEmpty());
    // Two things change, the type and the fitting, yet the count goes from 3 to 4 and not to 5.
    EXPECT_EQ(observer.Updates, before + 4) << "emptying the fitting is part of the type's update";

    // Detached twice, attached once: the handlers stay away until the outer caller is done.
    frame->DisableEventHandlers();
    frame->DisableEventHandlers();
    // Calls to disable and enable are counted: two off and one on leave the handlers detached, so
    // the box change that follows does not reach the design.
    frame->EnableEventHandlers();
    frame->chkHeadSupport->SetChecked(false);
    EXPECT_EQ(observer.Updates, before + 4);
    EXPECT_TRUE(Shower->PartSeries().HeadSupport().GetSelected());
    // The second enable balances the second disable and attaches the handlers again. The box is
    // now off while the design is still ticked.
    frame->EnableEventHandlers();
    // The box has to go on before it can go off again. Both changes are counted, which takes the
    // total from 4 to 6.
    frame->chkHeadSupport->SetChecked(true);
    frame->chkHeadSupport->SetChecked(false);
    EXPECT_FALSE(Shower->PartSeries().HeadSupport().GetSelected());
    EXPECT_EQ(observer.Updates, before + 6);
    // The observer is a local of this test while the design belongs to the fixture, so it is
    // detached before it goes out of scope.
    Shower->Detach(&observer);
}

TEST_F(THeadSupportTest, ASliderDesignOffersOnlyTheSliderTrackAndNothingChangesIt) {
    // Set before the observer is attached and the frame is created, so the frame starts out on a
    // slider design and this change is not counted.
    Shower->SetShowerType(TShowerType::stSlider);
    TCountingObserver observer;
    Shower->Attach(&observer);
    auto frame = TfrmCustom::Create<TfrmBOPartSeriesHeadSupport>(nullptr, Shower.get());
    Show(*frame);
    // A reference to the live position, while the three values below are copies; comparing them at
    // the end shows whether anything was written.
    TSeriesHeadSupport& position = Shower->PartSeries().HeadSupport();
    const THeadSupportType type = position.HeadSupportType();
    const int id = position.Id();
    const bool selected = position.GetSelected();

    EXPECT_EQ(TypeTexts(*frame->cbxHeadSupportType), (std::vector<std::string>{"Slider Track"}));
    EXPECT_FALSE(frame->chkHeadSupport->isEnabled());
    EXPECT_FALSE(frame->lciHeadSupportType->isEnabled());
    EXPECT_FALSE(frame->lciHeadSupport->isEnabled());

    const int before = observer.Updates;
    // Setting a value from code also works on a disabled control. The steps therefore try the
    // handlers themselves, beyond what a user could do with the greyed frame.
    frame->chkHeadSupport->SetChecked(!frame->chkHeadSupport->isChecked());
    ChooseType(*frame->cbxHeadSupportType, "Slider Track");
    frame->cbxHeadSupport->OnInitPopup(frame->cbxHeadSupport);
    // The list may be empty here, and index 0 can be chosen only when it has a row.
    if (frame->cbxHeadSupport->count() > 0)
        frame->cbxHeadSupport->setCurrentIndex(0);
    // No update at all is allowed, not even one that would write the same values back.
    EXPECT_EQ(observer.Updates, before);
    EXPECT_EQ(position.HeadSupportType(), type);
    EXPECT_EQ(position.Id(), id);
    EXPECT_EQ(position.GetSelected(), selected);
    Shower->Detach(&observer);
}
