/*
 * Finds extensions the way the shell does, compares them while ignoring ASCII case, and looks
 * through encoders' ';'-separated lists in order. The first list that declares the extension gives
 * the encoder's index. PathExtension applies to both the file name and each list piece, so "*.BMP"
 * yields ".BMP".
 */
#include "framework/rules/encoder_match.h"

namespace {

// Only A-Z is folded, so non-ASCII letters must match exactly.
wchar_t FoldAsciiCase(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c;
}

}  // namespace

std::wstring_view PathExtension(std::wstring_view path) {
    std::size_t dot = std::wstring_view::npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Only a backslash or a space cancels an earlier dot; a forward slash does not, so "a.b/c"
        // gives ".b/c".
        if (path[i] == L'\\' || path[i] == L' ') {
            dot = std::wstring_view::npos;
        } else if (path[i] == L'.') {
            dot = i;
        }
    }
    // The result keeps its dot: "x.png" gives ".png".
    return dot == std::wstring_view::npos ? std::wstring_view() : path.substr(dot);
}

bool SameExtension(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i])) return false;
    }
    return true;
}

bool DeclaresExtension(std::wstring_view extensionList, std::wstring_view extension) {
    // Checked first so that an empty extension never matches a piece without a dot.
    if (extension.empty()) return false;
    while (!extensionList.empty()) {
        const std::size_t end = extensionList.find(L';');
        const std::wstring_view piece = extensionList.substr(0, end);
        if (!piece.empty() && SameExtension(PathExtension(piece), extension)) return true;
        // The last piece has no ';' after it, and the loop ends there.
        if (end == std::wstring_view::npos) break;
        extensionList.remove_prefix(end + 1);
    }
    return false;
}

std::optional<std::size_t> FindEncoderForExtension(
    const std::vector<std::wstring_view>& extensionLists, std::wstring_view extension) {
    // List order decides when two encoders declare the same extension.
    for (std::size_t i = 0; i < extensionLists.size(); ++i) {
        if (DeclaresExtension(extensionLists[i], extension)) return i;
    }
    return std::nullopt;
}
