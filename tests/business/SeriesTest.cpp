/*
 * Exercises TPartSeries through its public calls: selecting parts, the queries derived from them,
 * head support rules, slider kits, clearing, copying and XML in both directions. Hand-written
 * fakes stand in for the shower, its defaults and a slider kit; their public fields let a test set
 * inputs directly and read back what the series wrote or how often it called. The series takes a
 * raw shower pointer, so the fake shower has to outlive its use, and several tests pass nullptr
 * where no shower is needed. Choose, Written, Read and AllPositions carry the repeated steps.
 * Within a test the steps often build on each other, so their order matters.
 */
#include "business/Series.h"

#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace vardell;

namespace {

// Both getters return references to the public members, so a value the series sets through the
// interface can be read straight from the field afterwards.
struct TFakeThreshold : IThreshold {
    TZRValue Threshold{TUnitType::utLinear};
    TZRValue Value{TUnitType::utLinear};
    TZRValue& GetThreshold() override { return Threshold; }
    TZRValue& GetValue() override { return Value; }
};

// The six rise and run thresholds are kept under their concrete type so that a test can preset and
// inspect them, while the getters hand out the same objects as IThreshold. The inset, hinge and
// notch thresholds are null, so code reached by these tests must not dereference them.
struct TFakeHardware : IHardwareDefaults {
    bool UseWallFittings = false;
    std::shared_ptr<TFakeThreshold> Rise1 = std::make_shared<TFakeThreshold>();
    std::shared_ptr<TFakeThreshold> Rise2 = std::make_shared<TFakeThreshold>();
    std::shared_ptr<TFakeThreshold> RiseElse = std::make_shared<TFakeThreshold>();
    std::shared_ptr<TFakeThreshold> Run1 = std::make_shared<TFakeThreshold>();
    std::shared_ptr<TFakeThreshold> Run2 = std::make_shared<TFakeThreshold>();
    std::shared_ptr<TFakeThreshold> RunElse = std::make_shared<TFakeThreshold>();
    // One object serves every getter that returns it, so a write through one of them shows through
    // the others. A test that needs one of these values must first give it a field of its own.
    TZRValue Unused{TUnitType::utLinear};

    TZRValue& GetAlignToTolerance() override { return Unused; }
    bool GetCentreHandlesOnDoorsLessThan() const override { return false; }
    TZRValue& GetCentreHandlesOnDoorsLessThanValue() override { return Unused; }
    bool GetClampCentreWhenSingle() const override { return false; }
    std::shared_ptr<IThreshold> GetClampInset1() const override { return nullptr; }
    std::shared_ptr<IThreshold> GetClampInsetElse() const override { return nullptr; }
    std::shared_ptr<IThreshold> GetClampRise1() const override { return Rise1; }
    std::shared_ptr<IThreshold> GetClampRise2() const override { return Rise2; }
    std::shared_ptr<IThreshold> GetClampRiseElse() const override { return RiseElse; }
    std::shared_ptr<IThreshold> GetClampRun1() const override { return Run1; }
    std::shared_ptr<IThreshold> GetClampRun2() const override { return Run2; }
    std::shared_ptr<IThreshold> GetClampRunElse() const override { return RunElse; }
    TZRValue& GetHandleInsetFromEdge() override { return Unused; }
    TZRValue& GetHandleOffsetFromBottom() override { return Unused; }
    bool GetHingeAdd3rd() const override { return false; }
    std::shared_ptr<IThreshold> GetHingeSetDown1() const override { return nullptr; }
    std::shared_ptr<IThreshold> GetHingeSetDownElse() const override { return nullptr; }
    std::shared_ptr<IThreshold> GetNotchRise1() const override { return nullptr; }
    std::shared_ptr<IThreshold> GetNotchRiseElse() const override { return nullptr; }
    std::shared_ptr<IThreshold> GetNotchRun1() const override { return nullptr; }
    std::shared_ptr<IThreshold> GetNotchRunElse() const override { return nullptr; }
    bool GetUseWallFittingsWithHeadSupport() const override { return UseWallFittings; }
    void SetCentreHandlesOnDoorsLessThan(bool /*AValue*/) override {}
    void SetClampCentreWhenSingle(bool /*AValue*/) override {}
    void SetHingeAdd3rd(bool /*AValue*/) override {}
    void SetUseWallFittingsWithHeadSupport(bool AValue) override { UseWallFittings = AValue; }
};

// Hardware is the one group of defaults backed by a real fake; the alert, clearance, glass and
// junction groups are null. The shared pointer keeps a single hardware object, so changes made by
// the series and by the test meet in the same place.
struct TFakeShowerDefaults : IShowerDefaults {
    std::shared_ptr<TFakeHardware> Hardware = std::make_shared<TFakeHardware>();
    TZRValue DoorWidth{TUnitType::utLinear};

