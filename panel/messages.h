// The texts the panel shows in message boxes.
#pragma once

inline constexpr wchar_t kAlreadyHoldingMessage[] =
    L"すでにキャプチャー中です。\r\n再度キャプチャーするにはClearしてください.";
inline constexpr wchar_t kNothingToCopyMessage[] = L"現在キャプチャイメージを保持していません";
inline constexpr wchar_t kNothingToSaveMessage[] = L"現在キャプチャー中の画像はありません.";
