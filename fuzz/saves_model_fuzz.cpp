// The files beside settings.ini against the plain model of what the user did
// (tests/support/saves_model.h): any bytes spell a sequence of commands,
// failed saves and restarts on either drive letter, done through the one
// save path with the files in memory; a disagreement after any step aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/saves_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string failure = replaySaves(data, size, SaveChoice::OneSave);
    if (!failure.empty()) {
        std::fprintf(stderr, "saves_model_fuzz: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
