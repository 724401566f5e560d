#pragma once
// How text from outside the game (a configuration value, an address, a sender's name) goes into a
// log line: a line stays one line, and a password in an address is never written out.
#include <string>

class LogText {
public:
    // In double quotes, control characters as '?', cut after `max` characters ("...").
    static std::string Quoted(const std::string& text, std::size_t max = 40);
    // An address the same way (cut after 60), with any user and password before the host as "***".
    static std::string Address(const std::string& url);
    // Whole, with line breaks, tabs and other control characters written as escapes (\n, \x01).
    static std::string OneLine(const std::string& text);
};
