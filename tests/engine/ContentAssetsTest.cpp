// Assets by name: sprite sizes from SVG files, fonts from the fonts list, clip lengths from the
// decoded audio, animation clips; each loaded once and kept.
#include <cstdint>

#include "engine/content/AnimationReader.h"
#include "engine/content/AudioLength.h"
#include "engine/content/ContentFailure.h"
#include "engine/content/SvgSize.h"
#include "tests/engine/ContentTestFixture.h"

using namespace eng;

namespace {

class ContentAssetsTest : public ::testing::Test {
protected:
    // Google Test builds the fixture anew for each test, so each one begins with nothing loaded
    // and the checks for equal pointers see only its own loads.
    ContentLibrary library{content_test::kFixtures};
};

TEST_F(ContentAssetsTest, SpriteSizesComeFromTheSvgAt216PixelsAUnit) {
    struct Case {
        const char* name;
        float width, height;   // world units
    };
    // Pixels divided by 216 give world units, so a crate 2 units wide is 432 px. An inch is 96 px
    // and comes to 96 / 216, about 0.444 units.
    const Case cases[] = {
        {"world/crate", 2, 1},              // width and height win over the viewBox
        {"ui/dot", 0.5f, 0.25f},            // viewBox only, commas allowed
        {"ui/inch", 96 / 216.f, 96 / 216.f},   // physical units at 96 pixels an inch, prefixed svg element
        {"ui/half", 1, 0.5f},               // a relative height follows the viewBox's proportions
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpriteAsset* s = library.sprite(c.name);
        ASSERT_TRUE(s);
        EXPECT_NEAR(s->width, c.width, 1e-5);
        EXPECT_NEAR(s->height, c.height, 1e-5);
        EXPECT_EQ(s->pixelsPerUnit, 216);
        EXPECT_EQ(s->name, c.name);
        EXPECT_EQ(std::filesystem::path(s->path), content_test::kFixtures / "sprites" / (std::string(c.name) + ".svg"));
        EXPECT_EQ(library.sprite(c.name), s);   // loaded once, same pointer
    }
}

TEST_F(ContentAssetsTest, SvgFilesWithoutAUsableSizeAreRejected) {
    struct Case {
        const char* text;
        const char* why;
    };
    // The cases run from a missing root element through unreadable or missing sizes to a size with
    // no area and sides over the limit. An <svg> inside a comment that never closes does not count
    // as a root. A width of 10 with a viewBox of 1e-30 by 1 gives a height of 10 / 1e-30 = 1e31
    // px, so the limit has to hold for a derived side as well as for a written one. 8193 is one
    // pixel past it.
    const Case cases[] = {
        {"<html width='10' height='10'/>", "no <svg> root element"},
        {"just text", "no <svg> root element"},
        {"<svg xmlns='http://www.w3.org/2000/svg'/>", "no width and height or viewBox"},
        {"<svg width='3em' height='3em'/>", "unreadable width \"3em\""},
        {"<svg width='10' height='10px"/*unclosed*/, "start tag is malformed"},
        {"<svg viewBox='0 0 10'/>", "unreadable viewBox \"0 0 10\""},
        {"<svg viewBox='0 0 0 10'/>", "unreadable viewBox"},
        {"<svg width='0' height='10'/>", "has no area"},
        {"<!-- never closed <svg width='1' height='1'/>", "no <svg> root element"},
        {"<svg width='1e30' height='10'/>", "the <svg> element is 1e+30 x 10 px; a sprite is at most 8192 px a side"},
        {"<svg width='10' viewBox='0 0 1e-30 1'/>", "a sprite is at most 8192 px a side"},
        {"<svg viewBox='0 0 8193 1'/>", "is 8193 x 1 px"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        EXPECT_FALSE(SvgSize::parse(c.text, why));
        // Only a part is compared, since some messages go on with the values found; the full text
        // is printed on a mismatch.
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    std::string why;
    // What may come before and inside a valid root: a UTF-8 byte order mark, an XML declaration, a
    // comment, line breaks, spaces around the equals sign, either kind of quote, and an exponent,
    // with 1e2 read as 100.
    auto size = SvgSize::parse("\xEF\xBB\xBF<?xml version='1.0'?>\n<!-- c -->\n<svg\n  height = \"20.5\" width=\"1e2\" >", why);
    ASSERT_TRUE(size) << why;
    EXPECT_FLOAT_EQ(size->width, 100);
    EXPECT_FLOAT_EQ(size->height, 20.5f);
}

TEST_F(ContentAssetsTest, FontsComeFromTheFontsList) {
    const FontAsset* f = library.font("text");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->name, "text");
    EXPECT_EQ(f->family, "Lato");
    EXPECT_EQ(f->style, "Bold");
    EXPECT_EQ(library.font("text"), f);
    // Capturing starts after the good lookups, so the single line counted below belongs to the
    // missing font.
    LogCapture log;
    EXPECT_EQ(library.font("missing"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "content/fonts.json: no font \"missing\" in \"fonts\"");
}

TEST_F(ContentAssetsTest, ClipLengthsComeFromTheDecodedStream) {
    const AudioClipAsset* ogg = library.clip("beep");
    const AudioClipAsset* wav = library.clip("click");
    ASSERT_TRUE(ogg && wav);
    // The Vorbis length is allowed a millisecond of difference, the WAV length only a millionth of
    // a second.
    EXPECT_NEAR(ogg->length, 0.25f, 1e-3);
    EXPECT_NEAR(wav->length, 0.5f, 1e-6);
    EXPECT_EQ(std::filesystem::path(ogg->path).filename(), "beep.ogg");
    EXPECT_EQ(std::filesystem::path(wav->path).filename(), "click.wav");
    EXPECT_EQ(library.clip("beep"), ogg);
}

// WAV headers built byte by byte: the chunk walk, padding and the ways a file can be broken.
class WavFile {
public:
    // The RIFF size stays 0 in all these files. Some of them must still be readable, so the reader
    // cannot take the file's length from this field.
    WavFile& riff() { return text("RIFF").u32(0).text("WAVE"); }
    WavFile& fmt(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
        // Bytes in a frame, one sample for each channel: 2 channels of 16 bits give 4. The
        // division drops the remainder, so one channel of 4 bits gives 0.
        uint16_t align = static_cast<uint16_t>(channels * bits / 8);
        // The body is 16 bytes, 2 + 2 + 4 + 4 + 2 + 2, as its size field says. The second 32-bit
        // value is bytes a second: 1000 frames of 4 bytes give 4000.
        return text("fmt ").u32(16).u16(format).u16(channels).u32(rate).u32(rate * align).u16(align).u16(bits);
    }
    // The declared size and the bytes really added are separate, so a case can claim more than the
    // file holds or add a padding byte that the size leaves out.
    WavFile& chunk(const char* id, uint32_t size, size_t bodyBytes) {
        text(id).u32(size);
        bytes_.append(bodyBytes, '\0');
        return *this;
    }
    WavFile& text(const char* s) {
        bytes_ += s;
        return *this;
    }
    // WAV numbers are little-endian, so the low byte goes first whatever the machine's own order;
    // u32 builds on this by writing its low half first.
    WavFile& u16(uint16_t v) {
        bytes_ += static_cast<char>(v & 0xff);
        bytes_ += static_cast<char>(v >> 8);
        return *this;
    }
    WavFile& u32(uint32_t v) { return u16(static_cast<uint16_t>(v & 0xffff)).u16(static_cast<uint16_t>(v >> 16)); }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

TEST_F(ContentAssetsTest, WavLengthsAndBrokenWavFiles) {
    content_test::ScratchContent scratch;
    struct Case {
        // Also the name of the scratch file, so it has to be unique among the cases.
        const char* name;
        std::string bytes;
        float length;      // when readable
        const char* why;   // when not
    };
    // stereo16 has 4000 bytes in frames of 4, so 1000 frames at 1000 a second last 1 s. In
    // oddChunkFirst a chunk of 3 bytes takes up 4, and skipping only 3 would miss the data chunk.
    // The streamed size of 0xFFFFFFFF stands for an unknown length, so the 200 bytes present
    // count: 50 frames at 100 a second, 0.5 s. In truncated the size of 1000 is an ordinary one
    // and is an error. compressed also has a frame size of 0, yet its encoding is what gets
    // reported. In partFrame 3 bytes do not fill one frame of 4.
    const Case cases[] = {
        {"stereo16", WavFile().riff().fmt(1, 2, 1000, 16).chunk("data", 4000, 4000).bytes(), 1.0f, nullptr},
        {"oddChunkFirst", WavFile().riff().fmt(1, 1, 100, 8).chunk("LIST", 3, 4).chunk("data", 50, 50).bytes(), 0.5f, nullptr},
        {"streamed", WavFile().riff().fmt(3, 1, 100, 32).chunk("data", 0xFFFFFFFFu, 200).bytes(), 0.5f, nullptr},
        {"notRiff", "OggS and some bytes", 0, "no RIFF/WAVE header"},
        {"noFormat", WavFile().riff().chunk("data", 4, 4).bytes(), 0, "data chunk comes before its format chunk"},
        {"noData", WavFile().riff().fmt(1, 1, 100, 8).bytes(), 0, "has no data chunk"},
        {"truncated", WavFile().riff().fmt(1, 1, 100, 8).chunk("data", 1000, 10).bytes(), 0, "runs past the end"},
        {"zeroRate", WavFile().riff().fmt(1, 1, 0, 8).chunk("data", 4, 4).bytes(), 0, "no channels, rate or frame size"},
        {"compressed", WavFile().riff().fmt(2, 1, 100, 4).chunk("data", 4, 4).bytes(), 0, "unsupported WAV encoding 2"},
        {"silent", WavFile().riff().fmt(1, 1, 100, 8).chunk("data", 0, 0).bytes(), 0, "the WAV data chunk holds no samples"},
        {"partFrame", WavFile().riff().fmt(1, 2, 100, 16).chunk("data", 3, 4).bytes(), 0, "holds no samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch.write(std::string("audio/") + c.name + ".wav", c.bytes);
        std::string why;
        auto length = AudioLength::read(scratch.root() / "audio" / (std::string(c.name) + ".wav"), why);
        // A null reason marks a readable file, and only then does the expected length count.
        if (c.why) {
            EXPECT_FALSE(length);
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        } else {
            ASSERT_TRUE(length) << why;
            EXPECT_NEAR(*length, c.length, 1e-6);
        }
    }
    scratch.write("audio/fake.ogg", "not a vorbis stream at all");
    // Goes through the library this time: a file that cannot be decoded gives a null clip and one
    // log line with its path, not an exception.
    ContentLibrary library(scratch.root());
    LogCapture log;
    EXPECT_EQ(library.clip("fake"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "content/audio/fake.ogg: not an Ogg Vorbis stream");
}

TEST_F(ContentAssetsTest, AnAnimationFileReadsIntoItsClip) {
    const AnimationClipAsset* a = library.animation("pulse");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name, "pulse");
    EXPECT_FLOAT_EQ(a->length, 1.5f);
    EXPECT_TRUE(a->loop);
    ASSERT_EQ(a->tracks.size(), 3u);
    EXPECT_EQ(a->tracks[0].path, "");
    EXPECT_EQ(a->tracks[0].property, AnimProperty::ScaleX);
    ASSERT_EQ(a->tracks[0].keys.size(), 3u);
    EXPECT_FLOAT_EQ(a->tracks[0].keys[1].time, 0.5f);
    EXPECT_FLOAT_EQ(a->tracks[0].keys[1].value, 1.25f);
    EXPECT_EQ(a->tracks[1].path, "Body/Glow");
    EXPECT_EQ(a->tracks[1].property, AnimProperty::Active);
    EXPECT_EQ(a->tracks[2].property, AnimProperty::ColorA);
    // Events are played in time order whatever the file's order.
    ASSERT_EQ(a->events.size(), 3u);
    EXPECT_EQ(a->events[0].method, "Ping");
    // The flag is needed because intArg alone could not tell a call without an argument from one
    // that passes 0.
    EXPECT_FALSE(a->events[0].hasIntArg);
    EXPECT_EQ(a->events[1].method, "Count");
    EXPECT_TRUE(a->events[1].hasIntArg);
    EXPECT_EQ(a->events[1].intArg, 3);
    EXPECT_EQ(a->events[2].textArg, "late");
    EXPECT_EQ(library.animation("pulse"), a);
}

TEST_F(ContentAssetsTest, BrokenAnimationFilesNameWhere) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    // Each fragment names the spot as a path with indexes from 0, so keys[1] is the second key.
    // With one sprite the only valid frame number is 0, hence "from 0 to 0" and the error for 1. A
    // looping clip with no length and a single key at 0 works out as 0 s long and fails the same
    // minimum as a written 1e-20. The limits on values differ by property: 1e9 is too much for a
    // scale and 2 is too much for an alpha.
    const Case cases[] = {
        {R"({"tracks": [{"property": "pos", "keys": [[0, 1]]}]})", "a.json: tracks[0].property: unknown property \"pos\""},
        {R"({"tracks": [{"property": "scale.y", "keys": [[1, 1], [0.5, 2]]}]})", "tracks[0].keys[1]: key times must not decrease"},
        {R"({"tracks": [{"property": "scale.y", "keys": []}]})", "tracks[0].keys: expected a non-empty list"},
        {R"({"tracks": [{"property": "scale.y", "keys": [[0]]}]})", "tracks[0].keys[0]: expected [time, value], got [0]"},
        {R"({"tracks": [{"property": "scale.y", "keys": [[-1, 0]]}]})", "tracks[0].keys[0]: a time cannot be negative"},
        {R"({"length": 1, "events": [{"time": 2, "method": "Go"}]})", "events: the event \"Go\" at 2.0 s comes after"},
        {R"({"events": [{"time": 0, "method": "Go", "arg": 1.5}]})", "events[0].arg: expected an int or a text, got 1.5"},
        {R"({"events": [{"time": 0}]})", "events[0].method: expected a method name"},
        {R"({"speed": 2})", "a.json: unknown key \"speed\""},
        {R"({"tracks": [{"property": "active", "keys": [[0, 1]], "curve": "ease"}]})", "tracks[0]: unknown key \"curve\""},
        {R"([1, 2])", "a.json: expected an object"},
        {R"({"tracks": [{"property": "sprite", "keys": [[0, 0]]}]})", "tracks[0].sprites: a sprite track needs"},
        {R"({"tracks": [{"property": "sprite", "sprites": ["run_1"], "keys": [[0, 1]]}]})",
         "tracks[0].keys[0]: a sprite key's value must be a frame number from 0 to 0"},
        {R"({"tracks": [{"property": "scale.x", "sprites": ["run_1"], "keys": [[0, 1]]}]})",
         "tracks[0].sprites: only a sprite track has sprites"},
        // Clips and values that mean nothing.
        {R"({"length": 1})", "a.json: a clip needs a track or an event"},
        {R"({"tracks": [], "events": []})", "a.json: a clip needs a track or an event"},
        {R"({"loop": true, "length": 1e-20, "tracks": [{"property": "active", "keys": [[0, 1]]}]})",
         "a.json: length: a looping clip lasts at least 0.01 s, got 1e-20"},
        {R"({"loop": true, "tracks": [{"property": "active", "keys": [[0, 1]]}]})",
         "a.json: length: a looping clip lasts at least 0.01 s, got 0"},
        {R"({"length": 1e30, "tracks": [{"property": "active", "keys": [[0, 1]]}]})",
         "a.json: length: a time is at most 3600 s, got 1e+30"},
        {R"({"tracks": [{"property": "active", "keys": [[0, 1], [4000, 0]]}]})",
         "tracks[0].keys[1]: a time is at most 3600 s, got 4000"},
        {R"({"tracks": [{"property": "position.y", "keys": [[0, 3e38]]}]})",
         "tracks[0].keys[0]: a position.y key is from -100000 to 100000, got 3e+38"},
        {R"({"tracks": [{"property": "scale.x", "keys": [[0, 1e9]]}]})",
         "tracks[0].keys[0]: a scale.x key is from -1000 to 1000, got 1000000000.0"},
        {R"({"tracks": [{"property": "rotation.z", "keys": [[0, -1e7]]}]})",
         "tracks[0].keys[0]: a rotation.z key is from -3600 to 3600"},
        {R"({"tracks": [{"property": "colour.a", "keys": [[0, 2]]}]})", "tracks[0].keys[0]: a colour.a key is from 0 to 1, got 2"},
    };
    // Static, so the lambda can use it without a capture and return a reference that stays valid.
    // Whatever the name, the same sprite comes back, so no case depends on a sprite file.
    static SpriteAsset frame;
    auto spriteOf = [](const std::string&) -> const SpriteAsset& { return frame; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            AnimationReader::read(JsonFile::parse(c.json, "a.json"), "a", "a.json", spriteOf);
            // Reached only when the reader threw nothing. A different kind of exception is not
            // caught here and would fail the whole test.
            ADD_FAILURE() << "no error";
        } catch (const ContentFailure& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
    // Without a length, the clip lasts until its last key or event.
    auto clip = AnimationReader::read(
        JsonFile::parse(R"({"tracks": [{"property": "position.y", "keys": [[0, 0], [0.75, 1]]}],
                            "events": [{"time": 0.5, "method": "Go"}]})", "a.json"), "a", "a.json", spriteOf);
    // The last key at 0.75 s is later than the event at 0.5 s, so the key decides.
    EXPECT_FLOAT_EQ(clip.length, 0.75f);
    EXPECT_FALSE(clip.loop);
    // The edges that still mean something: a hundredth of a second's loop, an hour's clip, a
    // clip of events only, and a scale that grows from nothing.
    for (const char* json : {R"({"loop": true, "length": 0.01, "tracks": [{"property": "scale.x", "keys": [[0, 0], [0.01, 1]]}]})",
                             R"({"length": 3600, "events": [{"time": 3600, "method": "Go"}]})"}) {
        SCOPED_TRACE(json);
        // The limits include their end values: exactly 0.01 s may loop, exactly 3600 s is allowed,
        // and an event at 3600 s lies on the clip's end and not after it.
        EXPECT_NO_THROW(AnimationReader::read(JsonFile::parse(json, "a.json"), "a", "a.json", spriteOf));
    }
}

}  // namespace
