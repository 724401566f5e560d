// Every number that content can give a component has the range its rules or the physics give it,
// and the game's own content lies within every range: each scene of the build, each template and
// each animation loads as shipped.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ContentLibrary.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameTypes.h"

namespace {

namespace fs = std::filesystem;
// The root comes from a build-time macro, so the tests read the shipped content folder itself and
// not a copy.
const fs::path kContent = fs::path(SKYVOLT_SOURCE_DIR) / "content";

TEST(ContentRanges, EveryNumberThatContentCanSetHasARange) {
    eng::registerEngineTypes();
    game::registerGameTypes();
    int numbers = 0;
    for (const eng::ComponentType* type : eng::TypeRegistry::instance().all())
        for (const eng::FieldInfo& f : type->fields) {
            // A Vec3 counts as a number because content fills it with three of them.
            bool isNumber = f.type == eng::FieldType::Int || f.type == eng::FieldType::Float || f.type == eng::FieldType::Vec3;
            if (!isNumber || !f.isPublic || f.isStatic) continue;
            ++numbers;
            // EXPECT rather than ASSERT, so one run names every field that lacks a range.
            EXPECT_TRUE(f.range) << type->name << "." << f.name << " takes any number from content";
        }
    // With an empty registry the loops above would pass without checking a single field.
    EXPECT_GT(numbers, 0) << "the check found no number fields at all";
}

TEST(ContentRanges, TheShippedContentLiesWithinThem) {
    eng::registerEngineTypes();
    game::registerGameTypes();
    eng::ContentLibrary library(kContent);
    // Must stand before the loads: the last loop turns errors logged during them into failures,
    // even where the load itself returned something.
    eng::LogCapture log;
    for (const auto& entry : fs::recursive_directory_iterator(kContent / "templates")) {
        if (entry.path().extension() != ".json") continue;
        // Template names keep their folder: content/templates/hazards/bird.json becomes
        // "templates/hazards/bird".
        std::string name = fs::relative(entry.path(), kContent).replace_extension().generic_string();
        eng::World world;
        EXPECT_TRUE(library.templateRef(world, name)) << name;
    }
    for (const auto& entry : fs::recursive_directory_iterator(kContent / "animations")) {
        if (entry.path().extension() != ".json") continue;
        std::string name = fs::relative(entry.path(), kContent / "animations").replace_extension().generic_string();
        EXPECT_TRUE(library.animation(name)) << name;
    }
    for (const auto& entry : fs::directory_iterator(kContent / "scenes")) {
        // There is no extension filter and no recursion here, so each entry directly in this
        // folder has to load as a scene.
        std::string name = entry.path().stem().string();
        eng::World world;
        world.setContentRoot(kContent.string());
        EXPECT_TRUE(library.buildScene(world, name)) << name;
    }
    for (const auto& line : log.lines())
        if (line.level == eng::LogLevel::Error) ADD_FAILURE() << line.text;
}

}  // namespace
