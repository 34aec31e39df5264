// The environment renewed from the user's stored variables: reading a block,
// and what turns the current variables into the fresh ones.
#include "desktop/fresh_environment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(FreshEnvironment, ReadsABlock) {
    EXPECT_TRUE(environmentEntries(nullptr).empty());
    const wchar_t empty[] = L"\0";
    EXPECT_TRUE(environmentEntries(empty).empty());
    const wchar_t block[] = L"=C:=C:\\x\0A=1\0Path=C:\\w;C:\\u\0\0";
    EXPECT_EQ(environmentEntries(block), (std::vector<std::wstring>{L"=C:=C:\\x", L"A=1", L"Path=C:\\w;C:\\u"}));
}

TEST(FreshEnvironment, ChangesTurnTheCurrentVariablesIntoTheFreshOnes) {
    using Entries = std::vector<std::wstring>;
    using Changes = std::vector<EnvironmentChange>;
    struct Case {
        const char* name;
        Entries current, fresh;
        Changes expected;
    } const cases[] = {
        {"nothing changed", {L"A=1", L"Path=C:\\w"}, {L"A=1", L"Path=C:\\w"}, {}},
        {"a new variable, already expanded",
         {L"A=1"},
         {L"A=1", L"TOOLS=C:\\Users\\me\\tools"},
         {{L"TOOLS", L"C:\\Users\\me\\tools", false}}},
        {"Path joined from the system's and the user's",
         {L"Path=C:\\w"},
         {L"Path=C:\\w;C:\\Users\\me\\bin"},
         {{L"Path", L"C:\\w;C:\\Users\\me\\bin", false}}},
        {"a variable the fresh block lacks is removed", {L"A=1", L"OLD=x"}, {L"A=1"}, {{L"OLD", L"", true}}},
        {"names compared without case", {L"PATH=C:\\w"}, {L"Path=C:\\w"}, {}},
        {"a value whose case changed is set", {L"A=x"}, {L"a=X"}, {{L"a", L"X", false}}},
        {"an empty value is a value", {L"A="}, {L"A=1"}, {{L"A", L"1", false}}},
        {"a value holding '='", {}, {L"OPT=a=b"}, {{L"OPT", L"a=b", false}}},
        {"per-drive folders stay", {L"=C:=C:\\launcher", L"=D:=D:\\", L"A=1"}, {L"A=1"}, {}},
        {"strings without a name are left alone", {L"junk", L"A=1"}, {L"A=1", L"more junk"}, {}},
        {"of one name twice, the first counts", {L"A=1"}, {L"A=2", L"a=3"}, {{L"A", L"2", false}}},
        {"removed and set together, in name order",
         {L"B=1", L"Z=1", L"ME=old"},
         {L"ME=new", L"C=1"},
         {{L"B", L"", true}, {L"Z", L"", true}, {L"C", L"1", false}, {L"ME", L"new", false}}},
        {"an empty block drops every variable", {L"=C:=C:\\", L"A=1"}, {}, {{L"A", L"", true}}},
    };
    for (const Case& c : cases) EXPECT_EQ(environmentChanges(c.current, c.fresh), c.expected) << c.name;
}

TEST(FreshEnvironment, KnowsTheAnnouncement) {
    EXPECT_TRUE(announcesEnvironment(L"Environment"));
    EXPECT_TRUE(announcesEnvironment(L"ENVIRONMENT"));
    EXPECT_FALSE(announcesEnvironment(nullptr));
    EXPECT_FALSE(announcesEnvironment(L""));
    EXPECT_FALSE(announcesEnvironment(L"ImmersiveColorSet"));
    EXPECT_FALSE(announcesEnvironment(L"Environment2"));
}
