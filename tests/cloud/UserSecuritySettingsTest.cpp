/*
 * Checks the user security settings model: its default rights, the XML document it reads and
 * writes, its passage through JSON, and what it grants to administrators and to others. The
 * fixture builds a container for each test and resolves new models from it. Values flattens a
 * model into one ordered list of names and numbers, so that two models, or one model before and
 * after a step, can be compared whole. Elements lists the same names with their default texts, and
 * ElementText and Document turn an entry into a document with one attribute altered or left out.
 */
#include "core/UserSecuritySettings.h"

#include "core/Exceptions.h"
#include "core/Json.h"

#include "core/TestEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vardell;

namespace {

// The flag is set while the pointer still has the concrete test type; callers get the user only
// through the interface that the UserCan methods take.
std::shared_ptr<IUser> MakeUser(bool AIsAdministrator) {
    auto user = std::make_shared<TTestUser>();
    user->IsAdministrator = AIsAdministrator;
    return user;
}

// Both users are shared by the tests below and only read there, so a test that needs another kind
// of user should make its own rather than alter these.
const std::shared_ptr<IUser> Administrator = MakeUser(true);
const std::shared_ptr<IUser> Clerk = MakeUser(false);

// Every stored value, named "Element.Attribute" after the document.
using TValues = std::vector<std::pair<std::string, int>>;

// Flags become 0 or 1 so that they fit in one list with the two numeric values. The order of the
// calls is part of the contract: Differences pairs entries by position, and one test reads
// positions 6 and 7 as the two Glass values. The list has 39 entries: 7 modules with 2 values, 4
// reports with 4, 8 quotation values and 1 export flag.
TValues Values(const IUserSecuritySettings& ASettings) {
    TValues values;
    auto module = [&](const std::string& AName, const std::shared_ptr<IModuleSecurityOptions>& AOptions) {
        values.emplace_back(AName + ".View", AOptions->GetView());
        values.emplace_back(AName + ".Edit", AOptions->GetEdit());
    };
    auto print = [&](const std::string& AName, const std::shared_ptr<IPrintSecurityOptions>& AOptions) {
        values.emplace_back(AName + ".Print", AOptions->GetPrint());
        values.emplace_back(AName + ".Preview", AOptions->GetPreview());
        values.emplace_back(AName + ".PDF", AOptions->GetPDF());
        values.emplace_back(AName + ".Email", AOptions->GetEmail());
    };
    module("Customers", ASettings.GetCustomers());
    module("Cutouts", ASettings.GetCutouts());
    module("Finishes", ASettings.GetFinishes());
    module("Glass", ASettings.GetGlass());
    module("Hardware", ASettings.GetHardware());
    module("Series", ASettings.GetSeries());
    // The name follows the document, where this element is called Settings although the getter
    // says SystemSettings. The names must agree with Elements, because the attribute test builds
    // its expected name from there.
    module("Settings", ASettings.GetSystemSettings());
    print("GlassOrder", ASettings.GetGlassOrder());
    print("HardwareOrder", ASettings.GetHardwareOrder());
    print("InstallSheet", ASettings.GetInstallSheet());
    print("Quotation", ASettings.GetQuotation());
    const auto quote = ASettings.GetJEQuotation();
    values.emplace_back("JEQuotation.AllowAdminOverride", quote->GetAllowAdminOverride());
    values.emplace_back("JEQuotation.AllowPercentDiscount", quote->GetAllowPercentDiscount());
    values.emplace_back("JEQuotation.AllowAmountDiscount", quote->GetAllowAmountDiscount());
    values.emplace_back("JEQuotation.AllowTotalOverride", quote->GetAllowTotalOverride());
    values.emplace_back("JEQuotation.MaxDiscountPercent", quote->GetMaxDiscountPercent());
    values.emplace_back("JEQuotation.PercentDiscountIncrement", quote->GetPercentDiscountIncrement());
    values.emplace_back("JEQuotation.ViewCostsAndProfit", quote->GetViewCostsAndProfit());
    values.emplace_back("JEQuotation.ViewDetailedBreakdown", quote->GetViewDetailedBreakdown());
    values.emplace_back("ExportOptions.DXF", ASettings.GetExportOptions()->GetDXF());
    return values;
}

// Sets every value through the setters, flags alternating false and true, so that neighbouring
// flags differ; the two numbers get values of their own.
void SetPattern(IUserSecuritySettings& ASettings) {
    int n = 0;
    // The counter starts at 0, so the first flag is false and the second true. Modules and reports
    // each take an even number of flags, so each View, Print and PDF becomes false and each Edit,
    // Preview and Email true. An option with an odd number of flags put in between would reverse
    // everything after it.
    auto next = [&n] { return n++ % 2 == 1; };
    // A braced list in a range-for needs elements of one type, so the system settings pointer,
    // which has an interface of its own, is converted to the common module interface.
    for (const auto& options : {ASettings.GetCustomers(), ASettings.GetCutouts(), ASettings.GetFinishes(),
                                ASettings.GetGlass(), ASettings.GetHardware(), ASettings.GetSeries(),
                                std::shared_ptr<IModuleSecurityOptions>(ASettings.GetSystemSettings())}) {
        options->SetView(next());
        options->SetEdit(next());
    }
    for (const auto& options : {ASettings.GetGlassOrder(), ASettings.GetHardwareOrder(),
                                ASettings.GetInstallSheet(), ASettings.GetQuotation()}) {
        options->SetPrint(next());
        options->SetPreview(next());
        options->SetPDF(next());
        options->SetEmail(next());
    }
    const auto quote = ASettings.GetJEQuotation();
    quote->SetAllowAdminOverride(next());
    quote->SetAllowPercentDiscount(next());
    quote->SetAllowAmountDiscount(next());
    quote->SetAllowTotalOverride(next());
    // Both numbers differ from their defaults of 100 and 5, so a model that kept its defaults
    // cannot pass for one that holds the pattern.
    quote->SetMaxDiscountPercent(35);
    quote->SetPercentDiscountIncrement(-2);
    quote->SetViewCostsAndProfit(next());
    quote->SetViewDetailedBreakdown(next());
    // This is the 37th flag taken from the counter, so DXF ends up false, again unlike its
    // default.
    ASettings.GetExportOptions()->SetDXF(next());
}

using TAttributes = std::vector<std::pair<std::string, std::string>>;

// An element of the document and its attributes with their default texts.
struct TElement {
    std::string Name;
    TAttributes Attributes;
};

// The texts are the defaults of a new model. The attribute test also tells flags from numbers by
// them: a default text of true means a flag, anything else a number.
const TAttributes ModuleAttributes{{"View", "true"}, {"Edit", "true"}};
const TAttributes PrintAttributes{{"Print", "true"}, {"Preview", "true"}, {"PDF", "true"}, {"Email", "true"}};

// The table is built on the first call and lives until the program ends, so callers may hold
// references to its entries. A value added to the model needs an entry here as well as in Values
// and SetPattern, or the loops over this table will pass it by.
const std::vector<TElement>& Elements() {
    static const std::vector<TElement> elements{
        {"Customers", ModuleAttributes},
        {"Cutouts", ModuleAttributes},
        {"Finishes", ModuleAttributes},
        {"Glass", ModuleAttributes},
        {"Hardware", ModuleAttributes},
        {"Series", ModuleAttributes},
        {"Settings", ModuleAttributes},
        {"GlassOrder", PrintAttributes},
        {"HardwareOrder", PrintAttributes},
        {"InstallSheet", PrintAttributes},
        {"Quotation", PrintAttributes},
        {"JEQuotation",
         {{"AllowAdminOverride", "true"},
          {"AllowPercentDiscount", "true"},
          {"AllowAmountDiscount", "true"},
          {"AllowTotalOverride", "true"},
          {"MaxDiscountPercent", "100"},
          {"PercentDiscountIncrement", "5"},
          {"ViewCostsAndProfit", "true"},
          {"ViewDetailedBreakdown", "true"}}},
        {"ExportOptions", {{"DXF", "true"}}},
    };
    return elements;
}

// One element with its default attribute texts, except AChanged, which gets AText, or is left
// out when AText is null.
std::string ElementText(const TElement& AElement, const std::string& AChanged, const char* AText) {
    std::string text = "<" + AElement.Name;
    for (const auto& [name, value] : AElement.Attributes) {
        // For Customers with Edit changed to false, the result has View true and Edit false; with
        // a null text it has View alone. A name that matches no attribute changes nothing and
        // gives the default element without a warning. The texts are not escaped, so they must not
        // hold quotes or markup.
        if (name != AChanged) {
            text += " " + name + "=\"" + value + "\"";
        } else if (AText != nullptr) {
            text += " " + name + "=\"" + AText + "\"";
        }
    }
    return text + "/>";
}

// The writing test compares a model's output with this text exactly, so the declaration and the
// two outer elements must match what the model writes, without added white space. With no children
// the result is still a well-formed document.
std::string Document(const std::string& AChildren) {
    return "<?xml version=\"1.0\"?><DocumentData><TUserSecuritySettings>" + AChildren +
           "</TUserSecuritySettings></DocumentData>";
}

// The names of the values in which A and B differ.
std::vector<std::string> Differences(const TValues& A, const TValues& B) {
    std::vector<std::string> names;
    // The comparison ends with the shorter list and does not report a difference in length. That
    // is enough here because both arguments come from Values, which gives the same names in the
    // same order for any model.
    for (std::size_t i = 0; i < A.size() && i < B.size(); ++i) {
        if (A[i] != B[i]) {
            names.push_back(A[i].first);
        }
    }
    return names;
}

class UserSecuritySettingsTest : public ::testing::Test {
protected:
    // The registration has to come before Build, and both before the first Resolve. The container
    // is a member of the fixture, which GoogleTest creates anew for each test, so no registration
    // or model carries over.
    void SetUp() override {
        RegisterUserSecuritySettings(FContainer);
        FContainer.Build();
    }

