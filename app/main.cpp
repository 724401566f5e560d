#include "engine/core/EngineTypes.h"
#include "game/GameTypes.h"

int main(int argc, char** argv) {
    eng::registerEngineTypes();
    game::registerGameTypes();
    return 0;
}
