/*
 * Wires a remoting channel, an encrypted message format, a remote service and a data adapter into
 * one client for the data service, and turns failures into the program's own error codes. The
 * constructor links the parts by address: the adapter points to the service, which points to the
 * channel and the message. Rejected record changes and channel exceptions come back through two
 * separate handlers, which choose a code by searching the error text.
 */
#include "data_access/udtmDACloudService.h"

#include "data_access/DataAccessErrors.h"
#include "data_access/DataServiceSettings.h"
#include "data_access/MemDataTable.h"

#include "remoting/Briefcase.h"

#include "core/Errors.h"

#include <algorithm>
#include <array>
#include <locale>

namespace vardell {

namespace {

constexpr long cMainConnectTimeout = 100000;
constexpr long cMainRequestTimeout = 120000;
constexpr long cMainHTTPRequestTimeout = 60000;

// The array size must equal the number of entries: a larger size would leave entries with a null
// Name, which the search cannot take.
struct TRefusalName {
    const char* Name;
    int Code;
};

// Searched in this order; the first name found in the server's text decides.
constexpr std::array<TRefusalName, 13> cRefusalNames{{
    {"IDX_User_Email", errUniqueEmailAddress},
    {"IDX_PartCatalogueCutout_Description", errUniqueCutoutDescription},
    {"IDX_PartCatalogueFinish_PartCatalogue", errUniqueFinishCode},
    {"IDX_PartFinish_PartCatalogue", errUniquePartFinish},
    {"IDX_PartMaster_CatalogueItemCode", errUniqueItemCode},
    {"IDX_GlassEdgeFinishType_Description", errUniqueFinishTypeDescription},
    {"IDX_GlassProduct_Catalogue", errUniqueGlassProduct},
    {"IDX_GlassProduct_ItemCode", errUniqueItemCode2},
    {"IDX_GlassTreatment_Description", errUniqueTreatmentDescription},
    {"IDX_GlassType_Id_Description", errUniqueTypeDescription},
    {"IDX_Account_Description", errUniqueAccountName},
    {"IDX_ContactPriceList_ContactId_PriceListId", errUniqueCustomerPricelist},
    {"FK_UserSession_UserId_User", errForeignKeyJob},
}};

// AText lower-cased with the program's locale.
std::string LowerCased(std::string AText) {
    const std::locale locale;
    const auto& ctype = std::use_facet<std::ctype<char>>(locale);
    ctype.tolower(AText.data(), AText.data() + AText.size());
    return AText;
}

} // namespace

TdtmDACloudService::TdtmDACloudService() {
    ClientChannel.Timeouts.ConnectTimeout = cMainConnectTimeout;
    ClientChannel.Timeouts.RequestTimeout = cMainRequestTimeout;
    ClientChannel.Timeouts.HTTPRequestTimeout = cMainHTTPRequestTimeout;
    // The token is fetched whenever the channel calls this function, not captured here, so a
    // session token that changes later is picked up.
    ClientChannel.AccessTokenSource = [] { return SessionAccessToken(); };
    ClientChannel.OnException = &TdtmDACloudService::ClientChannelException;

    ROAESEncryptionEnvelope = std::make_shared<TAesEnvelope>(EnvelopePassword(), cAesEnvelopeMarker);
    ROMessage.Envelopes.push_back(ROAESEncryptionEnvelope);

    RemoteService.ServiceName = cDataServiceName;
    RemoteService.Channel = &ClientChannel;
    RemoteService.Message = &ROMessage;

    RemoteDataAdapter.RemoteService = &RemoteService;
    RemoteDataAdapter.DataStreamer = &DataStreamer;
    RemoteDataAdapter.OnGenerateRecordMessage = &TdtmDACloudService::RemoteDataAdapterGenerateRecordMessage;
}

TdtmDACloudService::~TdtmDACloudService() = default;

void TdtmDACloudService::RemoteDataAdapterGenerateRecordMessage(const TDAChange& /*AChange*/,
                                                                TMemDataTable& /*ATable*/,
                                                                std::string& AMessage) {
    // Matching is a case-sensitive substring search, so an index name may stand anywhere in the
    // server's text; "... IDX_User_Email ..." gives errUniqueEmailAddress.
    for (const TRefusalName& refusal : cRefusalNames) {
        if (AMessage.find(refusal.Name) != std::string::npos)
            RaiseErrorCode(refusal.Code);
    }
    // With no known name in it, the server's text is passed along so that the cause is not lost.
    RaiseErrorCode(errUpdateRejected, AMessage);
}

void TdtmDACloudService::ClientChannelException(const std::exception& AException) {
    const std::string message = AException.what();
    // Only the "timeout" test ignores case, so "Connection Timeout" matches; an ETransportError
    // counts as no connection whatever its text.
    if (LowerCased(message).find("timeout") != std::string::npos ||
        message.find("No connection available") != std::string::npos ||
        dynamic_cast<const ETransportError*>(&AException) != nullptr)
        RaiseErrorCode(errNoConnection);
    RaiseErrorCode(errRemoteChannel, message);
}

} // namespace vardell
