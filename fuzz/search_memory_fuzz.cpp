// The remembered picks' reader and writer. Any bytes are read without a
// fault; a text taken as well-formed gives at most SEARCH_MEMORY_LIMIT
// memories, each with a query and a path, one per query; and what is written
// of them reads back as well-formed to the same memories, which write the
// same bytes again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_lines.h"
#include "catalog/search_memory.h"

namespace {

void failWith(const char* what) {
    std::fprintf(stderr, "search_memory_fuzz: %s\n", what);
    std::abort();
}

bool sameMemories(const std::vector<SearchMemory>& a, const std::vector<SearchMemory>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].query != b[i].query || a[i].path != b[i].path) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A damaged line costs only itself: it is handed back as it stood, and
    // the good lines are read all the same.
    std::string damaged;
    const bool whole = parseSearchMemory(text, &damaged);
    if (whole != damaged.empty()) failWith("the answer and the damaged lines disagree");
    std::set<std::string_view> lines;
    const std::string_view body = text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text;  // the mark is no line's
    forEachLine(body, [&](std::string_view line) { lines.insert(line); });
    forEachLine(damaged, [&](std::string_view line) {
        if (lines.count(line) == 0) failWith("a damaged line that the text does not hold");
    });
    if (searchMemories.size() > SEARCH_MEMORY_LIMIT) failWith("more memories than the limit");
    std::set<std::string> queries;
    for (const SearchMemory& memory : searchMemories) {
        if (memory.query.empty() || memory.path.empty()) failWith("an empty query or path");
        if (!queries.insert(memory.query).second) failWith("two memories for one query");
    }
    const std::vector<SearchMemory> read = searchMemories;
    const std::string written = formatSearchMemory();
    if (!parseSearchMemory(written)) failWith("what was written does not read back");
    if (!sameMemories(read, searchMemories)) failWith("what was written reads back as other memories");
    if (formatSearchMemory() != written) failWith("a second write differs");
    return 0;
}
