// Fuzz target of the registry file reader. Whatever the file holds, reading it never crashes,
// and what the registry writes back reads as written: one rewrite reaches a text that reads
// without a bad line and writes back byte for byte.

#include "../platform/registry/src/RegTree.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what, const QByteArray &text)
{
    std::fprintf(stderr, "%s\n%s\n", what, text.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 65536)
        return 0;
    const QByteArray raw(reinterpret_cast<const char *>(data), qsizetype(size));
    const hvreg::RegTree tree = hvreg::RegTree::parse(raw);
    const QByteArray written = tree.serialize();
    const hvreg::RegTree again = hvreg::RegTree::parse(written);
    if (again.badLines() != 0)
        fail("the registry's own text has unreadable lines", written);
    if (!again.canonical() || again.serialize() != written)
        fail("the registry's own text does not read back as written", written);
    // The file's bytes survive the trip through text whatever they are.
    if (hvreg::encodeText(hvreg::decodeText(raw)) != raw)
        fail("the text does not keep its bytes", raw);
    return 0;
}
