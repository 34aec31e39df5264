#include "scan/folder_notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> pendingNames(const PendingChanges& pending) {
    std::vector<std::wstring> names;
    for (const auto& [folded, name] : pending.names) names.push_back(name);
    return names;
}

// A look that fails (the chosen folder away, its listing broken off) drops
// nothing that was noted: the next look that succeeds still sees every name
// and the "look at everything", and only then are they let go.
TEST(PendingChanges, KeptAcrossAFailedLookUntilOneSucceeds) {
    PendingChanges pending;
    notePendingName(pending, L"Alpha");
    notePendingName(pending, L"ALPHA");  // one subfolder, as spelled first
    notePendingName(pending, L"Beta");
    notePendingEverything(pending);
    EXPECT_EQ(pendingNames(pending), (std::vector<std::wstring>{L"Alpha", L"Beta"}));

    PendingChanges looked = pending;
    settlePendingChanges(pending, looked, false);
    EXPECT_EQ(pendingNames(pending), (std::vector<std::wstring>{L"Alpha", L"Beta"}));
    EXPECT_TRUE(pending.everything);
    EXPECT_TRUE(pending.held) << "a failed look would be tried again at once, in a loop";

    notePendingName(pending, L"Gamma");  // something new: due again
    EXPECT_FALSE(pending.held);
    looked = pending;
    settlePendingChanges(pending, looked, false);
    EXPECT_TRUE(pending.held);
    notePendingEverything(pending);  // the watch opened again
    EXPECT_FALSE(pending.held);

    looked = pending;
    settlePendingChanges(pending, looked, true);
    EXPECT_FALSE(hasPendingChanges(pending));
    EXPECT_FALSE(pending.held);
}

// A look that succeeds lets go of what it looked at and of nothing else.
TEST(PendingChanges, ASuccessfulLookLetsGoOnlyOfWhatItSaw) {
    struct Case {
        const char* what;
        std::vector<std::wstring> looked;
        bool lookedAtEverything;
        std::vector<std::wstring> noted;  // after the copy was taken
        bool notedEverything;
        std::vector<std::wstring> left;
        bool everythingLeft;
    } const cases[] = {
        {"all of it", {L"A", L"B"}, true, {}, false, {}, false},
        {"a name noted after the copy stays", {L"A"}, false, {L"B"}, false, {L"B"}, false},
        {"the same name in another case was looked at", {L"A"}, false, {L"a"}, false, {}, false},
        {"everything noted after a look at names stays", {L"A"}, false, {}, true, {}, true},
        {"a look at everything takes names noted before it only", {}, true, {L"C"}, false, {L"C"}, false},
    };
    for (const Case& c : cases) {
        PendingChanges pending;
        for (const std::wstring& name : c.looked) notePendingName(pending, name);
        if (c.lookedAtEverything) notePendingEverything(pending);
        const PendingChanges looked = pending;
        for (const std::wstring& name : c.noted) notePendingName(pending, name);
        if (c.notedEverything) notePendingEverything(pending);
        settlePendingChanges(pending, looked, true);
        EXPECT_EQ(pendingNames(pending), c.left) << c.what;
        EXPECT_EQ(pending.everything, c.everythingLeft) << c.what;
        EXPECT_FALSE(pending.held) << c.what;
    }
}

TEST(PendingChanges, NothingNotedIsNeverHeld) {
    PendingChanges pending;
    EXPECT_FALSE(hasPendingChanges(pending));
    settlePendingChanges(pending, PendingChanges{}, false);
    EXPECT_FALSE(pending.held);
}

// A notice may name a subfolder by its 8.3 short name: it is noted under its
// long name, and when that cannot be had (the subfolder went) every
// subfolder is looked at, so that an entry's folder deleted under its short
// name still loses its entry.
TEST(NoticedName, ShortNamesAreTakenInTheirLongForm) {
    struct Case {
        const wchar_t* reported;
        const wchar_t* longName;  // what GetLongPathNameW gave; empty when it failed
        const wchar_t* noted;
        bool everything;
    } const cases[] = {
        {L"My Program", L"", L"My Program", false},  // no '~': not even asked
        {L"Tool", L"Tool", L"Tool", false},
        {L"MYPROG~1", L"My Program", L"My Program", false},
        {L"MYPROG~1", L"", L"MYPROG~1", true},  // gone: its long name is not known
        {L"a~b", L"a~b", L"a~b", false},        // a long name that holds '~'
        {L"a~b", L"", L"a~b", true},
        {L"~", L"~", L"~", false},
    };
    for (const Case& c : cases) {
        const NoticedName noticed = noticedName(c.reported, c.longName);
        EXPECT_EQ(noticed.name, c.noted) << testing::PrintToString(std::wstring(c.reported));
        EXPECT_EQ(noticed.lookAtEverything, c.everything) << testing::PrintToString(std::wstring(c.reported));
    }
    EXPECT_TRUE(mayBeShortName(L"PROGRA~1"));
    EXPECT_FALSE(mayBeShortName(L"Program Files"));
}

}  // namespace