    // The tests call members such as SetClientXml on the concrete class, hence the cast from the
    // resolved interface. The check is an EXPECT because an ASSERT cannot be used in a function
    // that returns a value; after a failed cast the caller still receives null.
    std::shared_ptr<TUserSecuritySettings> NewSettings() {
        auto settings =
            std::dynamic_pointer_cast<TUserSecuritySettings>(FContainer.Resolve<IUserSecuritySettings>());
        EXPECT_NE(settings, nullptr);
        return settings;
    }

    TContainer FContainer;
};

} // namespace

TEST_F(UserSecuritySettingsTest, ANewModelOrAnEmptyDocumentGrantsEverything) {
    // An empty text, one of blanks only and a document without any option element must all be
    // accepted without an exception and leave the defaults standing.
    for (const std::string& text : {std::string(), std::string("  "), Document("")}) {
        auto settings = NewSettings();
        settings->SetClientXml(text);
        const TValues values = Values(*settings);
        // The count guards the loop below, which would pass without checking anything if the list
        // were empty. It must grow when Values gains an entry.
        ASSERT_EQ(values.size(), 39u);
        for (const auto& [name, value] : values) {
            int expected = 1;
            if (name == "JEQuotation.MaxDiscountPercent") {
                expected = 100;
            } else if (name == "JEQuotation.PercentDiscountIncrement") {
                expected = 5;
            }
            EXPECT_EQ(value, expected) << name;
        }
    }
}

