#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hvhs {

// Replaces a file's content as one step: the bytes go to a new file beside it, which is
// flushed to the disk and renamed over the target, so that a reader sees the old content or
// the new one, never a part. False when anything failed (the target is then unchanged); the
// reason goes into *error when given.
bool writeFileAtomically(const std::string &path, const std::vector<std::uint8_t> &bytes,
                         std::string *error = nullptr);

// A whole file; false when it cannot be read (missing: *missing is set when given).
bool readWholeFile(const std::string &path, std::vector<std::uint8_t> &bytes,
                   bool *missing = nullptr);

} // namespace hvhs
