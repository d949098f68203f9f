#pragma once
// A mode header may use the fight.
#include "fight/result.h"
