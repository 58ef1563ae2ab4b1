// libFuzzer target: the .pdb reader on any bytes. What it reads must write and read back to
// the same bytes.

#include "hvhs/PdbDatabase.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    try {
        const hvhs::PdbDatabase db = hvhs::PdbDatabase::parse(data, size);
        const std::vector<std::uint8_t> written = db.serialize();
        if (hvhs::PdbDatabase::parse(written).serialize() != written)
            std::abort();
    } catch (const hvhs::PdbError &) {
        // Refused input is the expected outcome for most bytes.
    }
    return 0;
}