    std::shared_ptr<IAlertDefaults> GetAlerts() const override { return nullptr; }
    std::shared_ptr<IClearanceDefaults> GetClearances() const override { return nullptr; }
    std::optional<int> GetDefaultSeriesId() const override { return std::nullopt; }
    TDoorIndicator GetDoorIndicator() const override { return TDoorIndicator::diDummy; }
    TZRValue& GetDoorWidth() override { return DoorWidth; }
    std::shared_ptr<IGlassDefaults> GetGlass() const override { return nullptr; }
    std::shared_ptr<IHardwareDefaults> GetHardware() const override { return Hardware; }
    std::shared_ptr<IJunctionDefaults> GetJunctions() const override { return nullptr; }
    bool GetShowDebugTab() const override { return false; }
    TVoidMeasureSystem GetVoidMeasureSystem() const override { return TVoidMeasureSystem::vmCentreline; }
    bool GetVoidMeasureSystemPrecise() const override { return false; }
    void SetDefaultSeriesId(std::optional<int> /*AValue*/) override {}
    void SetDoorIndicator(TDoorIndicator /*AValue*/) override {}
    void SetShowDebugTab(bool /*AValue*/) override {}
    void SetVoidMeasureSystem(TVoidMeasureSystem /*AValue*/) override {}
    void SetVoidMeasureSystemPrecise(bool /*AValue*/) override {}
};

// Counts the head support notices and does nothing else with them, so a test can tell one notice
// from two but not what the series looked like when it was called.
struct TFakeShower : ISeriesShower {
    bool Slider = false;
    int BeforeChangeCount = 0;
    std::shared_ptr<TFakeShowerDefaults> Defaults = std::make_shared<TFakeShowerDefaults>();

    bool IsSlider() const override { return Slider; }
    std::shared_ptr<IShowerDefaults> GetShowerDefaults() const override { return Defaults; }
    void HeadSupportBeforeChanged() override { ++BeforeChangeCount; }
};

// A default kit names no parts and has quantities of 0. An empty optional and an optional holding
// 0 are different inputs, and ApplySliderKit below tests both.
struct TFakeKit : ISeriesSliderKit {
    int Id = 0;
    int WallQuantity = 0;
    int FloorQuantity = 0;
    std::optional<int> WallClampId, FloorClampId, DoorHandleId, DoorSweepId, ChannelId, DoorJambId;

