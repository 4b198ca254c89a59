// The base form: how it is made, its first show, sizing about its centre, closing, embedding, the
// marking of validation errors, its registry key and the measurement edits it reaches.

#include "TestFormSupport.h"

#include "core/Exceptions.h"
#include "core/HttpErrors.h"
#include "forms/framework/AppNotifier.h"
#include "forms/framework/ZRValueEdit.h"
#include "forms/framework/ufrmCustom.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace vardell {
namespace {

// Exercises the base form through small derived forms made with TfrmCustom::Create, which runs the
// construction steps that follow the constructor. TfrmProbe writes those steps to this log and
// counts its shows and its destructions. Posted work waits until RunPending, so tests act, check
// that nothing has happened yet where that matters, run the queue and then look at the result. The
// log and the static counters are shared by all the tests of a run: clear the log before using it,
// and compare a counter with its earlier value instead of a fixed number.
std::vector<std::string>& Steps() {
    static std::vector<std::string> steps;
    return steps;
}

// A form with one item of a fixed-size content widget and three edits mapped to server fields.
class TfrmProbe : public TfrmCustom {
public:
    // Content has a fixed size, so a test can change the wanted height of the form by an exact
    // amount. Items and edits are kept under the bare field name, such as "Name", while their
    // object names carry the prefixes lci and edt.
    explicit TfrmProbe(bool AAutoSize = false, QWidget* AOwner = nullptr)
        : TfrmCustom(AOwner)
        , FAutoSize(AAutoSize) {
        Steps().push_back("constructor");
        Content = new QWidget;
        Content->setObjectName("Content");
        Content->setFixedSize(200, 100);
        lciContent = LayoutControlGroup_Root->CreateItem("lciContent", "Content", Content);
        for (const char* name : {"Name", "Number", "Type"}) {
            auto* edit = new QLineEdit;
            edit->setObjectName(QString("edt") + name);
            Items[name] = LayoutControlGroup_Root->CreateItem(QString("lci") + name, QString(name), edit);
            Edits[name] = edit;
        }
    }
    // The count is static because tests read it after the form itself is gone.
    ~TfrmProbe() override { ++Destroyed(); }
    // Counts over all probes, unlike FirstShows, so it can still be read once the form that might
    // have run the step is freed.
    static int& AllFirstShows() {
        static int count = 0;
        return count;
    }
    static int& Destroyed() {
        static int count = 0;
        return count;
    }

    std::string ClassName() const override { return "TfrmProbe"; }
    // Returns a member set in the constructor's initialiser list, so the answer is already right
    // when the later construction steps run.
    bool AutoSizeToContent() const override { return FAutoSize; }
    bool FreeOnClose() const override { return FFreeOnClose; }
    void DoFormFirstShow() override {
        ++FirstShows;
        ++AllFirstShows();
        TfrmCustom::DoFormFirstShow();
    }
    void DoFormShow() override { ++Shows; }
    // Looks up with find, so an unknown field gives null and adds no empty entry to Edits. This is
    // the link from a server's property name to the edit to be marked.
    QWidget* GetControlForField(const std::string& AFieldName) override {
        const auto it = Edits.find(AFieldName);
        return it == Edits.end() ? nullptr : it->second;
    }

    using TfrmCustom::FFormFirstShow;
    using TfrmCustom::FOldHeight;
    using TfrmCustom::FOldTop;
    using TfrmCustom::SetLayoutItemsLookAndFeel;
    using TfrmCustom::ShowValidationErrors;

    // WM_USER + 5 throws before anything is recorded or passed on; WM_USER + 6 is recorded and
    // then, like every other message, goes on to the base.
    void FormMessage(int AMessage, std::int64_t AWParam) override {
        if (AMessage == WM_USER + 5)
            throw EkwException("The message failed.");
        if (AMessage == WM_USER + 6)
            Received.emplace_back(AMessage, AWParam);
        TfrmCustom::FormMessage(AMessage, AWParam);
    }

