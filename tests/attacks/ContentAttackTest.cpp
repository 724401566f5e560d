// Broken content: each row breaks one thing in a copy of the game's own content and launches the
// scene that reads it. Every row but the controls is a content error: one line naming the file,
// the place and what was wrong, and exit status 2.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/attacks/AttackRun.h"

namespace {

namespace fs = std::filesystem;
using attacks::Outcome;
using binary_run::Scratch;
using Json = nlohmann::ordered_json;

// Checks that the game turns broken content down instead of running on it. Small helpers build
// each change as a function object, working either on parsed JSON or on raw file text, and the
// table pairs a change with a file, a scene and the ending expected of the launch. For each row
// the test copies the whole content folder into a scratch folder, applies the change there,
// launches the game headless on the copy and compares the result with the row. The copy has to
// come before the change, so that the source tree stays as it is and no row sees another's damage.
const fs::path kContent = fs::path(SKYVOLT_SOURCE_DIR) / "content";

// Binary mode keeps line ends and NUL bytes exactly as given, and truncation drops what the file
// held before. The stream is a temporary, so it is flushed and closed by the end of the statement,
// before a launch can read the file.
void write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; }

// Changes a JSON file of the content in place.
void edit(const fs::path& file, const std::function<void(Json&)>& change) {
    std::ifstream in(file);
    // The whole document is in memory before write() truncates the same file. A file that does not
    // parse throws here, so the row fails before any launch.
    Json doc = Json::parse(in);
    change(doc);
    // The ordered JSON type keeps the keys in their order in the file, so the change is the one
    // difference in meaning; the layout becomes an indent of one space.
    write(file, doc.dump(1));
}

// The first object entry named `name`, or the first component entry of `type`, anywhere in a scene.
Json* objectNamed(Json& entries, const std::string& name) {
    // Depth first, a parent before its children. The result points into the document itself, so
    // the caller can change the entry in place, but adding to or erasing from a list around it can
    // leave the pointer dangling.
    for (Json& o : entries) {
        // An entry without a name counts as "" here instead of throwing, and the search goes on
        // below it.
        if (o.value("name", "") == name) return &o;
        if (o.contains("children"))
            if (Json* found = objectNamed(o["children"], name)) return found;
    }
    return nullptr;
}
// An object's own components are looked at before its children, so setField("Text", ...) changes
// the first Text met in this order and leaves the later ones as they were.
Json* componentOf(Json& entries, const std::string& type) {
    for (Json& o : entries) {
        if (o.contains("components"))
            for (Json& c : o["components"])
                if (c.value("type", "") == type) return &c;
        if (o.contains("children"))
            if (Json* found = componentOf(o["children"], type)) return found;
    }
    return nullptr;
}

// Overwrites the field, or adds it when the component does not have it, which is how the row with
// "Wings" makes an unknown field. The lambda copies its arguments because it runs long after the
// table is built. The scene must hold a component of this type.
std::function<void(Json&)> setField(const std::string& type, const std::string& field, Json value) {
    return [=](Json& scene) { (*componentOf(scene["objects"], type))[field] = value; };
}
// Works like setField, but on a key of the object entry itself, such as its scale or position. The
// scene must hold an object of this name.
std::function<void(Json&)> setKey(const std::string& object, const std::string& key, Json value) {
    return [=](Json& scene) { (*objectNamed(scene["objects"], object))[key] = value; };
}
// Appends at the end of the top-level list, so the places of the entries already there do not
// change.
std::function<void(Json&)> addObject(Json entry) {
    return [=](Json& scene) { scene["objects"].push_back(entry); };
}
// Builds from the innermost object outwards: nested(3) starts with one object and wraps it twice,
// giving three levels. The row asks for 300, which is past the limit of 256 named in the expected
// message. Json::array makes the children a list even though there is one child.
Json nested(int levels) {
    Json o = {{"name", "N"}};
    for (int i = 1; i < levels; ++i) o = {{"name", "N"}, {"children", Json::array({o})}};
    return o;
}

// One launch: what to break, how, and the ending it must have. The strings are owned by the row,
// since some are joined from parts and some file texts hold NUL bytes.
struct ContentRow {
    const char* name;
    std::string file;                          // below the content folder
    // Gets the full path inside the scratch copy, not the relative name in `file`. The control
    // rows do nothing here.
    std::function<void(const fs::path&)> make;   // writes or changes it
    // Empty means that no scene is asked for on the command line.
    std::string scene;                         // the scene to launch
    Outcome outcome;
    // Handed to expectOutcome together with the outcome. It holds just the telling part of the
    // message, and is empty for the controls.
    std::string fragment;
};

