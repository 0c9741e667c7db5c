// Cutting names into characters without splitting a UTF-8 sequence.
#include "investigation/TextPrefix.h"

namespace {

// The length of the valid UTF-8 sequence that starts at i, or 0.
std::size_t SequenceLength(const std::string& text, std::size_t i)
{
    // The cast matters because plain char may be signed: a byte such as 0xC3 could read as
    // negative and pass for ASCII in the test below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF; // the range of the second byte
    // Leads 0x80 to 0xC1 match no branch and give 0: they are continuation bytes or could only
    // begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // Checked before the later bytes are read, so a sequence cut off by the end of the text, such
    // as a lone 0xC3, gives 0.
    if (i + length > text.size())
        return 0;
    if (byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    return length;
}

} // namespace

std::vector<std::string> SplitCharacters(const std::string& text)
{
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) {
            // One bad sequence drops the characters already collected, so the two ways of cutting
            // never mix: "é" followed by byte 0xFF gives three one-byte entries.
            characters.clear();
            for (const char c : text)
                characters.emplace_back(1, c);
            return characters;
        }
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

std::string LeadingCharacters(const std::string& text, std::size_t count)
{
    // The whole text is split even for a short prefix, since a bad byte far behind it still turns
    // the count into bytes.
    const std::vector<std::string> characters = SplitCharacters(text);
    std::string prefix;
    for (std::size_t i = 0; i < characters.size() && i < count; ++i)
        prefix += characters[i];
    return prefix;
}
