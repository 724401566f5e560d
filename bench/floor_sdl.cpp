// The floor for the desktop front end's budgets: a bare SDL2 loop with no engine that draws what a
// frame of the play scene draws (full-window background layers, sprites that move, rotate and
// mirror, and text labels), the same way (textures rasterised once from the game's SVG files, text
// through SDL_ttf with a font found by fontconfig). It reports the same figures as the game's
// --bench-frames: median and 99th-percentile wall time per frame of drawing and present with vsync
// off, main-thread CPU time per frame, when its first frame was on screen and its peak memory.
//
// With --draw-list FILE it draws exactly what a frame of the game drew, in the same order and at
// the same sizes (the list the game's --bench-frames prints after "draw list:"), every frame; with
// --draw-lists FILE, what each of the game's measured frames drew, in turn (the file the game's
// --draw-lists writes); without either it draws a synthetic frame of N sprites, layers and labels.
//
// usage: floor_sdl --content DIR [--window WxH] [--frames N]
//                  [--draw-list FILE | --draw-lists FILE | --sprites N --layers N --labels N]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

int64_t nanos(clockid_t c) {
    timespec ts{};
    clock_gettime(c, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

double percentileMs(std::vector<int64_t> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t rank = std::clamp<size_t>(size_t(std::ceil(p / 100.0 * double(v.size()))), 1, v.size());
    return double(v[rank - 1]) / 1e6;
}

long peakRssKb() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

std::string fontFile(const char* family, const char* style) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(pat, FC_STYLE, reinterpret_cast<const FcChar8*>(style));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    std::string out;
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) out = reinterpret_cast<char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pat);
    return out;
}

SDL_Texture* rasterise(SDL_Renderer* r, const std::string& path, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    return t;
}

struct Sprite {
    SDL_Texture* tex;
    float w, h;
};

