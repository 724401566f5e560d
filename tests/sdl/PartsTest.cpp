// Small parts of the desktop layer: frame-time percentiles, web addresses, UTF-8 text, raster
// sizes.
#include <gtest/gtest.h>

#include "platform/sdl/FrameStats.h"
#include "platform/sdl/LabelDrawer.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SpriteCache.h"

namespace {

TEST(FrameStats, PercentilesAreNearestRank) {
    std::vector<int64_t> hundred;
    // Filled from 100 down to 1, so the result is right only if percentile orders the values
    // itself.
    for (int i = 100; i >= 1; --i) hundred.push_back(i);
    EXPECT_EQ(sdl::FrameStats::percentile(hundred, 50), 50);
    EXPECT_EQ(sdl::FrameStats::percentile(hundred, 99), 99);
    EXPECT_EQ(sdl::FrameStats::percentile(hundred, 100), 100);
    // Nearest rank rounds up: 99% of one value is rank 1, the value itself. An empty list gives 0.
    EXPECT_EQ(sdl::FrameStats::percentile({7}, 99), 7);
    EXPECT_EQ(sdl::FrameStats::percentile({}, 50), 0);

    sdl::FrameStats stats(2);
    stats.record(0, 1000000, 1);
    stats.record(2000000, 5000000, 1);
    stats.record(5000000, 14000000, 1);   // beyond the room reserved: not kept
    EXPECT_EQ(stats.frames(), 2);
    // The two frames kept last 1 ms and 3 ms; rank 2 of 2 is 3 ms. The dropped frame would have
    // made it 9.
    EXPECT_DOUBLE_EQ(stats.wallPercentileMs(99), 3.0);
    // The span runs from the first kept frame's start to the last kept one's end, so the dropped
    // frame does not stretch it to 14000000.
    EXPECT_NE(stats.report().find("steady frames monotonic ns: 0 5000000\n"), std::string::npos);
}

TEST(SdlDevice, OpensOnlyWebAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {" https://example.org", false},
        {"", false},
    };
    // A web scheme alone is not enough: something must follow it, and a space or line break
    // anywhere refuses the address.
    for (auto [url, ok] : cases) EXPECT_EQ(sdl::SdlDevice::isWebAddress(url), ok) << url;
}

TEST(LabelDrawer, DecodesUtf8AndMarksBrokenBytes) {
    const std::pair<const char*, std::vector<Uint32>> cases[] = {
        {"A1", {'A', '1'}},
        {"\xC3\xA9", {0xE9}},                         // é
        {"\xE2\x82\xAC", {0x20AC}},                   // €
        {"\xF0\x9F\x8E\x89", {0x1F389}},              // 🎉
        {"\xE2\x82", {0xFFFD, 0xFFFD}},               // cut short
        {"\x80x", {0xFFFD, 'x'}},                     // a stray continuation byte
        {"a\nb", {'a', '\n', 'b'}},
    };
    // One buffer serves every case without being cleared, so decodeUtf8 must replace what it
    // holds. Each broken byte gives its own 0xFFFD, so two bytes of a cut-off character give two.
    std::vector<Uint32> out;
    for (const auto& [text, want] : cases) {
        sdl::LabelDrawer::decodeUtf8(text, out);
        EXPECT_EQ(out, want) << text;
    }
}

TEST(SpriteCache, ReusesNearSizesAndParticlesTakePowersOfTwo) {
    using S = sdl::SpriteCache::Steps;
    // The first number is the raster's width, the second the width wanted: 2% more is near enough
    // for Fine, 10% is not.
    EXPECT_TRUE(sdl::SpriteCache::serves(100, 102, S::Fine));
    EXPECT_FALSE(sdl::SpriteCache::serves(100, 110, S::Fine));
    EXPECT_TRUE(sdl::SpriteCache::serves(64, 40, S::Coarse));
    EXPECT_FALSE(sdl::SpriteCache::serves(64, 70, S::Coarse));   // never scaled up
    EXPECT_FALSE(sdl::SpriteCache::serves(64, 20, S::Coarse));   // nor down more than twice
    EXPECT_EQ(sdl::SpriteCache::rasterWidth(86.4f, S::Fine), 86);
    // Coarse rounds 40 up to the next power of two, so the raster is only ever scaled down.
    EXPECT_EQ(sdl::SpriteCache::rasterWidth(40, S::Coarse), 64);
    EXPECT_EQ(sdl::SpriteCache::rasterWidth(0.2f, S::Fine), 1);
    // Widths are held between 1 and 4096, and a width that is not a number falls back to 1.
    EXPECT_EQ(sdl::SpriteCache::rasterWidth(1e9f, S::Fine), 4096);
    EXPECT_EQ(sdl::SpriteCache::rasterWidth(std::nanf(""), S::Fine), 1);
}

}  // namespace
