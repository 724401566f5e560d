#pragma once
#include "Flags.h"
#include "game/core/Camera.h"
