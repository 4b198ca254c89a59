#pragma once
// The session's one connection to the data service: the client stack through which every
// server table of the account is opened, refreshed and updated, the mapping of server
// failures to the program's coded errors, and the local file cache ("briefcase") of whole
// tables used for the image tables.

#include "data_access/DataChannel.h"

#include <memory>
#include <string>

namespace vardell {

class TMemDataTable;

class TdtmDACloudService {
public:
    // Builds the stack with the main connection's settings: time-outs 100000 / 120000 /
    // 60000 ms, one "AES" envelope with the shared envelope password, the remote service
    // "DataService", the streamer and the adapter with the refusal handler, and the channel's
    // failure handler. The channel's address stays empty until the owner sets it.
    TdtmDACloudService();
    ~TdtmDACloudService();
    TdtmDACloudService(const TdtmDACloudService&) = delete;
    TdtmDACloudService& operator=(const TdtmDACloudService&) = delete;

    // The stack, public as the table store reads it.
    THttpDataChannel ClientChannel;
    TBinMessage ROMessage;
    std::shared_ptr<TAesEnvelope> ROAESEncryptionEnvelope;
    TRemoteService RemoteService;
    TTableStreamer DataStreamer;
    TRemoteDataAdapter RemoteDataAdapter;

    // Fills ATable from its briefcase file; True when the file existed and was read. A file
    // that fails to read is deleted and gives False.
    bool LoadBriefcaseTable(TMemDataTable& ATable);
    // Writes ATable to its briefcase file; False (nothing written) when the table is not open.
    bool SaveBriefcaseTable(TMemDataTable& ATable);
    // Deletes the briefcase file of ALogicalName; False for a missing file. A failure raises
    // EkwException "Error deleting image cache.\r".
    bool DeleteBriefcaseTable(const std::string& ALogicalName);

    // The handlers; both always raise.
    [[noreturn]] static void RemoteDataAdapterGenerateRecordMessage(const TDAChange& AChange,
                                                                    TMemDataTable& ATable,
                                                                    std::string& AMessage);
    [[noreturn]] static void ClientChannelException(const std::exception& AException);
};

// The folder of the local cache files: $XDG_DATA_HOME/Vardell, else ~/.local/share/Vardell.
std::string CacheFolder();
// The briefcase file of a table: CacheFolder() + "/" + ALogicalName + ".daBriefcase".
std::string BriefcaseFileName(const std::string& ALogicalName);

} // namespace vardell
