#include "platform/services/push/BrokerAddress.h"

#include <charconv>

namespace services {

namespace {

// The start of a bad address, for the error line, without what may follow a user name.
std::string excerpt(const std::string& url) {
    std::string s = url.substr(0, url.find('@'));
    if (s.size() > 60) s = s.substr(0, 60);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return "\"" + s + (s.size() < url.size() ? "...\"" : "\"");
}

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
        why = excerpt(url) + " is not an mqtt:// or mqtts:// address";
        return std::nullopt;
    }
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    if (rest.find('@') != std::string::npos) {
        why = excerpt(url) + " names a user; the broker is reached without a login";
        return std::nullopt;
    }
    std::string host = rest;
    if (size_t colon = rest.rfind(':'); colon != std::string::npos) {
        host = rest.substr(0, colon);
        const std::string port = rest.substr(colon + 1);
        int p = 0;
        auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), p);
        if (port.empty() || ec != std::errc() || end != port.data() + port.size() || p < 1 || p > 65535) {
            why = excerpt(url) + ": the port must be a number from 1 to 65535";
            return std::nullopt;
        }
        a.port_ = p;
    }
    if (host.empty()) {
        why = excerpt(url) + " names no host";
        return std::nullopt;
    }
    for (char c : host)
        if (!hostChar(c)) {
            why = excerpt(url) + ": the host holds a character a host name cannot";
            return std::nullopt;
        }
    a.host_ = host;
    return a;
}

std::string BrokerAddress::shown() const {
    return std::string(tls_ ? "mqtts://" : "mqtt://") + host_ + ":" + std::to_string(port_);
}

}  // namespace services