TEST_F(UserSecuritySettingsTest, WritesEveryElementInOrder) {
    EXPECT_EQ(NewSettings()->GetClientXml(),
              Document("<Customers View=\"true\" Edit=\"true\"/><Cutouts View=\"true\" Edit=\"true\"/>"
                       "<Finishes View=\"true\" Edit=\"true\"/><Glass View=\"true\" Edit=\"true\"/>"
                       "<Hardware View=\"true\" Edit=\"true\"/><Series View=\"true\" Edit=\"true\"/>"
                       "<Settings View=\"true\" Edit=\"true\"/>"
                       "<GlassOrder Print=\"true\" Preview=\"true\" PDF=\"true\" Email=\"true\"/>"
                       "<HardwareOrder Print=\"true\" Preview=\"true\" PDF=\"true\" Email=\"true\"/>"
                       "<InstallSheet Print=\"true\" Preview=\"true\" PDF=\"true\" Email=\"true\"/>"
                       "<Quotation Print=\"true\" Preview=\"true\" PDF=\"true\" Email=\"true\"/>"
                       "<JEQuotation AllowAdminOverride=\"true\" AllowPercentDiscount=\"true\" "
                       "AllowAmountDiscount=\"true\" AllowTotalOverride=\"true\" MaxDiscountPercent=\"100\" "
                       "PercentDiscountIncrement=\"5\" ViewCostsAndProfit=\"true\" "
                       "ViewDetailedBreakdown=\"true\"/><ExportOptions DXF=\"true\"/>"));
}

