// Renders SVG files the way the game will (SDL2_image's rasteriser) onto a checkered or coloured
// backdrop and writes a PNG, so art can be checked before it goes into a scene. With `--bg none`
// the backdrop is transparent and the art's own alpha is kept (the build makes the icons so).
// usage: svg_preview OUT.png WIDTH HEIGHT [--bg RRGGBB|none] FILE.svg [FILE.svg ...]
// Several files are laid side by side, each scaled to fit a WIDTH x HEIGHT cell.
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: svg_preview OUT.png WIDTH HEIGHT [--bg RRGGBB|none] FILE.svg...\n");
        return 2;
    }
    const char* out = argv[1];
    int cellW = std::atoi(argv[2]);
    int cellH = std::atoi(argv[3]);
    int first = 4;
    Uint32 bg = 0;
    bool checker = true, transparent = false;
    if (std::string(argv[4]) == "--bg" && argc > 6) {
        transparent = std::string(argv[5]) == "none";
        bg = static_cast<Uint32>(std::strtoul(argv[5], nullptr, 16));
        checker = false;
        first = 6;
    }
    if (cellW < 1 || cellH < 1) {
        std::fprintf(stderr, "svg_preview: WIDTH and HEIGHT must be whole numbers above 0\n");
        return 2;
    }
    std::vector<std::string> files(argv + first, argv + argc);
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, cellW * static_cast<int>(files.size()), cellH, 32,
                                                         SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < canvas->h; ++y)
        for (int x = 0; x < canvas->w; ++x) {
            Uint32 c = checker ? ((((x / 16) + (y / 16)) % 2) ? 0x808080 : 0xb0b0b0) : bg;
            SDL_Rect r{x, y, 1, 1};
            SDL_FillRect(canvas, &r,
                         SDL_MapRGBA(canvas->format, (c >> 16) & 255, (c >> 8) & 255, c & 255, transparent ? 0 : 255));
        }
    int status = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        SDL_RWops* rw = SDL_RWFromFile(files[i].c_str(), "rb");
        SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, cellW, cellH) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!s) {
            std::fprintf(stderr, "%s: %s\n", files[i].c_str(), IMG_GetError());
            status = 1;
            continue;
        }
        // Keep the aspect ratio inside the cell.
        double k = std::min(double(cellW) / s->w, double(cellH) / s->h);
        SDL_Rect dst{int(i) * cellW + int((cellW - s->w * k) / 2), int((cellH - s->h * k) / 2), int(s->w * k),
                     int(s->h * k)};
        // Over nothing, the art's pixels are copied as they are: blending them onto a transparent
        // backdrop would darken their soft edges.
        SDL_SetSurfaceBlendMode(s, transparent ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(s, nullptr, canvas, &dst);
        SDL_FreeSurface(s);
    }
    if (IMG_SavePNG(canvas, out) != 0) {
        std::fprintf(stderr, "%s: %s\n", out, IMG_GetError());
        status = 1;
    }
    SDL_FreeSurface(canvas);
    return status;
}
