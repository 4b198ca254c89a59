#pragma once
// A control's event property: one handler, assigned or empty. A control calls its change event on
// every change of its value, also one made by code; the form framework fills empty events with its
// own handler and leaves assigned ones alone.

#include <functional>

class QObject;

namespace vardell {

using TNotifyEvent = std::function<void(QObject* ASender)>;

// Calls AEvent with ASender when it is assigned.
inline void FireEvent(const TNotifyEvent& AEvent, QObject* ASender) {
    if (AEvent)
        AEvent(ASender);
}

} // namespace vardell
