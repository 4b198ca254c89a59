// The part property frames against the demo back end: the frame each part type gets, the glass
// thickness limits, the angle rule, the handle's holes by type, the refusals (nothing after the
// failing check is stored), the cutout taken from the library, and which items an account may
// still edit.
#include "business/CatalogueRows.h"
#include "business/CutoutShape.h"
#include "business/Glass.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "designer/ShowerEditorFixture.h"
#include "forms/designer/ufrmBOCutoutEditor.h"
#include "forms/designer/ufrmCutoutEditor.h"
#include "forms/designer/ufrmPP.h"
#include "forms/designer/ufrmPPChannel.h"
#include "forms/designer/ufrmPPGlassClamp.h"
#include "forms/designer/ufrmPPGlassPivot.h"
#include "forms/designer/ufrmPPHandle.h"
#include "forms/designer/ufrmPPHeadChannel.h"
#include "forms/designer/ufrmPPMiniClip.h"
#include "forms/designer/ufrmPPTopBottomPivot.h"
#include "forms/designer/ufrmPPTransomClamp.h"
#include "forms/designer/ufrmPPWallClamp.h"
#include "forms/designer/ufrmPPWallHinge.h"
#include "forms/framework/Editors.h"
#include "forms/framework/ZRValueEdit.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <set>

namespace vardell {
namespace {

using P = TPartType;

// A test opens a frame with Open, works its widgets, stores with SaveMessage and reads the result
// through Props. Frame and Part hold the current pair, and the frame edits the properties owned by
// the part.
class PartPropertyFramesTest : public TShowerEditorTest {
protected:
    void SetUp() override {
        TShowerEditorTest::SetUp();
        // An ASSERT that fails in the inherited SetUp returns from that method alone, so the
        // failure has to be asked for here before more is built on it.
        if (HasFatalFailure())
            return;
        // The frames must be registered before Open asks for one by part type.
        RegisterPartPropertiesFrames();
        Thicknesses = GetGlassThicknessList(DAStorage());
        // The tests take the first entry as the smaller limit and the last as the larger, so they
        // need several entries in ascending order.
        ASSERT_GE(Thicknesses.size(), 3U);
    }
    void TearDown() override {
        // The frame works directly on the part's properties, so it goes before the part.
        Frame.reset();
        // The chooser is set through a free function and outlasts the test body. One test installs
        // a lambda that refers to a local counter, so it is replaced by an empty one here.
        SetCutoutLibraryChooser({});
        Part.reset();
        TShowerEditorTest::TearDown();
    }

    // A new part of AType and the frame its type gets, loaded and shown.
    template <class T>
    T& Open(TPartType AType, const std::function<void(TPartProperties&)>& AFill = {}) {
        Part = std::make_unique<TPart>();
        // The type comes before the fill, because it decides which properties class the part has,
        // and the fill functions cast to that class.
        Part->SetPartType(AType);
        if (AFill)
            AFill(*Part->Properties());
        // The frame is made after the fill, so the values set by AFill are what it loads and do
        // not count as changes.
        Frame = CreatePartPropertiesFrame(AType, nullptr, Part->Properties());
        EXPECT_NE(Frame.get(), nullptr);
        // T may also be the base class TfrmPP, which the tests use when they run over several part
        // types and need nothing specific to one frame.
        auto* frame = dynamic_cast<T*>(Frame.get());
        EXPECT_NE(frame, nullptr) << Frame->ClassName();
        Frame->show();
        RunPending();
        EXPECT_TRUE(Frame->DataLoaded());
        // The reference is good until the next Open or the teardown, both of which release the
        // frame.
        return *frame;
    }

    template <class T>
    T& Props() {
        // This reads the part and not the widgets, so it shows what was really stored. The cast is
        // to a reference and throws when the part has another properties class.
        return dynamic_cast<T&>(*Part->Properties());
    }

    // The message SaveData raises, "" when it stores.
    std::string SaveMessage() {
        // Exceptions outside the EkwException family are not caught, so they fail the test and
        // cannot pass as a refusal.
        try {
            Frame->SaveData();
        } catch (const EkwException& e) {
            return e.Message();
        }
        return {};
    }

    // The result is a set of object names, so the order of the items does not matter when it is
    // compared with an expected set.
    std::set<std::string> EnabledItems() {
        std::set<std::string> names;
        for (TLayoutItem* item : Frame->OwnItems())
            if (item->isEnabled())
                names.insert(item->objectName().toStdString());
        return names;
    }

    // The message a validation refusal shows.
    static std::string Validation(const char* AText) { return EkwValidationException(AText).Message(); }

    // The text is put into the edit field without picking an item, as typing does. It is read as
    // UTF-8 because one case contains a degree sign.
    static void TypeAngle(TComboBox& ACombo, const char* AText) {
        ACombo.setEditText(QString::fromUtf8(AText));
    }

