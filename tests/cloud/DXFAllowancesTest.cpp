#include "models/DXFAllowances.h"

#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vardell;

namespace {

std::string Document(const std::string& AContent) {
    return "<?xml version=\"1.0\"?><DocumentData><TDXFAllowances>" + AContent +
           "</TDXFAllowances></DocumentData>";
}

std::string Json(const std::shared_ptr<TDXFAllowances>& AModel) {
    return TJsonSerialiser<TDXFAllowances>::SerialiseObject(AModel);
}

// Entries described as (thickness id, thickness inches, thickness mm, amount inches, amount mm).
struct TEntry {
    int Id;
    double ThicknessImperial, ThicknessMetric, AmountImperial, AmountMetric;
};

void Fill(IDXFAllowanceList& AList, const std::vector<TEntry>& AEntries) {
    std::vector<TGlassThickness> thicknesses;
    for (const auto& e : AEntries) {
        thicknesses.emplace_back(e.Id, e.ThicknessImperial, e.ThicknessMetric);
    }
    AList.InitialiseFromThicknesses(thicknesses);
    for (std::size_t i = 0; i < AEntries.size(); ++i) {
        AList.GetItems()[i]->GetAmount().Assign(AEntries[i].AmountImperial, AEntries[i].AmountMetric);
    }
}

void ExpectEntries(IDXFAllowanceList& AList, const std::vector<TEntry>& AEntries, const std::string& AWhat) {
    ASSERT_EQ(AList.GetItems().size(), AEntries.size()) << AWhat;
    for (std::size_t i = 0; i < AEntries.size(); ++i) {
        const auto& entry = AList.GetItems()[i];
        EXPECT_EQ(entry->GetThickness().Id(), AEntries[i].Id) << AWhat << " " << i;
        EXPECT_DOUBLE_EQ(entry->GetThickness().ValueImperial(), AEntries[i].ThicknessImperial)
            << AWhat << " " << i;
        EXPECT_DOUBLE_EQ(entry->GetThickness().ValueMetric(), AEntries[i].ThicknessMetric)
            << AWhat << " " << i;
        EXPECT_DOUBLE_EQ(entry->GetAmount().ValueImperial(), AEntries[i].AmountImperial) << AWhat << " " << i;
        EXPECT_DOUBLE_EQ(entry->GetAmount().ValueMetric(), AEntries[i].AmountMetric) << AWhat << " " << i;
    }
}

std::shared_ptr<TDXFAllowances> FilledModel() {
    auto model = std::make_shared<TDXFAllowances>();
    Fill(*model->GetGrindingAllowances(), {{3, 0.375, 10, 0.0625, 2}, {4, 0.5, 12, 0.125, 3}});
    Fill(*model->GetCutoutFilletRadiuses(), {{3, 0.375, 10, 0.25, 6}});
    Fill(*model->GetNotchFilletRadiuses(), {{4, 0.5, 12, 0.1875, 5}, {5, 0.25, 6, 0, 0}});
    return model;
}

} // namespace

TEST(DXFAllowances, ANewModelHasThreeEmptyListsOfItsOwn) {
    TDXFAllowances model;
    const std::shared_ptr<IDXFAllowanceList> lists[] = {
        model.GetGrindingAllowances(), model.GetCutoutFilletRadiuses(), model.GetNotchFilletRadiuses()};
    for (const auto& list : lists) {
        EXPECT_TRUE(list->GetItems().empty());
        EXPECT_EQ(list->GetAllowance(-1), nullptr);
        EXPECT_EQ(list->GetAllowance(3), nullptr);
    }
    EXPECT_NE(lists[0], lists[1]);
    EXPECT_NE(lists[1], lists[2]);
    model.SetClientXml("");
    EXPECT_TRUE(model.GetGrindingAllowances()->GetItems().empty());
}

TEST(DXFAllowances, WritesTheListsInOrderAndLeavesZeroValuesOut) {
    EXPECT_EQ(
        FilledModel()->GetClientXml(),
        Document(
            "<DXFGrinding>"
            "<DXFAllowance><Thickness ValueImperial=\"0.375\" ValueMetric=\"10.0\" Id=\"3\"/>"
            "<Amount ValueImperial=\"0.0625\" ValueMetric=\"2.0\"/></DXFAllowance>"
            "<DXFAllowance><Thickness ValueImperial=\"0.5\" ValueMetric=\"12.0\" Id=\"4\"/>"
            "<Amount ValueImperial=\"0.125\" ValueMetric=\"3.0\"/></DXFAllowance>"
            "</DXFGrinding>"
            "<DXFCutoutFilletRadiuses>"
            "<DXFAllowance><Thickness ValueImperial=\"0.375\" ValueMetric=\"10.0\" Id=\"3\"/>"
            "<Amount ValueImperial=\"0.25\" ValueMetric=\"6.0\"/></DXFAllowance>"
            "</DXFCutoutFilletRadiuses>"
            "<DXFNotchFilletRadiuses>"
            "<DXFAllowance><Thickness ValueImperial=\"0.5\" ValueMetric=\"12.0\" Id=\"4\"/>"
            "<Amount ValueImperial=\"0.1875\" ValueMetric=\"5.0\"/></DXFAllowance>"
            "<DXFAllowance><Thickness ValueImperial=\"0.25\" ValueMetric=\"6.0\" Id=\"5\"/></DXFAllowance>"
            "</DXFNotchFilletRadiuses>"));
}

