#include "core/Exceptions.h"
#include "core/Errors.h"
#include "core/Raise.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

using namespace vardell;

TEST(Exceptions, PlainMessageIsTheArgumentWithPercentSignsKept) {
    const EkwException e("Keep %d and %s as typed");
    EXPECT_EQ(e.Message(), "Keep %d and %s as typed");
    EXPECT_STREQ(e.what(), "Keep %d and %s as typed");
    EXPECT_EQ(e.GetMessageFormat(), "%s");
}

TEST(Exceptions, HeadedTemplates) {
    const EkwValidationException v("Height is required\r");
    EXPECT_EQ(v.Message(), "Validation Error:\r\rHeight is required\r");
    EXPECT_EQ(v.GetMessageFormat(), "Validation Error:\r\r%s");

    const EkwDeveloperException d("Dataset not in edit mode");
    EXPECT_EQ(d.Message(), "Developer Exception:\r\rDataset not in edit mode");

    const EkwDeveloperException empty("");
    EXPECT_EQ(empty.Message(), "Developer Exception:\r\r");
}

TEST(Exceptions, FixedTexts) {
    EXPECT_EQ(ELocalConfigFileNotFound().Message(), "Config file not found. Please reinstall.");
    EXPECT_EQ(EkwDataCacheNotInitialised().Message(), "Data cache not initialised!");
    EXPECT_EQ(EAutoUpdateFailed().Message(),
              "Automatic update failed. Please update the software manually before trying again.");
}