    TGlassThicknessList Thicknesses;
    std::unique_ptr<TPart> Part;
    // Members are destroyed in reverse order, so being declared after Part also releases the frame
    // before the part when the fixture itself goes away.
    TFormPtr<TfrmPP> Frame;
};

struct TFrameCase {
    TPartType Type;
    const char* FrameClass;
};

class FrameByTypeTest : public PartPropertyFramesTest, public ::testing::WithParamInterface<TFrameCase> {};

TEST_P(FrameByTypeTest, TheTypeGetsItsFrameOverItsOwnPropertiesClass) {
    // The frame is opened through the base class, so the exact class is checked by name on the
    // next line and not already by the cast.
    Open<TfrmPP>(GetParam().Type);
    EXPECT_EQ(Frame->ClassName(), GetParam().FrameClass);
    // The addresses are compared, so this shows that the frame edits the part's own properties
    // object and not a copy.
    EXPECT_EQ(&Frame->PartProperties(), Part->Properties());
}

// Some types share a frame: the head bar and the head channel use one, and so do the vinyl profile
// and the water bar.
INSTANTIATE_TEST_SUITE_P(
    Types, FrameByTypeTest,
    ::testing::Values(TFrameCase{P::ptHandle, "TfrmPPHandle"}, TFrameCase{P::ptGlassHinge, "TfrmPPGlassHinge"},
                      TFrameCase{P::ptWallHinge, "TfrmPPWallHinge"}, TFrameCase{P::ptGlassPivot, "TfrmPPGlassPivot"},
                      TFrameCase{P::ptWallPivot, "TfrmPPWallPivot"},
                      TFrameCase{P::ptTopBottomPivot, "TfrmPPTopBottomPivot"},
                      TFrameCase{P::ptGlassClamp, "TfrmPPGlassClamp"}, TFrameCase{P::ptWallClamp, "TfrmPPWallClamp"},
                      TFrameCase{P::ptTransomClamp, "TfrmPPTransomClamp"},
                      TFrameCase{P::ptMiniClip, "TfrmPPMiniClip"}, TFrameCase{P::ptHeadBar, "TfrmPPHeadChannel"},
                      TFrameCase{P::ptHeadChannel, "TfrmPPHeadChannel"}, TFrameCase{P::ptChannel, "TfrmPPChannel"},
                      TFrameCase{P::ptVinylProfile, "TfrmPPProfileProps"},
                      TFrameCase{P::ptWaterBar, "TfrmPPProfileProps"}));

TEST_F(PartPropertyFramesTest, TypesWithoutAFrameGetNoneAndAWrongPropertiesClassIsRefused) {
    // For these types the lookup gives an empty result and does not throw, so a caller has to
    // allow for a part without a frame.
    for (TPartType type : {P::ptUndefined, P::ptSurcharge, P::ptMiscellaneous, P::ptSliderKit})
        EXPECT_FALSE(GetFormClassForPartType(type)) << static_cast<int>(type);
    TPart clamp;
    clamp.SetPartType(P::ptWallClamp);
    // The frames are created directly here, past the lookup by type, so the refusal must come from
    // the frame itself when it is handed properties of another class.
    EXPECT_THROW(TfrmCustom::Create<TfrmPPGlassHinge>(nullptr, clamp.Properties()), EkwDeveloperException);
    EXPECT_THROW(TfrmCustom::Create<TfrmPPHandle>(nullptr, clamp.Properties()), EkwDeveloperException);
}

TEST_F(PartPropertyFramesTest, BothThicknessLimitsAreNeededWhileTheCheckIsTicked) {
    auto& frame = Open<TfrmPPWallClamp>(P::ptWallClamp);
    const TGlassThickness& thin = *Thicknesses.front();
    const TGlassThickness& thick = *Thicknesses.back();
    frame.chkCheckGlassThickness->click();
    ASSERT_TRUE(frame.chkCheckGlassThickness->Checked());
    EXPECT_TRUE(frame.cbxMinGlassThickness->isEnabled());
    EXPECT_TRUE(frame.DataChanged());
    // Only the lower limit is chosen, which is the first of the two refusals. The angle typed next
    // is valid and serves to show whether anything was stored.
    frame.cbxMinGlassThickness->SetEditValue(TVariant(thin.Id()));
    TypeAngle(*frame.cbxAngle, "45");
    EXPECT_EQ(SaveMessage(), rsAssignMinMaxThickness);
    EXPECT_FALSE(Props<TPPWallClamp>().CheckGlassThickness()) << "nothing stored after the refusal";
    // The 90 is the angle the clamp had before 45 was typed. Had the angle been stored ahead of
    // the limits check, 45 would stand here.
    EXPECT_EQ(Props<TPPWallClamp>().Angle(), 90);

    // Now both limits are given but the wrong way round, which has its own message.
    frame.cbxMinGlassThickness->SetEditValue(TVariant(thick.Id()));
    frame.cbxMaxGlassThickness->SetEditValue(TVariant(thin.Id()));
    EXPECT_EQ(SaveMessage(), rsMinAboveMaxThickness);

    frame.cbxMinGlassThickness->SetEditValue(TVariant(thin.Id()));
    frame.cbxMaxGlassThickness->SetEditValue(TVariant(thick.Id()));
    EXPECT_EQ(SaveMessage(), "");
    TPPWallClamp& props = Props<TPPWallClamp>();
    EXPECT_TRUE(props.CheckGlassThickness());
    // The combo holds one table entry, and storing it fills the metric and the imperial value of
    // the limit, so both are compared for both limits.
    EXPECT_DOUBLE_EQ(props.MinGlassThickness().ValueMetric(), thin.ValueMetric());
    EXPECT_DOUBLE_EQ(props.MinGlassThickness().ValueImperial(), thin.ValueImperial());
    EXPECT_DOUBLE_EQ(props.MaxGlassThickness().ValueMetric(), thick.ValueMetric());
    EXPECT_DOUBLE_EQ(props.MaxGlassThickness().ValueImperial(), thick.ValueImperial());
    // The 45 typed before the two refusals was still in the field and is stored by the first save
    // that passes.
    EXPECT_EQ(props.Angle(), 45);
}

TEST_F(PartPropertyFramesTest, UntickingClearsBothLimitsWhateverTheCombosShow) {
    const TGlassThickness& thin = *Thicknesses.front();
    auto& frame = Open<TfrmPPHeadChannel>(P::ptHeadChannel, [&](TPartProperties& AProps) {
        auto& p = dynamic_cast<TPPGlassPart&>(AProps);
        p.SetCheckGlassThickness(true);
        // The limits are filled in both units from one table entry, so loading can find that entry
        // again and show it in the combos.
        p.MinGlassThickness().SetValueImperial(thin.ValueImperial());
        p.MinGlassThickness().SetValueMetric(thin.ValueMetric());
        p.MaxGlassThickness().SetValueImperial(thin.ValueImperial());
        p.MaxGlassThickness().SetValueMetric(thin.ValueMetric());
    });
    EXPECT_EQ(frame.cbxMinGlassThickness->EditValue(), TVariant(thin.Id()));
    EXPECT_EQ(frame.cbxMaxGlassThickness->EditValue(), TVariant(thin.Id()));
    // The check was loaded as ticked, so this click takes the tick away.
    frame.chkCheckGlassThickness->click();
    EXPECT_FALSE(frame.cbxMinGlassThickness->isEnabled());
    EXPECT_EQ(SaveMessage(), "");
    TPPHeadChannel& props = Props<TPPHeadChannel>();
    EXPECT_FALSE(props.CheckGlassThickness());
    for (const TZRValue* limit : {&props.MinGlassThickness(), &props.MaxGlassThickness()}) {
        // Both units must be cleared. A value left in one of them would remain as a limit although
        // the check is off.
        EXPECT_EQ(limit->ValueMetric(), 0);
        EXPECT_EQ(limit->ValueImperial(), 0);
    }
}

TEST_F(PartPropertyFramesTest, AThicknessNotInTheTableLoadsAsAnEmptyCombo) {
    auto& frame = Open<TfrmPPMiniClip>(P::ptMiniClip, [&](TPartProperties& AProps) {
        auto& p = dynamic_cast<TPPGlassPart&>(AProps);
        p.SetCheckGlassThickness(true);
        // The value lies beyond the last entry by 40 metric and 1.5 imperial, so it cannot equal
        // an entry in either unit. With a last entry of 12 it would be 52.
        p.MinGlassThickness().SetValueMetric(Thicknesses.back()->ValueMetric() + 40);
        p.MinGlassThickness().SetValueImperial(Thicknesses.back()->ValueImperial() + 1.5);
        p.MaxGlassThickness().SetValueMetric(Thicknesses.back()->ValueMetric());
    });
    EXPECT_TRUE(frame.cbxMinGlassThickness->EditValue().IsNull());
    // The upper limit was filled in metric alone and still finds its entry, so the empty lower
    // combo is due to its value and not to the loading as such.
    EXPECT_EQ(frame.cbxMaxGlassThickness->EditValue(), TVariant(Thicknesses.back()->Id()));
    // The tick is on and the lower combo is empty, so saving is refused in the same way as for a
    // limit that was never chosen.
    EXPECT_EQ(SaveMessage(), rsAssignMinMaxThickness);
}

// Stored is read only for accepted texts; the refused cases carry a 0 there that nothing compares.
struct TAngleCase {
    const char* Text;
    bool Accepted;
    double Stored;
};

class AngleTextTest : public PartPropertyFramesTest, public ::testing::WithParamInterface<TAngleCase> {};

// The same rule in the glass fittings, the wall clamp and the mini clip.
TEST_P(AngleTextTest, AnEmptyAngleIsZeroADecimalIsTakenAnythingElseIsRefused) {
    const TAngleCase& c = GetParam();
    // The three frames and properties classes are reached by different casts, so each target
    // brings its own functions for finding the combo and reading the stored angle.
    struct TTarget {
        TPartType Type;
        std::function<TComboBox*(TfrmPP&)> Combo;
        std::function<double(TPartProperties&)> Angle;
    };
    const std::vector<TTarget> targets = {
        {P::ptGlassHinge, [](TfrmPP& F) { return dynamic_cast<TfrmPPGlassProps&>(F).cbxAngle; },
         [](TPartProperties& A) { return dynamic_cast<TPPGlassProps&>(A).Angle(); }},
        {P::ptWallClamp, [](TfrmPP& F) { return dynamic_cast<TfrmPPWallClamp&>(F).cbxAngle; },
         [](TPartProperties& A) { return dynamic_cast<TPPWallClamp&>(A).Angle(); }},
        {P::ptMiniClip, [](TfrmPP& F) { return dynamic_cast<TfrmPPMiniClip&>(F).cbxAngle; },
         [](TPartProperties& A) { return dynamic_cast<TPPMiniClip&>(A).Angle(); }},
    };
    for (const TTarget& target : targets) {
        Open<TfrmPP>(target.Type, [](TPartProperties& AProps) {
            // The angle starts at 33, which none of the accepted cases stores. An accepted text
            // must therefore replace it, and a refused one must leave exactly 33 behind.
            if (auto* glass = dynamic_cast<TPPGlassProps*>(&AProps))
                glass->SetAngle(33);
            if (auto* wall = dynamic_cast<TPPWallClamp*>(&AProps))
                wall->SetAngle(33);
            if (auto* clip = dynamic_cast<TPPMiniClip*>(&AProps)) {
                clip->SetAngle(33);
                // The clip is made a glass clip because the angle combo is disabled for a wall
                // clip.
                clip->SetMiniClipType(TMiniClipType::mcGlass);
            }
        });
        TypeAngle(*target.Combo(*Frame), c.Text);
        const std::string message = SaveMessage();
        if (c.Accepted) {
            EXPECT_EQ(message, "") << c.Text;
            EXPECT_DOUBLE_EQ(target.Angle(*Part->Properties()), c.Stored) << c.Text;
        } else {
            EXPECT_EQ(message, Validation(rsPartAngleIncorrect)) << c.Text;
            EXPECT_EQ(target.Angle(*Part->Properties()), 33) << c.Text;
        }
    }
}

// The whole text has to be a number: "90°" is refused although it begins with one, and so is "1,5"
// because the comma is not taken as a decimal point. Blanks alone count as empty and give 0.
INSTANTIATE_TEST_SUITE_P(Texts, AngleTextTest,
                         ::testing::Values(TAngleCase{"", true, 0}, TAngleCase{"  ", true, 0},
                                           TAngleCase{"135", true, 135}, TAngleCase{"135.5", true, 135.5},
                                           TAngleCase{"0", true, 0}, TAngleCase{"abc", false, 0},
                                           TAngleCase{"90°", false, 0}, TAngleCase{"1,5", false, 0}));

TEST_F(PartPropertyFramesTest, AHandleTurnedFromPullToComboStoresATripleHole) {
    auto& frame = Open<TfrmPPHandle>(P::ptHandle, [](TPartProperties& AProps) {
        auto& p = dynamic_cast<TPPHandle&>(AProps);
        p.SetHandleType(THandleType::htPull);
        // Setting the type to a pull has given the cutout its double hole, so the type must be set
        // before this cast, which would throw on another shape.
        auto& holes = dynamic_cast<TCPHoleDouble&>(*p.Cutout().Properties());
        holes.HoleDiameter().SetValueMetric(12);
        holes.Hole2OffsetAlong().SetValueMetric(300);
    });
    EXPECT_TRUE(frame.grpPull->isVisible());
    EXPECT_FALSE(frame.grpTowelBar->isVisible());
    EXPECT_EQ(frame.edtPullHeight->GetValue(), 300);
    EXPECT_EQ(frame.edtHoleDiameter->GetValue(), 12);
    EXPECT_FALSE(frame.DataChanged()) << "loading is no change";

    // Choosing the type acts at once: the groups change and the cutout gets its new shape before
    // anything is saved.
    frame.cbxHandleType->SetEditValue(TVariant(static_cast<int>(THandleType::htCombo)));
    EXPECT_TRUE(frame.DataChanged());
    EXPECT_TRUE(frame.grpPull->isVisible());
    EXPECT_TRUE(frame.grpTowelBar->isVisible());
    EXPECT_TRUE(frame.lciPositionBarBelowPull->isVisible());
    EXPECT_FALSE(frame.lciCentreOnPanel->isVisible());
    EXPECT_FALSE(frame.lciDoubleSided->isVisible());
    ASSERT_NE(dynamic_cast<TCPHoleTriple*>(Props<TPPHandle>().Cutout().Properties()), nullptr)
        << "the type change gives the cutout three holes at once";

    // The three numbers differ from each other and from the loaded 12 and 300, so a value stored
    // in the wrong place would be noticed.
    frame.edtHoleDiameter->SetValue(14.0);
    frame.edtPullHeight->SetValue(250.0);
    frame.edtTowelBarWidth->SetValue(600.0);
    EXPECT_EQ(SaveMessage(), "");
    // The shape is fetched anew, because the double hole used in the fill was replaced when the
    // type changed.
    auto& triple = dynamic_cast<TCPHoleTriple&>(*Props<TPPHandle>().Cutout().Properties());
    EXPECT_EQ(Props<TPPHandle>().HandleType(), THandleType::htCombo);
    EXPECT_EQ(triple.HoleDiameter().Value(), 14);
    // The second hole lies 250 along from the first, the pull height, and nothing inwards. The
    // third lies 600 inwards, the towel bar width, and nothing along.
    EXPECT_EQ(triple.Hole2OffsetAlong().Value(), 250);
    EXPECT_EQ(triple.Hole2OffsetInwards().Value(), 0);
    EXPECT_EQ(triple.Hole3OffsetAlong().Value(), 0);
    EXPECT_EQ(triple.Hole3OffsetInwards().Value(), 600);
}

// The flags stand in the order in which the test checks them: pull group, towel bar group,
// centring, bar below the pull, double sided.
struct THandleCase {
    THandleType Type;
    bool Pull, TowelBar, Centre, BelowPull, DoubleSided;
};

class HandleVisibilityTest : public PartPropertyFramesTest, public ::testing::WithParamInterface<THandleCase> {};

TEST_P(HandleVisibilityTest, TheTypeShowsItsGroups) {
    const THandleCase& c = GetParam();
    auto& frame = Open<TfrmPPHandle>(P::ptHandle, [&](TPartProperties& AProps) {
        dynamic_cast<TPPHandle&>(AProps).SetHandleType(c.Type);
    });
    EXPECT_EQ(frame.grpPull->isVisible(), c.Pull);
    EXPECT_EQ(frame.grpTowelBar->isVisible(), c.TowelBar);
    EXPECT_EQ(frame.lciCentreOnPanel->isVisible(), c.Centre);
    EXPECT_EQ(frame.lciPositionBarBelowPull->isVisible(), c.BelowPull);
    EXPECT_EQ(frame.lciDoubleSided->isVisible(), c.DoubleSided);
}

// Centring belongs to the towel bar alone and the bar below the pull to the combo alone. The combo
// shows both groups but not the double sided option, and the pull through the glass shows none of
// the five.
INSTANTIATE_TEST_SUITE_P(Types, HandleVisibilityTest,
                         ::testing::Values(THandleCase{THandleType::htKnob, false, false, false, false, true},
                                           THandleCase{THandleType::htPull, true, false, false, false, true},
                                           THandleCase{THandleType::htTowelBar, false, true, true, false, true},
                                           THandleCase{THandleType::htCombo, true, true, false, true, false},
                                           THandleCase{THandleType::htThruGlassPull, false, false, false, false,
                                                       false}));

TEST_F(PartPropertyFramesTest, AnUndefinedHandleTypeIsRefused) {
    auto& frame = Open<TfrmPPHandle>(P::ptHandle);
    // A new handle has no type yet. The tick is there as a witness: it is missing from the
    // properties afterwards, so the type is checked before this value is stored.
    frame.chkDoubleSided->SetChecked(true);
    EXPECT_EQ(SaveMessage(), Validation(rsAssignHandleType));
    EXPECT_FALSE(Props<TPPHandle>().DoubleSided());
}

TEST_F(PartPropertyFramesTest, AlwaysOverlapWithTheBlankCutoutIsRefused) {
    auto& frame = Open<TfrmPPGlassClamp>(P::ptGlassClamp);
    EXPECT_EQ(frame.lciCutout->Caption().toStdString(), "Cutout 1");
    EXPECT_EQ(frame.lciCutoutAdjacent->Caption().toStdString(), "Cutout 2");
    frame.chkAlwaysOverlap->click();
    // The value 0 is the blank choice, which the frame accepts in the combo and refuses on saving
    // while the overlap is ticked.
    frame.cbxOverlapCutoutNumber->SetEditValue(TVariant(0));
    // The second fixture choice means not internally fixed. It is set now so that the refused and
    // the accepted save can be told apart: the property is still true after the first and false
    // after the second.
    frame.rgClampFixture->SetItemIndex(1);
    EXPECT_EQ(SaveMessage(), rsSelectOverlapCutout);
    EXPECT_FALSE(Props<TPPGlassClamp>().AlwaysOverlap());
    EXPECT_TRUE(Props<TPPGlassClamp>().InternallyFixed());
    frame.cbxOverlapCutoutNumber->SetEditValue(TVariant(2));
    EXPECT_EQ(SaveMessage(), "");
    EXPECT_TRUE(Props<TPPGlassClamp>().AlwaysOverlap());
    EXPECT_EQ(Props<TPPGlassClamp>().OverlapCutoutNumber(), 2);
    EXPECT_FALSE(Props<TPPGlassClamp>().InternallyFixed());
}

TEST_F(PartPropertyFramesTest, AGlassMiniClipStoresItsAngleWithItsOrientationDisabled) {
    auto& frame = Open<TfrmPPMiniClip>(P::ptMiniClip);
    // A new mini clip starts as a wall clip, which uses the orientation and not the angle.
    EXPECT_TRUE(frame.cbxOrientation->isEnabled()) << "a wall clip";
    EXPECT_FALSE(frame.cbxAngle->isEnabled());
    // The positions in the radio group match the numbers of TMiniClipType, so the type can be
    // given as an index. The change swaps which of the two combos is enabled.
    frame.rgMiniClipType->SetItemIndex(static_cast<int>(TMiniClipType::mcGlass));
    EXPECT_TRUE(frame.DataChanged());
    EXPECT_FALSE(frame.cbxOrientation->isEnabled());
    EXPECT_TRUE(frame.cbxAngle->isEnabled());
    TypeAngle(*frame.cbxAngle, "135");
    EXPECT_EQ(SaveMessage(), "");
    EXPECT_EQ(Props<TPPMiniClip>().MiniClipType(), TMiniClipType::mcGlass);
    EXPECT_EQ(Props<TPPMiniClip>().Angle(), 135);
    // The disabled orientation is stored as undefined, so a glass clip carries an angle and no
    // orientation.
    EXPECT_EQ(Props<TPPMiniClip>().Orientation(), TPartOrientation::poUndefined);
}

TEST_F(PartPropertyFramesTest, ChannelLiftAndDropShowsItsClearancesAndStoresThem) {
    auto& frame = Open<TfrmPPChannel>(P::ptChannel);
    EXPECT_FALSE(frame.lciLiftAndDropCeiling->isVisible());
    // The tick reveals the two clearance fields straight away; they have to be visible before the
    // values below can stand for what a user enters.
    frame.chkIsLiftAndDrop->click();
    EXPECT_TRUE(frame.DataChanged());
    EXPECT_TRUE(frame.lciLiftAndDropCeiling->isVisible());
    EXPECT_TRUE(frame.lciLiftAndDropFloor->isVisible());
    frame.edtLiftAndDropCeiling->SetValue(20.0);
    frame.edtLiftAndDropFloor->SetValue(8.0);
    frame.edtClearance->SetValue(3.0);
    frame.edtStockLength->SetValue(3000.0);
    EXPECT_EQ(SaveMessage(), "");
    TPPChannel& channel = Props<TPPChannel>();
    EXPECT_TRUE(channel.IsLiftAndDrop());
    // The clearances are read through OwnAmount, the value held by this part itself, whereas the
    // stock length is a plain value.
    EXPECT_EQ(channel.LiftAndDropClearanceCeiling().OwnAmount().Value(), 20);
    EXPECT_EQ(channel.LiftAndDropClearanceFloor().OwnAmount().Value(), 8);
    EXPECT_EQ(channel.Clearance().OwnAmount().Value(), 3);
    EXPECT_EQ(channel.StockLength().Value(), 3000);
}

TEST_F(PartPropertyFramesTest, AWaterBarEditsItsOwnClearanceAndStockLength) {
    auto& frame = Open<TfrmPPProfileProps>(P::ptWaterBar, [](TPartProperties& AProps) {
        dynamic_cast<TPPWaterBar&>(AProps).StockLength().SetValueMetric(2440);
    });
    EXPECT_EQ(frame.edtStockLength->GetValue(), 2440);
    frame.edtClearance->SetValue(4.0);
    EXPECT_EQ(SaveMessage(), "");
    EXPECT_EQ(Props<TPPWaterBar>().Clearance().OwnAmount().Value(), 4);
    // The stock length was loaded and not touched, so saving the new clearance must write the same
    // 2440 back.
    EXPECT_EQ(Props<TPPWaterBar>().StockLength().Value(), 2440);
}

TEST_F(PartPropertyFramesTest, ACutoutFromTheLibraryReplacesThePartsCutoutAndMarksTheChange) {
    int asked = 0;
    // This takes the place of the library dialog. It hands over a new cutout with its ownership
    // and counts how often it was asked, so a click that asks twice or not at all is noticed.
    SetCutoutLibraryChooser([&asked]() -> std::unique_ptr<TCutoutBase> {
        ++asked;
        auto cutout = std::make_unique<TCutoutBase>();
        cutout->SetCutoutType(TCutoutType::ctRectangle);
        return cutout;
    });
    auto& frame = Open<TfrmPPGlassHinge>(P::ptGlassHinge);
    EXPECT_EQ(frame.lciCutout->Caption().toStdString(), "Door Cutout");
    EXPECT_EQ(frame.lciCutoutAdjacent->Caption().toStdString(), "Side/Return Cutout");
    // The text is kept to show later that the field was refreshed as well as the property behind
    // it.
    const std::string before = frame.edtCutoutAdjacent->Text();
    EXPECT_FALSE(frame.DataChanged());
    // The second button of the field opens the library and the first one the cutout editor. The
    // click is on the adjacent cutout, so Cutout2 has to change and Cutout has to stay.
    QTest::mouseClick(frame.edtCutoutAdjacent->Buttons(1).Button(), Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(frame.DataChanged());
    EXPECT_EQ(Props<TPPGlassHinge>().Cutout2().CutoutType(), TCutoutType::ctRectangle);
    EXPECT_EQ(frame.edtCutoutAdjacent->Text(), Props<TPPGlassHinge>().Cutout2().Description());
    EXPECT_NE(frame.edtCutoutAdjacent->Text(), before);
    EXPECT_NE(Props<TPPGlassHinge>().Cutout().CutoutType(), TCutoutType::ctRectangle) << "the other cutout stays";

    // A library that gives nothing changes nothing.
    SetCutoutLibraryChooser([]() -> std::unique_ptr<TCutoutBase> { return nullptr; });
    // The earlier choice left the frame marked as changed. The mark is cleared so that the check
    // below speaks for the second click alone.
    frame.SetDataChanged(false);
    QTest::mouseClick(frame.edtCutout->Buttons(1).Button(), Qt::LeftButton);
    EXPECT_FALSE(frame.DataChanged());
}

// Drives the cutout editor the frame shows modally: AAction runs on the shown dialog, whose
// modal result ends the showing.
void DriveCutoutEditor(TScriptedDialogs& ADialogs, std::function<void(TfrmCutoutEditor&)> AAction) {
    // The action is copied into the queue and runs when the frame opens the editor, so this has to
    // be called before the click on the field's button.
    ADialogs.ModalActions.push_back([AAction](QWidget* AForm) -> int {
        auto* editor = dynamic_cast<TfrmCutoutEditor*>(AForm);
        EXPECT_NE(editor, nullptr) << "the cutout editor is shown";
        if (editor == nullptr)
            return mrCancel;
        editor->show();
        QCoreApplication::processEvents();
        AAction(*editor);
        QCoreApplication::processEvents();
        // An editor closed by neither button still has mrNone, which is answered as a cancel so
        // that the part's cutout is left alone.
        const int result = editor->ModalResult() == mrNone ? mrCancel : editor->ModalResult();
        // The script showed the editor itself, so it also hides it again before the result goes
        // back to the frame.
        editor->hide();
        return result;
    });
}

// The item is found by its value, so the test does not depend on the order of the list. The events
// are processed so that the editor has reacted to the new kind before a button is clicked.
void ChooseKind(TfrmCutoutEditor& AEditor, TCutoutType AType) {
    const int item = AEditor.cbxCutoutType->Properties().IndexOfValue(TVariant(static_cast<int>(AType)));
    ASSERT_GE(item, 0);
    AEditor.cbxCutoutType->setCurrentIndex(item);
    QCoreApplication::processEvents();
}

TEST_F(PartPropertyFramesTest, TheCutoutEditorWorksOnACopyTakenOnlyOnOk) {
    auto& frame = Open<TfrmPPWallClamp>(P::ptWallClamp, [](TPartProperties& AProps) {
        auto& clamp = dynamic_cast<TPPWallClamp&>(AProps);
        clamp.Cutout().SetCutoutType(TCutoutType::ctHoleSingle);
        // The diameter of 16 is a detail that a change of kind would lose, which makes it a good
        // witness for the cancel below.
        dynamic_cast<TCPHoleSingle&>(*clamp.Cutout().Properties()).HoleDiameter().SetValueMetric(16);
    });
    EXPECT_EQ(frame.edtCutout->Buttons(0).Button()->toolTip().toStdString(), "Edit cutout details");
    EXPECT_EQ(frame.edtCutout->Buttons(1).Button()->toolTip().toStdString(), "Open existing cutout from library");
    const std::string shown = frame.edtCutout->Text();

    // A change of kind and Cancel: the part's cutout is as it was.
    DriveCutoutEditor(*Asked, [](TfrmCutoutEditor& AEditor) {
        // The editor starts from the kind the part has, so the copy was filled from the part and
        // not created blank.
        EXPECT_EQ(AEditor.Cutout()->CutoutType(), TCutoutType::ctHoleSingle);
        ChooseKind(AEditor, TCutoutType::ctRectangle);
        AEditor.btnCancel->click();
    });
    QTest::mouseClick(frame.edtCutout->Buttons(0).Button(), Qt::LeftButton);
    RunPending();
    // Exactly one form must have been shown. Otherwise the checks below would also pass if the
    // click had opened nothing at all.
    ASSERT_EQ(Asked->ModalForms.size(), 1U);
    EXPECT_EQ(Props<TPPWallClamp>().Cutout().CutoutType(), TCutoutType::ctHoleSingle);
    // Checking the kind alone would miss a cutout that was replaced and set back to a single hole,
    // as that one would have lost its 16.
    EXPECT_EQ(dynamic_cast<TCPHoleSingle&>(*Props<TPPWallClamp>().Cutout().Properties()).HoleDiameter().ValueMetric(),
              16);
    EXPECT_EQ(frame.edtCutout->Text(), shown);
    EXPECT_FALSE(frame.DataChanged());

    // The same and OK: the part takes the copy.
    DriveCutoutEditor(*Asked, [](TfrmCutoutEditor& AEditor) {
        ChooseKind(AEditor, TCutoutType::ctRectangle);
        AEditor.btnOk->click();
    });
    QTest::mouseClick(frame.edtCutout->Buttons(0).Button(), Qt::LeftButton);
    RunPending();
    // The list of shown forms goes on growing within a test, so the second showing makes it two.
    ASSERT_EQ(Asked->ModalForms.size(), 2U);
    EXPECT_EQ(Props<TPPWallClamp>().Cutout().CutoutType(), TCutoutType::ctRectangle);
    EXPECT_EQ(frame.edtCutout->Text(), Props<TPPWallClamp>().Cutout().Description());
    EXPECT_NE(frame.edtCutout->Text(), shown);
    EXPECT_TRUE(frame.DataChanged());
}

// Fill may be empty, in which case the part keeps the defaults of its type. The expected names are
// complete, so an item enabled beyond them fails the case.
struct TAllowCase {
    TPartType Type;
    std::function<void(TPartProperties&)> Fill;
    std::set<std::string> Enabled; // with AllowUserEditing(true)
};

class AllowUserEditingTest : public PartPropertyFramesTest, public ::testing::WithParamInterface<TAllowCase> {};

TEST_P(AllowUserEditingTest, OnlyTheItemsAnAccountMayOverrideAreEnabled) {
    const TAllowCase& c = GetParam();
    Open<TfrmPP>(c.Type, c.Fill);
    const size_t all = Frame->OwnItems().size();
    // The count of enabled names is compared with the count of the frame's own items, so the
    // object names must be different within a frame.
    EXPECT_EQ(EnabledItems().size(), all) << "a frame never told stays editable";
    Frame->AllowUserEditing(false);
    EXPECT_TRUE(EnabledItems().empty());
    // Called after everything was disabled, so this also shows that the permitted items come back
    // and that the two calls can follow each other on one frame.
    Frame->AllowUserEditing(true);
    EXPECT_EQ(EnabledItems(), c.Enabled);
}

// Written as a named function because several cases use it as their Fill. With the check on, the
// two limit combos join the items that may be edited.
void CheckThickness(TPartProperties& AProps) {
    dynamic_cast<TPPGlassPart&>(AProps).SetCheckGlassThickness(true);
}
// This takes a second argument and so does not fit Fill directly; the cases wrap it in a lambda
// that supplies the type.
void HandleOf(TPartProperties& AProps, THandleType AType) {
    dynamic_cast<TPPHandle&>(AProps).SetHandleType(AType);
}

const std::set<std::string> cThickness = {"lciMinGlassThickness", "lciMaxGlassThickness"};

// The first set is taken by value, so the shared constant stays as it is. Joining cThickness with
// "lciClearance" gives three names.
std::set<std::string> With(std::set<std::string> A, const std::set<std::string>& B) {
    A.insert(B.begin(), B.end());
    return A;
}

// The mini clip appears twice: without the thickness check nothing may be edited, with it the two
// limits may. The channel gains its two lift and drop clearances in the same way, and the handle's
// items follow its type.
INSTANTIATE_TEST_SUITE_P(
    Frames, AllowUserEditingTest,
    ::testing::Values(
        TAllowCase{P::ptMiniClip, {}, {}}, TAllowCase{P::ptMiniClip, CheckThickness, cThickness},
        TAllowCase{P::ptVinylProfile, {}, {"lciClearance"}},
        TAllowCase{P::ptWaterBar, CheckThickness, With(cThickness, {"lciClearance"})},
        TAllowCase{P::ptHeadChannel, {}, {"lciClearance", "lciDoorClearance"}},
        TAllowCase{P::ptChannel, {}, {"lciClearance"}},
        TAllowCase{P::ptChannel,
                   [](TPartProperties& A) { dynamic_cast<TPPChannel&>(A).SetIsLiftAndDrop(true); },
                   {"lciClearance", "lciLiftAndDropCeiling", "lciLiftAndDropFloor"}},
        TAllowCase{P::ptWallClamp, {}, {"lciClearance", "lciCutout"}},
        TAllowCase{P::ptGlassClamp, {}, {"lciClearance", "lciCutout", "lciCutoutAdjacent"}},
        TAllowCase{P::ptTransomClamp, CheckThickness,
                   With(cThickness, {"lciClearance", "lciCutout", "lciCutoutAdjacent"})},
        TAllowCase{P::ptGlassHinge, {}, {"lciClearance", "lciCutout", "lciCutoutAdjacent"}},
        TAllowCase{P::ptGlassPivot, {}, {"lciClearance", "lciCutout", "lciCutoutAdjacent", "lciOffset", "lciOffset2"}},
        TAllowCase{P::ptWallHinge, {}, {"lciClearance", "lciCutout"}},
        TAllowCase{P::ptWallPivot, {}, {"lciClearance", "lciCutout", "lciOffset"}},
        TAllowCase{P::ptTopBottomPivot, {}, {"lciClearance", "lciCutout", "lciOffset"}},
        TAllowCase{P::ptHandle, [](TPartProperties& A) { HandleOf(A, THandleType::htKnob); }, {"lciHoleDiameter"}},
        TAllowCase{P::ptHandle, [](TPartProperties& A) { HandleOf(A, THandleType::htPull); },
                   {"lciHoleDiameter", "lciPullHeight"}},
        TAllowCase{P::ptHandle, [](TPartProperties& A) { HandleOf(A, THandleType::htTowelBar); },
                   {"lciHoleDiameter", "lciTowelBarWidth", "lciCentreOnPanel"}},
        TAllowCase{P::ptHandle, [](TPartProperties& A) { HandleOf(A, THandleType::htCombo); },
                   {"lciHoleDiameter", "lciPullHeight", "lciTowelBarWidth", "lciPositionBarBelowPull"}}));

TEST_F(PartPropertyFramesTest, ALiftAndDropGroupShowsUnderAnAccountOnlyWhenTicked) {
    auto& frame = Open<TfrmPPChannel>(P::ptChannel);
    frame.AllowUserEditing(true);
    EXPECT_FALSE(frame.grpLiftAndDrop->isVisible());
    // The second Open replaces both part and frame, so from here on the first reference is no
    // longer used.
    auto& ticked = Open<TfrmPPChannel>(P::ptChannel, [](TPartProperties& A) {
        dynamic_cast<TPPChannel&>(A).SetIsLiftAndDrop(true);
    });
    ticked.AllowUserEditing(true);
    EXPECT_TRUE(ticked.grpLiftAndDrop->isVisible());
}

TEST_F(PartPropertyFramesTest, TheHingeLimitsAndTheToleranceFollowTheOverride) {
    auto& frame = Open<TfrmPPWallHinge>(P::ptWallHinge);
    EXPECT_EQ(frame.Limits.Group->Caption().toStdString(), "Glass Size Contraints");
    EXPECT_TRUE(frame.Limits.edtMaxWidthTolerance->isEnabled()) << "override allowed by default";
    // The override starts allowed, so the click switches it off, and the tolerance, which has a
    // meaning only with an override, is disabled with it.
    frame.Limits.chkMaxWidthAllowOverride->click();
    EXPECT_FALSE(frame.Limits.edtMaxWidthTolerance->isEnabled());
    EXPECT_TRUE(frame.DataChanged());
    EXPECT_EQ(frame.Limits.edtMaxWeight2Hinges->UnitType(), TUnitType::utWeight);
    // The two values go to different limits, a weight for two hinges and a width for three, so a
    // mix-up between the fields would show after saving.
    frame.Limits.edtMaxWeight2Hinges->SetValue(45.0);
    frame.Limits.edtMaxWidth3Hinges->SetValue(1100.0);
    frame.chkForChannel->click();
    EXPECT_EQ(SaveMessage(), "");
    TPPWallHinge& hinge = Props<TPPWallHinge>();
    EXPECT_FALSE(hinge.MaxWidthAllowOverride());
    EXPECT_EQ(hinge.MaxWeight2Hinges().Value(), 45);
    EXPECT_EQ(hinge.MaxWidth3Hinges().Value(), 1100);
    EXPECT_TRUE(hinge.ForChannel());
}

} // namespace
} // namespace vardell
