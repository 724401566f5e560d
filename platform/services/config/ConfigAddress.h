#pragma once
// Where the remote configuration is fetched from: an http://, https:// or file:// address. Parsed
// once, when the client is made, so that the dependency check can tell a supported address from
// one that is not. `shown` is the address as log lines name it: without a user, password, query or
// fragment, which may carry credentials or signed tokens.
#include <filesystem>
#include <optional>
#include <string>

namespace services {

class ConfigAddress {
public:
    enum class Scheme { Http, Https, File };

    // Nothing, with `why` saying what is wrong, for an address of another form.
    static std::optional<ConfigAddress> parse(const std::string& url, std::string& why);
    // The file:// address of a file, made absolute and percent-encoded where needed.
    static std::string fileUrl(const std::filesystem::path& file);

    Scheme scheme() const { return scheme_; }
    bool local() const { return scheme_ == Scheme::File; }
    const std::string& url() const { return url_; }
    const std::string& shown() const { return shown_; }
    // The file a file:// address names (decoded); empty for the others.
    const std::filesystem::path& file() const { return file_; }

private:
    Scheme scheme_ = Scheme::File;
    std::string url_;
    std::string shown_;
    std::filesystem::path file_;
};

}  // namespace services
