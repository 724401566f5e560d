/*
 * Works out how many pixels wide and high an SVG drawing is by scanning just the start tag of its
 * root element, without an XML parser. read() checks and loads the file, then hands its text to
 * parse(), which finds the root, gathers its attributes into a map and turns width and height into
 * pixels, asking the viewBox about a side that is relative or missing. The helpers pass byte
 * offsets into the one text along, npos meaning that there is no root. A failure is nullopt with
 * the reason in `why`, which success leaves as it was.
 */
#include "engine/content/SvgSize.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/math/NumberText.h"

namespace eng {

namespace {

// compare() cuts the length off at the end of the text, so a prefix running past it just doesn't
// match. `at` may equal s.size() but not exceed it, or compare() throws.
bool startsWith(const std::string& s, size_t at, const char* prefix) { return s.compare(at, std::strlen(prefix), prefix) == 0; }

// Skips the prolog (declaration, comments, doctype, processing instructions) and returns the
// position of the root element's '<', or npos.
size_t rootElement(const std::string& s) {
    size_t i = 0;
    // A UTF-8 byte order mark is neither space nor '<', so left in place it would end the loop
    // below with npos.
    if (startsWith(s, 0, "\xEF\xBB\xBF")) i = 3;
    while (i < s.size()) {
        // isspace() is undefined for negative values, which a plain char above 0x7F can be; hence
        // the cast, here and in the other scans.
        if (std::isspace(static_cast<unsigned char>(s[i]))) {
            ++i;
        } else if (startsWith(s, i, "<?")) {
            size_t e = s.find("?>", i);
            if (e == std::string::npos) return std::string::npos;
            i = e + 2;
        } else if (startsWith(s, i, "<!--")) {
            // Comments must be tested before the plain "<!" case, which they match too: there a
            // '>' or a bracket in the comment's text would mislead the scan.
            size_t e = s.find("-->", i);
            if (e == std::string::npos) return std::string::npos;
            i = e + 3;
        } else if (startsWith(s, i, "<!")) {
            // A doctype, perhaps with an internal subset in brackets.
            int depth = 0;
            // In <!DOCTYPE svg [<!ENTITY a "b">]> the '[' raises depth to 1, so the entity's '>'
            // is passed over; ']' brings it back to 0 and the last '>' ends the doctype.
            size_t j = i + 2;
            for (; j < s.size(); ++j) {
                if (s[j] == '[') ++depth;
                else if (s[j] == ']') --depth;
                else if (s[j] == '>' && depth <= 0) break;
            }
            if (j >= s.size()) return std::string::npos;
            i = j + 1;
        } else if (s[i] == '<') {
            return i;
        } else {
            return std::string::npos;
        }
    }
    return std::string::npos;
}

// The attributes of the start tag at `at` (just past its name); false when the tag never closes.
bool readAttributes(const std::string& s, size_t at, std::map<std::string, std::string>& out) {
    size_t i = at;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        if (i >= s.size()) return false;
        // The end of the tag is looked for only between attributes, so a '>' inside a quoted value
        // does not close it.
        if (s[i] == '>' || startsWith(s, i, "/>")) return true;
        size_t nameStart = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != '=' && s[i] != '>' &&
               s[i] != '/')
            ++i;
        std::string name = s.substr(nameStart, i - nameStart);
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        if (i >= s.size() || s[i] != '=') {
            // A stray '/' that is not part of "/>" gives an empty name without moving i; going on
            // from here would loop for ever.
            if (name.empty()) return false;
            out[name] = "";
            continue;
        }
        ++i;
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        if (i >= s.size() || (s[i] != '"' && s[i] != '\'')) return false;
        char quote = s[i++];
        // Only the same quote character ends the value, so the other kind may appear inside it.
        size_t end = s.find(quote, i);
        if (end == std::string::npos) return false;
        // The raw text is kept, entities and all; if a name is repeated, the last value wins.
        out[name] = s.substr(i, end - i);
        i = end + 1;
    }
    return false;
}

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Absolute means that px was set to a finite number, Relative that the viewBox must supply the
// side, and Bad that the drawing is refused.
enum class Length { Absolute, Relative, Bad };

// A CSS length in pixels. Percentages (and a missing value) are relative: the viewBox decides.
Length parseLength(const std::string& raw, float& px) {
    std::string v = trim(raw);
    if (v.empty()) return Length::Relative;
    double number = 0;
    // from_chars ignores the locale, so the decimal point is a dot everywhere. It stops at the
    // first character that is no part of the number, leaving the unit, and takes no leading '+'.
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), number);
    if (ec != std::errc() || end == v.data()) return Length::Bad;
    std::string unit = trim(v.substr(static_cast<size_t>(end - v.data())));
    // "72pt" gives 72 * 96 / 72 = 96 pixels. Units that depend on a font or a viewport, such as
    // em, have no entry and come out Bad.
    static const std::map<std::string, double> perUnit = {{"", 1},         {"px", 1},          {"pt", 96.0 / 72},
                                                          {"pc", 16},      {"in", 96},         {"cm", 96 / 2.54},
                                                          {"mm", 96 / 25.4}, {"q", 96 / 101.6}};
    // The number before the % is dropped: "50%" and "100%" both leave the side to the viewBox.
    if (unit == "%") return Length::Relative;
    auto it = perUnit.find(unit);
    if (it == perUnit.end()) return Length::Bad;
    px = static_cast<float>(number * it->second);
    // from_chars also accepts "inf" and "nan", which must not pass as a size.
    return std::isfinite(px) ? Length::Absolute : Length::Bad;
}