// One entry of a game frame's draw list.
struct Drawn {
    SDL_Texture* tex = nullptr;   // nullptr: a plain rectangle
    SDL_FRect dst{};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color tint{255, 255, 255, 255};
};

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i <= line.size(); ++i)
        if (i == line.size() || line[i] == '\t') {
            out.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            out += s[i + 1] == 'n' ? '\n' : s[i + 1];
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Makes the textures of draw-list entries, each picture file and size and each label once.
struct Loader {
    SDL_Renderer* ren;
    std::vector<SDL_Texture*>& owned;
    std::map<std::string, SDL_Texture*> made;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::map<std::tuple<std::string, int, std::string>, std::pair<SDL_Texture*, SDL_FPoint>> labels;

    ~Loader() {
        for (auto& [k, f] : fonts)
            if (f) TTF_CloseFont(f);
    }
    // False (with the reason on stderr) for a line that is not an entry.
    bool entry(const std::vector<std::string>& f, const std::string& file, int lineNo, const std::string& line,
               std::vector<Drawn>& out, int& pictures, int& labelCount) {
        Drawn d;
        try {
            if (f[0] == "picture" && f.size() == 15) {
                int rw = std::stoi(f[2]), rh = std::stoi(f[3]);
                float x = std::stof(f[4]), y = std::stof(f[5]), w = std::stof(f[6]), h = std::stof(f[7]);
                d.dst = {x - w / 2, y - h / 2, w, h};
                d.angle = std::stod(f[8]);
                d.flip = SDL_RendererFlip((std::stoi(f[9]) ? SDL_FLIP_HORIZONTAL : 0) | (std::stoi(f[10]) ? SDL_FLIP_VERTICAL : 0));
                d.tint = {Uint8(std::stoi(f[11])), Uint8(std::stoi(f[12])), Uint8(std::stoi(f[13])), Uint8(std::stoi(f[14]))};
                if (!f[1].empty()) {
                    std::string key = f[1] + "@" + f[2] + "x" + f[3];
                    auto it = made.find(key);
                    if (it == made.end()) {
                        SDL_Texture* t = rasterise(ren, f[1], rw, rh);
                        if (t) owned.push_back(t);
                        it = made.emplace(key, t).first;
                    }
                    d.tex = it->second;
                    if (!d.tex) return true;
                }
                ++pictures;
            } else if (f[0] == "label" && f.size() == 10) {
                int px = std::stoi(f[2]);
                auto key = std::make_tuple(f[1], px, f[9]);
                auto it = labels.find(key);
                if (it == labels.end()) {
                    auto fk = std::make_pair(f[1], px);
                    if (!fonts.count(fk)) fonts[fk] = TTF_OpenFont(f[1].c_str(), px);
                    TTF_Font* font = fonts[fk];
                    SDL_Surface* s = font ? TTF_RenderUTF8_Blended_Wrapped(font, unescape(f[9]).c_str(), SDL_Color{255, 255, 255, 255}, 0) : nullptr;
                    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(ren, s) : nullptr;
                    if (t) owned.push_back(t);
                    it = labels.emplace(key, std::make_pair(t, SDL_FPoint{s ? float(s->w) : 0, s ? float(s->h) : 0})).first;
                    if (s) SDL_FreeSurface(s);
                }
                if (!it->second.first) return true;
                d.tex = it->second.first;
                d.dst = {std::stof(f[3]), std::stof(f[4]), it->second.second.x, it->second.second.y};
                d.tint = {Uint8(std::stoi(f[5])), Uint8(std::stoi(f[6])), Uint8(std::stoi(f[7])), Uint8(std::stoi(f[8]))};
                ++labelCount;
            } else {
                std::fprintf(stderr, "floor_sdl: %s:%d: not a picture or label entry: %s\n", file.c_str(), lineNo, line.c_str());
                return false;
            }
        } catch (const std::exception&) {
            std::fprintf(stderr, "floor_sdl: %s:%d: bad number\n", file.c_str(), lineNo);
            return false;
        }
        out.push_back(d);
        return true;
    }
};

// Reads a draw list and makes its textures. With `frames`, the file holds the lists of many frames,
// each after a line "frame"; without, one list.
bool loadDrawLists(Loader& loader, const std::string& file, bool frames, std::vector<std::vector<Drawn>>& out,
                   int& pictures, int& labels) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "floor_sdl: cannot read %s\n", file.c_str());
        return false;
    }
    if (!frames) out.emplace_back();
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty()) continue;
        if (frames && line == "frame") {
            out.emplace_back();
            continue;
        }
        if (out.empty()) {
            std::fprintf(stderr, "floor_sdl: %s:%d: an entry before the first \"frame\" line\n", file.c_str(), lineNo);
            return false;
        }
        if (!loader.entry(splitTabs(line), file, lineNo, line, out.back(), pictures, labels)) return false;
    }
    if (out.empty()) {
        std::fprintf(stderr, "floor_sdl: %s: no frames\n", file.c_str());
        return false;
    }
    return true;
}

