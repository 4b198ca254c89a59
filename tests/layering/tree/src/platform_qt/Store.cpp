#include "platform_qt/Store.h"

#include <QtWidgets>
