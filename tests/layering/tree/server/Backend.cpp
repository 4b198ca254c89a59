// Allowed: the back end's own headers, from the tree's root and beside it.
#include "Backend.h"
#include "server/Backend.h"
// Broken: the back end includes the client's data store.
#include "data_access/Table.h"
// Broken: the back end includes Qt.
#include <QByteArray>
