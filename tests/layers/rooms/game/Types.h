// Control tree for game_rooms.cmake: three wrong includes, and allowed ones around them.
#pragma once
#include "game/screens/Panel.h"
#include "game/core/Camera.h"
