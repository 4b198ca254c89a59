#pragma once
// The design editor's program-wide objects (the templates, the schematic's style sheet) in the
// process-wide container of a test executable, registered as the program registers them and
// before any fixture builds the container (InstallStoreServices builds it).

#include "core/Container.h"
#include "forms/designer/Templates.h"
#include "forms/designer/unitStyleSheet.h"

namespace vardell {

[[maybe_unused]] inline const bool cDesignerServicesRegistered = [] {
    GlobalContainer().Register<TTemplateList, TTemplateList>(TLifetime::Singleton);
    GlobalContainer().Register<TssBuildViewStyle, TssBuildViewStyle>(TLifetime::Singleton);
    return true;
}();

} // namespace vardell
