#pragma once
// Made to climb: the test of the layer check expects it refused.
#include "state/AppState.h"
