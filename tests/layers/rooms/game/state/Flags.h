#pragma once
#include "engine/core/World.h"
#include "game/state/Low.h"
