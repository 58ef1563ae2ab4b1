#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Figures of the About dialog, computed in 64 bits so that memory and disks beyond 4 GiB
// show their true size.
namespace SystemInfo {

// Total physical memory in KB.
std::optional<std::uint64_t> totalMemoryKB();
// Space available to the user on the file system that holds `path`, in KB.
std::optional<std::uint64_t> freeDiskKB(const QString &path);

// The About dialog's texts: IDS_MEMORY_KB with the memory, IDS_DISK_FREE with the free space
// of the file system of `path` (or IDS_UNAVAILABLE when it cannot be read), and the system
// line (kernel name and release).
QString memoryText();
QString diskText(const QString &path);
QString systemText();

} // namespace SystemInfo
