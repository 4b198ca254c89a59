#pragma once
// Allowed: a lower area and a library.
#include "remoting/Wire.h"

#include <curl/curl.h>
