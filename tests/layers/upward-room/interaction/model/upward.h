#pragma once
// A model header reaching up into the solver: the check of the core's folders refuses it.
#include "interaction/solve/solver.h"