// GoogleTest finds this by the row's type and prints the name in its reports; without it, it would
// fall back to dumping the bytes of the struct.
void PrintTo(const ContentRow& row, std::ostream* os) { *os << row.name; }

// Turns a change to a JSON document into a change to a file, which is the form a row's `make`
// takes.
std::function<void(const fs::path&)> editing(std::function<void(Json&)> change) {
    return [change](const fs::path& f) { edit(f, change); };
}
// Replaces the whole file, for content that edit() cannot produce: malformed text, an empty file,
// or 1e999, which a double cannot hold. Text with NUL bytes must come as a string with its length
// given, or it would end at the first NUL.
std::function<void(const fs::path&)> bytes(std::string text) {
    return [text](const fs::path& f) { write(f, text); };
}

// These strings must stay above the table, because it copies them while it is being initialised
// and objects in one file are initialised from top to bottom.
const std::string kPlay = "scenes/3.GamePlay.json";
const std::string kHome = "scenes/2.Home.json";
const std::string kPlayLine = "content/scenes/3.GamePlay.json: ";

// A WAV header with its format and a data chunk that holds no samples.
std::string silentWav() {
    // WAV numbers are stored low byte first, and each cast keeps the low 8 bits: 22050 is 0x5622,
    // so its bytes are 22 56 00 00. The braces make a string of these characters; parentheses with
    // two arguments would mean a count and a fill character.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The sizes must agree, so that the missing samples are the one thing wrong. The RIFF size of
    // 36 is 4 bytes for "WAVE", 8 + 16 for the format chunk and 8 for the data chunk's header. One
    // channel of 16 bits is 2 bytes a frame, and 22050 frames a second make 44100 bytes.
    return "RIFF" + u32(36) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(22050) + u32(44100) + u16(2) + u16(16) +
           "data" + u32(0);
}