TEST(DXFAllowances, RoundTripsThroughJsonIntoAFreshModel) {
    const auto model = FilledModel();
    const std::string json = Json(model);
    const auto fresh = std::make_shared<TDXFAllowances>();
    TJsonSerialiser<TDXFAllowances>::DeserialiseObject(fresh, json);
    EXPECT_EQ(Json(fresh), json);
    ExpectEntries(*fresh->GetGrindingAllowances(), {{3, 0.375, 10, 0.0625, 2}, {4, 0.5, 12, 0.125, 3}},
                  "grinding");
    ExpectEntries(*fresh->GetCutoutFilletRadiuses(), {{3, 0.375, 10, 0.25, 6}}, "cutout");
    ExpectEntries(*fresh->GetNotchFilletRadiuses(), {{4, 0.5, 12, 0.1875, 5}, {5, 0.25, 6, 0, 0}}, "notch");
}

TEST(DXFAllowances, AZeroThicknessLosesItsIdOnTheWayThrough) {
    TDXFAllowances model;
    Fill(*model.GetGrindingAllowances(), {{9, 0, 0, 0.0625, 2}, {4, 0.5, 12, 0.125, 3}});
    TDXFAllowances fresh;
    fresh.SetClientXml(model.GetClientXml());
    ExpectEntries(*fresh.GetGrindingAllowances(), {{-1, 0, 0, 0.0625, 2}, {4, 0.5, 12, 0.125, 3}},
                  "read back");
    EXPECT_EQ(fresh.GetGrindingAllowances()->GetAllowance(9), nullptr);
    EXPECT_EQ(fresh.GetGrindingAllowances()->GetAllowance(4), fresh.GetGrindingAllowances()->GetItems()[1]);
}

TEST(DXFAllowances, MissingItemsFollowTheirReadRules) {
    const std::string oneEntry =
        "<DXFAllowance><Thickness ValueImperial=\"0.5\" ValueMetric=\"12\" Id=\"4\"/>"
        "<Amount ValueImperial=\"0.125\" ValueMetric=\"3\"/></DXFAllowance>";
    struct Case {
        const char* Name;
        std::string Content;
        bool Fails;
        std::vector<TEntry> Grinding, Cutout, Notch;
    };
    const Case cases[] = {
        {"only grinding: the other lists become empty",
         "<DXFGrinding>" + oneEntry + "</DXFGrinding>",
         false,
         {{4, 0.5, 12, 0.125, 3}},
         {},
         {}},
        {"no lists at all: every list empty", "", false, {}, {}, {}},
        {"children of any name are entries",
         "<DXFNotchFilletRadiuses><Item/><Other><Amount ValueMetric=\"4\"/></Other></DXFNotchFilletRadiuses>",
         false,
         {},
         {},
         {{-1, 0, 0, 0, 0}, {-1, 0, 0, 0, 4}}},
        {"older value names",
         "<DXFCutoutFilletRadiuses><X><Thickness ValueInches=\"0.25\" ValueMM=\"6\" Id=\"2\"/></X>"
         "</DXFCutoutFilletRadiuses>",
         false,
         {},
         {{2, 0.25, 6, 0, 0}},
         {}},
        {"thickness without Id",
         "<DXFGrinding><DXFAllowance><Thickness ValueMetric=\"10\"/></DXFAllowance></DXFGrinding>",
         true,
         {},
         {},
         {}},
        {"Id not a number",
         "<DXFGrinding><DXFAllowance><Thickness ValueMetric=\"10\" Id=\"ten\"/></DXFAllowance></DXFGrinding>",
         true,
         {},
         {},
         {}},
        {"amount not a number",
         "<DXFGrinding><DXFAllowance><Amount ValueMetric=\"2mm\"/></DXFAllowance></DXFGrinding>",
         true,
         {},
         {},
         {}},
    };
    for (const auto& c : cases) {
        const auto model = FilledModel();
        const std::string before = model->GetClientXml();
        if (c.Fails) {
            EXPECT_THROW(model->SetClientXml(Document(c.Content)), EkwException) << c.Name;
            EXPECT_EQ(model->GetClientXml(), before) << c.Name;
            continue;
        }
        model->SetClientXml(Document(c.Content));
        ExpectEntries(*model->GetGrindingAllowances(), c.Grinding, std::string(c.Name) + ": grinding");
        ExpectEntries(*model->GetCutoutFilletRadiuses(), c.Cutout, std::string(c.Name) + ": cutout");
        ExpectEntries(*model->GetNotchFilletRadiuses(), c.Notch, std::string(c.Name) + ": notch");
    }
}