    int GetId() const override { return Id; }
    int GetWallClampDefaultQuantity() const override { return WallQuantity; }
    int GetFloorClampDefaultQuantity() const override { return FloorQuantity; }
    std::optional<int> GetWallClampDefaultId() const override { return WallClampId; }
    std::optional<int> GetFloorClampDefaultId() const override { return FloorClampId; }
    std::optional<int> GetDoorHandleId() const override { return DoorHandleId; }
    std::optional<int> GetDoorSweepId() const override { return DoorSweepId; }
    std::optional<int> GetChannelId() const override { return ChannelId; }
    std::optional<int> GetDoorJambId() const override { return DoorJambId; }
};

// The Id goes in before the tick because a position without a part (Id -1) does not report itself
// as selected even when ticked.
void Choose(TSeriesPart& APosition, int AId) {
    APosition.SetId(AId);
    APosition.SetSelected(true);
}

std::string Written(const TPartSeries& ASeries) {
    TXmlDocument document;
    ASeries.ToXml(document.CreateDocumentElement("PartSeries"));
    return document.ToString();
}

// An exception from parsing or from FromXml passes through to the caller, which ReadingFails
// relies on. The document is destroyed on return, so the series has to copy whatever it keeps.
void Read(TPartSeries& ASeries, const std::string& AText) {
    const TXmlDocument document = TXmlDocument::Parse(AText);
    ASeries.FromXml(document.DocumentElement());
}

// Every position of a series with its element name, in stored order.
std::vector<std::pair<std::string, TSeriesPart*>> AllPositions(TPartSeries& ASeries) {
    // The pointers lead into ASeries and are valid only while it lives. The order is part of the
    // test: XmlKeepsEveryPosition expects the elements at rising offsets in the text, so a new
    // position belongs here at the place where it is written. The last four sit inside the
    // Transoms element. The head support is left out because it also carries a type and is checked
    // separately.
    return {{"HingeWall", &ASeries.HingeWall()},
            {"HingeGlass90", &ASeries.HingeGlass90()},
            {"HingeGlass135", &ASeries.HingeGlass135()},
            {"HingeGlass180", &ASeries.HingeGlass180()},
            {"PivotWall", &ASeries.PivotWall()},
            {"PivotLeft90", &ASeries.PivotLeft90()},
            {"PivotRight90", &ASeries.PivotRight90()},
            {"PivotLeft135", &ASeries.PivotLeft135()},
            {"PivotRight135", &ASeries.PivotRight135()},
            {"PivotGlass180", &ASeries.PivotGlass180()},
            {"PivotTop", &ASeries.PivotTop()},
            {"PivotBottom", &ASeries.PivotBottom()},
            {"PivotTransom", &ASeries.PivotTransom()},
            {"ChannelFloor", &ASeries.ChannelFloor()},
            {"ChannelWall", &ASeries.ChannelWall()},
            {"ClampFloor", &ASeries.ClampFloor()},
            {"ClampWall", &ASeries.ClampWall()},
            {"ClampGlass90", &ASeries.ClampGlass90()},
            {"ClampGlass135", &ASeries.ClampGlass135()},
            {"ClampGlass180", &ASeries.ClampGlass180()},
            {"DoorHandle", &ASeries.DoorHandle()},
            {"DoorVinylHandleSide", &ASeries.DoorVinylHandleSide()},
            {"DoorVinylHingeSide", &ASeries.DoorVinylHingeSide()},
            {"DoorSweep", &ASeries.DoorSweep()},
            {"WaterBar", &ASeries.WaterBar()},
            {"OperableWall", &ASeries.Transoms().OperableWall()},
            {"OperableGlass90", &ASeries.Transoms().OperableGlass90()},
            {"OperableGlass135", &ASeries.Transoms().OperableGlass135()},
            {"OperableGlass180", &ASeries.Transoms().OperableGlass180()}};
}

} // namespace

TEST(Series, APositionIsSelectedWhenTickedWithAPart) {
    struct TCase {
        int Id;
        bool Ticked;
        bool Position;
        bool HeadSupport;
    };
    // The second row is where the two kinds differ: ticked with Id -1, an ordinary position stays
    // unselected while the head support counts as selected. The last row shows that 0 is a valid
    // part Id, so "no part" must be tested as -1 and not as zero or less.
    const TCase cases[] = {{-1, false, false, false},
                           {-1, true, false, true},
                           {12, false, false, false},
                           {12, true, true, true},
                           {0, true, true, true}};
    for (const TCase& c : cases) {
        TPartSeries series(nullptr);
        series.HingeWall().SetId(c.Id);
        series.HingeWall().SetSelected(c.Ticked);
        series.HeadSupport().SetId(c.Id);
        series.HeadSupport().SetSelected(c.Ticked);
        EXPECT_EQ(series.HingeWall().Selected(), c.Position) << c.Id << c.Ticked;
        EXPECT_EQ(series.HeadSupport().Selected(), c.HeadSupport) << c.Id << c.Ticked;
        // A position that is not selected leaves no element in the XML, so its Id is lost on a
        // write and read even when one was set.
        EXPECT_EQ(Written(series).find("HingeWall") != std::string::npos, c.Position) << c.Id << c.Ticked;
    }

    TPartSeries series(nullptr);
    // Selected and specified are separate: the tick alone holds without a part, but IsSpecified
    // also wants a part unless the type is a glass header. The Id stays -1 throughout these lines,
    // so only the type changes the answer.
    series.HeadSupport().SetSelected(true);
    series.HeadSupport().SetHeadSupportType(THeadSupportType::hstHeadChannel);
    EXPECT_FALSE(series.HeadSupport().IsSpecified()) << "no part";
    series.HeadSupport().SetHeadSupportType(THeadSupportType::hstGlassHeader);
    EXPECT_TRUE(series.HeadSupport().IsSpecified()) << "a glass header needs no part";
    EXPECT_TRUE(series.HeadSupport().GlassHeaderInUse());
    EXPECT_FALSE(series.HeadSupport().RequiresToCeiling());
}

