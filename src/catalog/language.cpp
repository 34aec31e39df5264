#include "catalog/language.h"

#include "common/text_encoding.h"
#include "common/text_lines.h"

std::map<std::string, std::string, std::less<>> translations;
std::string langFile = "turkish.lng";

namespace {

struct BuiltInText {
    const char* key;
    const char* text;
};

// Texts that must read sensibly even without a language file.
const BuiltInText BUILT_IN_TEXTS[] = {
    {"ADD_APP", "Uygulama Ekle"},
    {"ALREADY_EXISTS_MSG", "Bu uygulama zaten listede ekli!"},
    {"WARNING", "Uyari"},
    {"HIDE_APP", "Uygulamayi Gizle"},
    {"HOTKEY_TAKEN", "Bu kisayol baska bir program tarafindan kullaniliyor. Baslatici onsuz calismaya devam ediyor."},
    {"HIDDEN_LIST", "Gizli"},
    {"SHOW_HIDDEN", "Goster"},
    {"RUN_AS_ADMIN", "Yonetici Olarak Calistir"},
    {"RUN_AS_OTHER_USER", "Farkli kullanici olarak calistir"},
    {"ARGUMENTS", "Parametreler..."},
    {"TRAY_STARTUP", "Windows ile Baslat"},
    // What a screen reader says of the window's parts.
    {"LANGUAGE", "Dil"},
    {"PROGRAM_LIST", "Programlar"},
    {"POSITION_OF", "/"},
    // The settings file cannot be kept (desktop/settings_notice.h).
    {"SETTINGS_NOT_SAVED", "Ayarlar kaydedilmiyor"},
    {"SAVE_FAILED", "Ayarlar bu klasore kaydedilemedi:"},
    {"SETTINGS_UNREADABLE", "Bu klasordeki settings.ini okunamadi ve oldugu gibi birakildi:"},
    {"SETTINGS_NOT_UTF8",
     "Bu klasordeki settings.ini UTF-16 olarak kaydedilmis ve oldugu gibi birakildi. Bir duzenleyicide UTF-8 "
     "olarak kaydedip baslaticiyi yeniden baslatin:"},
    {"CHANGES_UNTIL_EXIT", "Degisiklikler yalnizca baslatici kapanana kadar saklanir."},
    {"SETTINGS_RECOVERED_TITLE", "Ayarlar kurtarildi"},
    {"SETTINGS_RECOVERED",
     "Bu klasorde settings.ini yoktu; yarim kalan son kaydin settings.ini.new dosyasi eksiksiz oldugu icin "
     "o kullaniliyor:"},
    // Start with Windows from a removable drive, or refused (desktop/startup_choice_win32.cpp).
    {"STARTUP_REMOVABLE",
     "Tray Launcher cikarilabilir bir surucude. Windows onu oturum acilisinda yalnizca bu surucu ayni harfle "
     "takiliyken baslatir:"},
    {"STARTUP_FAILED", "Windows ile Baslat ayari degistirilemedi:"},
    // The first start, and a window that cannot be made (ui/first_start.h, desktop/show_failure.h).
    {"FIRST_START_TITLE", "Tepsi Baslatici bildirim alaninda calisiyor"},
    {"FIRST_START_TRAY",
     "Simgesi saatin yaninda. Windows yeni bir simgeyi once gorev cubugundaki ^ okunun arkasina "
     "gizler: gorunur kalmasi icin oradan gorev cubuguna surukleyin."},
    {"FIRST_START_HOTKEY", "Listeyi her yerden acan kisayol:"},
    {"WINDOW_NOT_MADE", "Liste gosterilemiyor"},
    {"NO_GRAPHICS_DRIVER",
     "Bu bilgisayarda pencereyi ne Direct3D 11 ne de OpenGL cizebiliyor. Ekran kartinin surucusunu kurun ya da "
     "onarin. Tepsi simgesi ve kisayol calismaya devam ediyor."},
    // A row's menu and what a reader says of a pinned row.
    {"PIN_APP", "Sabitle"},
    {"UNPIN_APP", "Sabitlemeyi Kaldir"},
    {"KEYWORDS", "Anahtar Sozcukler..."},
    {"PINNED", "sabitlendi"},
    // The programs started last, and their row's Forget (catalog/recent_starts.h).
    {"RECENT_GROUP", "son baslatilanlar"},
    {"FORGET_RECENT", "Unut"},
    // The program folder is held by a launcher of another session or PC (desktop/single_instance.h).
    {"FOLDER_IN_USE",
     "Tray Launcher bu klasorden baska bir kullanici icin ya da baska bir bilgisayarda zaten calisiyor. Iki kopya "
     "birbirinin ayarlarinin uzerine yazacagindan bu kopya baslamiyor:"},
    {"FOLDER_IN_USE_USER", "Kullanici:"},
    {"FOLDER_IN_USE_COMPUTER", "Bilgisayar:"},
};

}  // namespace

bool parseLanguage(std::string_view bytes, std::map<std::string, std::string, std::less<>>& table) {
    const FileText file = decodeFileText(bytes);
    // Tested before the table is emptied, so a refused file leaves the texts in use as they were.
    if (file.encoding == TextEncoding::Utf16) return false;
    table.clear();
    forEachLine(file.text, [&](std::string_view line) {
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) return;
        // "A=b=c" stores "b=c" under "A", and "=x" is kept under an empty key.
        table.insert_or_assign(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
    });
    return true;
}

const char* tr(std::string_view key) {
    auto found = translations.find(key);
    // The pointer leads into the map's own string, so a caller that keeps the text across a reload
    // needs a copy.
    if (found != translations.end()) return found->second.c_str();
    // Reached only when the map lacks the key; an entry with an empty text has already returned.
    for (const BuiltInText& builtIn : BUILT_IN_TEXTS)
        if (key == builtIn.key) return builtIn.text;
    return "??";
}

// languageIndexOf depends on this order: English must stay at index 1.
const char* const languageFiles[2] = {"turkish.lng", "english.lng"};

// The comparison is case-sensitive, so "English.lng" gives 0.
int languageIndexOf(const std::string& file) { return file == languageFiles[1] ? 1 : 0; }