TEST_F(UserSecuritySettingsTest, RoundTripsThroughJsonIntoAFreshModel) {
    auto settings = NewSettings();
    SetPattern(*settings);
    const std::string json = TJsonSerialiser<IUserSecuritySettings>::SerialiseObject(settings);
    auto fresh = NewSettings();
    // Without this precondition the final comparison could succeed even if deserialising did
    // nothing, since both models would hold the same values from the start.
    ASSERT_NE(Values(*fresh), Values(*settings)) << "the pattern must differ from the defaults";
    TJsonSerialiser<IUserSecuritySettings>::DeserialiseObject(fresh, json, FContainer);
    // Comparing the JSON again shows that writing the restored model gives the identical text;
    // comparing the values shows that the getters agree too.
    EXPECT_EQ(TJsonSerialiser<IUserSecuritySettings>::SerialiseObject(fresh), json);
    EXPECT_EQ(Values(*fresh), Values(*settings));
}

// Each stored value is read from its own attribute: a document whose one element changes one
// attribute changes that value alone.
TEST_F(UserSecuritySettingsTest, EachAttributeSetsItsOwnValue) {
    const TValues defaults = Values(*NewSettings());
    for (const auto& element : Elements()) {
        for (const auto& [attribute, value] : element.Attributes) {
            const bool isFlag = value == "true";
            auto settings = NewSettings();
            // The replacement has to differ from the default, or no change would be seen: false
            // stands against true, and 37 against both 100 and 5. For MaxDiscountPercent the
            // document then holds 37, and the only difference expected is
            // JEQuotation.MaxDiscountPercent.
            settings->SetClientXml(Document(ElementText(element, attribute, isFlag ? "false" : "37")));
            const std::string name = element.Name + "." + attribute;
            const TValues values = Values(*settings);
            EXPECT_EQ(Differences(values, defaults), std::vector<std::string>{name});
            // The list of differences proves which value changed but not what it became, so the
            // new value is looked up by name: 0 for a flag, 37 for a number.
            for (const auto& [valueName, read] : values) {
                if (valueName == name) {
                    EXPECT_EQ(read, isFlag ? 0 : 37) << name;
                }
            }
        }
    }
}

