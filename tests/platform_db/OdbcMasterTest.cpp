// Linked tables of a PostgreSQL master through ODBC, against a throw-away cluster.

#include "MasterFixture.h"

using namespace hvdb;
using namespace enginetest;
using namespace mastertest;

namespace {

class OdbcMaster : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HV_START_PG_MASTER(pg);
        localPath = makeLocal(dir);
        local.Open(localPath);
    }

    hvtest::TempDir dir;
    PgMaster pg;
    QString localPath;
    CDaoWorkspace ws;
    CDaoDatabase local{&ws};
};

} // namespace

TEST_F(OdbcMaster, OpensTheDataSourceWithAPasswordHoldingSemicolonAndBrace)
{
    CDaoDatabase master(&ws);
    master.Open(QString(), false, false, PgMaster::connect());
    CDaoRecordset rs(&master);
    rs.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM tblTime WHERE (tblTime.TimeId=0);"));
    EXPECT_TRUE(rs.IsEOF());
    rs.Close();
    CDaoRecordset users(&master);
    users.Open(dbOpenSnapshot, QStringLiteral("SELECT UserId, UserName FROM tblUser"));
    ASSERT_FALSE(users.IsEOF());
    EXPECT_EQ(users.GetFieldValue(QStringLiteral("UserName")).toString(), QStringLiteral("alice"));
}
