// Build-time tool: writes a C++ header holding the Argon2id hash of the delivered
// administrator password, so that a new database does not spend a hash at its first start.
// The password is public, so the salt made here protects nothing and costs nothing.
#include <sodium.h>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    if (argc != 3 || sodium_init() < 0) {
        std::fprintf(stderr, "usage: %s PASSWORD OUTPUT-HEADER\n", argv[0]);
        return 2;
    }
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, argv[1], std::strlen(argv[1]), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        std::fprintf(stderr, "out of memory\n");
        return 1;
    }
    std::FILE* out = std::fopen(argv[2], "w");
    if (out == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    std::fprintf(out,
                 "#pragma once\n// Made by the build from the delivered password; do not edit.\n"
                 "namespace corvena {\n"
                 "inline constexpr const char* kDeliveredAdminPassword = \"%s\";\n"
                 "inline constexpr const char* kDeliveredAdminHash = \"%s\";\n"
                 "}  // namespace corvena\n",
                 argv[1], hash);
    return std::fclose(out) == 0 ? 0 : 1;
}
