/*
 * Settles two choices from plain values alone: which translation to read and when to write.
 */
#include "scan/version_names.h"

size_t chosenTranslation(const std::vector<VersionTranslation>& listed, uint16_t uiLanguage) {
    for (size_t i = 0; i < listed.size(); ++i)
        if (listed[i].language == uiLanguage) return i;
    // The primary language is a LANGID's low 10 bits (PRIMARYLANGID).
    for (size_t i = 0; i < listed.size(); ++i)
        if ((listed[i].language & 0x3FF) == (uiLanguage & 0x3FF)) return i;
    return 0;
}

bool namesWriteDue(bool owed, bool left, uint64_t nowMs, uint64_t lastWriteMs) {
    if (!owed) return false;
    // Last written at 1000, the next batch waits until 6000 while entries are left.
    return !left || nowMs - lastWriteMs >= NAMES_WRITE_EVERY_MS;
}
