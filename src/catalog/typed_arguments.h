// Arguments typed after the query: "vlc -- movie.mkv" searches for "vlc" and
// starts the chosen program with "movie.mkv".
//
// A query splits at its first " -- " (a space, two hyphens, a space): the
// part before it is what the list searches for (and what a remembered pick is
// kept under), the part after it goes to the started program exactly as
// typed, quotes and spaces included, with no shell in between. A query
// without " -- " is all search and gives no arguments, so "git--tool" and
// "a --b" search as they always did; a name that itself holds " -- " is
// found by typing less of it.
//
//   splitTypedQuery(query)  the two parts; arguments is empty and
//                           hasArguments false when there is no " -- ".
#pragma once

#include <string_view>

struct TypedQuery {
    std::string_view search;
    std::string_view arguments;
    bool hasArguments = false;
};

constexpr std::string_view ARGUMENTS_MARK = " -- ";

TypedQuery splitTypedQuery(std::string_view query);