// The first part uses one series and keeps adding to it, so each expectation depends on all
// selections made above it. Moving a line can change what the later ones prove.
TEST(Series, DerivedQueries) {
    TPartSeries series(nullptr);
    EXPECT_FALSE(series.HasDoorHinges());
    Choose(series.PivotTransom(), 5);
    series.SetHingeType(THingeType::htPivot);
    EXPECT_FALSE(series.HasDoorHinges()) << "a transom pivot hangs no door";
    Choose(series.PivotRight135(), 6);
    EXPECT_TRUE(series.HasDoorHinges());
    // PivotRight135 is still selected here, yet it no longer counts: the hinge type decides
    // whether pivots or hinges are looked at. Selecting a hinge position then makes the answer
    // true again.
    series.SetHingeType(THingeType::htStandard);
    EXPECT_FALSE(series.HasDoorHinges()) << "hinges are asked for";
    Choose(series.HingeGlass180(), 7);
    EXPECT_TRUE(series.HasDoorHinges());

    // The selected hinge and pivots do not count as door fittings; the water bar does.
    EXPECT_FALSE(series.HasDoorFittings());
    Choose(series.WaterBar(), 8);
    EXPECT_TRUE(series.HasWaterBar());
    EXPECT_TRUE(series.HasDoorFittings());

    EXPECT_FALSE(series.HasClamps());
    Choose(series.ClampGlass135(), 9);
    EXPECT_TRUE(series.HasClamps());
    // A glass clamp satisfies the general query but not the wall one. The channel query likewise
    // stays false until a channel position is chosen, so clamps and channels do not stand in for
    // each other.
    EXPECT_FALSE(series.HasClampWall());
    EXPECT_FALSE(series.HasChannel());
    Choose(series.ChannelWall(), 10);
    EXPECT_TRUE(series.HasChannel());
    EXPECT_TRUE(series.HasChannelWall());

    struct TCase {
        THeadSupportType Type;
        bool Ceiling;
        bool Header;
        bool Bar;
        bool Channel;
    };
    // Each type turns on at most one of the four queries, and the slider track none. Both channel
    // types that slide or lift share the ceiling channel query.
    const TCase cases[] = {
        {THeadSupportType::hstClamps, true, false, false, false},
        {THeadSupportType::hstHeadChannel, false, true, false, false},
        {THeadSupportType::hstSupportBar, false, false, true, false},
        {THeadSupportType::hstChannelSlide, false, false, false, true},
        {THeadSupportType::hstChannelLiftAndDrop, false, false, false, true},
        {THeadSupportType::hstSliderTrack, false, false, false, false},
    };
    for (const TCase& c : cases) {
        TPartSeries head(nullptr);
        head.HeadSupport().SetHeadSupportType(c.Type);
        // The Id is set after the type because changing the type can replace it. For hstClamps
        // with no clamp selected, an Id of 20 set earlier would be gone.
        head.HeadSupport().SetId(20);
        head.HeadSupport().SetSelected(true);
        EXPECT_EQ(head.HasClampCeiling(), c.Ceiling) << HeadSupportTypeText(c.Type);
        // No clamp position is selected in this series, so a true result comes from the head
        // support alone: ceiling clamps count as clamps.
        EXPECT_EQ(head.HasClamps(), c.Ceiling) << HeadSupportTypeText(c.Type);
        EXPECT_EQ(head.HasHeaderChannel(), c.Header) << HeadSupportTypeText(c.Type);
        EXPECT_EQ(head.HasHeaderBar(), c.Bar) << HeadSupportTypeText(c.Type);
        EXPECT_EQ(head.HasChannelCeiling(), c.Channel) << HeadSupportTypeText(c.Type);
        EXPECT_EQ(head.HeadSupport().RequiresToCeiling(), c.Ceiling || c.Channel)
            << HeadSupportTypeText(c.Type);
        // The Id stays 20 and the type stays set, which shows that the tick is needed for all four
        // answers.
        head.HeadSupport().SetSelected(false);
        EXPECT_FALSE(head.HasClampCeiling() || head.HasHeaderChannel() || head.HasHeaderBar() ||
                     head.HasChannelCeiling())
            << HeadSupportTypeText(c.Type);
    }
}