    bool FAutoSize;
    bool FFreeOnClose = false;
    int FirstShows = 0;
    int Shows = 0;
    std::vector<std::pair<int, std::int64_t>> Received;
    QWidget* Content;
    TLayoutItem* lciContent;
    std::map<std::string, QLineEdit*> Edits;
    std::map<std::string, TLayoutItem*> Items;

protected:
    // The base's steps come first, so the log entry means that they have finished.
    void CreateSteps() override {
        TfrmCustom::CreateSteps();
        Steps().push_back("create steps");
    }
    // Logs before it throws, and throws only after the base's step, so a failure here meets a form
    // that is otherwise fully set up.
    void AfterConstruction() override {
        TfrmCustom::AfterConstruction();
        // The base's step has run: its look-and-feels exist.
        Steps().push_back(lafTabGroup != nullptr ? "after construction" : "after construction too early");
        if (FailAfterConstruction)
            throw EkwException("The page could not be set up.");
    }

public:
    // Static because the failure must be arranged before Create has made a form to set it on.
    static bool FailAfterConstruction;
};
bool TfrmProbe::FailAfterConstruction = false;

class CustomForm : public TFormTest {
protected:
    // The flag outlives the test that sets it; without this reset each later test that makes a
    // probe would fail in Create.
    void TearDown() override {
        TfrmProbe::FailAfterConstruction = false;
        TFormTest::TearDown();
    }
};

// Builds the JSON text of an error reply: a message and an errors array with one propertyName and
// errorMessage pair per entry. The array keeps the order of the argument, which the focus test
// relies on.
std::string InvalidEntityBody(const std::vector<std::pair<std::string, std::string>>& AErrors) {
    nlohmann::json errors = nlohmann::json::array();
    for (const auto& [property, message] : AErrors)
        errors.push_back({{"propertyName", property}, {"errorMessage", message}});
    return nlohmann::json({{"message", "The record is not valid."}, {"errors", errors}}).dump();
}

TEST_F(CustomForm, CreateRunsTheConstructorThenTheStepsThenAfterConstruction) {
    // Drops the entries left by forms of earlier tests.
    Steps().clear();
    auto form = TfrmCustom::Create<TfrmProbe>();
    EXPECT_EQ(Steps(), (std::vector<std::string>{"constructor", "create steps", "after construction"}));
    EXPECT_TRUE(form->FFormFirstShow);
    EXPECT_EQ(form->LayoutControl->LookAndFeel(), form->lafSkinWithRootBorders);
    EXPECT_EQ(form->LayoutControlGroup_Root, form->LayoutControl->Root());
    EXPECT_EQ(form->LayoutControlGroup_Root->objectName(), "LayoutControlGroup_Root");
    EXPECT_TRUE(form->LayoutControlGroup_Root->Hidden());
    EXPECT_FALSE(form->LayoutControlGroup_Root->ShowBorder());
    // The three group look-and-feels of the construction step, owned by the list.
    for (const auto& [name, border] : std::vector<std::pair<QString, int>>{
             {"lafTabGroup", 2}, {"lafGroupNoBorders", 1}, {"lafGroupSmallBorders", 4}}) {
        auto* laf = dynamic_cast<TkwLayoutSkinLookAndFeel*>(form->LayoutLookAndFeelList->Find(name));
        ASSERT_NE(laf, nullptr) << name.toStdString();
        EXPECT_EQ(laf->FUseGroupBorder, border);
        EXPECT_EQ(laf->GroupColor, QColor(Qt::white));
        EXPECT_FALSE(laf->NativeStyle);
        // The border width comes back as the offset, so a group with border 4 keeps its content 4
        // away from that side.
        EXPECT_EQ(laf->GetGroupBorderOffset(nullptr, TLayoutSide::sdBottom, TLayoutSide::sdTop), border);
    }
    EXPECT_EQ(form->LayoutLookAndFeelList->Find("lafTabGroup")->RootItemsAreaOffsetHorz, 2);
    EXPECT_EQ(form->LayoutLookAndFeelList->Find("lafGroupNoBorders")->RootItemsAreaOffsetHorz, 0);
    EXPECT_EQ(form->LayoutLookAndFeelList->Find("lafGroupSmallBorders")->RootItemsAreaOffsetVert, 0);
}

TEST_F(CustomForm, AFailingConstructionStepFreesTheFormAndReachesTheCaller) {
    TfrmProbe::FailAfterConstruction = true;
    // Taken before the failing call, since no form comes back to ask; one more destruction
    // afterwards proves the half-made form was not leaked.
    const int destroyed = TfrmProbe::Destroyed();
    EXPECT_THROW(TfrmCustom::Create<TfrmProbe>(), EkwException);
    EXPECT_EQ(TfrmProbe::Destroyed(), destroyed + 1);
}

TEST_F(CustomForm, TheLookAndFeelsCarryTheirColoursAndOffsets) {
    auto form = TfrmCustom::Create<TfrmProbe>();
    const QColor caption(0, 128, 192);
    EXPECT_EQ(form->lafSkinWithRootBorders->ItemCaptionColor, caption);
    EXPECT_TRUE(form->lafSkinWithRootBorders->GroupCaptionBold);
    EXPECT_EQ(form->lafSkinWithRootBorders->RootItemsAreaOffsetHorz, 2);
    EXPECT_EQ(form->lafSkinWithoutRootBorders->RootItemsAreaOffsetVert, 0);
    EXPECT_EQ(form->lafNoBordersOrOffsets->ItemOffset, 0);
    EXPECT_EQ(form->lafNoBordersOrOffsets->ControlOffsetHorz, 0);
    EXPECT_TRUE(form->lafHighlightText->ItemCaptionBold);
    EXPECT_TRUE(form->lafBoldCaption->ItemCaptionBold);
    EXPECT_EQ(form->lafValidationErrorWeb->ItemCaptionColor, QColor(Qt::red));
    EXPECT_EQ(form->lafValidationErrorWeb->ControlBorderColor, QColor(Qt::red));
    EXPECT_EQ(form->StyleHeader.TextColor, QColor(0, 128, 255));
    EXPECT_TRUE(form->StyleHeader.BorderBottomOnly);
}

TEST_F(CustomForm, ShowingHidingAndShowingAgainRunsTheFirstShowOnceAfterTheShow) {
    auto form = TfrmCustom::Create<TfrmProbe>();
    form->show();
    // Posted, not sent: the first-show step waits for the event loop.
    EXPECT_EQ(form->FirstShows, 0);
    // The flag drops at the show itself, while the step it stands for is still in the queue.
    EXPECT_FALSE(form->FFormFirstShow);
    RunPending();
    EXPECT_EQ(form->FirstShows, 1);
    form->hide();
    form->show();
    RunPending();
    EXPECT_EQ(form->FirstShows, 1);
    // The ordinary show step runs each time, so two shows give 2 here against 1 for the first-show
    // step.
    EXPECT_EQ(form->Shows, 2);
}

TEST_F(CustomForm, AFormFreedBeforeItsFirstShowMessageRunsNothing) {
    auto form = TfrmCustom::Create<TfrmProbe>();
    form->show();
    // The static count is used because the form's own counter goes with the form. The message is
    // already posted when the form is freed, so running the queue must not reach it.
    const int before = TfrmProbe::AllFirstShows();
    form.reset();
    RunPending();
    EXPECT_EQ(TfrmProbe::AllFirstShows(), before);
}

// Growth is the change of the content's height and Moved the expected change of the form's top; a
// negative Moved is upwards.
struct TResizeCase {
    int Growth;
    int Moved;
};
// GoogleTest finds this function by its argument type and uses it to name the case in its output.
void PrintTo(const TResizeCase& ACase, std::ostream* AOut) {
    *AOut << "grows by " << ACase.Growth << ", moves by " << ACase.Moved;
}

class CustomFormResize : public CustomForm, public ::testing::WithParamInterface<TResizeCase> {};

TEST_P(CustomFormResize, AFormSizedToItsContentKeepsItsCentre) {
    auto form = TfrmCustom::Create<TfrmProbe>(true);
    form->move(300, 300);
    form->show();
    RunPending();
    // The first show must be over before the position is taken, or its own sizing would be mixed
    // up with the resize under test.
    ASSERT_EQ(form->FirstShows, 1);
    const int top = form->y();
    const int left = form->x();
    const int height = form->height();
    // Only the content is touched; the form has to follow by itself. Its height must change by
    // exactly the growth before the move can be judged.
    form->Content->setFixedHeight(100 + GetParam().Growth);
    RunPending();
    ASSERT_EQ(form->height(), height + GetParam().Growth);
    EXPECT_EQ(form->y(), top + GetParam().Moved);
    EXPECT_EQ(form->x(), left);
    // The remembered height and top must match the new ones, because the next resize is measured
    // from them.
    EXPECT_EQ(form->FOldHeight, form->height());
    EXPECT_EQ(form->FOldTop, form->y());
}

// The move is half the growth, rounded towards zero, with its sign turned: 40 gives -20, -41 gives
// 20 and not 21, 1 gives no move, and 3 gives -1. The odd cases pin the rounding in both
// directions.
INSTANTIATE_TEST_SUITE_P(Growths, CustomFormResize,
                         ::testing::Values(TResizeCase{40, -20}, TResizeCase{-41, 20}, TResizeCase{1, 0},
                                           TResizeCase{3, -1}));

TEST_F(CustomForm, AFormNotSizedToItsContentKeepsItsPositionWhenResized) {
    auto form = TfrmCustom::Create<TfrmProbe>(false);
    form->move(300, 300);
    form->resize(400, 300);
    form->show();
    RunPending();
    // Read after the show, so the comparison starts from where the window really is and not from
    // the requested 300, 300.
    const QPoint position = form->pos();
    form->resize(400, 340);
    RunPending();
    EXPECT_EQ(form->height(), 340);
    EXPECT_EQ(form->pos(), position);
}

TEST_F(CustomForm, SizingToTheContentFollowsTheContentOnlyForFormsThatAskForIt) {
    auto sized = TfrmCustom::Create<TfrmProbe>(true);
    // Far larger than the content needs, so the form has to shrink to its size hint to pass. The
    // plain form gets the same size and must keep it.
    sized->resize(800, 600);
    sized->show();
    RunPending();
    EXPECT_LT(sized->height(), 600);
    EXPECT_EQ(sized->size(), sized->sizeHint());

    auto plain = TfrmCustom::Create<TfrmProbe>(false);
    plain->resize(800, 600);
    plain->show();
    RunPending();
    EXPECT_EQ(plain->size(), QSize(800, 600));
}

TEST_F(CustomForm, AValidationErrorOfNoControlMarksNothingButRaisesTheServersMessage) {
    auto form = TfrmCustom::Create<TfrmProbe>();
    form->show();
    RunPending();
    // Gives the focus a known place, so the last check can tell that the unmatched error did not
    // move it.
    form->Content->setFocus();
    const EHttp422InvalidEntityError error(InvalidEntityBody({{"Unknown", "Unknown is required."}}));
    try {
        form->ShowValidationErrors(error);
        FAIL() << "no exception";
    } catch (const EkwException& e) {
        EXPECT_EQ(e.Message(), error.Message());
        EXPECT_NE(e.Message().find("Unknown is required."), std::string::npos);
    }
    for (TLayoutItem* item : form->LayoutControl->Items())
        EXPECT_EQ(item->LookAndFeel(), nullptr) << item->objectName().toStdString();
    EXPECT_EQ(form->focusWidget(), form->Content);
}

TEST_F(CustomForm, ThreeValidationErrorsMarkThreeItemsFocusTheFirstAndNilClearsThem) {
    auto form = TfrmCustom::Create<TfrmProbe>();
    form->show();
    RunPending();
    // Number comes first here, while the form creates Name first, so the focus shows which of the
    // two orders is followed.
    const EHttp422InvalidEntityError error(InvalidEntityBody({{"Number", "Number is already used."},
                                                              {"Name", "Name is required."},
                                                              {"Type", "Type is out of range."}}));
    EXPECT_THROW(form->ShowValidationErrors(error), EkwException);
    // Lets queued layout and paint work finish before the captions are checked for red.
    RunPending();
    for (const char* name : {"Name", "Number", "Type"}) {
        TLayoutItem* item = form->Items[name];
        EXPECT_EQ(item->LookAndFeel(), form->lafValidationErrorWeb) << name;
        EXPECT_TRUE(IsDrawnRed(*item->CaptionLabel())) << name;
    }
    EXPECT_EQ(form->lciContent->LookAndFeel(), nullptr);
    EXPECT_FALSE(IsDrawnRed(*form->lciContent->CaptionLabel()));
    // The first in the server's order, not in the form's.
    EXPECT_EQ(form->focusWidget(), form->Edits["Number"]);

    // Null takes away each item's own look-and-feel, after which the effective one is that of the
    // layout control again.
    form->SetLayoutItemsLookAndFeel(nullptr);
    for (const char* name : {"Name", "Number", "Type"}) {
        EXPECT_EQ(form->Items[name]->LookAndFeel(), nullptr) << name;
        EXPECT_EQ(form->Items[name]->EffectiveLookAndFeel(), form->lafSkinWithRootBorders) << name;
        EXPECT_FALSE(IsDrawnRed(*form->Items[name]->CaptionLabel())) << name;
    }
}

TEST_F(CustomForm, AMarkedItemDrawsARedBorderRoundItsControl) {
    auto form = TfrmCustom::Create<TfrmProbe>();
    form->show();
    RunPending();
    TLayoutItem* item = form->Items["Name"];
    // Draws the item into an image and reads the pixel just above the middle of the edit's top
    // edge, where a border round the edit must lie. The edit's geometry is used as a position
    // within the item's image, so the edit must be a direct child of the item.
    const auto borderPixel = [&] {
        const QImage image = item->grab().toImage();
        const QRect control = form->Edits["Name"]->geometry();
        return image.pixelColor(control.center().x(), control.top() - 1);
    };
    // Checked before marking too, so a pixel that is red for some other reason cannot pass the
    // test.
    EXPECT_NE(borderPixel(), QColor(Qt::red));
    item->SetLookAndFeel(form->lafValidationErrorWeb);
    EXPECT_EQ(borderPixel(), QColor(Qt::red));
}

TEST_F(CustomForm, ARaisingBeforeCloseHandlerDoesNotStopTheClose) {
    auto form = TfrmCustom::Create<TfrmProbe>();
    QObject* sender = nullptr;
    // Notes the sender before throwing, which proves that the handler ran. It throws a standard
    // exception, so the close must survive more than the program's own exception type.
    form->SetBeforeClose([&](QObject* ASender) {
        sender = ASender;
        throw std::runtime_error("the owner failed");
    });
    form->show();
    RunPending();
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(sender, form.get());
    EXPECT_TRUE(Asked->Messages.empty()); // swallowed, not shown
}

TEST_F(CustomForm, AFormThatFreesItselfOnCloseIsFreedOnce) {
    auto form = TfrmCustom::Create<TfrmProbe>();
    form->FFreeOnClose = true;
    // Counted before the close, to tell one destruction from none or two.
    const int destroyed = TfrmProbe::Destroyed();
    form->show();
    form->close();
    RunPending();
    // Qt can leave deleteLater requests waiting when events are processed outside a running event
    // loop, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The handle notices that the form has deleted itself and turns false, so the reset below has
    // nothing left to delete.
    EXPECT_FALSE(form);
    EXPECT_EQ(TfrmProbe::Destroyed(), destroyed + 1);
    form.reset();
    EXPECT_EQ(TfrmProbe::Destroyed(), destroyed + 1);
}

TEST_F(CustomForm, SettingOkOrCancelEndsTheShowingOfAWindowWithThatResult) {
    for (const int result : {int(mrOk), int(mrCancel)}) {
        auto form = TfrmCustom::Create<TfrmProbe>();
        form->show();
        RunPending();
        form->SetModalResult(result);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), result);
        EXPECT_EQ(form->ModalResult(), result);
    }
    auto form = TfrmCustom::Create<TfrmProbe>();
    form->show();
    // Setting mrNone is no answer, so the window stays open.
    form->SetModalResult(mrNone);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(CustomForm, AnEmbeddedFormFillsItsParentAndClosesOnItsModalResult) {
    // Declared before the form's handle, so the handle goes out of scope while the parent still
    // exists.
    QWidget host;
    host.resize(500, 400);
    host.show();
    auto form = TfrmCustom::Create<TfrmProbe>();
    int beforeClose = 0;
    form->SetBeforeClose([&](QObject*) { ++beforeClose; });
    form->EmbedIntoFormAndShow(&host);
    RunPending();
    EXPECT_FALSE(form->isWindow());
    EXPECT_EQ(form->parentWidget(), &host);
    EXPECT_EQ(form->EmbeddedParentForm(), &host);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->geometry(), host.rect());
    // The form must follow later changes of its parent's size, not only take the size it had when
    // embedded.
    host.resize(600, 450);
    RunPending();
    EXPECT_EQ(form->geometry(), host.rect());

    // An embedded form has no window of its own to end, yet the result still hides it and calls
    // the before-close handler exactly once.
    form->SetModalResult(mrOk);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(beforeClose, 1);
}

