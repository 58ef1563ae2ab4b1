/*
 * Checks that increments made inside a Transaction lose no update, between two forked processes
 * and between two threads. Both tests use one pattern: each writer adds values under names of its
 * own and raises the shared value "Counter", and the test compares the totals once both writers
 * have ended.
 */
#include "hvreg/Profile.h"
#include "hvreg/Registry.h"
#include "hvreg/Transaction.h"

#include "FreshRegistry.h"

#include <gtest/gtest.h>

#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using namespace hvreg;

using RegistryConcurrency = FreshRegistry;

namespace {

// This is the key that Profile reaches as section "Race", so the tests can read the counter with
// GetProfileInt().
const QString kKey = QStringLiteral("Software\\Pemrik Software\\Horavant\\Race");
constexpr int kWrites = 150;

// Each writer sets values of its own and increments one shared counter by read-modify-write.
void writer(char tag)
{
    for (int i = 0; i < kWrites; ++i) {
        // Done before the Transaction below exists, so it is a separate write that competes with
        // the other process.
        Registry::setValue(Hive::CurrentUser, kKey, QStringLiteral("%1%2").arg(tag).arg(i),
                           RegValue::dword(std::uint32_t(i)));
        Transaction t;
        // The read has to be inside the transaction. Read before it, both writers could see 41 and
        // both store 42, and one increment would be lost.
        const auto n = t.queryValue(Hive::CurrentUser, kKey, "Counter");
        t.setValue(Hive::CurrentUser, kKey, "Counter", RegValue::dword(n ? n->toDword() + 1 : 1));
        if (!t.commit())
            _exit(3);
    }
}

} // namespace

TEST_F(RegistryConcurrency, TwoProcessesWritingAtOnceLoseNothing)
{
    // Written before the fork: it must survive every rewrite by either child.
    Profile::WriteProfileString("Race", "Before", "kept");
    pid_t children[2];
    const char tags[2] = {'A', 'B'};
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            writer(tags[c]);
            // _exit() keeps the child from returning into the test runner, where it would go on
            // with the remaining tests as a second copy.
            _exit(0);
        }
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // False when a signal ended the child; the exit status means something only after a normal
        // exit. A status of 3 tells of a failed commit.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    for (char tag : tags)
        for (int i = 0; i < kWrites; ++i) {
            const auto v = Registry::queryValue(Hive::CurrentUser, kKey,
                                                QStringLiteral("%1%2").arg(tag).arg(i));
            ASSERT_TRUE(v) << tag << i;
            EXPECT_EQ(v->toDword(), std::uint32_t(i));
        }
    EXPECT_EQ(Profile::GetProfileInt("Race", "Counter", 0), 2 * kWrites);
    EXPECT_EQ(Profile::GetProfileString("Race", "Before"), "kept");
}

TEST_F(RegistryConcurrency, TwoThreadsWritingAtOnceLoseNothing)
{
    // Each thread's transactions are separate open files of the lock, so they exclude each
    // other as two processes do.
    auto work = [](char tag) {
        for (int i = 0; i < 100; ++i) {
            Transaction t;
            const auto n = t.queryValue(Hive::CurrentUser, kKey, "Counter");
            t.setValue(Hive::CurrentUser, kKey, "Counter",
                       RegValue::dword(n ? n->toDword() + 1 : 1));
            t.setValue(Hive::CurrentUser, kKey, QStringLiteral("%1%2").arg(tag).arg(i),
                       RegValue::sz("x"));
            // A failed assertion here leaves only the lambda, ending this thread's work; the
            // totals below then fall short as well.
            ASSERT_TRUE(t.commit());
        }
    };
    std::thread a(work, 'A');
    std::thread b(work, 'B');
    a.join();
    b.join();
    EXPECT_EQ(Profile::GetProfileInt("Race", "Counter", 0), 200);
    // 100 names from each thread and "Counter" itself make 201.
    EXPECT_EQ(Registry::valueNames(Hive::CurrentUser, kKey).size(), 201);
}
