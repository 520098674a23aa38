// The side-by-side fallback that finds GDI+ on Windows XP, where it lives in
// the side-by-side store only: tried here with an activation context that
// names the GDI+ assembly, as XP's default context does.
#include <gtest/gtest.h>

#include <windows.h>

#include <cwctype>
#include <string>

#include "framework/side_by_side_library.h"
#include "tests/save/image_files.h"

namespace {

constexpr char kGdiplusManifest[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\n"
    "<dependency><dependentAssembly><assemblyIdentity type=\"win32\"\n"
    " name=\"Microsoft.Windows.GdiPlus\" version=\"1.0.0.0\" processorArchitecture=\"*\"\n"
    " publicKeyToken=\"6595b64144ccf1df\" language=\"*\"/></dependentAssembly></dependency>\n"
    "</assembly>\n";

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// An activation context made from the manifest and active while the object lives.
class ActiveContext {
public:
    explicit ActiveContext(const std::wstring& manifestPath) {
        ACTCTXW description{};
        description.cbSize = sizeof description;
        description.lpSource = manifestPath.c_str();
        m_context = ::CreateActCtxW(&description);
        if (m_context != INVALID_HANDLE_VALUE && !::ActivateActCtx(m_context, &m_cookie)) {
            m_cookie = 0;
        }
    }
    ~ActiveContext() {
        if (m_cookie != 0) ::DeactivateActCtx(0, m_cookie);
        if (m_context != INVALID_HANDLE_VALUE) ::ReleaseActCtx(m_context);
    }
    ActiveContext(const ActiveContext&) = delete;
    ActiveContext& operator=(const ActiveContext&) = delete;

    bool Active() const { return m_cookie != 0; }

private:
    HANDLE m_context = INVALID_HANDLE_VALUE;
    ULONG_PTR m_cookie = 0;
};

TEST(SideBySideLibrary, LoadsTheAssemblysDllByItsFullPathInTheStore) {
    const TempFolder folder;
    const std::wstring manifest = folder / L"gdiplus.manifest";
    WriteFileBytes(manifest, kGdiplusManifest);
    const ActiveContext context(manifest);
    ASSERT_TRUE(context.Active());

    // The assembly's own folder in the store, not a bare name for the search.
    const std::wstring found = SideBySideLibraryPath(L"gdiplus.dll");
    wchar_t windows[MAX_PATH] = {};
    ::GetSystemWindowsDirectoryW(windows, MAX_PATH);
    const std::wstring path = Lower(found);
    const std::wstring store = Lower(windows) + L"\\winsxs\\";
    ASSERT_EQ(path.rfind(store, 0), 0u) << ::testing::PrintToString(found);
    const std::wstring assembly = path.substr(store.size(), path.size() - store.size() - 12);
    EXPECT_NE(assembly.find(L"microsoft.windows.gdiplus"), std::wstring::npos);
    EXPECT_EQ(assembly.find(L'\\'), std::wstring::npos);
    EXPECT_EQ(path.substr(path.size() - 12), L"\\gdiplus.dll");
    EXPECT_NE(::GetFileAttributesW(found.c_str()), INVALID_FILE_ATTRIBUTES) << "the file is there";

    const HMODULE module = LoadSideBySideLibrary(L"gdiplus.dll");
    ASSERT_NE(module, nullptr);
    EXPECT_NE(::GetProcAddress(module, "GdiplusStartup"), nullptr);
}

TEST(SideBySideLibrary, LoadsNothingForANameNoAssemblyRedirects) {
    const TempFolder folder;
    const std::wstring manifest = folder / L"gdiplus.manifest";
    WriteFileBytes(manifest, kGdiplusManifest);
    const ActiveContext context(manifest);
    ASSERT_TRUE(context.Active());
    // Names no assembly redirects are not looked for anywhere.
    EXPECT_EQ(SideBySideLibraryPath(L"planted_by_test.dll"), L"");
    EXPECT_EQ(LoadSideBySideLibrary(L"planted_by_test.dll"), nullptr);
    EXPECT_EQ(SideBySideLibraryPath(L"msimg32.dll"), L"");
}

}  // namespace