TEST(Series, HeadSupportTypeTakesTheMatchingPart) {
    struct TCase {
        const char* Name;
        bool Wall;
        bool Floor;
        bool ChannelFloor;
        THeadSupportType Type;
        int Id;
    };
    // Id is the expected result, using 31 for the wall clamp, 32 for the floor clamp and 33 for
    // the floor channel. With both clamps selected, hstClamps takes 32, so the floor clamp has
    // priority. A selected part of the wrong kind is not used: a floor channel gives hstClamps
    // nothing, and clamps give hstChannelSlide nothing. The support bar has no matching position
    // and gets -1 even with all three selected.
    const TCase cases[] = {
        {"wall clamps only", true, false, false, THeadSupportType::hstClamps, 31},
        {"floor before wall clamps", true, true, false, THeadSupportType::hstClamps, 32},
        {"no clamps", false, false, true, THeadSupportType::hstClamps, -1},
        {"floor channel", false, false, true, THeadSupportType::hstChannelSlide, 33},
        {"no floor channel", true, true, false, THeadSupportType::hstChannelSlide, -1},
        {"support bar", true, true, true, THeadSupportType::hstSupportBar, -1},
    };
    for (const TCase& c : cases) {
        TFakeShower shower;
        TPartSeries series(&shower);
        if (c.Wall) {
            Choose(series.ClampWall(), 31);
        }
        if (c.Floor) {
            Choose(series.ClampFloor(), 32);
        }
        if (c.ChannelFloor) {
            Choose(series.ChannelFloor(), 33);
        }
        // The starting value 99 matches no case, so an expected -1 proves that the old part was
        // dropped and not merely never set.
        series.HeadSupport().SetId(99);
        // Setting the Id above already sent a notice; the count restarts so that it covers the
        // type change alone.
        shower.BeforeChangeCount = 0;
        series.HeadSupport().SetHeadSupportType(c.Type);
        EXPECT_EQ(series.HeadSupport().HeadSupportType(), c.Type) << c.Name;
        EXPECT_EQ(series.HeadSupport().Id(), c.Id) << c.Name;
        EXPECT_EQ(shower.BeforeChangeCount, 1) << c.Name << ": one notice for the type, none for its part";
        series.HeadSupport().SetHeadSupportType(c.Type);
        EXPECT_EQ(shower.BeforeChangeCount, 1) << c.Name << ": no change, no notice";
    }
}

TEST(Series, HeadSupportTellsTheShowerBeforeItChanges) {
    TFakeShower shower;
    TPartSeries series(&shower);
    // The first call changes the Id from -1 to 4 and the second changes nothing, which gives one
    // notice. The tick below adds its own in the same way, making two.
    series.HeadSupport().SetId(4);
    series.HeadSupport().SetId(4);
    EXPECT_EQ(shower.BeforeChangeCount, 1);
    series.HeadSupport().SetSelected(true);
    series.HeadSupport().SetSelected(true);
    EXPECT_EQ(shower.BeforeChangeCount, 2);

    // Reading a different head support part is a change too.
    Read(series, "<PartSeries HingeType=\"0\"><HeadSupport Id=\"5\" Selected=\"true\"/></PartSeries>");
    EXPECT_EQ(shower.BeforeChangeCount, 3);

    TFakeShower other;
    // Attaching a shower sends no notice by itself: the count of 1 comes from the Id change that
    // follows. The first shower stays at 3, so a replaced shower is no longer told.
    series.SetShower(&other);
    series.HeadSupport().SetId(6);
    EXPECT_EQ(other.BeforeChangeCount, 1);
    EXPECT_EQ(shower.BeforeChangeCount, 3);
    // The series must let go of this shower before the test ends, because "other" was declared
    // after the series and is destroyed before it.
    series.SetShower(nullptr);
    series.HeadSupport().SetId(7);
    EXPECT_EQ(other.BeforeChangeCount, 1) << "a series without a shower tells no shower";
}

TEST(Series, SelectingTheHeadSupportDropsWallFittingsOnSwingDesigns) {
    struct TCase {
        bool Slider;
        bool UseWallFittings;
        bool Kept;
    };
    // The fittings are dropped in one combination only: not a slider, and wall fittings with head
    // support not allowed. Either flag set to true is enough to keep them.
    const TCase cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    for (const TCase& c : cases) {
        TFakeShower shower;
        shower.Slider = c.Slider;
        shower.Defaults->Hardware->UseWallFittings = c.UseWallFittings;
        TPartSeries series(&shower);
        // All three fittings are selected first because the rule acts when the head support
        // becomes selected. The floor clamp serves as the control that must survive in every case.
        Choose(series.ClampWall(), 1);
        Choose(series.ChannelWall(), 2);
        Choose(series.ClampFloor(), 3);
        // The head support has neither a part nor a type here, so the tick alone sets off the
        // rule.
        series.HeadSupport().SetSelected(true);
        EXPECT_EQ(series.ClampWall().Selected(), c.Kept) << c.Slider << c.UseWallFittings;
        EXPECT_EQ(series.ChannelWall().Selected(), c.Kept) << c.Slider << c.UseWallFittings;
        EXPECT_TRUE(series.ClampFloor().Selected());
        EXPECT_EQ(series.ClampWall().Id(), 1) << "the part stays chosen";
    }
}