TEST_F(UserSecuritySettingsTest, AMissingElementLeavesItsOptionsAsTheyWere) {
    auto settings = NewSettings();
    SetPattern(*settings);
    const TValues before = Values(*settings);
    // The two asserts fix the starting point. The pattern gives Glass View 0 and Edit 1, and the
    // document below reverses both, so each must show up as a difference.
    ASSERT_EQ(before[6], (std::pair<std::string, int>("Glass.View", 0)));
    ASSERT_EQ(before[7], (std::pair<std::string, int>("Glass.Edit", 1)));
    // The unknown element Other must be skipped without an error. The remaining options are absent
    // from the document and have to keep the pattern, not fall back to their defaults.
    settings->SetClientXml(Document("<Other/><Glass View=\"true\" Edit=\"false\"/>"));
    EXPECT_EQ(Differences(Values(*settings), before), (std::vector<std::string>{"Glass.View", "Glass.Edit"}));
}

TEST_F(UserSecuritySettingsTest, AMissingOrBadAttributeRejectsTheDocumentAndChangesNothing) {
    for (const auto& element : Elements()) {
        for (const auto& attribute : element.Attributes) {
            // Null leaves the attribute out, and maybe is neither a flag nor a number, so it is
            // bad for both kinds. With 39 attributes this makes 78 documents, each tried on a new
            // model.
            for (const char* text : {static_cast<const char*>(nullptr), "maybe"}) {
                auto settings = NewSettings();
                SetPattern(*settings);
                const auto customers = settings->GetCustomers();
                const TValues before = Values(*settings);
                // A valid element first, so that a reader that stopped half-way would show.
                const std::string lead = element.Name == "Customers" ? "Cutouts" : "Customers";
                const std::string document = Document("<" + lead + " View=\"true\" Edit=\"true\"/>" +
                                                      ElementText(element, attribute.first, text));
                EXPECT_THROW(settings->SetClientXml(document), EkwException) << document;
                EXPECT_EQ(Values(*settings), before) << document;
                // The pointers are compared, not the contents: after a rejected document the model
                // must still hand out the same options object, so callers that kept it go on
                // seeing the current state.
                EXPECT_EQ(settings->GetCustomers(), customers);
            }
        }
    }
}

TEST_F(UserSecuritySettingsTest, GarbageInClientXmlRaisesAndKeepsThePreviousValues) {
    auto settings = NewSettings();
    SetPattern(*settings);
    const TValues before = Values(*settings);
    const auto quotation = settings->GetQuotation();
    const bool print = quotation->GetPrint();
    // The first text is not XML at all, the second is XML whose elements are never closed. Either
    // way the error has to come out of the deserialiser as an EkwException.
    for (const char* json : {R"({"clientXml":"not a document"})", R"({"clientXml":"<DocumentData><T>"})"}) {
        EXPECT_THROW(TJsonSerialiser<IUserSecuritySettings>::DeserialiseObject(settings, json, FContainer),
                     EkwException)
            << json;
        EXPECT_EQ(Values(*settings), before) << json;
        EXPECT_EQ(settings->GetQuotation(), quotation);
        EXPECT_EQ(quotation->GetPrint(), print);
    }
}