TEST_F(CustomForm, AFormEmbeddedInAStackOfPagesBecomesTheCurrentPage) {
    QStackedWidget pages;
    // The first page added to a stack becomes the current one by itself; with this page in place
    // the form is current only if embedding selects it.
    pages.addWidget(new QWidget);
    pages.resize(400, 300);
    pages.show();
    auto form = TfrmCustom::Create<TfrmProbe>();
    form->EmbedIntoFormAndShow(&pages);
    RunPending();
    EXPECT_EQ(pages.currentWidget(), form.get());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->size(), pages.size());
}

TEST_F(CustomForm, AFormMovedIntoAnItemBecomesItsControlWithoutCaption) {
    auto outer = TfrmCustom::Create<TfrmProbe>();
    auto inner = TfrmCustom::Create<TfrmProbe>();
    // Starts with a caption and no control, so the move has both to fill the item and to hide the
    // caption.
    TLayoutItem* item = outer->LayoutControlGroup_Root->CreateItem("lciInner", "Inner", nullptr);
    inner->MoveIntoLayoutItem(item);
    outer->show();
    RunPending();
    EXPECT_EQ(item->Control(), inner.get());
    EXPECT_FALSE(item->CaptionVisible());
    EXPECT_FALSE(item->CaptionLabel()->isVisible());
    EXPECT_FALSE(inner->isWindow());
    EXPECT_TRUE(inner->isVisible());
    EXPECT_EQ(inner->ParentLayoutItem(), item);
    // Only the outer form was shown by the test; the inner one still gets its first-show step, and
    // gets it once.
    EXPECT_EQ(inner->FirstShows, 1);
}

