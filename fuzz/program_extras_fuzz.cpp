// programs.txt's reader and writer. Any bytes are read without a fault; a
// text taken as well-formed gives records with a path and something in them,
// one per program, pins within their limit; and what is written of them reads
// back as well-formed to the same records, which write the same bytes again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_lines.h"
#include "catalog/line_fields.h"
#include "catalog/program_extras.h"

namespace {

void failWith(const char* what) {
    std::fprintf(stderr, "program_extras_fuzz: %s\n", what);
    std::abort();
}

bool sameRecords(const std::vector<ProgramExtras>& a, const std::vector<ProgramExtras>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].path != b[i].path || a[i].arguments != b[i].arguments || a[i].keywords != b[i].keywords ||
            a[i].pin != b[i].pin || a[i].description != b[i].description || a[i].product != b[i].product ||
            a[i].versionRead != b[i].versionRead || a[i].otherFields != b[i].otherFields)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A damaged line costs only itself: it is handed back as it stood, and
    // the good lines are read all the same.
    std::string damaged;
    const bool whole = parseProgramExtras(text, &damaged);
    if (whole != damaged.empty()) failWith("the answer and the damaged lines disagree");
    std::set<std::string_view> lines;
    const std::string_view body = text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text;  // the mark is no line's
    forEachLine(body, [&](std::string_view line) { lines.insert(line); });
    forEachLine(damaged, [&](std::string_view line) {
        if (lines.count(line) == 0) failWith("a damaged line that the text does not hold");
    });
    for (size_t i = 0; i < programExtras.size(); ++i) {
        const ProgramExtras& record = programExtras[i];
        if (record.path.empty() || record.empty()) failWith("a record without a path or without anything");
        if (record.pin > PROGRAM_PIN_LIMIT) failWith("a pin past the limit");
        for (size_t j = 0; j < i; ++j)
            if (samePath(programExtras[j].path, record.path)) failWith("two records for one program");
    }
    const std::vector<ProgramExtras> read = programExtras;
    const std::string written = formatProgramExtras();
    if (!parseProgramExtras(written)) failWith("what was written does not read back");
    if (!sameRecords(read, programExtras)) failWith("what was written reads back as other records");
    if (formatProgramExtras() != written) failWith("a second write differs");
    return 0;
}