TEST_F(UserSecuritySettingsTest, AModuleRightTurnedOffHoldsOnlyForNonAdministrators) {
    struct Case {
        const char* Element;
        // A plain function pointer is enough because the lambdas capture nothing. Its return type
        // must match exactly, which is why the system settings lambda below states the base
        // interface as its result.
        std::shared_ptr<IModuleSecurityOptions> (*Options)(const IUserSecuritySettings&);
    };
    const Case cases[] = {
        {"Customers", [](const IUserSecuritySettings& S) { return S.GetCustomers(); }},
        {"Cutouts", [](const IUserSecuritySettings& S) { return S.GetCutouts(); }},
        {"Finishes", [](const IUserSecuritySettings& S) { return S.GetFinishes(); }},
        {"Glass", [](const IUserSecuritySettings& S) { return S.GetGlass(); }},
        {"Hardware", [](const IUserSecuritySettings& S) { return S.GetHardware(); }},
        {"Series", [](const IUserSecuritySettings& S) { return S.GetSeries(); }},
        {"Settings",
         [](const IUserSecuritySettings& S) -> std::shared_ptr<IModuleSecurityOptions> {
             return S.GetSystemSettings();
         }},
    };
    for (const auto& c : cases) {
        for (const char* off : {"View", "Edit"}) {
            auto settings = NewSettings();
            settings->SetClientXml(Document(ElementText({c.Element, ModuleAttributes}, off, "false")));
            // The two rights are independent. With View off, a clerk may not view but may still
            // edit; with Edit off it is the other way round. Hence one flag gives both
            // expectations.
            const bool viewOff = std::string(off) == "View";
            const auto options = c.Options(*settings);
            // No user at all is not an administrator.
            for (const auto& user : {Clerk, std::shared_ptr<IUser>()}) {
                EXPECT_EQ(options->UserCanView(user), !viewOff) << c.Element << " " << off;
                EXPECT_EQ(options->UserCanEdit(user), viewOff) << c.Element << " " << off;
            }
            EXPECT_TRUE(options->UserCanView(Administrator)) << c.Element << " " << off;
            EXPECT_TRUE(options->UserCanEdit(Administrator)) << c.Element << " " << off;
        }
    }
}

TEST_F(UserSecuritySettingsTest, AReportRightTurnedOffHoldsOnlyForNonAdministrators) {
    struct Report {
        const char* Element;
        TReportType Type;
    };
    struct Action {
        const char* Attribute;
        TPrintType Type;
        // A pointer to the named method lets each right be asked for in two ways, through UserCan
        // with a print type and through its own method, and both must agree.
        bool (IPrintSecurityOptions::*Test)(const std::shared_ptr<IUser>&) const;
    };
    const Report reports[] = {{"GlassOrder", TReportType::rtGlassOrder},
                              {"HardwareOrder", TReportType::rtHardwareOrder},
                              {"InstallSheet", TReportType::rtInstallation},
                              {"Quotation", TReportType::rtQuotation}};
    const Action actions[] = {{"Print", TPrintType::ptPrinter, &IPrintSecurityOptions::UserCanPrint},
                              {"Preview", TPrintType::ptScreen, &IPrintSecurityOptions::UserCanPreview},
                              {"PDF", TPrintType::ptPDF, &IPrintSecurityOptions::UserCanPDF},
                              {"Email", TPrintType::ptEmail, &IPrintSecurityOptions::UserCanEmail}};
    for (const auto& report : reports) {
        for (const auto& off : actions) {
            auto settings = NewSettings();
            settings->SetClientXml(
                Document(ElementText({report.Element, PrintAttributes}, off.Attribute, "false")));
            for (const auto& other : reports) {
                const auto options = settings->PrintSecurity(other.Type);
                for (const auto& action : actions) {
                    // Report and action are recognised by address, so all these loops must take
                    // references into the two arrays; with copies the addresses would not match
                    // and no refusal would be expected. Each of the 16 documents is checked
                    // against all 16 pairs, and just one of them is refused.
                    const bool refused = &other == &report && &action == &off;
                    const std::string where = std::string(report.Element) + "." + off.Attribute +
                                              " off: " + other.Element + "." + action.Attribute;
                    EXPECT_EQ(options->UserCan(action.Type, Clerk), !refused) << where;
                    // A shared_ptr has no operator for member pointers, so the raw pointer is
                    // taken for the call.
                    EXPECT_EQ((options.get()->*action.Test)(Clerk), !refused) << where;
                    EXPECT_EQ((options.get()->*action.Test)(nullptr), !refused) << where;
                    EXPECT_TRUE(options->UserCan(action.Type, Administrator)) << where;
                    EXPECT_TRUE((options.get()->*action.Test)(Administrator)) << where;
                }
            }
        }
    }
}

