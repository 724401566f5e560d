/*
 * Rewrites text for the log byte by byte; Address masks first and leaves the quoting and cutting
 * to Quoted, while OneLine keeps the full length.
 */
#include "game/services/LogText.h"

std::string LogText::Quoted(const std::string& text, std::size_t max) {
    std::string q = "\"";
    // Without the cast, bytes from 0x80 up could be negative and turn into '?'.
    for (char c : text.substr(0, max)) q += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return q + (text.size() > max ? "...\"" : "\"");
}

std::string LogText::Address(const std::string& url) {
    std::string s = url;
    if (size_t at = s.find('@'); at != std::string::npos) {
        const size_t scheme = s.find("://");
        const size_t from = scheme == std::string::npos || scheme > at ? 0 : scheme + 3;
        s.replace(from, at - from, "***");
    }
    // Cutting before masking could drop the '@' and leave a password unmasked.
    return Quoted(s, 60);
}

std::string LogText::OneLine(const std::string& text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Unsigned bytes keep both table indexes within 0 to 15: 0x1b gives 1 and b.
    for (unsigned char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7f) out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
        else out += static_cast<char>(c);
    }
    return out;
}