// The values lie outside the range that the expected message quotes: a switch speed of 0 is below
// 0.1, a sorting order of 100000 is above 32767, and a looping clip of 1e-20 s is shorter than
// 0.01 s. When a limit in the game changes, the value and the message have to change together.
const ContentRow kRows[] = {
    // Values that mean nothing.
    {"UpwardSpeedBelowZero", kPlay, editing(setField("PlayerController", "UpwardSpeed", -1e9)), "3.GamePlay",
     Outcome::Refused, kPlayLine + "/Player: PlayerController.UpwardSpeed: expected a number from 0 to 100, got"},
    {"SwitchSpeedZero", kPlay, editing(setField("PlayerController", "SwitchSpeed", 0)), "3.GamePlay", Outcome::Refused,
     "PlayerController.SwitchSpeed: expected a number from 0.1 to 100, got 0"},
    {"AHugeCollider", kPlay, editing(setField("BoxCollider", "size", Json::array({1e38, 1}))), "3.GamePlay",
     Outcome::Refused, "BoxCollider.size: expected each part from 0 to 1000"},
    {"AScaleOfZero", kPlay, editing(setKey("Ground", "scale", Json::array({0, 1}))), "3.GamePlay", Outcome::Refused,
     "/Ground: scale: a part of a scale cannot be nearer 0 than 0.001"},
    {"APositionOf3e38", kPlay, editing(setKey("Ground", "position", Json::array({0, 3e38}))), "3.GamePlay",
     Outcome::Refused, "/Ground: position: expected each part from -100000 to 100000"},
    {"ARotationOf1e30", kPlay, editing(setKey("Ground", "rotation", Json::array({0, 0, 1e30}))), "3.GamePlay",
     Outcome::Refused, "/Ground: rotation: expected each part from -360 to 360"},
    {"AFontOfSizeZero", kPlay, editing(setField("Text", "fontSize", 0)), "3.GamePlay", Outcome::Refused,
     "Text.fontSize: expected a whole number from 1 to 2048, got 0"},
    {"ABillionParticles", kPlay, editing(setField("ParticleEffect", "maxParticles", 1000000000)), "3.GamePlay",
     Outcome::Refused, "ParticleEffect.maxParticles: expected a whole number from 0 to 10000"},
    {"ASortingOrderPast16Bits", kPlay, editing(setField("SpriteRenderer", "sortingOrder", 100000)), "3.GamePlay",
     Outcome::Refused, "SpriteRenderer.sortingOrder: expected a whole number from -32768 to 32767"},
    {"AColourAboveOne", kPlay, editing(setField("Camera", "backgroundColor", Json::array({2, 0, 0}))), "3.GamePlay",
     Outcome::Refused, "Camera.backgroundColor: expected colour"},
    {"AnSvgOf1e30Pixels", "sprites/world/ninja_air.svg", bytes("<svg width='1e30' height='10'/>"), "3.GamePlay",
     Outcome::Refused, "ninja_air.svg: the <svg> element is 1e+30 x 10 px; a sprite is at most 8192 px a side"},
    {"AWavWithNoSamples", "audio/jump_1.wav",
     [](const fs::path& f) {
         // A clip can be an .ogg or a .wav, so the .ogg goes and the silent WAV is the one left to
         // load. The extension is replaced on a copy of the path.
         fs::remove(fs::path(f).replace_extension(".ogg"));
         write(f, silentWav());
     },
     "3.GamePlay", Outcome::Refused, "audio/jump_1.wav: the WAV data chunk holds no samples"},
    {"APlaySceneWithNoObjects", kPlay, bytes(R"({"objects": []})"), "3.GamePlay", Outcome::Refused,
     kPlayLine + "the play scene needs a GameManager and holds none"},
    {"AHomeSceneWithNoObjects", kHome, bytes(R"({"objects": []})"), "2.Home", Outcome::Refused,
     "content/scenes/2.Home.json: the home scene needs a HomeController and holds none"},
    {"AnAnimationWithNoTracks", "animations/countdown.json", bytes(R"({"length": 3})"), "3.GamePlay", Outcome::Refused,
     "content/animations/countdown.json: a clip needs a track or an event"},
    {"ALoopOf1e20Seconds", "animations/ninja_run.json", editing([](Json& a) { a["length"] = 1e-20; }), "3.GamePlay",
     Outcome::Refused, "ninja_run.json: length: a looping clip lasts at least 0.01 s"},
    {"AnAnimationOfAMillionSeconds", "animations/countdown.json", editing([](Json& a) { a["length"] = 1e6; }),
     "3.GamePlay", Outcome::Refused, "countdown.json: length: a time is at most 3600 s"},
    {"AKeyOf3e38", "animations/countdown.json", editing([](Json& a) { a["tracks"][0]["keys"][0][1] = 3e38; }),
     "3.GamePlay", Outcome::Refused, "tracks[0].keys[0]: a scale.x key is from -1000 to 1000"},
    // Lists the game needs in full.
    {"AThemeListShort", kPlay, editing([](Json& s) { (*componentOf(s["objects"], "GameManager"))["Bg2"].erase(0); }),
     "3.GamePlay", Outcome::Refused, "GameManager.Bg2: needs 6 entries, one per theme"},
    {"FourHazardsOnly",
     kPlay, editing([](Json& s) {
         // Drops entries from the end until 4 are left, below the 6 that the message asks for. The
         // templates that stay are unchanged, so the count is what is wrong.
         Json& list = (*componentOf(s["objects"], "ObstacleGenerator"))["ObjectList"];
         while (list.size() > 4) list.erase(list.size() - 1);
     }),
     "3.GamePlay", Outcome::Refused, "ObstacleGenerator.ObjectList: needs at least 6 templates, has 4"},
    // Structure.
    {"NestedTooDeep", kPlay, editing(addObject(nested(300))), "3.GamePlay", Outcome::Refused,
     "children: objects nest more than 256 levels deep"},
    {"ATemplateInsideItself", "templates/part.json",
     editing([](Json& t) { t["root"]["children"].push_back({{"template", "templates/part"}}); }), "3.GamePlay",
     Outcome::Refused, "the template refers to itself"},
    {"AnUnknownComponent", kPlay, editing([](Json& s) { s["objects"][0]["components"].push_back({{"type", "Jetpack"}}); }),
     "3.GamePlay", Outcome::Refused, "unknown component type \"Jetpack\""},
    {"AnUnknownField", kPlay, editing(setField("PlayerController", "Wings", 2)), "3.GamePlay", Outcome::Refused,
     "PlayerController.Wings: unknown field"},
    {"AFieldOfTheWrongKind", kPlay, editing(setField("PlayerController", "UpwardSpeed", "fast")), "3.GamePlay",
     Outcome::Refused, "PlayerController.UpwardSpeed: expected float, got \"fast\""},
    {"AnUnknownHandler", kPlay,
     editing([](Json& s) {
         // Taken by reference, so the new method name lands in the document. The handler entry
         // stays well formed and names a method that cannot be called.
         Json& button = *componentOf(s["objects"], "Button");
         button["onClick"][0]["method"] = "Explode";
     }),
     "3.GamePlay", Outcome::Refused, "callable by name"},
    {"AReferenceToNothing", kPlay, editing(setField("CameraFollower", "ObjToFollow", "/Nobody")), "3.GamePlay",
     Outcome::Refused, "CameraFollower.ObjToFollow: no object at \"/Nobody\""},
    {"ASpriteThatIsNotThere", kPlay, editing(setField("SpriteRenderer", "sprite", "world/unicorn")), "3.GamePlay",
     Outcome::Refused, "content/sprites/world/unicorn.svg: missing file"},
    {"ASpriteNameOutOfTheFolder", kPlay, editing(setField("SpriteRenderer", "sprite", "../../etc/passwd")), "3.GamePlay",
     Outcome::Refused, "bad sprite name \"../../etc/passwd\""},
    {"AFontThatIsNotListed", kPlay, editing(setField("Text", "font", "comic")), "3.GamePlay", Outcome::Refused,
     "no font \"comic\""},
    {"AKeyWithALineBreak", kPlay, editing([](Json& s) { s["objects"][0]["ta\ng"] = 1; }), "3.GamePlay", Outcome::Refused,
     "unknown key \"ta?g\""},
    {"ANameWithASlash", kPlay, editing([](Json& s) { s["objects"][0]["name"] = "Main/Camera"; }), "3.GamePlay",
     Outcome::Refused, "a name cannot hold \"/\""},
    // The files themselves.
    {"MalformedJson", kPlay, bytes("{\"objects\": [\n  {\"name\": \"A\",}\n]}"), "3.GamePlay", Outcome::Refused,
     kPlayLine + "line 2, column 16: malformed JSON"},
    {"ANumberPastDouble", kPlay, bytes("{\"objects\": [{\"name\": \"A\", \"position\": [1e999, 0]}]}"), "3.GamePlay",
     Outcome::Refused, "number overflow parsing '1e999'"},
    {"AnEmptyFile", kPlay, bytes(""), "3.GamePlay", Outcome::Refused, kPlayLine + "line 1, column 1: malformed JSON"},
    {"BinaryGarbage", kPlay, bytes(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)), "3.GamePlay", Outcome::Refused,
     "malformed JSON"},
    {"AnEmptyBuildList", "build.json", bytes(R"({"scenes": []})"), "", Outcome::Refused,
     "content/build.json: scenes: expected a non-empty list"},
    {"ASceneListedTwice", "build.json", bytes(R"({"scenes": ["1.Loading", "2.Home", "2.Home"]})"), "", Outcome::Refused,
     "\"2.Home\" is listed twice"},
    {"ABrokenFontList", "fonts.json", bytes(R"({"fonts": {"display": {"family": "Lato"}}})"), "", Outcome::Refused,
     "fonts.json"},
    // Controls: the content as shipped, in each scene of the build.
    {"AsShippedLoading", "build.json", [](const fs::path&) {}, "1.Loading", Outcome::Runs, ""},
    {"AsShippedHome", "build.json", [](const fs::path&) {}, "2.Home", Outcome::Runs, ""},
    {"AsShippedPlay", "build.json", [](const fs::path&) {}, "3.GamePlay", Outcome::Runs, ""},
};

class ContentAttack : public ::testing::TestWithParam<ContentRow> {
protected:
    // GoogleTest builds a new fixture for every row, so each has a Scratch of its own.
    Scratch scratch;
};

TEST_P(ContentAttack, EachBreakIsOneLineNamingWhereAndExitTwo) {
    const ContentRow& row = GetParam();
    const fs::path content = scratch.dir() / "content";
    // Without the recursive option the subfolders, which hold the scenes, sprites and audio, would
    // not be copied.
    fs::copy(kContent, content, fs::copy_options::recursive);
    row.make(content / row.file);
    std::vector<std::string> args = {"--headless", "--content", content.string(), "--frames", "30"};
    // The rows with an empty scene break build.json or fonts.json; for them the option is left out
    // altogether, not passed with an empty value.
    if (!row.scene.empty()) args.insert(args.end(), {"--scene", row.scene});
    attacks::expectOutcome(scratch.run(args, attacks::kRowSeconds), row.outcome, row.fragment);
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, ContentAttack, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
