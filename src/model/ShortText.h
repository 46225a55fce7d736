// A text with a fixed maximum length: storing a longer text keeps its first
// N characters and drops the rest silently, as the program's short fields do.
#pragma once

#include "model/AnsiText.h"

#include <algorithm>

namespace balanzo {

template<size_t N>
class ShortText
{
public:
    static constexpr size_t maxLength = N;

    ShortText() = default;
    ShortText(std::string_view text) { assign(text); }
    ShortText(const char *text) { assign(text); }
    ShortText(const AnsiString &text) { assign(text); }

    ShortText &operator=(std::string_view text)
    {
        assign(text);
        return *this;
    }
    ShortText &operator=(const char *text) { return *this = std::string_view(text); }
    ShortText &operator=(const AnsiString &text) { return *this = std::string_view(text); }

    const AnsiString &str() const { return m_text; }
    operator const AnsiString &() const { return m_text; }
    operator std::string_view() const { return m_text; }
    bool empty() const { return m_text.empty(); }
    size_t size() const { return m_text.size(); }

    friend bool operator==(const ShortText &a, const ShortText &b) { return a.m_text == b.m_text; }
    friend bool operator==(const ShortText &a, std::string_view b) { return a.m_text == b; }

private:
    void assign(std::string_view text) { m_text.assign(text.data(), std::min(text.size(), N)); }

    AnsiString m_text;
};

} // namespace balanzo
