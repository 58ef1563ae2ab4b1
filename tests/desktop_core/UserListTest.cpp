// The user-list record on its own: what the users dialog and the tool bar's list cannot show,
// the answers for a missing user, NULL against empty full names, and failures passed on.
#include "core/UserList.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class UserListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_db.Open(hvtest::makeDatabase(m_dir));
        exec("INSERT INTO tblUser (UserName, FullName) VALUES ('zoe', NULL);");
        exec("INSERT INTO tblUser (UserName, FullName) VALUES ('amy', '');");
        exec("INSERT INTO tblUser (UserName, FullName) VALUES ('bob', 'Bob Stone');");
    }
    void exec(const char *sql) { m_db.Execute(QString::fromUtf8(sql), hvdb::dbFailOnError); }
    std::int32_t idOf(const QString &logonName)
    {
        for (const CUserList::Entry &e : m_users.ByLogonName()) {
            if (e.text == logonName)
                return e.userId;
        }
        return hvdb::kNoId;
    }

    hvtest::TempDir m_dir;
    hvdb::CDaoDatabase m_db;
    CUserList m_users{&m_db};
};

TEST_F(UserListTest, TheToolBarsOrderShowsANullFullNameByTheLogOnNameAndAnEmptyOneAsIs)
{
    QStringList texts;
    for (const CUserList::Entry &e : m_users.ByFullName())
        texts << e.text;
    // NULL sorts before the empty text.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("zoe"), QString(), QStringLiteral("Bob Stone")}));
}

TEST_F(UserListTest, AMissingUserHasNoFieldsAndNoName)
{
    const std::int32_t bob = idOf(QStringLiteral("bob"));
    ASSERT_NE(bob, hvdb::kNoId);
    const auto fields = m_users.Load(bob);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->fullName, QStringLiteral("Bob Stone"));
    EXPECT_EQ(m_users.LogonName(bob), QStringLiteral("bob"));
    m_users.Delete(bob);
    EXPECT_FALSE(m_users.Load(bob));
    EXPECT_FALSE(m_users.LogonName(bob));
    // Deleting or saving a user that is not there changes nothing and is no error.
    m_users.Delete(bob);
    m_users.Save(bob, {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
    EXPECT_EQ(m_users.ByLogonName().size(), 2u);
}

TEST_F(UserListTest, EngineFailuresReachTheCaller)
{
    m_db.Close();
    EXPECT_THROW(m_users.ByLogonName(), hvdb::CDaoException);
    EXPECT_THROW(m_users.Save(1, {}), hvdb::CDaoException);
    EXPECT_THROW(m_users.AddNew(), hvdb::CDaoException);
}

} // namespace
