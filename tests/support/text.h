// Text as the tests print and compare it.
#pragma once

#include <string>

// UTF-16 text as UTF-8, for messages and for comparing with bytes a program wrote.
std::string Utf8(const std::wstring& text);
