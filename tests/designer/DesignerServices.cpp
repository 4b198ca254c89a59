// The designer's tests run with the style sheet in the program-wide container, as the program
// registers it; the container is built by the shared store services (InstallStoreServices)
// before a test resolves from it.

#include "core/Container.h"
#include "forms/designer/unitStyleSheet.h"

namespace vardell {
namespace {

const bool cStyleSheetRegistered = [] {
    GlobalContainer().Register<TssBuildViewStyle, TssBuildViewStyle>(TLifetime::Singleton);
    return true;
}();

} // namespace
} // namespace vardell
