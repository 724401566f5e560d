/*
 * Answers the game's questions about the desktop and hands page and screen saver requests on to
 * SDL; reachability is the held answer, so asking does not look at the network.
 */
#include "platform/sdl/SdlDevice.h"

#include <SDL.h>

#include "engine/log/Log.h"

namespace sdl {

bool SdlDevice::internetReachable() { return held_; }

std::string SdlDevice::appVersion() { return SKYVOLT_VERSION; }

bool SdlDevice::isWebAddress(const std::string& url) {
    auto startsWith = [&](const char* p) { return url.rfind(p, 0) == 0; };
    size_t schemeEnd;
    if (startsWith("https://")) schemeEnd = 8;
    else if (startsWith("http://")) schemeEnd = 7;
    else return false;
    if (url.size() <= schemeEnd || url.size() > 2048) return false;
    // Read as unsigned so that bytes of UTF-8 text, 0x80 and up, do not turn negative and count as
    // control characters.
    for (unsigned char ch : url)
        if (ch <= 0x20 || ch == 0x7f) return false;   // no spaces or control characters
    return true;
}

void SdlDevice::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        eng::Log::error("open page: not an http(s) address: \"" + url + "\"");
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) eng::Log::warning("open page: " + url + ": " + SDL_GetError());
}

void SdlDevice::setScreenNeverSleeps(bool on) {
    eng::Device::setScreenNeverSleeps(on);
    if (on) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

}  // namespace sdl
