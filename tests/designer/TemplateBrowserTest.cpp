// The template browser and its dialog, offscreen: which templates each choice lists, the door
// captions, the shower type handed out, the choices kept in the registry, and the cards listed
// without pictures when there is no OpenGL to render them.
#include "TemplateBrowserFixture.h"

#include "forms/designer/Templates.h"
#include "forms/designer/ufrmTemplateSelector.h"

#include "data_access/MemDataTable.h"
#include "forms/framework/Editors.h"
#include "forms/framework/Layout.h"

#include <QCoreApplication>
#include <QListView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vardell {
namespace {

// Adds ready-made dialog answers to the fixture, and helpers that turn the page's lists into plain
// vectors, so that an expectation compares a whole list at once and prints it on failure.
class TTemplateBrowserTest : public TTemplateBrowserFixture {
protected:
    void SetUp() override {
        TTemplateBrowserFixture::SetUp();
        // Without OpenGL each rendering of the cards shows a message, and a test may cause
        // several, so a good stock of OK answers is laid in. This has to follow the base SetUp,
        // which creates Asked.
        Asked->MessageAnswers.assign(64, TMsgDlgBtn::mbOK);
    }

    // The template indexes the page lists now.
    static std::vector<int> Listed(TfrmTemplates& APage) {
        // Reads the ids by stepping the page's own data set from its first row, which moves that
        // data set's current row and does not put it back. A page without a data set gives an
        // empty list.
        std::vector<int> ids;
        TMemDataTable* rows = APage.DataSet();
        if (rows == nullptr)
            return ids;
        rows->First();
        for (int i = 0; i < rows->RecordCount(); ++i, rows->Next())
            ids.push_back(static_cast<int>(rows->FieldByName("id").AsInteger()));
        return ids;
    }

    // Template ids run three to a row, one for each door type, so id / 3 + 1 is the row counted
    // from 1 and id % 3 the door item. Id 11 gives row 4 and door item 2.
    static std::vector<int> RowsOf(const std::vector<int>& AIds) {
        std::vector<int> rows;
        for (int id : AIds)
            rows.push_back(id / 3 + 1);
        return rows;
    }

