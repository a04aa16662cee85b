#pragma once
// A report header that reaches up into the state: the check must refuse it.
#include "state/session.h"
