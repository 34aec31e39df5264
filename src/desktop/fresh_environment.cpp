/*
 * Splits environment blocks into strings and works out the changes between two such lists. Both
 * lists are first keyed by name in capitals, so lookups ignore case while each change carries the
 * spelling its entry had.
 */
#include "desktop/fresh_environment.h"

#include <map>

namespace {

// Changes a to z only; names that differ in the case of another letter, such as é, stay two names.
std::wstring upper(const std::wstring& text) {
    std::wstring result = text;
    for (wchar_t& c : result)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return result;
}

struct Variable {
    std::wstring name, value;
};

// The variables of entries by their name in capitals; the first of a name counts.
std::map<std::wstring, Variable> variablesOf(const std::vector<std::wstring>& entries) {
    std::map<std::wstring, Variable> variables;
    for (const std::wstring& entry : entries) {
        const size_t equals = entry.find(L'=');
        if (equals == 0 || equals == std::wstring::npos) continue;  // "=C:=..." or no name
        // Split at the first '=': "A=b=c" gives the name A and the value "b=c".
        Variable variable{entry.substr(0, equals), entry.substr(equals + 1)};
        variables.emplace(upper(variable.name), std::move(variable));
    }
    return variables;
}

}  // namespace

std::vector<std::wstring> environmentEntries(const wchar_t* block) {
    std::vector<std::wstring> entries;
    if (!block) return entries;
    while (*block) {
        entries.emplace_back(block);
        // Steps over the string and its zero; an empty string there ends the block.
        block += entries.back().size() + 1;
    }
    return entries;
}

std::vector<EnvironmentChange> environmentChanges(const std::vector<std::wstring>& current,
                                                  const std::vector<std::wstring>& fresh) {
    const auto now = variablesOf(current), wanted = variablesOf(fresh);
    std::vector<EnvironmentChange> changes;
    for (const auto& [key, variable] : now)
        if (wanted.count(key) == 0) changes.push_back({variable.name, L"", true});
    for (const auto& [key, variable] : wanted) {
        const auto found = now.find(key);
        // Values are compared with case, but a name spelled differently is no change by itself.
        if (found == now.end() || found->second.value != variable.value)
            changes.push_back({variable.name, variable.value, false});
    }
    return changes;
}

bool announcesEnvironment(const wchar_t* area) { return area && upper(area) == L"ENVIRONMENT"; }
