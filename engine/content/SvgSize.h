#pragma once
// The pixel size of an SVG drawing, from the width and height of its <svg> element (CSS units,
// 96 pixels to the inch) or, where those are missing or relative, from its viewBox. Nothing is
// drawn here: rasterising is the renderer's business.
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

class SvgSize {
public:
    // Each side is rasterised into one texture: past this many pixels phones cannot hold it (the
    // largest of the game's own drawings is under 3000).
    static constexpr float kMaxSide = 8192;

    float width = 0;
    float height = 0;

    // nullopt (with `why` set) when the file is missing, has no <svg> element or no usable size.
    static std::optional<SvgSize> read(const std::filesystem::path& path, std::string& why);
    static std::optional<SvgSize> parse(const std::string& text, std::string& why);
};

}  // namespace eng
