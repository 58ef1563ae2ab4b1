#pragma once

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoException.h"
#include "hvdb/Value.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The users of the database (tblUser) as the users dialog and the tool bar's user list read and
// change them. Every function runs its statements on `db` at once, outside any transaction; an
// engine failure throws hvdb::CDaoException, and what the statements before it wrote stays.
class CUserList
{
public:
    struct Entry {
        std::int32_t userId;
        QString text;
    };
    struct Fields {
        QString fullName;   // FullName
        QString deviceName; // UserHHDevice, the handheld's HotSync user name
        QString logonName;  // UserName
    };

    explicit CUserList(hvdb::CDaoDatabase *db);

    // Every user with the log-on name as stored (possibly empty), ordered by log-on name.
    std::vector<Entry> ByLogonName() const;
    // Every user with the full name, or the log-on name when the full name is NULL, ordered by
    // full name (NULL first).
    std::vector<Entry> ByFullName() const;
    // The user's fields (NULL read as empty); nullopt when no user has the id.
    std::optional<Fields> Load(std::int32_t userId) const;
    // The user's log-on name; nullopt when no user has the id.
    std::optional<QString> LogonName(std::int32_t userId) const;

    // Writes the three fields, one statement each, the texts as parameters: an empty full name
    // or device name is stored as NULL, the log-on name as given.
    void Save(std::int32_t userId, const Fields &fields) const;
    // Adds a user named IDS_EMPTY ("(Empty)") with its preference row, locked after a sync.
    void AddNew() const;
    // Deletes the user's row; the engine refuses it (3200) while records depend on the user.
    void Delete(std::int32_t userId) const;

private:
    void UpdateColumn(std::int32_t userId, const char *column, const hvdb::Value &value) const;

    hvdb::CDaoDatabase *m_db;
};