TEST(Series, ApplySliderKit) {
    TFakeShower shower;
    TFakeHardware& hardware = *shower.Defaults->Hardware;
    // These two presets differ from the kit's numbers: Run2 has to go from 5 to 3, and Rise1 has
    // to stay at 2.
    hardware.Rise1->Value.SetValue(2);
    hardware.Run2->Value.SetValue(5);
    TPartSeries series(&shower);
    Choose(series.DoorHandle(), 70);
    Choose(series.WaterBar(), 71);

    // The kit mixes all forms of input: a wall quantity of 0, an empty floor clamp, an Id of 0 for
    // both the wall clamp and the handle, and ordinary Ids for the rest.
    TFakeKit kit;
    kit.Id = 900;
    kit.FloorQuantity = 3;
    kit.WallClampId = 0;
    kit.DoorHandleId = 0;
    kit.DoorSweepId = 41;
    kit.ChannelId = 42;
    kit.DoorJambId = 43;
    series.ApplySliderKit(&kit);

    EXPECT_EQ(series.SliderKitId(), 900);
    // The floor clamp quantity goes into all three run thresholds, and the wall clamp quantity
    // into the three rise thresholds. With 3 and 0 the runs become 3 and the rises are left alone.
    for (const auto& threshold : {hardware.Run1, hardware.Run2, hardware.RunElse}) {
        EXPECT_DOUBLE_EQ(threshold->Value.Value(), 3);
    }
    EXPECT_DOUBLE_EQ(hardware.Rise1->Value.Value(), 2) << "a quantity of 0 leaves the thresholds";
    EXPECT_DOUBLE_EQ(hardware.Rise2->Value.Value(), 0);
    // The same 0 is treated in two ways: for a clamp it is an Id to store and select, while for
    // the handle it means no handle, so 70 remains.
    EXPECT_EQ(series.ClampWall().Id(), 0) << "a clamp Id is taken as it is";
    EXPECT_TRUE(series.ClampWall().Selected());
    EXPECT_FALSE(series.ClampFloor().Selected()) << "no floor clamp named";
    EXPECT_EQ(series.DoorHandle().Id(), 70) << "a handle Id of 0 names nothing";
    EXPECT_EQ(series.DoorSweep().Id(), 41);
    EXPECT_TRUE(series.DoorSweep().Selected());
    // The kit's channel lands in the floor channel position, and its door jamb in the handle-side
    // vinyl, which has no field of its own name in the kit.
    EXPECT_EQ(series.ChannelFloor().Id(), 42);
    EXPECT_TRUE(series.ChannelFloor().Selected());
    EXPECT_EQ(series.DoorVinylHandleSide().Id(), 43);
    EXPECT_TRUE(series.DoorVinylHandleSide().Selected());
    EXPECT_TRUE(series.WaterBar().Selected()) << "positions the kit does not name keep their state";

    // The second kit is applied on top of the first. Its wall quantity of 4 fills the three rises,
    // replacing the 2 that the first kit left in Rise1.
    TFakeKit walls;
    walls.Id = 901;
    walls.WallQuantity = 4;
    walls.FloorClampId = 44;
    series.ApplySliderKit(&walls);
    for (const auto& threshold : {hardware.Rise1, hardware.Rise2, hardware.RiseElse}) {
        EXPECT_DOUBLE_EQ(threshold->Value.Value(), 4);
    }
    EXPECT_EQ(series.ClampFloor().Id(), 44);
    EXPECT_EQ(series.SliderKitId(), 901);

    // A null kit is accepted and does not reset the stored kit Id, so it cannot be used to remove
    // a kit.
    series.ApplySliderKit(nullptr);
    EXPECT_EQ(series.SliderKitId(), 901);
}

