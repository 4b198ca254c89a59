#pragma once
#include "remoting/Wire.h"
