#pragma once
// A fight header: its own folder.
#include "platform/engine.h"
