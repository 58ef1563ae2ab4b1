#include "hvprint/Records.h"

namespace hvprint {

bool copyText(char *field, std::size_t fieldSize, const char *text)
{
    if (fieldSize == 0)
        return false;
    std::size_t n = std::strlen(text);
    const bool cut = n >= fieldSize;
    if (cut) {
        n = fieldSize - 1;
        // Never end inside a UTF-8 sequence: back up over its continuation bytes.
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memcpy(field, text, n);
    field[n] = 0;
    return !cut;
}

} // namespace hvprint
