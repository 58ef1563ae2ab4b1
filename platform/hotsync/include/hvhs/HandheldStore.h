#pragma once

#include "hvhs/DeviceSettings.h"
#include "hvhs/PdbDatabase.h"

#include <optional>
#include <string>
#include <vector>

namespace hvhs {

// The emulated handheld: a folder holding one standard .pdb file per database and the
// device's settings in device.ini. Databases are found by the name in their header, not by
// their file name.
class HandheldStore
{
public:
    explicit HandheldStore(std::string folder);

    const std::string &folder() const { return m_folder; }
    std::string devicePath() const { return m_folder + "/device.ini"; }

    // Creates the folder (with its parents) when missing; false when that failed.
    bool ensureFolder() const;

    struct Entry {
        std::string file; // full path
        std::string name; // from the header; empty when the file is too short for one
    };
    // The .pdb files of the folder, sorted by file name.
    std::vector<Entry> list() const;
    // The file of the database with this exact name; nullopt when there is none.
    std::optional<std::string> findFile(const std::string &dbName) const;
    // A file name that no file of the folder uses yet, made from the database name.
    std::string newFileFor(const std::string &dbName) const;

    // Throws PdbError when the file is missing or not a well-formed database.
    static PdbDatabase load(const std::string &file);
    // Written atomically; false (with the reason in *error) when that failed.
    static bool save(const std::string &file, const PdbDatabase &db, std::string *error = nullptr);

private:
    std::string m_folder;
};

} // namespace hvhs