    static std::vector<QString> Captions(const TRadioGroup& AGroup) {
        std::vector<QString> captions;
        for (int i = 0; i < AGroup.Count(); ++i)
            captions.push_back(AGroup.Item(i).Caption);
        return captions;
    }

};

// Each choice is made through the radio groups and the tab, as a user would, and the result is
// read back from the data set. While the shower type is swing, all 17 in-line rows are listed for
// each door.
TEST_F(TTemplateBrowserTest, EachChoiceListsItsTemplatesAndTheDoorCaptionsFollowTheShowerType) {
    TfrmTemplates& page = MakePage();
    EXPECT_EQ(page.Configuration(), TShowerConfiguration::scInline);
    EXPECT_EQ(Captions(*page.rgDoorType), (std::vector<QString>{"Hinged Left", "Hinged Right", "Double Door"}));
    std::vector<int> all;
    for (int r = 1; r <= 17; ++r)
        all.push_back(r);
    for (int door = 0; door < 3; ++door) {
        SCOPED_TRACE(door);
        page.rgDoorType->SetItemIndex(door);
        RunPending();
        const std::vector<int> ids = Listed(page);
        EXPECT_EQ(RowsOf(ids), all);
        // The rows alone would look the same for all three doors; the remainder shows that the ids
        // belong to the door just chosen.
        for (int id : ids)
            EXPECT_EQ(id % 3, door);
    }
    // Sliding, left: the door item is kept and the captions change.
    page.rgDoorType->SetItemIndex(0);
    page.rgShowerType->SetItemIndex(1);
    EXPECT_EQ(page.rgDoorType->ItemIndex(), 0);
    EXPECT_EQ(Captions(*page.rgDoorType),
              (std::vector<QString>{"Single-Sliding Left", "Single-Sliding Right", "Double-Sliding"}));
    // Sliding narrows the list to the rows whose "Single-Sliding Left" template is slider
    // compatible, 8 of the 17.
    EXPECT_EQ(RowsOf(Listed(page)), (std::vector<int>{4, 6, 9, 10, 11, 13, 14, 16}));
    page.rgDoorType->SetItemIndex(2);
    // The third door is chosen while sliding and must survive the change back to swing, where the
    // same item is called "Double Door".
    page.rgShowerType->SetItemIndex(0);
    EXPECT_EQ(page.rgDoorType->ItemIndex(), 2);
    EXPECT_EQ(page.rgDoorType->Item(2).Caption, "Double Door");
    // The square tab lists the square rows.
    page.TabControl->SetItemIndex(1);
    const std::vector<int> square = RowsOf(Listed(page));
    // Rows 18 to 64 make 64 - 18 + 1 = 47. The count is asserted first because front() and back()
    // need a list that is not empty.
    ASSERT_EQ(square.size(), 47u);
    EXPECT_EQ(square.front(), 18);
    EXPECT_EQ(square.back(), 64);
}

// The page hands out pointers to the entries of the shared template list, and sets the chosen
// shower type on the entry itself.
TEST_F(TTemplateBrowserTest, TheTemplateHandedOutTakesTheChosenShowerType) {
    TfrmTemplates& page = MakePage();
    page.rgDoorType->SetItemIndex(2);
    RunPending();
    TTemplate* swing = page.SelectedTemplate();
    ASSERT_NE(swing, nullptr);
    EXPECT_EQ(swing->ShowerType(), TShowerType::stSwing);
    EXPECT_EQ(swing, &TemplateList().Item(2)); // row 1, double door
    page.rgShowerType->SetItemIndex(1);
    RunPending();
    TTemplate* slider = page.SelectedTemplate();
    // Row 1 can slide with a double door, so it stays listed and stays selected. The same object
    // comes back with its type changed, which means a pointer taken earlier sees the change too.
    ASSERT_EQ(slider, swing);
    EXPECT_EQ(slider->ShowerType(), TShowerType::stSlider);
    // Focusing another card picks its template; its preview text names its panels.
    page.cvTemplates->setCurrentIndex(page.cvTemplates->model()->index(2, 0));
    RunPending();
    ASSERT_NE(page.SelectedTemplate(), nullptr);
    EXPECT_EQ(page.SelectedTemplate(), &TemplateList().Item(3 * (4 - 1) + 2)); // row 4
    EXPECT_EQ(page.memDebug->Text(), "Template Id: -1\nTTemplatePanelSide\nTTemplatePanelSideDoor\n");
    page.rgShowerType->SetItemIndex(0);
    RunPending();
    EXPECT_EQ(page.SelectedTemplate()->ShowerType(), TShowerType::stSwing);
}

// Both pages live within one test and so share the settings store that SetUp made; the second one
// has to read back what the first one left there.
TEST_F(TTemplateBrowserTest, TheNextPageRestoresTheLastChoices) {
    {
        TfrmTemplates& page = MakePage();
        page.TabControl->SetItemIndex(2);
        page.rgShowerType->SetItemIndex(1);
        page.rgDoorType->SetItemIndex(1);
        page.chkUseAlternate3DRender->setChecked(true);
        // MakePage creates the new page before it releases the old one, so without this reset both
        // would exist while the second reads its choices. The reference above is dead from here
        // on, hence the inner block.
        Page.reset();
    }
    TfrmTemplates& page = MakePage();
    EXPECT_EQ(page.TabControl->ItemIndex(), 2);
    EXPECT_EQ(page.Configuration(), TShowerConfiguration::scQuadrant);
    EXPECT_EQ(page.rgShowerType->ItemIndex(), 1);
    EXPECT_EQ(page.rgDoorType->ItemIndex(), 1);
    EXPECT_EQ(page.rgDoorType->Item(1).Caption, "Single-Sliding Right");
    EXPECT_TRUE(page.chkUseAlternate3DRender->isChecked());
    for (int id : Listed(page))
        EXPECT_TRUE(TemplateList().Item(static_cast<std::size_t>(id)).IsSliderCompatible());
}

TEST_F(TTemplateBrowserTest, WithoutOpenGlTheCardsListWithoutPicturesAfterOneMessageAndAreRenderedAgain) {
    TfrmTemplates& page = MakePage();
    const std::vector<QImage> pictures = page.CardPictures();
    // A first picture with content means that this display can render, and then there is no
    // failure to test.
    if (!pictures.empty() && !pictures.front().isNull())
        GTEST_SKIP() << "this display renders OpenGL offscreen";
    ASSERT_EQ(pictures.size(), 17u);
    for (const QImage& picture : pictures)
        EXPECT_TRUE(picture.isNull());
    // One failed rendering covers all 17 cards and yields one message, not one for each card.
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(page.DataSet()->RecordCount(), 17);
    const int rendered = page.RenderCount();
    page.rgDoorType->SetItemIndex(1);
    page.rgDoorType->SetItemIndex(0);
    // Each change of door renders the cards again even though the last attempt failed, and each
    // attempt reports its failure: 1 + 2 = 3 messages.
    EXPECT_EQ(page.RenderCount(), rendered + 2);
    EXPECT_EQ(Asked->Messages.size(), 3u);
}

// The splitter sizes the preview, so making the preview wider has to take the width from the
// cards.
TEST_F(TTemplateBrowserTest, TheSplitterSharesTheWidthBetweenTheCardsAndThePreview) {
    TfrmTemplates& page = MakePage();
    page.resize(1131, 570);
    QCoreApplication::processEvents();
    auto* splitter = page.findChild<TLayoutSplitterItem*>(QStringLiteral("splTemplates"));
    ASSERT_NE(splitter, nullptr);
    ASSERT_EQ(splitter->SizedElement(), page.grpPreview) << "the cards take what is left";
    auto* cards = page.findChild<TLayoutGroup*>(QStringLiteral("grpTemplates"));
    ASSERT_NE(cards, nullptr);
    const int cardsBefore = cards->width();
    splitter->SetSize(page.grpPreview->width() + 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(splitter->Size(), page.grpPreview->width());
    EXPECT_LT(cards->width(), cardsBefore);
    // The preview asks for 100 more; the further 10 leaves the layout some room for rounding and
    // spacing.
    EXPECT_GE(cards->width(), cardsBefore - 110);
}

// Each way of ending the dialog gets a selector of its own, because a modal result left from the
// case before would hide a missing one.
TEST_F(TTemplateBrowserTest, TheSelectorEndsWithOkOnChooseOrADoubleClickAndWithCancelOnClose) {
    struct TCase {
        const char* Action;
        int Result;
    };
    const TCase cases[] = {{"choose", mrOk}, {"double-click", mrOk}, {"close", mrCancel}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Action);
        auto selector = TfrmCustom::Create<TfrmTemplateSelector>();
        EXPECT_EQ(selector->windowTitle(), "Select a Template...");
        selector->show();
        RunPending();
        EXPECT_FALSE(selector->grpButtonsBottom->isVisible());
        EXPECT_TRUE(selector->Timer1->isActive());
        EXPECT_FALSE(selector->Templates()->isVisible());
        // The templates page appears only on the timer's tick. The test stops the timer and raises
        // the tick itself, so it neither waits nor gets a second tick later. QTimer keeps timeout
        // as a private signal, which is why it goes by name through the meta-object; the direct
        // connection runs the handlers before the next line.
        selector->Timer1->stop();
        ASSERT_TRUE(QMetaObject::invokeMethod(selector->Timer1, "timeout", Qt::DirectConnection));
        RunPending();
        ASSERT_TRUE(selector->Templates()->isVisible());
        EXPECT_FALSE(selector->Templates()->grpBarDockControl->isVisible());
        // A template is selected before anything is clicked, so choosing at once already has a
        // result.
        ASSERT_NE(selector->Template(), nullptr);
        const std::string action = c.Action;
        if (action == "choose") {
            QTest::mouseClick(selector->Templates()->btnChooseTemplate, Qt::LeftButton);
        } else if (action == "close") {
            QTest::mouseClick(selector->Templates()->btnClose, Qt::LeftButton);
        } else {
            QListView* cards = selector->Templates()->cvTemplates;
            const QRect card = cards->visualRect(cards->model()->index(0, 0));
            // The clicks aim at the centre of the first card, which means nothing until the view
            // has been laid out.
            ASSERT_TRUE(card.isValid()) << "the cards are not laid out";
            // The first click of a double-click, then the second.
            QTest::mouseClick(cards->viewport(), Qt::LeftButton, Qt::NoModifier, card.center());
            QTest::mouseDClick(cards->viewport(), Qt::LeftButton, Qt::NoModifier, card.center());
        }
        RunPending();
        EXPECT_EQ(selector->ModalResult(), c.Result);
    }
}

} // namespace
} // namespace vardell
