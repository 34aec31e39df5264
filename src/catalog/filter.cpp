#include "catalog/filter.h"

#include "common/fold.h"

bool nameMatchesQuery(std::string_view name, std::string_view query) {
    if (query.size() > name.size()) return false;
    for (size_t i = 0; i < query.size(); ++i)
        if (foldAscii(name[i]) != foldAscii(query[i])) return false;
    return true;
}
