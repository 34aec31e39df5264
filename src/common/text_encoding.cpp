/*
 * Tells a file's encoding from its leading bytes and any zero byte, without copying: the returned
 * text points into the caller's bytes, which must outlive it.
 */
#include "common/text_encoding.h"

namespace {

constexpr std::string_view UTF8_MARK = "\xEF\xBB\xBF";

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

FileText decodeFileText(std::string_view bytes) {
    if (startsWith(bytes, "\xFF\xFE") || startsWith(bytes, "\xFE\xFF")) return {TextEncoding::Utf16, {}};
    if (bytes.find('\0') != std::string_view::npos) return {TextEncoding::Utf16, {}};
    if (startsWith(bytes, UTF8_MARK)) return {TextEncoding::Utf8WithMark, bytes.substr(UTF8_MARK.size())};
    return {TextEncoding::Utf8, bytes};
}
