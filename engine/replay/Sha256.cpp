/*
 * Wraps an OpenSSL digest context that is started in the constructor, fed by add() and ended by
 * hex(); of() runs all three for a single text. How the bytes are split between add() calls does
 * not alter the result.
 */
#include "engine/replay/Sha256.h"

#include <openssl/evp.h>

#include "engine/log/Assert.h"

namespace eng {

struct Sha256::Context {
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(md); }
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {
    const bool ok = context_->md && EVP_DigestInit_ex(context_->md, EVP_sha256(), nullptr) == 1;
    ENG_ASSERT(ok, "OpenSSL could not start a SHA-256 digest");
}

Sha256::~Sha256() = default;

void Sha256::add(std::string_view bytes) {
    if (!bytes.empty()) EVP_DigestUpdate(context_->md, bytes.data(), bytes.size());
}

std::string Sha256::hex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_DigestFinal_ex(context_->md, digest, &size);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: the byte 0xaf becomes "af", so 32 bytes give 64 digits.
        out += kDigits[digest[i] >> 4];
        out += kDigits[digest[i] & 15];
    }
    return out;
}

std::string Sha256::of(std::string_view bytes) {
    Sha256 h;
    h.add(bytes);
    return h.hex();
}

}  // namespace eng
