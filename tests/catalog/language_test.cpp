#include "catalog/language.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "common/fs_path.h"
#include "common/text.h"
#include "support/catalog_state.h"
#include "support/encodings.h"
#include "support/temp_folder.h"

using namespace std::string_literals;

namespace fs = std::filesystem;

namespace {

// The test library builds a new fixture object for each test, so the folder is made before SetUp
// runs and goes away after TearDown. The tests give the same bare names to writeBytes and to
// loadLanguage, which works only while both resolve them against the same folder.
class Language : public testing::Test {
protected:
    // Leaves an empty table and "turkish.lng" as the file name; several tests rely on exactly that
    // start.
    void SetUp() override { resetCatalogueState(); }
    // Without this, a later test in the same program that asks tr for a text would still see the
    // last file loaded here.
    void TearDown() override { resetCatalogueState(); }
    TempFolder folder;
};

TEST_F(Language, FallbacksWithoutAnyFile) {
    loadLanguage("turkish.lng");  // not there
    // The reset has already set this name, so the line shows only that the failed load did not
    // spoil it. That a failed load keeps a different earlier name is tested in
    // MissingFileKeepsTableAndName.
    EXPECT_EQ(langFile, "turkish.lng");
    EXPECT_TRUE(translations.empty());
    // TITLE has no built-in text, hence the marker. ADD_APP on the next line has one.
    EXPECT_STREQ(tr("TITLE"), "??");
    EXPECT_STREQ(tr("ADD_APP"), "Uygulama Ekle");
    EXPECT_STREQ(tr("ALREADY_EXISTS_MSG"), "Bu uygulama zaten listede ekli!");
    EXPECT_STREQ(tr("WARNING"), "Uyari");
    EXPECT_STREQ(tr("HIDE_APP"), "Uygulamayi Gizle");
    EXPECT_STREQ(tr("HOTKEY_TAKEN"),
                 "Bu kisayol baska bir program tarafindan kullaniliyor. Baslatici onsuz calismaya devam ediyor.");
    EXPECT_STREQ(tr("HIDDEN_LIST"), "Gizli");
    EXPECT_STREQ(tr("SHOW_HIDDEN"), "Goster");
    EXPECT_STREQ(tr("RUN_AS_ADMIN"), "Yonetici Olarak Calistir");
    EXPECT_STREQ(tr("RUN_AS_OTHER_USER"), "Farkli kullanici olarak calistir");
    EXPECT_STREQ(tr("ARGUMENTS"), "Parametreler...");
    EXPECT_STREQ(tr("TRAY_STARTUP"), "Windows ile Baslat");
    EXPECT_STREQ(tr("LANGUAGE"), "Dil");
    EXPECT_STREQ(tr("PROGRAM_LIST"), "Programlar");
    EXPECT_STREQ(tr("POSITION_OF"), "/");
    EXPECT_STREQ(tr("SETTINGS_NOT_SAVED"), "Ayarlar kaydedilmiyor");
    EXPECT_STREQ(tr("SAVE_FAILED"), "Ayarlar bu klasore kaydedilemedi:");
    EXPECT_STREQ(tr("SETTINGS_UNREADABLE"), "Bu klasordeki settings.ini okunamadi ve oldugu gibi birakildi:");
    EXPECT_STREQ(tr("SETTINGS_NOT_UTF8"),
                 "Bu klasordeki settings.ini UTF-16 olarak kaydedilmis ve oldugu gibi birakildi. Bir duzenleyicide "
                 "UTF-8 olarak kaydedip baslaticiyi yeniden baslatin:");
    EXPECT_STREQ(tr("CHANGES_UNTIL_EXIT"), "Degisiklikler yalnizca baslatici kapanana kadar saklanir.");
    EXPECT_STREQ(tr("STARTUP_REMOVABLE"),
                 "Tray Launcher cikarilabilir bir surucude. Windows onu oturum acilisinda yalnizca bu surucu ayni "
                 "harfle takiliyken baslatir:");
    EXPECT_STREQ(tr("STARTUP_FAILED"), "Windows ile Baslat ayari degistirilemedi:");
    EXPECT_STREQ(tr("FIRST_START_TITLE"), "Tepsi Baslatici bildirim alaninda calisiyor");
    EXPECT_STREQ(tr("FIRST_START_TRAY"),
                 "Simgesi saatin yaninda. Windows yeni bir simgeyi once gorev cubugundaki ^ okunun arkasina "
                 "gizler: gorunur kalmasi icin oradan gorev cubuguna surukleyin.");
    EXPECT_STREQ(tr("FIRST_START_HOTKEY"), "Listeyi her yerden acan kisayol:");
    EXPECT_STREQ(tr("WINDOW_NOT_MADE"), "Liste gosterilemiyor");
    EXPECT_STREQ(tr("NO_GRAPHICS_DRIVER"),
                 "Bu bilgisayarda pencereyi ne Direct3D 11 ne de OpenGL cizebiliyor. Ekran kartinin surucusunu kurun "
                 "ya da onarin. Tepsi simgesi ve kisayol calismaya devam ediyor.");
    EXPECT_STREQ(tr("PIN_APP"), "Sabitle");
    EXPECT_STREQ(tr("UNPIN_APP"), "Sabitlemeyi Kaldir");
    EXPECT_STREQ(tr("KEYWORDS"), "Anahtar Sozcukler...");
    EXPECT_STREQ(tr("PINNED"), "sabitlendi");
    EXPECT_STREQ(tr("FOLDER_IN_USE"),
                 "Tray Launcher bu klasorden baska bir kullanici icin ya da baska bir bilgisayarda zaten calisiyor. "
                 "Iki kopya birbirinin ayarlarinin uzerine yazacagindan bu kopya baslamiyor:");
    EXPECT_STREQ(tr("FOLDER_IN_USE_USER"), "Kullanici:");
    EXPECT_STREQ(tr("FOLDER_IN_USE_COMPUTER"), "Bilgisayar:");
    EXPECT_STREQ(tr("warning"), "??");  // keys match byte for byte
    // Guards against a lookup written with a map's operator[], which would insert an empty entry
    // for each key asked for; the next lookup would then find "" instead of reaching the fallback.
    EXPECT_TRUE(translations.empty());  // a lookup never adds a key
}

// The key is everything before the first '=' and the text everything after it up to the line end,
// with nothing trimmed but the line end itself. Lines without '=' add nothing.
TEST_F(Language, ParsesLinesByFirstEqualsSign) {
    // The last text is split before "ay" because a hex escape takes in every hex digit that
    // follows: \x87 and 'a' would otherwise be read as one number.
    writeBytes("english.lng",
               "\xEF\xBB\xBFTITLE=Launcher\r\n"  // an editor's byte-order mark is skipped
               "WARNING=Attention\r\n"           // beats the built-in text
               "REFRESH=\r\n"                    // empty, but present
               "DIR_LABEL = Folder\r\n"          // blanks belong to key and text
               "x=y=z\n"                         // bare LF works as well
               "# a heading without an equals sign\r\n"
               "\r\n"
               "=empty key\r\n"
               "CHANGE_DIR=first\r\n"
               "CHANGE_DIR=Change folder\r\n"  // the last line wins
               "SEARCH_HINT=Search \xE2\x80\xA6 \xC3\x87"
               "ay");  // no final line end
    loadLanguage("english.lng");
    EXPECT_EQ(langFile, "english.lng");
    EXPECT_STREQ(tr("TITLE"), "Launcher");
    EXPECT_STREQ(tr("WARNING"), "Attention");
    // The fallback depends on whether the key is present, not on whether its text is empty, so a
    // file can blank a text on purpose.
    EXPECT_STREQ(tr("REFRESH"), "");
    // The stored key ends in a blank, so the name without it is not found; the next line asks with
    // the blank and gets the text with its leading one.
    EXPECT_STREQ(tr("DIR_LABEL"), "??");
    EXPECT_STREQ(tr("DIR_LABEL "), " Folder");
    EXPECT_STREQ(tr("x"), "y=z");
    // A line that starts with '=' is stored under the empty key like any other.
    EXPECT_STREQ(tr(""), "empty key");
    EXPECT_STREQ(tr("CHANGE_DIR"), "Change folder");
    EXPECT_STREQ(tr("SEARCH_HINT"),
                 "Search \xE2\x80\xA6 \xC3\x87"
                 "ay");
    // Eight keys: TITLE, WARNING, REFRESH, "DIR_LABEL ", x, the empty key, CHANGE_DIR once for its
    // two lines, and SEARCH_HINT. The heading and the blank line are not counted.
    EXPECT_EQ(translations.size(), 8u);
}

// A file that is not there and one saved as UTF-16 both count as missing.
TEST_F(Language, MissingFileKeepsTableAndName) {
    writeBytes("english.lng", "TITLE=Launcher\r\n");
    writeBytes("unicode.lng", utf16("TITLE=Unicode\r\nREFRESH=Refresh\r\n", false, true));
    for (const char* missing : {"french.lng", "unicode.lng"}) {
        SCOPED_TRACE(missing);
        // Loaded anew in each round, so that there is a table and a name to keep, whatever the
        // round before did.
        loadLanguage("english.lng");
        loadLanguage(missing);
        EXPECT_EQ(langFile, "english.lng");
        EXPECT_STREQ(tr("TITLE"), "Launcher");
        // unicode.lng holds two entries, so a table of one also shows that nothing from it was
        // merged in.
        EXPECT_EQ(translations.size(), 1u);
    }
    // The same refused file, but now with no earlier table to keep.
    resetCatalogueState();
    loadLanguage("unicode.lng");  // at start-up: the built-in texts
    EXPECT_EQ(langFile, "turkish.lng");
    EXPECT_STREQ(tr("TITLE"), "??");
    EXPECT_STREQ(tr("WARNING"), "Uyari");
}

TEST_F(Language, NewFileReplacesTheWholeTable) {
    writeBytes("english.lng", "TITLE=Launcher\r\nREFRESH=Refresh\r\n");
    // The letter c is written as \x63 because a plain c after \xB1 would be read as a further hex
    // digit of that escape.
    writeBytes("turkish.lng", "TITLE=Ba\xC5\x9Flat\xC4\xB1\x63\xC4\xB1\r\n");
    loadLanguage("english.lng");
    loadLanguage("turkish.lng");
    EXPECT_EQ(langFile, "turkish.lng");
    EXPECT_STREQ(tr("TITLE"), "Ba\xC5\x9Flat\xC4\xB1\x63\xC4\xB1");
    EXPECT_STREQ(tr("REFRESH"), "??");
}

TEST_F(Language, FileNameWithNonAsciiLetters) {
    writeBytes(fsPath("t\u00FCrk\u00E7e.lng"), "TITLE=Evet\r\n");
    // The name is passed as UTF-8 bytes, \xC3\xBC and \xC3\xA7 being the two non-ASCII letters.
    // Read in another code page it would name a different file, the load would fail and langFile
    // would stay at "turkish.lng".
    loadLanguage(
        "t\xC3\xBCrk\xC3\xA7"
        "e.lng");
    // The name is kept in the same bytes it was passed in.
    EXPECT_EQ(langFile,
              "t\xC3\xBCrk\xC3\xA7"
              "e.lng");
    EXPECT_STREQ(tr("TITLE"), "Evet");
}

// Damaged language files: the file that opens replaces the table whatever
// it holds; keys it lacks fall back to the built-in texts (or "??"), its other
// lines are not disturbed by the damaged one, and texts keep their bytes.
TEST_F(Language, DamagedFilesStillLoadWhatTheyHold) {
    // 1,048,576 characters with no '=' among them, so on a line of its own it is no entry. A
    // reader with a fixed line buffer would cut it or lose the line after it.
    const std::string megabyte(1 << 20, 'x');
    struct Case {
        const char* label;
        std::string file;
        std::string title;  // what tr("TITLE") gives afterwards
        // The expected size of the table. It also picks the expected REFRESH text below, so a new
        // case must either contain REFRESH=Refresh or leave the table empty.
        size_t keys;
    };
    // Lines are split by bytes, without regard to valid UTF-8. In the last case the '=' follows
    // \xC3, which would begin a two-byte character, yet it still ends the key; that odd key, TITLE
    // and REFRESH make three.
    const Case cases[] = {
        {"empty", "", "??", 0},
        {"a 1 MB line without '='", "TITLE=Launcher\r\n" + megabyte + "\r\nREFRESH=Refresh\r\n", "Launcher", 2},
        {"a 1 MB text", "TITLE=" + megabyte + "\r\nREFRESH=Refresh\r\n", megabyte, 2},
        {"a 1 MB line without a line end", "REFRESH=Refresh\r\nTITLE=" + megabyte, megabyte, 2},
        {"invalid UTF-8", "TITLE=Bad \xC3\x28 \xFF\xFE \xE2\x82 end\r\nREFRESH=Refresh\r\n",
         "Bad \xC3\x28 \xFF\xFE \xE2\x82 end", 2},
        {"invalid UTF-8 in a key", "\xFF\xC3=odd\r\nTITLE=Launcher\r\nREFRESH=Refresh\r\n", "Launcher", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Gives each round an earlier table to replace. CHANGE_DIR is in this file and in none of
        // the cases, so it shows up anything left behind.
        writeBytes("turkish.lng", "TITLE=Ba\xC5\x9Flat\xC4\xB1\x63\xC4\xB1\r\nCHANGE_DIR=Klas\xC3\xB6r\r\n");
        loadLanguage("turkish.lng");
        writeBytes("damaged.lng", c.file);
        loadLanguage("damaged.lng");
        EXPECT_EQ(langFile, "damaged.lng");
        EXPECT_EQ(translations.size(), c.keys);
        EXPECT_EQ(std::string(tr("TITLE")), c.title);
        EXPECT_STREQ(tr("REFRESH"), c.keys ? "Refresh" : "??");
        EXPECT_STREQ(tr("CHANGE_DIR"), "??");  // nothing of the earlier file is left
        EXPECT_STREQ(tr("ADD_APP"), "Uygulama Ekle");
    }
}

// The shipped files must define every key the program asks for.
TEST(LanguageFiles, DefineEveryKey) {
    // This list, the two shipped files and the keys the program asks for have to change together:
    // a key added in one place only makes the test fail or leaves the key unchecked.
    const char* keys[] = {"TITLE",
                          "TRAY_TIP",
                          "TRAY_SHOW",
                          "TRAY_EXIT",
                          "CHANGE_DIR",
                          "REFRESH",
                          "ADD_APP",
                          "DIR_LABEL",
                          "SEARCH_HINT",
                          "HIDE_APP",
                          "EDIT_PATH",
                          "OPEN_FOLDER",
                          "ALREADY_EXISTS_MSG",
                          "WARNING",
                          "HOTKEY_TAKEN",
                          "HIDDEN_LIST",
                          "SHOW_HIDDEN",
                          "RUN_AS_ADMIN",
                          "LANGUAGE",
                          "PROGRAM_LIST",
                          "POSITION_OF",
                          "TRAY_STARTUP",
                          "STARTUP_REMOVABLE",
                          "STARTUP_FAILED",
                          "FOLDER_IN_USE",
                          "FOLDER_IN_USE_USER",
                          "FOLDER_IN_USE_COMPUTER",
                          "RENAME",
                          "FORGET_SEARCH",
                          "REMEMBERED_PICK",
                          "NAME_BAD_CHARACTER",
                          "NAME_TRAILING_DOT",
                          "NAME_RESERVED",
                          "NAME_TAKEN",
                          "SETTINGS_NOT_SAVED",
                          "SAVE_FAILED",
                          "SETTINGS_UNREADABLE",
                          "FILE_UNREADABLE",
                          "SETTINGS_NOT_UTF8",
                          "CHANGES_UNTIL_EXIT",
                          "RUN_AS_OTHER_USER",
                          "ARGUMENTS",
                          "FIRST_START_TITLE",
                          "FIRST_START_TRAY",
                          "FIRST_START_HOTKEY",
                          "WINDOW_NOT_MADE",
                          "NO_GRAPHICS_DRIVER",
                          "PIN_APP",
                          "UNPIN_APP",
                          "KEYWORDS",
                          "PINNED",
                          "RECENT_GROUP",
                          "FORGET_RECENT",
                          "TRAY_SETTINGS",
                          "SETTINGS",
                          "SETTINGS_HOTKEY",
                          "SETTINGS_HOTKEY_NONE",
                          "SETTINGS_HOTKEY_WAITING",
                          "SETTINGS_HOTKEY_NEEDS_MODIFIER",
                          "SETTINGS_HOTKEY_NOT_A_KEY",
                          "SETTINGS_HOTKEY_REFUSED",
                          "SETTINGS_HOOK_FAILED",
                          "SETTINGS_UNREADABLE_LINE",
                          "SETTINGS_SEARCH",
                          "SETTINGS_SEARCH_ANYWHERE",
                          "SETTINGS_SEARCH_PREFIX",
                          "SETTINGS_DRAWING",
                          "SETTINGS_DRAWING_AUTO",
                          "SETTINGS_DRAWING_60",
                          "SETTINGS_DRAWING_600",
                          "SETTINGS_DRAWING_3600",
                          "SETTINGS_DRAWING_86400",
                          "SETTINGS_SECONDS",
                          "SETTINGS_FOLDERS",
                          "SETTINGS_CLOSE",
                          "SETTINGS_RECOVERED_TITLE",
                          "SETTINGS_RECOVERED",
                          "KEYS_GIVEN_BACK",
                          "KEYS_DROPPED",
                          "START_ACCOUNT_UNREACHABLE",

                          "FOLDERS",
                          "FOLDER_ADD",
                          "FOLDER_REMOVE",
                          "FOLDER_THERE",
                          "FOLDER_AWAY",
                          "FOLDER_CANNOT_LIST",
                          "FOLDER_REMOVE_ASK",
                          "FOLDER_REMOVE_CARRIED",

                          "TRAY_EJECT",
                          "EJECT_RUNNING",
                          "EJECT_ASK_CLOSE",
                          "EJECT_ADMIN",
                          "EJECT_OTHER_USER",
                          "EJECT_STILL_RUNNING",
                          "EJECT_RETRY",
                          "EJECT_SAVE_FAILED",
                          "EJECT_HELPER_FAILED",
                          "EJECT_DONE",
                          "EJECT_LAUNCHER_RUNS",
                          "EJECT_NO_DEVICE",
                          "EJECT_VETO_APP",
                          "EJECT_VETO_SERVICE",
                          "EJECT_VETO_OPEN_FILE",
                          "EJECT_HOLDERS",
                          "EJECT_VETO_RIGHTS",
                          "EJECT_GONE",
                          "EJECT_VETO_OTHER",
                          "EJECT_FAILED",
                          "EJECT_REMOTE"};
    for (const char* name : {"turkish.lng", "english.lng"}) {
        // The path is wide and loadLanguage takes UTF-8, so it is converted first; this also lets
        // the program folder have non-ASCII letters in its path.
        const std::string file = wideToUtf8((testProgramFolder() / name).native());
        resetCatalogueState();
        loadLanguage(file);
        // After the reset langFile holds the bare "turkish.lng", so it equals the full path only
        // if the load succeeded. Stopping here avoids one failure per key for a file that did not
        // open.
        ASSERT_EQ(langFile, file) << "cannot open " << file;
        for (const char* key : keys) {
            // Asks the table itself, because tr would hide a missing line behind a built-in text:
            // ADD_APP would still give "Uygulama Ekle".
            EXPECT_EQ(translations.count(key), 1u) << key << " missing in " << file;
            // An empty text is valid to the parser and counts as present, so it needs a check of
            // its own.
            EXPECT_STRNE(tr(key), "") << key << " empty in " << file;
        }
        // With each listed key found above, an equal size means the file has no further keys, such
        // as a misspelled or dropped one. A key listed twice here would fail as well, since the
        // table holds it once.
        EXPECT_EQ(translations.size(), std::size(keys)) << file;
    }
    resetCatalogueState();
}

}  // namespace