TEST_F(CustomForm, AFormMovedIntoAGroupHandsItsElementsOverInOrder) {
    auto outer = TfrmCustom::Create<TfrmProbe>();
    auto inner = TfrmCustom::Create<TfrmProbe>();
    TLayoutGroup* group = outer->LayoutControlGroup_Root->CreateGroup("grpInner");
    // A copy, because the move empties the inner root that these elements are read from.
    const std::vector<TLayoutElement*> elements = inner->LayoutControlGroup_Root->Elements();
    inner->MoveIntoLayoutGroup(group);
    EXPECT_EQ(group->Elements(), elements);
    EXPECT_EQ(inner->LayoutControlGroup_Root->Count(), 0);
    EXPECT_EQ(inner->ParentLayoutGroup(), group);
    // Both ways of finding the item agree: the outer layout control finds it by its edit, and the
    // inner form's own map still points to the same object.
    EXPECT_EQ(outer->LayoutControl->FindItem(inner->Edits["Name"]), inner->Items["Name"]);
    // The moved items draw with the layout control they now sit in.
    EXPECT_EQ(inner->Items["Name"]->EffectiveLookAndFeel(), outer->lafSkinWithRootBorders);

    // They stay the inner form's: they go with it.
    QPointer<QLineEdit> edit = inner->Edits["Name"];
    inner.reset();
    EXPECT_TRUE(edit.isNull());
    EXPECT_EQ(group->Count(), 0);
    // What remains are the outer form's own four items: the three in Items and the one for
    // Content.
    EXPECT_EQ(outer->LayoutControl->Items().size(), outer->Items.size() + 1);
}

