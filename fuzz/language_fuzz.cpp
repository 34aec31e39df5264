// The language reader. Any bytes read without a fault, and every entry of the
// table is one line of the text: its key holds no '=' and no line feed, its
// text no line feed, key "=" text stands in the input, and tr finds the text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "catalog/language.h"

namespace {

void failWith(const char* what, const std::string& key) {
    std::fprintf(stderr, "language_fuzz: %s (key of %zu bytes: %s)\n", what, key.size(), key.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    parseLanguage(text, translations);
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    if (translations.size() > lines) failWith("more entries than lines", "");
    for (const auto& [key, value] : translations) {
        if (key.find_first_of("=\n") != std::string::npos) failWith("a key holds '=' or a line feed", key);
        if (value.find('\n') != std::string::npos) failWith("a text holds a line feed", key);
        if (text.find(key + "=" + value) == std::string_view::npos) failWith("an entry is no line of the text", key);
        if (tr(key) != value.c_str()) failWith("tr does not answer the table's text", key);
    }
    return 0;
}
