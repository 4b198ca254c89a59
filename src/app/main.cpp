#include "app/Services.h"

#include "core/Container.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    vardell::RegisterServices(vardell::GlobalContainer());
    return 0;
}
