#pragma once
// The design editor's program-wide objects (the templates, the schematic's style sheet) in the
// process-wide container of a test executable, registered as the program registers them and
// before any fixture builds the container (InstallStoreServices builds it).

#include "core/Container.h"
#include "core/Exceptions.h"
#include "forms/designer/Templates.h"
#include "forms/designer/unitStyleSheet.h"
#include "models/DesignFactoryIntf.h"

#include <functional>
#include <memory>

namespace vardell {

// The container of the running test, whose design factory the process-wide container hands on
// to the forms that make their working copies through it (the designer tab's dialogs).
inline TContainer*& DesignerTestContainer() {
    static TContainer* container = nullptr;
    return container;
}

[[maybe_unused]] inline const bool cDesignerServicesRegistered = [] {
    GlobalContainer().Register<TTemplateList, TTemplateList>(TLifetime::Singleton);
    GlobalContainer().Register<TssBuildViewStyle, TssBuildViewStyle>(TLifetime::Singleton);
    GlobalContainer().Register<IDesignFactory>(std::function<std::shared_ptr<IDesignFactory>()>([] {
        if (DesignerTestContainer() == nullptr)
            throw EkwDeveloperException("No test container holds a design factory.");
        return DesignerTestContainer()->Resolve<IDesignFactory>();
    }));
    return true;
}();

} // namespace vardell