TEST(Series, ClearKeepsTheHeadSupportType) {
    TPartSeries series(nullptr);
    series.SetId(3);
    series.SetHingeType(THingeType::htPivot);
    Choose(series.PivotWall(), 8);
    Choose(series.Transoms().OperableGlass90(), 9);
    series.HeadSupport().SetHeadSupportType(THeadSupportType::hstGlassHeader);
    series.HeadSupport().SetSelected(true);
    series.SetSliderKitId(12);
    series.Clear();
    EXPECT_EQ(series.Id(), -1);
    EXPECT_EQ(series.HingeType(), THingeType::htStandard);
    EXPECT_EQ(series.PivotWall().Id(), -1);
    EXPECT_FALSE(series.Transoms().OperableGlass90().Selected());
    EXPECT_EQ(series.HeadSupport().HeadSupportType(), THeadSupportType::hstGlassHeader);
    // A ticked glass header would be specified even without a part, so false here shows that Clear
    // removed the tick although it kept the type.
    EXPECT_FALSE(series.HeadSupport().IsSpecified());
    EXPECT_FALSE(series.SliderKitId().has_value());
}

TEST(Series, XmlKeepsEveryPosition) {
    TPartSeries series(nullptr);
    series.SetId(55);
    series.SetHingeType(THingeType::htPivot);
    series.SetSliderKitId(900);
    auto positions = AllPositions(series);
    for (size_t i = 0; i < positions.size(); ++i) {
        // Each position gets its own Id, from 100 for HingeWall to 128 for OperableGlass180, so
        // two positions mixed up in writing or reading would show as a wrong number.
        Choose(*positions[i].second, 100 + static_cast<int>(i));
    }
    series.HeadSupport().SetHeadSupportType(THeadSupportType::hstChannelLiftAndDrop);
    // Set after the type, since a type change can take over the Id of a matching selected
    // position, and every position is selected here.
    series.HeadSupport().SetId(77);
    series.HeadSupport().SetSelected(true);

    const std::string text = Written(series);
    size_t last = 0;
    for (const auto& [name, position] : positions) {
        // The search text includes the opening bracket, the name and the Id, so it cannot match
        // another position whose name only looks similar. It stops after the tick and so allows
        // for further attributes.
        const size_t at =
            text.find("<" + name + " Id=\"" + std::to_string(position->Id()) + "\" Selected=\"true\"");
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_GT(at, last) << name << " is written in order";
        last = at;
    }
    EXPECT_NE(text.find("<PartSeries Id=\"55\" HingeType=\"1\" SliderKitId=\"900\">"), std::string::npos)
        << text;
    EXPECT_NE(text.find("<HeadSupport Id=\"77\" Selected=\"true\" HeadSupportType=\"5\"/>"),
              std::string::npos);

    TPartSeries read(nullptr);
    Read(read, text);
    // Comparing the rewritten text covers every attribute at once; the single checks that follow
    // show which value went wrong.
    EXPECT_EQ(Written(read), text);
    EXPECT_EQ(read.Id(), 55);
    EXPECT_EQ(read.HingeType(), THingeType::htPivot);
    EXPECT_EQ(read.SliderKitId(), 900);
    EXPECT_EQ(read.HeadSupport().HeadSupportType(), THeadSupportType::hstChannelLiftAndDrop);
    EXPECT_EQ(read.HeadSupport().Id(), 77);
    auto readPositions = AllPositions(read);
    for (size_t i = 0; i < readPositions.size(); ++i) {
        EXPECT_EQ(readPositions[i].second->Id(), 100 + static_cast<int>(i)) << readPositions[i].first;
        EXPECT_TRUE(readPositions[i].second->Selected()) << readPositions[i].first;
    }

    // An empty series writes only its head support and transom elements.
    TPartSeries empty(nullptr);
    // The kit attribute is missing when no kit is set, whereas HeadSupport and Transoms are
    // written even when nothing is chosen in them.
    EXPECT_EQ(Written(empty),
              "<?xml version=\"1.0\"?><PartSeries Id=\"-1\" HingeType=\"0\"><HeadSupport Id=\"-1\" "
              "Selected=\"false\" HeadSupportType=\"0\"/><Transoms/></PartSeries>");
}

