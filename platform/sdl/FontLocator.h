#pragma once
// Finds font files through fontconfig from a family and style ("League Spartan", "Black"), as
// content/fonts.json names them, and keeps SDL_ttf fonts open per file and pixel size. A family
// fontconfig does not have is reported once; its nearest match is then used.
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

#include "engine/content/Assets.h"

namespace sdl {

class FontLocator {
public:
    FontLocator();
    ~FontLocator();
    FontLocator(const FontLocator&) = delete;
    FontLocator& operator=(const FontLocator&) = delete;

    // The file fontconfig picks; empty when it finds nothing at all. The text stays valid.
    const std::string& file(const std::string& family, const std::string& style);
    // The open font at `pixelSize`; nullptr (reported once) when it cannot be opened.
    TTF_Font* font(const eng::FontAsset& asset, int pixelSize);

private:
    struct Found {
        std::string file;
        bool exact = false;
    };
    Found match(const std::string& family, const std::string& style);

    std::map<std::pair<std::string, std::string>, Found> files_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;   // nullptr once opening failed
    bool ready_ = false;
};

}  // namespace sdl
