// A path's extension and the encoder it picks. Input (length-prefixed texts):
// a path, a raw extension, then up to five encoder extension lists.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/rules/encoder_match.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"

namespace {

// The encoders as Windows lists them, in its order.
const std::vector<std::wstring_view> kSystemEncoders = {
    L"*.BMP;*.DIB;*.RLE", L"*.JPG;*.JPEG;*.JPE;*.JFIF", L"*.GIF", L"*.TIF;*.TIFF", L"*.PNG",
};

std::wstring AsciiUpper(std::wstring text) {
    for (wchar_t& unit : text) {
        if (unit >= L'a' && unit <= L'z') unit = unit - L'a' + L'A';
    }
    return text;
}

void CheckPathExtension(const std::wstring& path) {
    const std::wstring_view extension = PathExtension(path);
    if (extension.empty()) {
        // Then no dot follows the last backslash or space.
        const std::size_t separator = path.find_last_of(L"\\ ");
        const std::size_t dot = path.find_last_of(L'.');
        FUZZ_PROPERTY(dot == std::wstring::npos ||
                      (separator != std::wstring::npos && separator > dot));
        return;
    }
    // A piece of the path itself, at its end.
    FUZZ_PROPERTY(extension.data() >= path.data() &&
                  extension.data() + extension.size() == path.data() + path.size());
    FUZZ_PROPERTY(extension.front() == L'.');
    FUZZ_PROPERTY(extension.find_first_of(L"\\ ") == std::wstring_view::npos);
    FUZZ_PROPERTY(extension.find(L'.', 1) == std::wstring_view::npos);
    // Whatever stands before the file name does not change it.
    FUZZ_PROPERTY(PathExtension(L"C:\\a.b c\\" + path) == extension);
}

void CheckSameExtension(const std::wstring& a, const std::wstring& b) {
    FUZZ_PROPERTY(SameExtension(a, a));
    FUZZ_PROPERTY(SameExtension(a, b) == SameExtension(b, a));
    FUZZ_PROPERTY(SameExtension(a, AsciiUpper(a)));
    FUZZ_PROPERTY(SameExtension(a, b) == (AsciiUpper(a) == AsciiUpper(b)));
}

void CheckDeclares(const std::vector<std::wstring>& lists, const std::wstring& extension) {
    for (const std::wstring& list : lists) {
        const bool declared = DeclaresExtension(list, extension);
        // Only real extensions are declared, and ASCII case never matters.
        if (declared) FUZZ_PROPERTY(extension.size() > 0 && extension.front() == L'.');
        FUZZ_PROPERTY(DeclaresExtension(AsciiUpper(list), extension) == declared);
        FUZZ_PROPERTY(DeclaresExtension(list, AsciiUpper(extension)) == declared);
        // A list is the sum of its pieces.
        for (const std::wstring& other : lists) {
            FUZZ_PROPERTY(DeclaresExtension(list + L";" + other, extension) ==
                          (declared || DeclaresExtension(other, extension)));
        }
        // A list that names the extension declares it (when the extension
        // is one a pattern can name: one piece, read back as itself).
        if (!extension.empty() && extension.find(L';') == std::wstring::npos &&
            PathExtension(L"*" + extension) == extension) {
            FUZZ_PROPERTY(DeclaresExtension(list + L";*" + extension, extension));
        }
    }

    std::vector<std::wstring_view> views(lists.begin(), lists.end());
    const std::optional<std::size_t> chosen = FindEncoderForExtension(views, extension);
    const std::size_t first = chosen.value_or(lists.size());
    FUZZ_PROPERTY(first <= lists.size());
    for (std::size_t i = 0; i < first; ++i) FUZZ_PROPERTY(!DeclaresExtension(lists[i], extension));
    if (chosen) FUZZ_PROPERTY(DeclaresExtension(lists[*chosen], extension));
}

void CheckSystemChoice(const std::wstring& path) {
    // The final extension decides, whatever the name had before it.
    FUZZ_PROPERTY(FindEncoderForExtension(kSystemEncoders, PathExtension(path + L".png")) == 4u);
    FUZZ_PROPERTY(FindEncoderForExtension(kSystemEncoders, PathExtension(path + L".JpEg")) == 1u);
    FUZZ_PROPERTY(FindEncoderForExtension(kSystemEncoders, PathExtension(path + L".gif")) == 2u);
    FUZZ_PROPERTY(FindEncoderForExtension(kSystemEncoders, PathExtension(path + L".Bmp")) == 0u);
    // No extension, or one in a folder name only, picks none.
    FUZZ_PROPERTY(!FindEncoderForExtension(kSystemEncoders, PathExtension(path + L"\\shot")));
    FUZZ_PROPERTY(!FindEncoderForExtension(kSystemEncoders, PathExtension(path + L".png x")));
    // What is chosen is chosen for the same extension in any ASCII case.
    const std::wstring_view extension = PathExtension(path);
    FUZZ_PROPERTY(FindEncoderForExtension(kSystemEncoders, extension) ==
                  FindEncoderForExtension(kSystemEncoders, AsciiUpper(std::wstring(extension))));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::wstring path = input.Text();
    const std::wstring rawExtension = input.Text();
    std::vector<std::wstring> lists;
    while (input.Left() > 0 && lists.size() < 5) lists.push_back(input.Text());

    CheckPathExtension(path);
    CheckPathExtension(rawExtension);
    CheckSameExtension(std::wstring(PathExtension(path)), rawExtension);
    CheckDeclares(lists, std::wstring(PathExtension(path)));
    CheckDeclares(lists, rawExtension);
    CheckSystemChoice(path);
    return 0;
}