TEST(Series, AssignCopiesExactly) {
    TPartSeries source(nullptr);
    Choose(source.ClampFloor(), 5);
    TPartSeries target(nullptr);
    Choose(target.DoorSweep(), 6);
    target.SetSliderKitId(3);
    // Assign replaces and does not merge: the source's missing kit Id overwrites the target's 3,
    // and the target's door sweep is unselected because the source has none.
    target.Assign(&source);
    EXPECT_EQ(target.ClampFloor().Id(), 5);
    EXPECT_FALSE(target.DoorSweep().Selected()) << "nothing of the target's own choice is left";
    EXPECT_FALSE(target.SliderKitId().has_value());
    EXPECT_EQ(target.ToString(), source.ToString());
}

TEST(Series, ReadsTheLegacyForms) {
    TFakeShower shower;
    TPartSeries series(&shower);
    // The text holds both old and newer forms so that the priority shows. DoorWipe gives 61 and
    // causes both vinyl elements to be skipped, so 62 and 63 must not appear. The series-level
    // head support type 2 wins over the 1 in the element.
    Read(series, "<PartSeries HingeType=\"0\" HeadSupportType=\"2\" SliderKitId=\"\">"
                 "<DoorWipe Id=\"61\" Selected=\"true\"/>"
                 "<DoorVinylHandleSide Id=\"62\" Selected=\"true\"/>"
                 "<DoorVinylHingeSide Id=\"63\" Selected=\"true\"/>"
                 "<HeadSupport Id=\"-1\" Selected=\"true\" HeadSupportType=\"1\"/>"
                 "</PartSeries>");
    EXPECT_EQ(series.DoorVinylHandleSide().Id(), 61) << "the door wipe is the handle-side vinyl";
    EXPECT_FALSE(series.DoorVinylHingeSide().Selected()) << "the vinyl elements are not read";
    EXPECT_EQ(series.HeadSupport().HeadSupportType(), THeadSupportType::hstClamps)
        << "the series-level type wins";
    // The element's Id of -1 is what a new series already has, so there is no change of part to
    // report either. Compare the earlier test, where reading Id 5 over 4 counts as a change.
    EXPECT_EQ(shower.BeforeChangeCount, 0) << "the type is stored without notice";
    // An attribute that is present but empty differs from an unset kit, which has no value at all.
    EXPECT_EQ(series.SliderKitId(), 0) << "an empty kit reads as 0";

    // Without a DoorWipe element the vinyl elements are read under their own names. An unselected
    // element still delivers its Id of 63, and with no head support given the type remains
    // hstNone.
    TPartSeries current(nullptr);
    Read(current, "<PartSeries HingeType=\"1\"><DoorVinylHandleSide Id=\"62\" Selected=\"true\"/>"
                  "<DoorVinylHingeSide Id=\"63\" Selected=\"false\"/></PartSeries>");
    EXPECT_EQ(current.DoorVinylHandleSide().Id(), 62);
    EXPECT_EQ(current.DoorVinylHingeSide().Id(), 63);
    EXPECT_FALSE(current.DoorVinylHingeSide().Selected());
    EXPECT_EQ(current.HeadSupport().HeadSupportType(), THeadSupportType::hstNone);
}

TEST(Series, ReadingFails) {
    // The entries cover a missing hinge type, numbers outside an enumeration at either end, a
    // position without its Selected attribute both directly and inside Transoms, and a kit Id that
    // is not a number. All must end in the same exception type.
    const char* const bad[] = {
        "<PartSeries/>",
        "<PartSeries HingeType=\"2\"/>",
        "<PartSeries HingeType=\"0\" HeadSupportType=\"8\"/>",
        "<PartSeries HingeType=\"0\"><HeadSupport Id=\"1\" Selected=\"true\" "
        "HeadSupportType=\"-1\"/></PartSeries>",
        "<PartSeries HingeType=\"0\"><ClampWall Id=\"1\"/></PartSeries>",
        "<PartSeries HingeType=\"0\"><Transoms><OperableWall Id=\"1\"/></Transoms></PartSeries>",
        "<PartSeries HingeType=\"0\" SliderKitId=\"x\"/>",
    };
    for (const char* text : bad) {
        // A fresh series for each text keeps whatever a failed read left behind from affecting the
        // next one.
        TPartSeries series(nullptr);
        EXPECT_THROW(Read(series, text), EConvertError) << text;
    }
    TPartSeries series(nullptr);
    // Zero is the accepted neighbour of the rejected -1 above, so a range check on the type must
    // include it.
    Read(series, "<PartSeries HingeType=\"0\" HeadSupportType=\"0\"/>");
    EXPECT_EQ(series.HeadSupport().HeadSupportType(), THeadSupportType::hstNone) << "a stored zero is a type";
}
