#pragma once
#include "../screens/Panel.h"
#include "../player/Body.h"
