// The language reader. Any bytes read without a fault, and every entry of the
// table is one line of the text: its key holds no '=' and no line feed, its
// text no line feed, key "=" text stands in the input, and tr finds the text.
// A leading UTF-8 mark is in no key; UTF-16 bytes (a UTF-16 mark or a zero
// byte) are refused and leave the table as it was.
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
    translations = {{"before", "stale"}};
    const bool utf16 =
        text.find('\0') != std::string_view::npos || text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF";
    if (parseLanguage(text, translations) == utf16) failWith(utf16 ? "UTF-16 bytes were read" : "UTF-8 refused", "");
    if (utf16) {
        if (translations.size() != 1 || translations.count("before") != 1)
            failWith("refused bytes changed the table", "");
        return 0;
    }
    const bool marked = text.substr(0, 3) == "\xEF\xBB\xBF";
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    if (translations.size() > lines) failWith("more entries than lines", "");
    for (const auto& [key, value] : translations) {
        if (key.find_first_of("=\n") != std::string::npos) failWith("a key holds '=' or a line feed", key);
        if (value.find('\n') != std::string::npos) failWith("a text holds a line feed", key);
        if (text.find(key + "=" + value) == std::string_view::npos) failWith("an entry is no line of the text", key);
        if (tr(key) != value.c_str()) failWith("tr does not answer the table's text", key);
    }
    if (marked) {  // the first line's key is the bytes after the mark
        const std::string_view first =
            text.substr(3, text.find('\n') == std::string_view::npos ? text.npos : text.find('\n') - 3);
        const size_t equals = first.find('=');
        if (equals != std::string_view::npos && translations.count(std::string(first.substr(0, equals))) != 1)
            failWith("the first key is not read after the mark", std::string(first.substr(0, equals)));
    }
    return 0;
}