TEST(Exceptions, RaiseFunctionsRaiseExactlyTheirClassWithTheTextOnce) {
    struct Case {
        std::function<void()> Raise;
        const std::type_info* Class;
        std::string Message;
    };
    const std::string text = "Width 50%s of %d";
    const std::vector<Case> cases = {
        {[&] { RaiseException(text); }, &typeid(EkwException), text},
        {[&] { RaiseValidationError(text); }, &typeid(EkwValidationException),
         "Validation Error:\r\r" + text},
        {[&] { RaiseDeveloperError(text); }, &typeid(EkwDeveloperException),
         "Developer Exception:\r\r" + text},
        {[&] { RaiseConvertError(text); }, &typeid(EConvertError), text},
        {[&] { RaiseXmlParseError(text); }, &typeid(EXmlParseError), text},
        {[] { RaiseDataCacheNotInitialised(); }, &typeid(EkwDataCacheNotInitialised),
         "Data cache not initialised!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Class->name());
        try {
            c.Raise();
            FAIL() << "nothing raised";
        } catch (const EkwException& e) {
            EXPECT_TRUE(typeid(e) == *c.Class) << typeid(e).name();
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
}

TEST(Errors, CodeHeadDependsOnTheCode) {
    EXPECT_EQ(EkwError("M", 9999).Message(), "Error 9999: M");
    EXPECT_EQ(EkwError("M", 10000).Message(), "M");
    EXPECT_EQ(EkwError("M %s", 5).Message(), "Error 5: M %s");
    EXPECT_EQ(EkwError("M", 10000).ErrorCode(), 10000);
    EXPECT_EQ(EkwError("M", 42).GetMessageFormat(), "Error 42: %s");
}

TEST(Errors, UnknownDatabaseErrorAlwaysCarriesTheHead) {
    const EkwDBErrorUnknown e("disk full", 12345);
    EXPECT_EQ(e.Message(),
              "Error 12345: An unknown database error occurred:\r\rdisk full\r\rPlease contact support.");
    EXPECT_EQ(e.ErrorCode(), 12345);
}

TEST(Errors, IndexUniqueErrorFillsTheCaption) {
    const EkwIndexUniqueError e("That %s is already in use. Please modify before continuing.", "Item Code",
                                214);
    EXPECT_EQ(e.Message(), "Error 214: That Item Code is already in use. Please modify before continuing.");
}

struct CodeCase {
    int Code;
    std::string Detail;
    std::string Message;
    std::function<bool(const EkwError&)> IsClass;
};

template <class T>
std::function<bool(const EkwError&)> Exactly() {
    return [](const EkwError& e) { return typeid(e) == typeid(T); };
}

TEST(Errors, EveryCodeRaisesItsClassAndText) {
    const std::string inUse = " is already in use. Please modify before continuing.";
    const std::vector<CodeCase> cases = {
        {109, "", "Error 109: Sorry, an error occurred reading that design.", Exactly<EkwError>()},
        {111, "", "Error 111: Cannot align this cutout to another while it has cutouts aligned to itself.",
         Exactly<EkwError>()},
        {204, "", "Error 204: Account Standards not created.", Exactly<EkwError>()},
        {207, "row locked", "Error 207: The update has failed.\r\rrow locked",
         Exactly<EkwRemoteDataAdapterError>()},
        {208, "", "Error 208: Glass Standards not created.", Exactly<EkwError>()},
        {211, "", "Error 211: That Cutout Description" + inUse, Exactly<EkwIndexUniqueError>()},
        {212, "", "Error 212: That Finish Code" + inUse, Exactly<EkwIndexUniqueError>()},
        {213, "", "Error 213: That Part Finish" + inUse, Exactly<EkwIndexUniqueError>()},
        {214, "", "Error 214: That Item Code" + inUse, Exactly<EkwIndexUniqueError>()},
        {215, "", "Error 215: That Finish Type Description" + inUse, Exactly<EkwIndexUniqueError>()},
        {216, "", "Error 216: That Glass Product" + inUse, Exactly<EkwIndexUniqueError>()},
        {217, "", "Error 217: That Item Code" + inUse, Exactly<EkwIndexUniqueError>()},
        {218, "", "Error 218: That Treatment Description" + inUse, Exactly<EkwIndexUniqueError>()},
        {219, "", "Error 219: That Type Description" + inUse, Exactly<EkwIndexUniqueError>()},
        {221, "", "Error 221: That Email Address" + inUse, Exactly<EkwIndexUniqueError>()},
        {222, "", "Error 222: That Account Name" + inUse, Exactly<EkwIndexUniqueError>()},
        {223, "",
         "Error 223: This item is in currently in use, please remove the link from the Job to continue.",
         Exactly<EkwForiegnKeyError>()},
        {224, "", "Error 224: The update has failed.", Exactly<EkwError>()},
        {225, "", "Error 225: That Customer Pricelist" + inUse, Exactly<EkwIndexUniqueError>()},
        {299, "constraint",
         "Error 299: An unknown database error occurred:\r\rconstraint\r\rPlease contact support.",
         Exactly<EkwDBErrorUnknown>()},
        {906, "",
         "Error 906: Unable to connect to the Server.\r\rPlease try again, if this persists please contact "
         "support.\r\rThe program will now close.",
         Exactly<EkwNoConnectionError>()},
        {999, "channel closed", "Error 999: channel closed", Exactly<EkwRemoteDataAdapterError>()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        try {
            RaiseErrorCode(c.Code, c.Detail);
            FAIL() << "nothing raised";
        } catch (const EkwError& e) {
            EXPECT_EQ(e.ErrorCode(), c.Code);
            EXPECT_EQ(e.Message(), c.Message);
            EXPECT_TRUE(c.IsClass(e)) << typeid(e).name();
        }
    }
    // 220 is not one of the system's codes.
    EXPECT_EQ(UniqueIndexCaption(220), nullptr);
}

TEST(Errors, BaseClassHandlersReceiveSubclasses) {
    EXPECT_THROW(RaiseErrorCode(223), EkwIndexUniqueError);
    EXPECT_THROW(RaiseErrorCode(906), EkwRemoteDataAdapterError);
    EXPECT_THROW(RaiseErrorCode(211), EkwRemoteDataAdapterError);
    EXPECT_THROW(RaiseErrorCode(299), EkwError);
    EXPECT_THROW(throw EHttp404NotFound(), EHttpException);
    EXPECT_THROW(throw EHttp12029ConnectionCouldNotBeEstablished(), EkwException);
}

TEST(Errors, HttpTextsAreExact) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {EHttp400BadRequest().Message(), "Bad request"},
        {EHttp401Unauthorised().Message(), "You are not authenticated!"},
        {EHttp403Forbidden().Message(), "Cannot access a forbidden resource"},
        {EHttp404NotFound().Message(), "Resouce could not be found\r\rPlease refresh your data."},
        {EHttp409Conflict().Message(),
         "An update conflict occured\r\rPlease refresh your data and try again."},
        {EHttp419SessionExpired().Message(), "You have logged in from somewhere else or your session has "
                                             "expired.\r\rPlease close and restart the program"},
        {EHttp500ServerError().Message(), "A server error occured processing that request"},
        {EHttp503MaintenanceMode().Message(), "The Server is currently unavailable due to scheduled "
                                              "maintenance .\r\rPlease try connecting again later"},
        {EHttpUnknownError(418, "I'm a teapot").Message(), "HTTP Status: (418) I'm a teapot"},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

TEST(Errors, TransportFailuresAreRecognisedByTheirCodesInOrder) {
    struct Case {
        std::string Text;
        std::string Message;
    };
    const std::vector<Case> cases = {
        {"error 12002 and 12007", "The conection to the server timed out. Please try again later."},
        {"(12007) name not resolved", "Host not found."},
        {"12029 12007", "Host not found."},
        {"winhttp 12029", "A connection could not be established. The server may be down or you not be "
                          "connected to the internet"},
        {"socket reset", "socket reset"},
    };
    for (const auto& c : cases) {
        try {
            RaiseHttpTransportError(c.Text);
            FAIL() << "nothing raised";
        } catch (const EHttpException& e) {
            EXPECT_EQ(e.Message(), c.Message) << c.Text;
        }
    }
    EXPECT_THROW(RaiseHttpTransportError("socket reset"), EHttpUnknownError);
}