TEST_F(CustomForm, TheRegistryKeyEndsWithTheFormsOwnClassName) {
    auto form = TfrmCustom::Create<TfrmProbe>();
    // The last part is what ClassName() returns, so each form class gets a key of its own.
    EXPECT_EQ(form->GetFormRegistryKey(), "Software\\GlassCoTest\\Forms\\TfrmProbe");
    EXPECT_EQ(TfrmCustom::StaticClassName(), "TfrmCustom");
}

TEST_F(CustomForm, AFailingQueuedMessageShowsOneErrorBoxAndTheLoopGoesOn) {
    auto form = TfrmCustom::Create<TfrmProbe>();
    // One answer for one box. The second message is queued behind the failing one and must still
    // arrive with its parameter 42.
    Asked->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
    form->PostFormMessage(WM_USER + 5);
    form->PostFormMessage(WM_USER + 6, 42);
    EXPECT_TRUE(form->Received.empty());
    RunPending();
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(Asked->Messages[0].Text, "The message failed.");
    EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(form->Received, (std::vector<std::pair<int, std::int64_t>>{{WM_USER + 6, 42}}));
}

// A form with one measurement edit of its own.
class TfrmWithValue : public TfrmCustom {
public:
    // The edit is created as an item of the form's own layout, which makes it this form's edit
    // even after the layout is moved elsewhere.
    TfrmWithValue() {
        Value = new TZRValueEdit;
        Value->setObjectName("edtValue");
        LayoutControlGroup_Root->CreateItem("lciValue", "Value", Value);
    }
    std::string ClassName() const override { return "TfrmWithValue"; }
    TZRValueEdit* Value;
};

