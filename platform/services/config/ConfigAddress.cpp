/*
 * Splits an address with libcurl's URL parser and keeps what the client needs of it: the address
 * as given for the transfer, a shorter form for log lines and, for a file address, the decoded
 * path. parse() fills its result step by step and hands it out only after the last check.
 * fileUrl() goes the other way, from a path to an address that parse() can read.
 */
#include "platform/services/config/ConfigAddress.h"

#include <curl/curl.h>

#include <memory>

#include "game/services/LogText.h"

namespace services {

namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// libcurl reports a missing part as an error code, which becomes nothing here. The text it hands
// out must go back through curl_free, hence the copy.
std::optional<std::string> part(CURLU* u, CURLUPart which, unsigned flags = 0) {
    char* out = nullptr;
    if (curl_url_get(u, which, &out, flags) != CURLUE_OK || !out) return std::nullopt;
    std::string s(out);
    curl_free(out);
    return s;
}

}  // namespace

std::optional<ConfigAddress> ConfigAddress::parse(const std::string& url, std::string& why) {
    if (url.empty()) {
        why = "no address";
        return std::nullopt;
    }
    std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
    if (!u) {
        why = "cannot parse addresses (out of memory)";
        return std::nullopt;
    }
    if (curl_url_set(u.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        why = LogText::Address(url) + " is not a well-formed address";
        return std::nullopt;
    }
    ConfigAddress a;
    const std::string scheme = part(u.get(), CURLUPART_SCHEME).value_or("");
    const std::string host = part(u.get(), CURLUPART_HOST).value_or("");
    if (scheme == "http" || scheme == "https") {
        a.scheme_ = scheme == "http" ? Scheme::Http : Scheme::Https;
        if (host.empty()) {
            why = LogText::Address(url) + " names no host";
            return std::nullopt;
        }
    } else if (scheme == "file") {
        a.scheme_ = Scheme::File;
        if (!host.empty() && host != "localhost") {
            why = LogText::Address(url) + " names a file on another machine";
            return std::nullopt;
        }
    } else {
        why = LogText::Address(url) + " is not an http://, https:// or file:// address";
        return std::nullopt;
    }
    const std::string path = part(u.get(), CURLUPART_PATH).value_or("/");
    if (a.local() && (path.empty() || path == "/")) {
        why = LogText::Address(url) + " names no file";
        return std::nullopt;
    }
    a.url_ = url;
    if (a.local()) {
        a.shown_ = "file://" + path;
        // The log form stays percent-encoded while the file is decoded: "/a%20b.json" names the
        // file "/a b.json".
        a.file_ = part(u.get(), CURLUPART_PATH, CURLU_URLDECODE).value_or(path);
    } else {
        a.shown_ = scheme + "://" + host;
        if (auto port = part(u.get(), CURLUPART_PORT)) a.shown_ += ":" + *port;
        a.shown_ += path;
    }
    return a;
}

std::string ConfigAddress::fileUrl(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(file, ec);
    if (ec) abs = file;
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : abs.lexically_normal().generic_string()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
        // Works byte by byte: a space (0x20) becomes "%20", and a UTF-8 letter of two bytes
        // becomes two such groups.
        if (plain) out += static_cast<char>(c);
        else out += std::string("%") + hex[c >> 4] + hex[c & 15];
    }
    return out;
}

}  // namespace services