TEST_F(UserSecuritySettingsTest, AnUnknownPrintTypeIsRefusedToEveryone) {
    auto settings = NewSettings();
    // Being an administrator does not help here: a value that is no print type is refused before
    // or regardless of that exemption.
    for (const int ordinal : {-1, 4, 99}) {
        for (const auto& user : {Administrator, Clerk}) {
            EXPECT_FALSE(settings->GetQuotation()->UserCan(static_cast<TPrintType>(ordinal), user))
                << ordinal;
        }
    }
}

TEST_F(UserSecuritySettingsTest, TheDXFRightTurnedOffHoldsOnlyForNonAdministrators) {
    auto settings = NewSettings();
    settings->SetClientXml(Document("<ExportOptions DXF=\"false\"/>"));
    EXPECT_FALSE(settings->GetExportOptions()->UserCanExportDXF(Clerk));
    EXPECT_FALSE(settings->GetExportOptions()->UserCanExportDXF(nullptr));
    EXPECT_TRUE(settings->GetExportOptions()->UserCanExportDXF(Administrator));
}

TEST_F(UserSecuritySettingsTest, PrintSecurityPicksTheReportsOptions) {
    auto settings = NewSettings();
    EXPECT_EQ(settings->PrintSecurity(TReportType::rtGlassOrder), settings->GetGlassOrder());
    EXPECT_EQ(settings->PrintSecurity(TReportType::rtHardwareOrder), settings->GetHardwareOrder());
    EXPECT_EQ(settings->PrintSecurity(TReportType::rtInstallation), settings->GetInstallSheet());
    EXPECT_EQ(settings->PrintSecurity(TReportType::rtQuotation), settings->GetQuotation());
    // An unknown report type falls back to the glass order's options, unlike an unknown print
    // type, which is refused.
    EXPECT_EQ(settings->PrintSecurity(static_cast<TReportType>(17)), settings->GetGlassOrder());
    // If the getters shared one object, the equalities above would hold whatever PrintSecurity
    // picked.
    EXPECT_NE(settings->GetGlassOrder(), settings->GetQuotation());
}

TEST_F(UserSecuritySettingsTest, OnlyTheSystemSettingsEditRightCannotBeSet) {
    auto settings = NewSettings();
    const std::shared_ptr<IModuleSecurityOptions> modules[] = {
        settings->GetCustomers(), settings->GetCutouts(), settings->GetFinishes(),      settings->GetGlass(),
        settings->GetHardware(),  settings->GetSeries(),  settings->GetSystemSettings()};
    for (const auto& module : modules) {
        // The system settings are the last of the seven, at index 6, and are recognised by
        // pointer. Reordering the array means changing this index.
        EXPECT_EQ(module->GetEditSettable(), module != modules[6]);
        EXPECT_TRUE(module->GetViewSettable());
    }
    for (const auto& options : {settings->GetGlassOrder(), settings->GetHardwareOrder(),
                                settings->GetInstallSheet(), settings->GetQuotation()}) {
        EXPECT_TRUE(options->GetPrintSettable() && options->GetPreviewSettable() &&
                    options->GetPDFSettable() && options->GetEmailSettable());
    }
}

TEST_F(UserSecuritySettingsTest, TheContainerMakesEachOptionClass) {
    EXPECT_TRUE(FContainer.Resolve<IModuleSecurityOptions>()->GetEditSettable());
    EXPECT_FALSE(FContainer.Resolve<IModuleSecurityOptionsSystemSettings>()->GetEditSettable());
    EXPECT_TRUE(FContainer.Resolve<IPrintSecurityOptions>()->GetEmail());
    EXPECT_EQ(FContainer.Resolve<IJEQuotationSecurityOptions>()->GetPercentDiscountIncrement(), 5);
    EXPECT_TRUE(FContainer.Resolve<IExportSecurityOptions>()->GetDXF());
    // Each Resolve must give a new model; otherwise NewSettings would hand the same one to both
    // sides of a comparison.
    EXPECT_NE(FContainer.Resolve<IUserSecuritySettings>(), FContainer.Resolve<IUserSecuritySettings>());
}
