#pragma once

#include "hvhs/PdbDatabase.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace hvhs {

// A database the conduit holds open: the handheld's file read into memory, written back when
// the handle is closed after a change.
class OpenDatabase
{
public:
    OpenDatabase(std::string file, PdbDatabase db, std::uint8_t mode)
        : m_file(std::move(file)), m_db(std::move(db)), m_mode(mode)
    {}

    const std::string &file() const { return m_file; }
    PdbDatabase &db() { return m_db; }
    std::uint8_t mode() const { return m_mode; }
    bool canWrite() const;
    bool exclusive() const;

    // Marks a change: the file is written at close, with a new modification date and number.
    void touch() { m_changed = true; }
    bool changed() const { return m_changed; }
    // Writes the file when changed; false (with the reason) when that failed.
    bool writeBack(std::string *error);

    std::size_t &cursor() { return m_cursor; }

private:
    std::string m_file;
    PdbDatabase m_db;
    std::uint8_t m_mode;
    bool m_changed = false;
    std::size_t m_cursor = 0;
};

} // namespace hvhs