// Takes four numbers split by spaces or commas and uses the last two: "0 0 200,100" gives w = 200,
// h = 100. Their sign is left for parse() to check.
bool parseViewBox(const std::string& raw, float& w, float& h) {
    std::string v = raw;
    for (char& ch : v)
        if (ch == ',') ch = ' ';
    std::istringstream in(v);
    std::vector<double> n;
    double x;
    while (in >> x) n.push_back(x);
    // The loop ends at the end of the text or at something that is no number; only eof() tells
    // them apart, so "0 0 10 10px" fails though four numbers were read.
    if (!in.eof() || n.size() != 4) return false;
    w = static_cast<float>(n[2]);
    h = static_cast<float>(n[3]);
    return true;
}

}  // namespace

std::optional<SvgSize> SvgSize::read(const std::filesystem::path& path, std::string& why) {
    // A device or a pipe (a link to /dev/zero, say) would be read for ever.
    std::error_code ec;
    // status() follows links, so a link to a regular file passes; with `ec` given, an error shows
    // up in the type instead of being thrown.
    auto status = std::filesystem::status(path, ec);
    if (status.type() != std::filesystem::file_type::regular) {
        why = status.type() == std::filesystem::file_type::not_found ? "missing file" : "not a regular file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), why);
}

std::optional<SvgSize> SvgSize::parse(const std::string& s, std::string& why) {
    size_t at = rootElement(s);
    // When `at` is npos this wraps round to 0, harmlessly: the loop tests `at` first and the name
    // stays empty.
    size_t nameStart = at + 1;
    size_t nameEnd = nameStart;
    while (at != std::string::npos && nameEnd < s.size() && !std::isspace(static_cast<unsigned char>(s[nameEnd])) &&
           s[nameEnd] != '>' && s[nameEnd] != '/')
        ++nameEnd;
    std::string name = at == std::string::npos ? "" : s.substr(nameStart, nameEnd - nameStart);
    size_t colon = name.find(':');
    // A prefixed root such as <svg:svg> counts too; the prefix is not looked up.
    if (at == std::string::npos || (name != "svg" && (colon == std::string::npos || name.substr(colon + 1) != "svg"))) {
        why = "not an SVG file (no <svg> root element)";
        return std::nullopt;
    }
    std::map<std::string, std::string> attrs;
    if (!readAttributes(s, nameEnd, attrs)) {
        why = "the <svg> start tag is malformed";
        return std::nullopt;
    }
    SvgSize size;
    Length lw = parseLength(attrs.count("width") ? attrs["width"] : "", size.width);
    Length lh = parseLength(attrs.count("height") ? attrs["height"] : "", size.height);
    if (lw == Length::Bad || lh == Length::Bad) {
        // A Bad side always has its attribute, since a missing one is read as "" and comes out
        // Relative. If both are Bad, the width is reported.
        why = "unreadable " + std::string(lw == Length::Bad ? "width \"" + attrs["width"] : "height \"" + attrs["height"]) +
              "\" on the <svg> element";
        return std::nullopt;
    }
    // width="50" with viewBox "0 0 200 100" gives a height of 50 * 100 / 200 = 25. The viewBox
    // sides must be above zero, as they are divided by.
    if (lw == Length::Relative || lh == Length::Relative) {
        float vw = 0, vh = 0;
        if (!attrs.count("viewBox") || !parseViewBox(attrs["viewBox"], vw, vh) || vw <= 0 || vh <= 0) {
            why = attrs.count("viewBox") ? "unreadable viewBox \"" + attrs["viewBox"] + "\" on the <svg> element"
                                         : "no width and height or viewBox on the <svg> element";
            return std::nullopt;
        }
        // One absolute side keeps the viewBox's proportions.
        if (lw == Length::Absolute) size.height = size.width * vh / vw;
        else if (lh == Length::Absolute) size.width = size.height * vw / vh;
        else size = {vw, vh};
    }
    // Written as a negated comparison so that NaN fails as well as zero and negative sides.
    if (!(size.width > 0) || !(size.height > 0)) {
        why = "the <svg> element has no area (" + std::to_string(size.width) + " x " + std::to_string(size.height) + ")";
        return std::nullopt;
    }
    if (!(size.width <= kMaxSide) || !(size.height <= kMaxSide)) {
        why = "the <svg> element is " + NumberText::shortest(size.width) + " x " + NumberText::shortest(size.height) +
              " px; a sprite is at most " + std::to_string(static_cast<int>(kMaxSide)) + " px a side";
        return std::nullopt;
    }
    return size;
}

}  // namespace eng