TEST(DXFAllowances, LookUpTakesTheFirstEntryOfAThickness) {
    TDXFAllowanceList list;
    Fill(list, {{3, 0.375, 10, 0.0625, 2}, {4, 0.5, 12, 0.125, 3}, {3, 0.375, 10, 0.25, 6}});
    list.GetItems().push_back(nullptr);
    EXPECT_EQ(list.GetAllowance(3), list.GetItems()[0]);
    EXPECT_EQ(list.GetAllowance(4), list.GetItems()[1]);
    EXPECT_EQ(list.GetAllowance(5), nullptr);
    EXPECT_EQ(list.GetAllowance(-1), nullptr);
}

TEST(DXFAllowances, InitialiseFromThicknessesReplacesEveryEntry) {
    TDXFAllowanceList list;
    Fill(list, {{3, 0.375, 10, 0.0625, 2}, {4, 0.5, 12, 0.125, 3}});
    const auto old = list.GetItems()[0];
    list.InitialiseFromThicknesses(
        {TGlassThickness(8, 0.3125, 8), TGlassThickness(3, 0.375, 10), TGlassThickness(6, 0.25, 6)});
    ExpectEntries(list, {{8, 0.3125, 8, 0, 0}, {3, 0.375, 10, 0, 0}, {6, 0.25, 6, 0, 0}}, "initialised");
    EXPECT_NE(list.GetItems()[1], old) << "new entries, not the old ones";
    EXPECT_DOUBLE_EQ(old->GetAmount().ValueMetric(), 2);
    list.InitialiseFromThicknesses({});
    EXPECT_TRUE(list.GetItems().empty());
}

TEST(DXFAllowances, GarbageInClientXmlRaisesAndChangesNothing) {
    const auto model = FilledModel();
    const auto grinding = model->GetGrindingAllowances();
    const std::string before = Json(model);
    for (const std::string& garbage :
         {std::string(R"({"clientXml":"<DocumentData><TDXFAllowances><DXFGrinding>"})"),
          std::string(R"({"clientXml":"&&&"})"),
          std::string(
              R"({"clientXml":"<DocumentData><T><DXFGrinding><A/><B><Thickness ValueMetric=\"1\"/></B>)"
              R"(</DXFGrinding></T></DocumentData>"})")}) {
        try {
            TJsonSerialiser<TDXFAllowances>::DeserialiseObject(model, garbage);
            FAIL() << "accepted: " << garbage;
        } catch (const EkwException& e) {
            EXPECT_NE(std::string(e.what()).find("TDXFAllowances"), std::string::npos) << e.what();
        }
        EXPECT_EQ(Json(model), before) << garbage;
        EXPECT_EQ(model->GetGrindingAllowances(), grinding);
        ExpectEntries(*grinding, {{3, 0.375, 10, 0.0625, 2}, {4, 0.5, 12, 0.125, 3}}, garbage);
    }
}

TEST(DXFAllowances, GlassThicknessAssignCopiesValuesAndId) {
    TGlassThickness thickness;
    EXPECT_EQ(thickness.Id(), -1);
    thickness.Assign(TGlassThickness(12, 0.49, 12.4));
    EXPECT_EQ(thickness.Id(), 12);
    EXPECT_DOUBLE_EQ(thickness.ValueImperial(), 0.5) << "through the rounding setters";
    EXPECT_DOUBLE_EQ(thickness.ValueMetric(), 12);
}

TEST(DXFAllowancesContainer, RegistersTheModelItsListsAndEntries) {
    TContainer container;
    RegisterDXFAllowances(container);
    container.Build();
    const auto first = container.Resolve<IDXFAllowances>();
    ASSERT_NE(std::dynamic_pointer_cast<TDXFAllowances>(first), nullptr);
    EXPECT_NE(first->GetGrindingAllowances(), container.Resolve<IDXFAllowances>()->GetGrindingAllowances());
    EXPECT_TRUE(container.Resolve<IDXFAllowanceList>()->GetItems().empty());
    EXPECT_EQ(container.Resolve<IDXFAllowance>()->GetThickness().Id(), -1);
}
