#include "core/FormatText.h"

#include <cstdio>

std::string formatText(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::string text = formatTextV(format, arguments);
    va_end(arguments);
    return text;
}

std::string formatTextV(const char* format, std::va_list arguments)
{
    char shortText[256];
    std::va_list firstPass;
    va_copy(firstPass, arguments);
    const int length = std::vsnprintf(shortText, sizeof shortText, format, firstPass);
    va_end(firstPass);
    if (length < 0)
        return {};
    if (static_cast<std::size_t>(length) < sizeof shortText)
        return std::string(shortText, length);

    std::string text(length, '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}
