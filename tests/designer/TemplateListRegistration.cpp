// Every designer test runs with the program's template list in the process-wide container.
#include "TemplateBrowserFixture.h"
