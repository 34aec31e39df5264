/*
 * Splits a query into views of the caller's text, which must outlive the result.
 */
#include "catalog/typed_arguments.h"

TypedQuery splitTypedQuery(std::string_view query) {
    TypedQuery split;
    const size_t mark = query.find(ARGUMENTS_MARK);
    if (mark == std::string_view::npos) {
        split.search = query;
        return split;
    }
    split.search = query.substr(0, mark);
    // Empty, with hasArguments still true, when the query ends at the mark.
    split.arguments = query.substr(mark + ARGUMENTS_MARK.size());
    split.hasArguments = true;
    return split;
}
