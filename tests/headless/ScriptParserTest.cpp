// Reading scripts: every bad line is refused before anything runs, naming the file and the line.
#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "platform/headless/ScriptParser.h"

using headless::CompareOp;
using headless::RefPath;
using headless::Script;
using headless::ScriptCommand;
using headless::ScriptParser;
using Kind = ScriptCommand::Kind;

namespace {

// A component made for these tests, so that the parser's lookups of types, fields and methods
// don't depend on the game's own components. Its methods cover the four argument shapes that the
// call command tells apart: none, a whole number, a number and a text. Their bodies are empty
// because a script is parsed here and never run.
class ParserProbe : public eng::Component {
public:
    int count = 0;
    void Reset() {}
    void Give(int) {}
    void Scale(float) {}
    void Say(const std::string&) {}
    // The quoted names are what scripts look up, so renaming one here breaks the scripts and
    // expected errors below. "missing" and "Explode" must stay unregistered, since the refusal
    // cases rely on it.
    template <class B>
    static void reflect(B& t) {
        t.field("count", &ParserProbe::count);
        t.method("Reset", &ParserProbe::Reset);
        t.method("Give", &ParserProbe::Give);
        t.method("Scale", &ParserProbe::Scale);
        t.method("Say", &ParserProbe::Say);
    }
};

class ScriptParserTest : public ::testing::Test {
protected:
    // gtest calls this before each test, so in one process the same type is registered several
    // times under the same name, and the registry has to bear that. It must come before parsing,
    // because type and field names are resolved while a script is read.
    void SetUp() override { eng::TypeRegistry::instance().registerType<ParserProbe>("ParserProbe"); }

