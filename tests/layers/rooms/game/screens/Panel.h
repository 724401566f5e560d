#pragma once
#include "game/state/Flags.h"
#include "game/player/Body.h"
