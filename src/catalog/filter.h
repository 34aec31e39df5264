// The search filter of the list: an entry is shown when the query is empty or
// when its name begins with the query, both with the 26 ASCII capitals
// lowered and every other byte (each byte of a multi-byte UTF-8 character
// too) compared as it is. "ab" and "AB" find "Abc"; "bc" does not; "ş" does
// not find "Ş".
#pragma once

#include <string_view>

bool nameMatchesQuery(std::string_view name, std::string_view query);
