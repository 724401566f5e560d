#pragma once
// SHA-256 over any number of pieces, through OpenSSL's digest functions: what a replay says of
// the content it was recorded with and of its own lines.
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void add(std::string_view bytes);
    // The digest of everything added, as 64 lower-case hexadecimal digits. Once only.
    std::string hex();

    static std::string of(std::string_view bytes);

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

}  // namespace eng
