#pragma once

#include <stdexcept>

namespace hvhs {

// A failure to read a .pdb file: what was wrong, for messages.
class PdbError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace hvhs
