// The settings reader and writer. Any bytes read without a fault, and what the
// writer makes of them reads back unchanged: parse -> format gives A, and
// parse(A) -> format gives A again, byte for byte. The state is put back to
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
    resetCatalogueState();
    parseSettings(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string first = formatSettings();
    const size_t entries = appList.size();

    resetCatalogueState();
    parseSettings(first);
    const std::string second = formatSettings();
    if (appList.size() != entries) failWith("the entries changed in number", first, second);
    if (second != first) failWith("format -> parse -> format changed the bytes", first, second);
    return 0;
}
