// A fight source with two includes against the layers, for the layer check's own test.
#include "fight/result.h"
#include "core/keys.h"
#include "modes/ladder.h"
#include "../services/video.h"
#include <vector>
