/*
 * Turns a family and style into an open SDL_ttf font in two cached steps: file asks fontconfig for
 * a path, and font opens that path at a pixel size. Failures are cached like successes, so each is
 * logged once and not tried again. The fonts handed out belong to the locator, whose destructor
 * closes them, so it has to run before SDL_ttf is shut down.
 */
#include "platform/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "engine/log/Log.h"

namespace sdl {

namespace {
int gLocators = 0;   // fontconfig is freed when the last locator goes
}

FontLocator::FontLocator() {
    ready_ = FcInit() == FcTrue;
    // Only a successful start is counted, which matches the destructor's test of ready_ before it
    // counts down.
    if (ready_) ++gLocators;
}

FontLocator::~FontLocator() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    // Nothing else in the game talks to fontconfig; let it free its caches.
    if (ready_ && --gLocators == 0) FcFini();
}

FontLocator::Found FontLocator::match(const std::string& family, const std::string& style) {
    Found out;
    if (!ready_) return out;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!style.empty()) FcPatternAddString(pat, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    // FcFontMatch expects a pattern that has been through both substitutions: the configuration's
    // rules first, then defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* m = FcFontMatch(nullptr, pat, &result);
    if (m) {
        FcChar8* f = nullptr;
        FcChar8* fam = nullptr;
        // The string belongs to m, so it is copied before the pattern is destroyed.
        if (FcPatternGetString(m, FC_FILE, 0, &f) == FcResultMatch) out.file = reinterpret_cast<const char*>(f);
        // fontconfig always answers with something; say so when it is not the family asked for.
        for (int i = 0; FcPatternGetString(m, FC_FAMILY, i, &fam) == FcResultMatch; ++i)
            if (FcStrCmpIgnoreCase(fam, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) out.exact = true;
        FcPatternDestroy(m);
    }
    FcPatternDestroy(pat);
    return out;
}

const std::string& FontLocator::file(const std::string& family, const std::string& style) {
    auto key = std::make_pair(family, style);
    auto it = files_.find(key);
    if (it == files_.end()) {
        Found f = match(family, style);
        if (f.file.empty())
            eng::Log::error("font \"" + family + "\" " + style + ": fontconfig finds no font at all");
        else if (!f.exact)
            eng::Log::warning("font \"" + family + "\" " + style + " is not installed; using " + f.file);
        // A map's entries stay where they are when others are added, so the reference returned
        // below remains valid.
        it = files_.emplace(key, f).first;
    }
    return it->second.file;
}

TTF_Font* FontLocator::font(const eng::FontAsset& asset, int pixelSize) {
    // The clamped size is also the cache key: 3000 and 5000 both become 2048 and share one font,
    // and 0 becomes 1.
    pixelSize = std::clamp(pixelSize, 1, 2048);
    const std::string& path = file(asset.family, asset.style);
    if (path.empty()) return nullptr;
    // Keyed by path and not by family, so two families that fall back to the same file share its
    // open font.
    auto key = std::make_pair(path, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) eng::Log::error("font \"" + asset.name + "\" (" + path + "): " + TTF_GetError());
    fonts_.emplace(key, f);
    return f;
}

}  // namespace sdl
