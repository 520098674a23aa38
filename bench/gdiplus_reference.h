// The reference for Save: GDI+ encoding a bitmap that is already made, with no
// work of ours around it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "framework/gdiplus_api.h"

class BareGdiplusBitmap {
public:
    // Over a copy of the pixels (0x00RRGGBB, rows from the top): 32 bits a
    // pixel, or for GIF 8 bits with the palette our quantiser picks, as GDI+
    // needs it for that format (made here, before any timing).
    BareGdiplusBitmap(const std::vector<std::uint32_t>& pixels, int width, int height,
                      const GUID& format);
    ~BareGdiplusBitmap();
    BareGdiplusBitmap(const BareGdiplusBitmap&) = delete;
    BareGdiplusBitmap& operator=(const BareGdiplusBitmap&) = delete;

    bool IsValid() const { return m_bitmap != nullptr && m_haveEncoder; }
    // GdipSaveImageToFile with the format's encoder and its default settings.
    bool SaveTo(const wchar_t* path) const;

private:
    std::vector<std::uint32_t> m_pixels;
    std::vector<BYTE> m_indexedRows;
    Gdiplus::GpBitmap* m_bitmap = nullptr;
    CLSID m_encoder{};
    bool m_haveEncoder = false;
};
