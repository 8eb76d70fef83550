#pragma once
// DbError lives in core, so that a refusal of Money (an amount beyond what the
// books keep exactly) unwinds a save the same way as a refused statement.
#include "core/DbError.h"
