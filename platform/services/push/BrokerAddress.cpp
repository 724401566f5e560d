/*
 * Checks and splits a broker address. parse() strips the scheme, which sets TLS and the default
 * port, then one trailing slash, then an optional port, and accepts what is left only if it looks
 * like a host name. Each refusal fills `why` and returns nothing, so a BrokerAddress it returns
 * has a non-empty host and a port from 1 to 65535.
 */
#include "platform/services/push/BrokerAddress.h"

#include <charconv>

#include "game/services/LogText.h"

namespace services {

namespace {

bool hostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

}  // namespace

std::optional<BrokerAddress> BrokerAddress::parse(const std::string& url, std::string& why) {
    BrokerAddress a;
    std::string rest;
    if (url.rfind("mqtt://", 0) == 0) {
        rest = url.substr(7);
    } else if (url.rfind("mqtts://", 0) == 0) {
        rest = url.substr(8);
        a.tls_ = true;
        a.port_ = 8883;
    } else {
        why = LogText::Address(url) + " is not an mqtt:// or mqtts:// address";
        return std::nullopt;
    }
    // Just one slash is dropped; any path left over fails the port or host check below.
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    if (rest.find('@') != std::string::npos) {
        why = LogText::Address(url) + " names a user; the broker is reached without a login";
        return std::nullopt;
    }
    std::string host = rest;
    if (size_t colon = rest.rfind(':'); colon != std::string::npos) {
        host = rest.substr(0, colon);
        const std::string port = rest.substr(colon + 1);
        int p = 0;
        auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), p);
        // Comparing `end` refuses trailing text such as "1883x", which from_chars alone would read
        // as 1883.
        if (port.empty() || ec != std::errc() || end != port.data() + port.size() || p < 1 || p > 65535) {
            why = LogText::Address(url) + ": the port must be a number from 1 to 65535";
            return std::nullopt;
        }
        a.port_ = p;
    }
    if (host.empty()) {
        why = LogText::Address(url) + " names no host";
        return std::nullopt;
    }
    for (char c : host)
        if (!hostChar(c)) {
            why = LogText::Address(url) + ": the host holds a character a host name cannot";
            return std::nullopt;
        }
    a.host_ = host;
    return a;
}

std::string BrokerAddress::shown() const {
    return std::string(tls_ ? "mqtts://" : "mqtt://") + host_ + ":" + std::to_string(port_);
}

}  // namespace services
