// Every designer test runs with the design editor's program-wide objects in the container.
#include "DesignerServices.h"
