#pragma once
// Everything the program logs while the object lives, at every level, as one text.

#include "core/Logging.h"

#include <spdlog/sinks/base_sink.h>

#include <memory>
#include <mutex>
#include <string>

namespace vardell {

class TCapturedLog {
public:
    TCapturedLog()
        : FLevel(LogLevel()) {
        AddLogSink(FSink);
        SetLogLevel(TLogLevel::Debug);
    }
    ~TCapturedLog() {
        RemoveLogSink(FSink);
        SetLogLevel(FLevel);
    }
    TCapturedLog(const TCapturedLog&) = delete;
    TCapturedLog& operator=(const TCapturedLog&) = delete;

    std::string Text() const { return FSink->Text(); }

private:
    class TSink : public spdlog::sinks::base_sink<std::mutex> {
    public:
        std::string Text() {
            std::lock_guard<std::mutex> lock(mutex_);
            return FText;
        }

    protected:
        void sink_it_(const spdlog::details::log_msg& AMessage) override {
            FText.append(AMessage.payload.data(), AMessage.payload.size());
            FText += '\n';
        }
        void flush_() override {}

    private:
        std::string FText;
    };

    TLogLevel FLevel;
    std::shared_ptr<TSink> FSink = std::make_shared<TSink>();
};

} // namespace vardell
