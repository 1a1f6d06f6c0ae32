#pragma once

#include "runtime/symbols/lib_symbol.h"
