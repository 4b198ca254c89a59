#pragma once
// Small helpers the shell's dialogs build their controls and layout groups with.

#include "forms/framework/Layout.h"

#include <QString>

namespace vardell {

// AControl, named AName for tests and stored layouts.
template <class T>
T* Named(T* AControl, const char* AName) {
    AControl->setObjectName(QString::fromLatin1(AName));
    return AControl;
}

// A group named AName with the caption ACaption inside AParent.
inline TLayoutGroup* Group(TLayoutGroup& AParent, const char* AName, const char* ACaption,
                           TLayoutDirection ADirection = TLayoutDirection::ldVertical) {
    TLayoutGroup* group = AParent.CreateGroup(QString::fromLatin1(AName), ADirection);
    group->SetCaption(QString::fromUtf8(ACaption));
    return group;
}

} // namespace vardell
