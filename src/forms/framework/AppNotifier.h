#pragma once
// The program-wide change messages. A form that changed shared data posts one of them with its
// parameter; every receiver connected to the notifier sees every posted message, later, from the
// event loop, in posting order.

#include <QObject>

#include <cstdint>

namespace vardell {

inline constexpr int WM_USER = 0x0400;
inline constexpr int WM_COPY = 0x0301;

// The change messages and what their parameter carries.
inline constexpr int cMsgCustomReportsChanged = WM_USER + 200; // 0
inline constexpr int cMsgCustomersChanged = WM_USER + 201;     // index in the customer list to focus, 0 for none
inline constexpr int cMsgJobsChanged = WM_USER + 202;          // row to focus, or one of the two below
inline constexpr int cMsgJobStatusesChanged = WM_USER + 203;   // index in the job status list to focus, 0 for none
inline constexpr int cMsgLookupsChanged = WM_USER + 204;       // 0

// The parameters of cMsgJobsChanged that name no row.
inline constexpr int64_t cJobsNoFocusedRow = 999999998;
inline constexpr int64_t cJobsRepaintKeepFocus = 999999999;

class TAppNotifier : public QObject {
    Q_OBJECT
public:
    // The one notifier of the program (made on first use, on the main thread).
    static TAppNotifier& Instance();

    // Queues AMessage with AWParam: Changed is emitted from the event loop.
    void Post(int AMessage, int64_t AWParam = 0);

signals:
    void Changed(int AMessage, qint64 AWParam);

private:
    TAppNotifier() = default;
};

// Posts AMessage with AWParam to the program's notifier.
inline void PostAppMessage(int AMessage, int64_t AWParam = 0) {
    TAppNotifier::Instance().Post(AMessage, AWParam);
}

} // namespace vardell
