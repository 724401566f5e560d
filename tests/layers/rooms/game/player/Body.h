#pragma once
#include "game/state/Low.h"
#include "game/screens/Panel.h"