TEST_F(CustomForm, MeasurementEditsAreReachedOnlyThroughTheFormThatMadeThem) {
    // Three forms of one class, one standing alone and two placed inside it in the two possible
    // ways, so that an edit reached through the wrong form shows up.
    auto outer = TfrmCustom::Create<TfrmWithValue>();
    auto embedded = TfrmCustom::Create<TfrmWithValue>();
    auto moved = TfrmCustom::Create<TfrmWithValue>();
    embedded->MoveIntoLayoutItem(outer->LayoutControlGroup_Root->CreateItem("lciEmbedded", "", nullptr));
    moved->MoveIntoLayoutGroup(outer->LayoutControlGroup_Root->CreateGroup("grpMoved"));
    // In the metric system: 254 mm, with an imperial value that does not match it.
    for (TfrmWithValue* form : {outer.get(), embedded.get(), moved.get()})
        form->Value->SetValue(1.0, 254.0);

    // Works out the imperial value anew from the metric one: 254 / 25.4 = 10. The other two edits
    // keep their mismatched 1, although they now sit inside the outer form.
    outer->ResetOtherDualModeValue();
    EXPECT_DOUBLE_EQ(outer->Value->Value().ValueImperial(), 10.0);
    EXPECT_DOUBLE_EQ(embedded->Value->Value().ValueImperial(), 1.0);
    EXPECT_DOUBLE_EQ(moved->Value->Value().ValueImperial(), 1.0);

    // The moved form still reaches its own edit, now inside the outer form's layout.
    moved->ResetOtherDualModeValue();
    EXPECT_DOUBLE_EQ(moved->Value->Value().ValueImperial(), 10.0);
    EXPECT_DOUBLE_EQ(embedded->Value->Value().ValueImperial(), 1.0);

    // Reloading the units after a switch to imperial rewrites only the form's own edits.
    UseImperial();
    outer->ReloadDefaultUnits();
    // The outer edit now shows its imperial value 10, and its first button the inch mark; the
    // others were not asked to reload and still show mm.
    EXPECT_EQ(outer->Value->text(), "10");
    EXPECT_EQ(outer->Value->Buttons(0).Caption(), "\"");
    EXPECT_EQ(embedded->Value->Buttons(0).Caption(), "mm");
    EXPECT_EQ(moved->Value->Buttons(0).Caption(), "mm");
}

} // namespace
} // namespace vardell