bool argInt(int& i, int argc, char** argv, const char* name, int& out) {
    if (std::strcmp(argv[i], name) != 0 || i + 1 >= argc) return false;
    out = std::atoi(argv[++i]);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string content, drawList, drawLists;
    int winW = 540, winH = 960, frames = 600, spriteCount = 40, layerCount = 4, labelCount = 6;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--content") && i + 1 < argc) content = argv[++i];
        else if (!std::strcmp(argv[i], "--draw-list") && i + 1 < argc) drawList = argv[++i];
        else if (!std::strcmp(argv[i], "--draw-lists") && i + 1 < argc) drawLists = argv[++i];
        else if (!std::strcmp(argv[i], "--window") && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &winW, &winH) != 2) { std::fprintf(stderr, "floor_sdl: bad --window\n"); return 2; }
        } else if (argInt(i, argc, argv, "--frames", frames) || argInt(i, argc, argv, "--sprites", spriteCount) ||
                   argInt(i, argc, argv, "--layers", layerCount) || argInt(i, argc, argv, "--labels", labelCount)) {
        } else {
            std::fprintf(stderr, "floor_sdl: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    if (content.empty()) {
        std::fprintf(stderr, "usage: floor_sdl --content DIR [--window WxH] [--frames N] [--draw-list FILE | --draw-lists FILE | --sprites N --layers N --labels N]\n");
        return 2;
    }

    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "floor_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* win = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH,
                                       SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* ren = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!ren) {
        std::fprintf(stderr, "floor_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_BLEND);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(ren, &info);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(ren, &outW, &outH);
    const float unit = float(outH) / 10.0f;   // the camera shows 10 world units top to bottom

    std::vector<std::vector<Drawn>> listed;
    std::vector<SDL_Texture*> owned;
    int listedPictures = 0, listedLabels = 0;
    if (!drawList.empty() || !drawLists.empty()) {
        Loader loader{ren, owned, {}, {}, {}};
        const bool frames = !drawLists.empty();
        if (!loadDrawLists(loader, frames ? drawLists : drawList, frames, listed, listedPictures, listedLabels)) return 2;
        spriteCount = layerCount = labelCount = 0;
    }

    // Sprites cycle through the world art at about the sizes the play scene uses them.
    std::vector<std::string> files;
    for (auto& e : std::filesystem::directory_iterator(content + "/sprites/world"))
        if (e.path().extension() == ".svg" && e.path().filename().string().rfind("theme", 0) != 0)
            files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    std::vector<Sprite> sprites;
    for (int i = 0; i < spriteCount && !files.empty(); ++i) {
        float size = (0.6f + 0.1f * float(i % 5)) * unit;
        SDL_Texture* t = rasterise(ren, files[size_t(i) % files.size()], int(size), int(size));
        if (t) sprites.push_back({t, size, size});
    }
    std::vector<SDL_Texture*> layers;
    const char* themeLayers[] = {"theme1_far", "theme1_mid", "theme1_near"};
    for (int i = 0; i < layerCount; ++i) {
        std::string f = content + "/sprites/world/" + themeLayers[i % 3] + ".svg";
        if (SDL_Texture* t = rasterise(ren, f, outW, outH)) layers.push_back(t);
    }
    std::string font = fontFile("League Spartan", "Black");
    TTF_Font* ttf = font.empty() ? nullptr : TTF_OpenFont(font.c_str(), int(unit * 0.6f));
    std::vector<SDL_Texture*> labels;
    for (int i = 0; i < labelCount && ttf; ++i) {
        std::string text = i == 0 ? "1234" : "Label " + std::to_string(i);
        SDL_Surface* s = TTF_RenderUTF8_Blended(ttf, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (s) {
            labels.push_back(SDL_CreateTextureFromSurface(ren, s));
            SDL_FreeSurface(s);
        }
    }

    std::vector<int64_t> wall, cpu;
    wall.reserve(size_t(frames));
    cpu.reserve(size_t(frames));
    int64_t firstFrameEpoch = 0, steadyFrom = 0, steadyTo = 0;
    // Measured as the game measures itself: after the same warm-up, in which the first frame's
    // uploads and Mesa's first shader variants are made. With every frame's list, the measured
    // frames draw the lists in order from the first.
    const int warmUp = std::min(120, frames / 4);
    bool quit = false;
    for (int f = 0; f < frames && !quit; ++f) {
        int64_t w0 = nanos(CLOCK_MONOTONIC), c0 = nanos(CLOCK_THREAD_CPUTIME_ID);
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        SDL_SetRenderDrawColor(ren, 60, 40, 90, 255);
        SDL_RenderClear(ren);
        static const std::vector<Drawn> nothing;
        const size_t turn = size_t(f < warmUp ? f : f - warmUp);
        for (const Drawn& d : listed.empty() ? nothing : listed[turn % listed.size()]) {
            if (!d.tex) {
                SDL_SetRenderDrawColor(ren, d.tint.r, d.tint.g, d.tint.b, d.tint.a);
                SDL_RenderFillRectF(ren, &d.dst);
                continue;
            }
            SDL_SetTextureColorMod(d.tex, d.tint.r, d.tint.g, d.tint.b);
            SDL_SetTextureAlphaMod(d.tex, d.tint.a);
            SDL_RenderCopyExF(ren, d.tex, nullptr, &d.dst, d.angle, nullptr, d.flip);
        }
        for (size_t i = 0; i < layers.size(); ++i) {
            // A slow parallax sway, so that no layer is drawn twice the same.
            float shift = std::sin(float(f) / 60.0f * (1 + float(i))) * 8.0f;
            SDL_FRect d{0, shift, float(outW), float(outH)};
            SDL_RenderCopyF(ren, layers[i], nullptr, &d);
        }
        for (size_t i = 0; i < sprites.size(); ++i) {
            float t = float(f) / 60.0f + float(i);
            SDL_FRect d{float(outW) * (0.5f + 0.4f * std::sin(t)) - sprites[i].w / 2,
                        float(outH) * (0.5f + 0.45f * std::cos(t * 0.7f)) - sprites[i].h / 2, sprites[i].w, sprites[i].h};
            SDL_SetTextureColorMod(sprites[i].tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(sprites[i].tex, 255);
            SDL_RenderCopyExF(ren, sprites[i].tex, nullptr, &d, double(i % 4) * 15.0, nullptr,
                              i % 2 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
        for (size_t i = 0; i < labels.size(); ++i) {
            int tw = 0, th = 0;
            SDL_QueryTexture(labels[i], nullptr, nullptr, &tw, &th);
            SDL_FRect d{float(outW - tw) / 2, float(i) * float(th) * 1.2f + 10, float(tw), float(th)};
            SDL_RenderCopyF(ren, labels[i], nullptr, &d);
        }
        SDL_RenderPresent(ren);
        if (f == 0) firstFrameEpoch = nanos(CLOCK_REALTIME);
        if (f < warmUp) continue;
        const int64_t w1 = nanos(CLOCK_MONOTONIC);
        wall.push_back(w1 - w0);
        cpu.push_back(nanos(CLOCK_THREAD_CPUTIME_ID) - c0);
        if (wall.size() == 1) steadyFrom = w0;
        steadyTo = w1;
    }
    double cpuMean = 0;
    for (int64_t v : cpu) cpuMean += double(v);
    cpuMean = cpu.empty() ? 0 : cpuMean / double(cpu.size()) / 1e6;
    if (!drawLists.empty())
        std::printf("renderer: %s\noutput: %dx%d\ndrawn: the %zu frames of %s in turn (%d pictures and %d labels)\n", info.name,
                    outW, outH, listed.size(), drawLists.c_str(), listedPictures, listedLabels);
    else if (drawList.empty())
        std::printf("renderer: %s\noutput: %dx%d\ndrawn: %zu sprites, %zu layers, %zu labels\n", info.name, outW, outH,
                    sprites.size(), layers.size(), labels.size());
    else
        std::printf("renderer: %s\noutput: %dx%d\ndrawn: %d pictures and %d labels from %s\n", info.name, outW, outH,
                    listedPictures, listedLabels, drawList.c_str());
    std::printf("frames: %zu\nwall median ms: %.3f\nwall p99 ms: %.3f\ncpu median ms: %.3f\ncpu mean ms: %.3f\n",
                wall.size(), percentileMs(wall, 50), percentileMs(wall, 99), percentileMs(cpu, 50), cpuMean);
    std::printf("first frame epoch ns: %lld\npeak rss kb: %ld\n", static_cast<long long>(firstFrameEpoch), peakRssKb());
    std::printf("steady frames monotonic ns: %lld %lld\n", static_cast<long long>(steadyFrom), static_cast<long long>(steadyTo));

    for (auto& s : sprites) SDL_DestroyTexture(s.tex);
    for (auto* t : layers) SDL_DestroyTexture(t);
    for (auto* t : labels) SDL_DestroyTexture(t);
    for (auto* t : owned) SDL_DestroyTexture(t);
    if (ttf) TTF_CloseFont(ttf);
    SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(win);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
