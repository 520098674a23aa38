// The texts the panel shows in message boxes.
#pragma once

inline constexpr wchar_t kAlreadyHoldingMessage[] =
    L"すでにキャプチャー中です。\r\n再度キャプチャーするにはClearしてください.";
inline constexpr wchar_t kNothingToCopyMessage[] = L"現在キャプチャイメージを保持していません";
inline constexpr wchar_t kNothingToSaveMessage[] = L"現在キャプチャー中の画像はありません.";

// A grab whose bitmap could not be made or filled from the screen.
inline constexpr wchar_t kGrabFailedMessage[] =
    L"画面をキャプチャーできませんでした。\r\n"
    L"メモリーが足りない可能性があります。もう一度試してください.";
// Copy or capture to clipboard while another program holds the clipboard open.
inline constexpr wchar_t kClipboardBusyMessage[] =
    L"ほかのプログラムがクリップボードを使用中のため、画像をクリップボードに置けませんでした。\r\n"
    L"しばらくしてからもう一度試してください.";
// Copy or capture to clipboard whose bitmap could not be copied or was refused.
inline constexpr wchar_t kClipboardFailedMessage[] =
    L"画像をクリップボードに置けませんでした。\r\n"
    L"メモリーが足りない可能性があります。もう一度試してください.";
// A failed save: the file's path, then the reason on the lines after.
inline constexpr wchar_t kSaveFailedMessage[] = L"次のファイルに保存できませんでした。\r\n";
// The reason when no image format matches the file's extension.
inline constexpr wchar_t kNoFormatForExtensionReason[] =
    L"このファイルの拡張子に合う画像形式がありません。\r\n"
    L"bmp、gif、jpg、pngのいずれかを使ってください.";
// The reason when the imaging library (GDI+) cannot be started.
inline constexpr wchar_t kImagingUnavailableReason[] = L"画像を書き出す機能(GDI+)を使えません.";
// The reason when the system gives no text for its error code (shown after it).
inline constexpr wchar_t kUnknownErrorReason[] = L"エラー コード ";
