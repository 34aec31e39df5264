// The settings reader and writer. Any bytes read without a fault, and what the
// writer makes of them reads back unchanged: parse -> format gives A, and
// parse(A) -> format gives A again, byte for byte. An editor's UTF-8 mark in
// front changes nothing of what is read; UTF-16 bytes (a UTF-16 mark or a zero
// byte) are refused and leave the state as it was. The state is put back to
// how the program starts before each parse, so no input sees another's
// entries.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "catalog/settings.h"
#include "support/catalog_state.h"

namespace {

void failWith(const char* what, const std::string& first, const std::string& second) {
    std::fprintf(stderr, "settings_fuzz: %s\n--- first format (%zu bytes)\n%s\n--- second format (%zu bytes)\n%s\n",
                 what, first.size(), first.c_str(), second.size(), second.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    resetCatalogueState();
    const std::string untouched = formatSettings();
    const bool read = parseSettings(bytes);
    const std::string first = formatSettings();
    const size_t entries = appList.size();
    const bool utf16 = bytes.find('\0') != std::string_view::npos || bytes.substr(0, 2) == "\xFF\xFE" ||
                       bytes.substr(0, 2) == "\xFE\xFF";
    if (read == utf16) failWith(read ? "UTF-16 bytes were read" : "UTF-8 bytes were refused", first, untouched);
    if (!read && first != untouched) failWith("refused bytes changed the state", first, untouched);

    // Bytes that were read read the same behind a UTF-8 mark (only one mark
    // is skipped, so bytes that begin with one are left out).
    if (read && bytes.substr(0, 3) != "\xEF\xBB\xBF") {
        resetCatalogueState();
        parseSettings("\xEF\xBB\xBF" + std::string(bytes));
        const std::string marked = formatSettings();
        if (marked != first) failWith("a UTF-8 mark in front changed what was read", first, marked);
    }

    resetCatalogueState();
    parseSettings(first);
    const std::string second = formatSettings();
    if (appList.size() != entries) failWith("the entries changed in number", first, second);
    if (second != first) failWith("format -> parse -> format changed the bytes", first, second);
    return 0;
}