    // For scripts that must be valid. A helper that returns a value cannot use ASSERT, so a failed
    // parse is reported and an empty Script comes back. Callers therefore assert the number of
    // commands before they index into them.
    Script parse(const std::string& text) {
        std::string error;
        auto s = ScriptParser::parse(text, "t.svs", error);
        EXPECT_TRUE(s) << error;
        return s ? *s : Script{};
    }
};

// Each case is a whole script that must be refused, with a piece of the message it must give.
// Cases that leave out "t.svs:1:" check only the wording.
TEST_F(ScriptParserTest, RefusesBadLinesNamingFileAndLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"jump", "t.svs:1: unknown command \"jump\""},
        {"frames 1\n\n  # note\nframes ten", "t.svs:4: frames: expected a whole number of frames, got \"ten\""},
        {"frames -3", "t.svs:1: frames: expected a whole number"},
        {"frames", "t.svs:1: frames: expected a whole number"},
        {"frames 2 3", "t.svs:1: frames: unexpected \"3\""},
        {"seconds soon", "t.svs:1: seconds: expected a number of seconds"},
        {"wait soon", "t.svs:1: wait: expected a number of seconds up to 3600, got \"soon\""},
        {"wait -1", "t.svs:1: wait: expected a number of seconds"},
        {"wait 3601", "t.svs:1: wait: expected a number of seconds"},
        {"wait 1 2", "t.svs:1: wait: unexpected \"2\""},
        {"tap now", "t.svs:1: tap: unexpected \"now\""},
        {"until frame", "t.svs:1: until: expected REF OP VALUE"},
        {"until frame =< 3", "t.svs:1: until: expected one of == != < <= > >=, got \"=<\""},
        {"until frame == 3 max 0", "t.svs:1: until: max needs at least 1 frame"},
        {"expect Nobody.field == 1", "t.svs:1: unknown component type \"Nobody\""},
        {"expect ParserProbe.missing == 1", "t.svs:1: ParserProbe has no registered field \"missing\""},
        {"print ParserProbe", "names a type, not a value"},
        {"print time.speed", "unknown time value \"time.speed\""},
        {"print pref.", "pref. needs a key"},
        {"print /A//B", "bad object path"},
        {"print ParserProbe..count", "no registered field \"\""},
        {"print", "t.svs:1: print: expected a reference"},
        {"print /\"Main Camera.x", "a quote is not closed"},
        {"print /Player:Nobody.enabled", "unknown component type \"Nobody\" in \"/Player:Nobody.enabled\""},
        {"print /Player:ParserProbe:ParserProbe.count", "more than one :Type"},
        {"print /Main Camera.x", "print: unexpected \"Camera.x\""},
        {"set", "t.svs:1: set: expected REF VALUE"},
        {"load", "t.svs:1: load: expected a scene's name"},
        {"pref HighScore float 2", "t.svs:1: pref: expected KEY int VALUE or KEY text VALUE"},
        {"pref HighScore int lots", "t.svs:1: pref: expected a whole number, got \"lots\""},
        {"button", "t.svs:1: button: expected a handler's method name"},
        {"button OnPlay under", "t.svs:1: button: under needs an object's name"},
        {"call ParserProbe", "t.svs:1: call: expected Type.Method"},
        {"call Nobody.Reset", "t.svs:1: call: unknown component type \"Nobody\""},
        {"call ParserProbe.Explode", "t.svs:1: call: ParserProbe has no method \"Explode\""},
        {"call ParserProbe.Reset 3", "t.svs:1: call: ParserProbe.Reset takes no argument"},
        {"call ParserProbe.Give three", "t.svs:1: call: ParserProbe.Give takes a whole number"},
        {"call ParserProbe.Scale big", "t.svs:1: call: ParserProbe.Scale takes a number"},
        {"call ParserProbe.Say", "t.svs:1: call: ParserProbe.Say takes a text"},
        // Runs longer than ten days of game time are refused rather than run for ever.
        {"frames 9223372036854775807", "t.svs:1: frames: at most 51840000 frames (ten days of game time), got"},
        {"frames 99999999999999999999999", "t.svs:1: frames: at most 51840000 frames"},
        {"frames 51840001", "t.svs:1: frames: at most 51840000 frames"},
        {"seconds 1e7", "t.svs:1: seconds: at most 864000 seconds (ten days of game time), got \"1e7\""},
        {"seconds 864000.01", "t.svs:1: seconds: at most 864000 seconds"},
        {"seconds nan", "t.svs:1: seconds: expected a number of seconds"},
        {"until frame == 3 max 9223372036854775807", "t.svs:1: until: max: at most 51840000 frames"},
        {"until frame == 3 max 99999999999999999999999", "t.svs:1: until: max: at most 51840000 frames"},
        {"until frame == 3 max -5", "t.svs:1: until: max needs at least 1 frame"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ScriptParser::parse(c.script, "t.svs", error)) << c.script;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.script << "\n  got: " << error;
        // Holds for scripts of several lines too: the message must not carry a line break over
        // from the text it quotes.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

TEST_F(ScriptParserTest, ReadsCommandsWithTheirValuesAndLines) {
    Script s = parse(
        "# a run\n"
        "seconds 1.5   # ninety frames\n"
        "until ParserProbe.count >= 3 max 120\n"
        "until scene == 2.Home\n"
        "expect /UI/Score.text == NEW\\nBEST \\#1\n"
        "set ParserProbe.count 7\n"
        "pref Coins int 25\n"
        "pref Name text Ann Lee\n"
        "button SelectBG 2 under Shop Panel\n"
        "button OnPause\n"
        "call ParserProbe.Give 5\n"
        "call ParserProbe.Say hello there\n"
        "offline\n"
        "wait 0.25\n");
    // Fourteen lines give thirteen commands, as the opening comment yields none. The command at
    // index i therefore comes from line i + 2, which the line checks on c[0] and c[11] confirm.
    ASSERT_EQ(s.commands.size(), 13u);
    EXPECT_EQ(s.commands[12].kind, Kind::Wait);
    // The wait command keeps its seconds as written, unlike the seconds command, which is turned
    // into frames.
    EXPECT_DOUBLE_EQ(s.commands[12].seconds, 0.25);
    const auto& c = s.commands;
    // There is no separate kind for seconds: 1.5 seconds at 60 frames a second becomes a Frames
    // command of 90. The trailing note on that line is dropped.
    EXPECT_EQ(c[0].kind, Kind::Frames);
    EXPECT_EQ(c[0].frames, 90);
    EXPECT_EQ(c[0].line, 2);

    EXPECT_EQ(c[1].kind, Kind::Until);
    EXPECT_EQ(c[1].ref.head, RefPath::Head::Field);
    EXPECT_EQ(c[1].op, CompareOp::Ge);
    EXPECT_EQ(c[1].value, "3");
    EXPECT_EQ(c[1].frames, 120);
    // Without "max" an until still gets a limit, so a condition that never comes true cannot wait
    // for ever.
    EXPECT_EQ(c[2].frames, ScriptCommand::kDefaultUntilFrames);
    EXPECT_EQ(c[2].ref.head, RefPath::Head::Scene);
    EXPECT_EQ(c[2].value, "2.Home");

    EXPECT_EQ(c[3].kind, Kind::Expect);
    EXPECT_EQ(c[3].ref.head, RefPath::Head::Path);
    EXPECT_EQ(c[3].ref.path, "/UI/Score");
    EXPECT_EQ(c[3].ref.steps, std::vector<std::string>{"text"});
    // The script itself holds a backslash before the n and before the #. The first pair becomes a
    // line break, and the second keeps the # from starting a comment.
    EXPECT_EQ(c[3].value, "NEW\nBEST #1");

    EXPECT_EQ(c[4].kind, Kind::Set);
    // The value stays text even though the field it is meant for is an int.
    EXPECT_EQ(c[4].value, "7");
    EXPECT_TRUE(c[5].prefIsInt);
    EXPECT_EQ(c[5].prefInt, 25);
    EXPECT_FALSE(c[6].prefIsInt);
    // A text preference takes the rest of the line, blanks included.
    EXPECT_EQ(c[6].value, "Ann Lee");

    EXPECT_EQ(c[7].handler, "SelectBG");
    // The argument is an optional text, so a button without one (c[8]) differs from a button given
    // an empty one. The words after "under" are joined to the end of the line, which lets an
    // object's name hold blanks.
    EXPECT_EQ(c[7].arg, std::optional<std::string>("2"));
    EXPECT_EQ(c[7].under, "Shop Panel");
    EXPECT_EQ(c[8].arg, std::nullopt);
    EXPECT_EQ(c[8].under, "");

    // The argument's kind follows the parameter of the registered method: Give takes an int, so
    // "5" is stored as a number, while Say keeps its words as one text.
    EXPECT_EQ(c[9].callArg.kind, eng::ArgKind::Int);
    EXPECT_EQ(c[9].callArg.i, 5);
    EXPECT_EQ(c[10].callArg.s, "hello there");
    EXPECT_EQ(c[11].kind, Kind::Offline);
    EXPECT_EQ(c[11].line, 13);
}

TEST_F(ScriptParserTest, TheLongestRunsAreTenDaysOfGameTime) {
    Script s = parse("frames 51840000\nseconds 864000\nuntil frame == 3 max 51840000\n");
    ASSERT_EQ(s.commands.size(), 3u);
    // The limit itself is still allowed, and the three spellings meet in the same field: 864000
    // seconds times 60 is 51840000 frames, and for until the field holds its "max".
    for (const ScriptCommand& c : s.commands) EXPECT_EQ(c.frames, ScriptCommand::kMaxFrames) << c.text;
    // The "max" clause is taken off the end and doesn't become part of the value compared.
    EXPECT_EQ(s.commands[2].value, "3");
}

TEST_F(ScriptParserTest, ReferenceHeads) {
    Script s = parse("print pref.HighScore\nprint time.scale\nprint time.fixedDelta\nprint frame\n"
                     "print ParserProbe.enabled\nprint /Root/Child.x\n"
                     "print /\"Main Camera\".x\nexpect /UI/\"Score.Label\".text == 1 2\n"
                     "print /Player/Ninja:ParserProbe.count");
    // The last line has no line break after it and must still count as a command.
    ASSERT_EQ(s.commands.size(), 9u);
    EXPECT_EQ(s.commands[0].ref.head, RefPath::Head::Pref);
    EXPECT_EQ(s.commands[0].ref.path, "HighScore");
    EXPECT_EQ(s.commands[1].ref.head, RefPath::Head::TimeScale);
    EXPECT_EQ(s.commands[2].ref.head, RefPath::Head::FixedDelta);
    EXPECT_EQ(s.commands[3].ref.head, RefPath::Head::Frame);
    // "enabled" parses although ParserProbe's own reflect doesn't list it.
    EXPECT_EQ(s.commands[4].ref.steps, std::vector<std::string>{"enabled"});
    // Without quotes, the first dot ends the object path and starts the field steps.
    EXPECT_EQ(s.commands[5].ref.steps, std::vector<std::string>{"x"});
    // Quotes let a path hold blanks and dots.
    EXPECT_EQ(s.commands[6].ref.path, "/Main Camera");
    EXPECT_EQ(s.commands[6].ref.steps, std::vector<std::string>{"x"});
    // The dot inside the quotes belongs to the name, and the one after them starts the steps. The
    // quotes themselves are not kept in the path.
    EXPECT_EQ(s.commands[7].ref.path, "/UI/Score.Label");
    EXPECT_EQ(s.commands[7].ref.steps, std::vector<std::string>{"text"});
    EXPECT_EQ(s.commands[7].value, "1 2");
    EXPECT_EQ(s.commands[8].ref.path, "/Player/Ninja");
    // A ":Type" after the path picks the component, and must resolve to the same entry that the
    // registry finds by name.
    EXPECT_EQ(s.commands[8].ref.type, eng::TypeRegistry::instance().find("ParserProbe"));
    EXPECT_EQ(s.commands[8].ref.steps, std::vector<std::string>{"count"});
}

TEST_F(ScriptParserTest, MissingScriptFileIsAnError) {
    std::string error;
    EXPECT_FALSE(ScriptParser::parseFile("/nonexistent/run.svs", error));
    EXPECT_NE(error.find("/nonexistent/run.svs"), std::string::npos);
    // On Linux a directory can often be opened for reading and fails only when read, so checking
    // the open alone would take it for an empty script.
    EXPECT_FALSE(ScriptParser::parseFile("/tmp", error));
}

}  // namespace
