#pragma once
// Allowed: the Qt area takes Qt and every area below it.
#include "core/Base.h"
#include "data_access/Table.h"
#include "models/Settings.h"

#include <QSettings>
#include <QtCore/QString>
