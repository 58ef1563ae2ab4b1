#pragma once

namespace hvtable {

// Registers the library's own classes for dynamic creation; once per process, any number of
// calls.
void InitTables5DLL();

} // namespace hvtable
