/*
 * Draws the sandbox ads over the game and turns presses on a full-screen ad into actions on the ad
 * service. What is on screen is asked from ads_ at each call rather than kept here, so drawing and
 * input follow the same state. draw paints the banners first and the full-screen ad after them.
 * take swallows pointer and key events while such an ad is up and hands presses to press, which
 * goes by the same button position and the same closeButton answer as the drawing.
 */
#include "platform/sdl/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "platform/services/ads/SandboxAds.h"

namespace sdl {

namespace {

using adsandbox::Format;
using adsandbox::FullScreenView;
using adsandbox::Network;

constexpr SDL_Color kBackdrop{0x0d, 0x0b, 0x26, 0xff};
constexpr SDL_Color kWhite{0xff, 0xff, 0xff, 0xff};
constexpr SDL_Color kGold{0xff, 0xd3, 0x4e, 0xff};
constexpr SDL_Color kSoft{0xc9, 0xd0, 0xff, 0xff};
constexpr float kDpToCanvas = 3;   // the sandbox phone: 360 dp across the 1080-unit canvas
// The card reaches from y -560 to 640 and from x -450 to 450.
constexpr float kCardY = 40, kCardW = 900, kCardH = 1200;

SDL_Color networkColour(Network n) {
    switch (n) {
        case Network::AdMob: return {0x3f, 0x7c, 0xe8, 0xff};
        case Network::AppLovin: return {0xf0, 0x7f, 0x24, 0xff};
        case Network::Unity: return {0x2e, 0x2b, 0x45, 0xff};
    }
    return kBackdrop;
}

const char* formatTitle(Format f) {
    switch (f) {
        case Format::Banner: return "Banner";
        case Format::Interstitial: return "Interstitial ad";
        case Format::Rewarded: return "Rewarded ad";
        case Format::AppOpen: return "App-open ad";
    }
    return "";
}

// The rectangle is given by its centre and full size, and its edges count as inside.
bool inside(eng::Vec2 p, float cx, float cy, float w, float h) {
    return std::abs(p.x - cx) <= w / 2 && std::abs(p.y - cy) <= h / 2;
}

}  // namespace

AdOverlay::AdOverlay(adsandbox::SandboxAds& ads, RenderThread& render, RenderList& list, const CanvasViewport& viewport,
                     SpriteCache& sprites, eng::ContentLibrary& content)
    : ads_(ads), viewport_(viewport), paint_(render, list, viewport, sprites, content) {}

bool AdOverlay::showing() const { return ads_.screen().fullScreen().has_value(); }

void AdOverlay::draw() {
    // Must come before any painting, as it counts the frame by which cached texts are aged.
    paint_.beginFrame();
    drawBanners();
    if (auto view = ads_.screen().fullScreen()) drawFullScreen(*view);
}

void AdOverlay::drawBanners() {
    for (const adsandbox::BannerSlotView& b : ads_.screen().banners()) {
        // A banner of 320 by 50 dp becomes 960 by 150 units; wider ones are cut to the canvas.
        const float w = std::min(CanvasViewport::kCanvasWidth, b.widthDp * kDpToCanvas);
        const float h = b.heightDp * kDpToCanvas;
        // y grows upwards, so 1 means the top. Moving the centre in by half the height sets the
        // strip flush with the edge.
        const float cy = (b.atTop ? 1 : -1) * (CanvasViewport::kCanvasHeight / 2 - h / 2);
        if (b.background) {
            const auto& c = *b.background;
            // Clamping keeps a component outside 0 to 1 from wrapping round in the byte; 0.5
            // becomes 128.
            auto byte = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
            // The background spans the whole canvas width, also beside a narrower banner.
            paint_.roundedRect(0, cy, CanvasViewport::kCanvasWidth, h, 0, {byte(c[0]), byte(c[1]), byte(c[2]), byte(c[3])});
        }
        // Being 12 units smaller leaves a margin of 6 on each side.
        paint_.roundedRect(0, cy, w - 12, h - 12, 24, networkColour(b.network));
        paint_.sprite("ui/icon_video", -w / 2 + 70, cy, 90, 90);
        paint_.text(std::string("Test ad  ·  ") + adsandbox::name(b.network) + " banner", "text", 46, 30, cy, kWhite);
    }
}

void AdOverlay::drawFullScreen(const FullScreenView& view) {
    // Read once, so the count-down and the close button in this drawing agree on the time.
    const double now = ads_.now();
    paint_.fill(kBackdrop);
    paint_.sprite("ui/panel_large", 0, kCardY, kCardW, kCardH);
    // The card's upper edge, 40 + 600 = 640; the headings are placed downwards from it.
    const float top = kCardY + kCardH / 2;
    paint_.text("TEST AD", "display", 96, 0, top - 95, kWhite);
    paint_.roundedRect(0, top - 320, 720, 190, 40, networkColour(view.network));
    paint_.text(adsandbox::name(view.network), "display", 110, 0, top - 310, kWhite);
    paint_.text(formatTitle(view.format), "text", 64, 0, top - 480, kSoft);

    const int left = view.secondsLeft(now);
    // Any one of these switches the card to its finished look, so a reported reward shows as
    // earned even with seconds left.
    const bool watched = left == 0 || view.rewardReported || view.ending;
    // An app-open ad shows neither count-down nor reward, only a logo and how to go on.
    if (view.format == Format::AppOpen) {
        paint_.sprite("ui/logo", 0, kCardY - 130, 600, 280);
        paint_.text("Close the ad to play on", "text", 54, 0, kCardY - 400, kWhite);
    } else {
        paint_.sprite("ui/ring_back", 0, kCardY - 130, 340, 340);
        if (watched)
            paint_.sprite(view.format == Format::Rewarded ? "ui/coin" : "ui/icon_check", 0, kCardY - 130, 170, 170);
        else
            paint_.text(std::to_string(left), "display", 150, 0, kCardY - 125, kWhite);
        std::string line, hint;
        if (view.format == Format::Rewarded) {
            line = watched ? "Reward earned!" : "Reward in " + std::to_string(left) + " s";
            hint = watched ? "Close the ad to collect it" : "Closing now skips the reward";
        } else {
            line = watched ? "Thanks for watching" : "Ad ends in " + std::to_string(left) + " s";
            hint = "Tap the card to visit the advertiser";
        }
        paint_.text(line, "display", 72, 0, kCardY - 380, watched ? kGold : kWhite);
        paint_.text(hint, "text", 44, 0, kCardY - 480, kSoft);
    }

    // An empty answer means the button cannot be pressed yet; otherwise it holds what pressing
    // would mean, and only a skip gets a label.
    if (view.closeButton(now)) {
        paint_.sprite("ui/btn_close", kCloseX, kCloseY, kCloseSize, kCloseSize);
        if (*view.closeButton(now) == adsandbox::Viewer::Skip)
            paint_.text("Skip", "text", 44, kCloseX, kCloseY - kCloseSize / 2 - 34, kWhite);
    } else {
        // An interstitial's first seconds: the close button is yet to come.
        const double wait = FullScreenView::kInterstitialCloseAfter - (now - view.shownAt);
        paint_.sprite("ui/ring_back", kCloseX, kCloseY, kCloseSize, kCloseSize);
        // Rounded up and held at 1 or more, so 1.5 s left shows as 2 and a 0 does not appear while
        // the button is still missing.
        paint_.text(std::to_string(std::max(1, int(std::ceil(wait)))), "display", 70, kCloseX, kCloseY + 4, kWhite);
    }
}

void AdOverlay::press(eng::Vec2 at) {
    auto view = ads_.screen().fullScreen();
    if (!view) return;
    std::string error;
    // The target is a little larger than the drawn button, as a thumb needs.
    if (inside(at, kCloseX, kCloseY, kCloseSize + 40, kCloseSize + 40)) {
        if (auto action = view->closeButton(ads_.now())) {
            const auto act = *action == adsandbox::Viewer::Skip ? adsandbox::SandboxCore::Action::Skip
                                                                : adsandbox::SandboxCore::Action::Complete;
            ads_.act(act, error);
        }
        return;
    }
    // A press beside both the button and the card has no effect, though take still reports it as
    // taken.
    if (inside(at, 0, kCardY, kCardW, kCardH)) ads_.act(adsandbox::SandboxCore::Action::Click, error);
}

bool AdOverlay::take(const SDL_Event& e) {
    if (!showing()) return false;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also send a touch as a mouse event marked SDL_TOUCH_MOUSEID. Those are
            // swallowed without a press, as SDL_FINGERDOWN already makes one and a single tap
            // would act twice.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                press(viewport_.canvasFromPoint(float(e.button.x), float(e.button.y)));
            return true;
        case SDL_FINGERDOWN:
            // SDL gives finger positions as fractions of the window and mouse positions as
            // coordinates in it, hence the two conversions.
            press(viewport_.canvasFromNormalised(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return true;
        // Everything else, such as quit and window events, is left to the caller even while an ad
        // is up.
        default:
            return false;
    }
}

}  // namespace sdl
