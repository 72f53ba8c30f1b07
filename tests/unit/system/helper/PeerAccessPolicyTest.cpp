/*
 * Checks who is at the other end of a Unix socket and whether that peer may be served. The first
 * tests read the credentials the kernel keeps for a connection, the next ones feed user IDs and
 * ready-made credentials to a policy, and the last one joins both on a real connection from a
 * forked child. That child gives up root for another user, so the test is skipped unless it runs
 * as root.
 */
#include "system/helper/PeerAccessPolicy.h"

#include "platform/PeerCredentials.h"

#include <cstddef>
#include <cstring>
#include <grp.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace fw;

namespace {

struct SocketPair
{
    int fds[2] = {-1, -1};
    // A constructor cannot use ASSERT_EQ, which returns from the function. A failed call is
    // therefore only recorded, and the test runs on.
    SocketPair() { EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0); }
    ~SocketPair()
    {
        ::close(fds[0]);
        ::close(fds[1]);
    }
};

} // namespace

TEST(PeerCredentials, ReadsTheConnectedProcess)
{
    // Both ends belong to this process, so the peer of fds[0] is the test itself.
    const SocketPair pair;
    const auto peer = PeerCredentials::ofSocket(pair.fds[0]);
    ASSERT_TRUE(peer);
    EXPECT_EQ(peer->pid, ::getpid());
    EXPECT_EQ(peer->uid, ::getuid());
    EXPECT_EQ(peer->gid, ::getgid());
}

TEST(PeerCredentials, NoneForWhatIsNoConnectedSocket)
{
    EXPECT_FALSE(PeerCredentials::ofSocket(-1));
    // This is a valid socket without a peer, unlike the bad descriptor above and the pipe below,
    // which is no socket at all.
    const int unconnected = ::socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_FALSE(PeerCredentials::ofSocket(unconnected));
    ::close(unconnected);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    EXPECT_FALSE(PeerCredentials::ofSocket(pipeFds[0]));
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
}

TEST(PeerAccessPolicy, RootAndTheServedUserOnly)
{
    const PeerAccessPolicy policy(1000);
    struct Row
    {
        uid_t uid;
        bool allowed;
    };
    // 999 and 1001 sit on either side of the served 1000, so a comparison by range instead of
    // equality would show up here.
    for (const Row row :
         {Row{0, true}, Row{1000, true}, Row{1001, false}, Row{65534, false}, Row{999, false}})
        EXPECT_EQ(policy.allows(row.uid), row.allowed) << row.uid;
    // Credentials that could not be read lead to a refusal.
    EXPECT_FALSE(policy.allows(std::optional<PeerCredentials>()));
    EXPECT_TRUE(policy.allows(PeerCredentials{42, 1000, 1000}));
    // The group does not help: group 1000 with user 1001 is still refused.
    EXPECT_FALSE(policy.allows(PeerCredentials{42, 1001, 1000}));
    EXPECT_EQ(PeerAccessPolicy::currentUser().servedUid(), ::getuid());
}

TEST(PeerAccessPolicy, APeerOfAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to connect as another user";
    // A listening socket in the abstract namespace: no file permissions stand in the way.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const std::string name = "fwtest-peer-" + std::to_string(::getpid());
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    // In the abstract namespace the length decides where the name ends, so it covers the leading
    // zero byte and the name but not the unused rest of sun_path. With pid 1234 the name has 16
    // characters and the length is 2 + 1 + 16 = 19.
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(listener, 1), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The groups and the group ID must go before the user ID, because after setuid the child no
    // longer has the right to change them. The exit codes tell a failed drop (2) from a failed
    // connect (3).
    if (child == 0) {
        // Only system calls from here on: the parent has threads.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(s, reinterpret_cast<sockaddr*>(&address), length) != 0)
            ::_exit(3);
        char c;
        // Blocks until the parent closes its end, which keeps the child alive while its
        // credentials are checked.
        [[maybe_unused]] const auto n = ::read(s, &c, 1);
        ::_exit(0);
    }
    const int accepted = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(accepted, 0);
    const auto peer = PeerCredentials::ofSocket(accepted);
    ASSERT_TRUE(peer);
    EXPECT_EQ(peer->uid, 65534u);
    EXPECT_EQ(peer->pid, child);
    EXPECT_FALSE(PeerAccessPolicy(1000).allowsPeerOf(accepted));
    EXPECT_FALSE(PeerAccessPolicy::currentUser().allowsPeerOf(accepted));
    EXPECT_TRUE(PeerAccessPolicy(65534).allowsPeerOf(accepted));
    ::close(accepted);
    ::close(listener);
    // The wait must come after accepted is closed. That close ends the child's read; in the other
    // order both processes would wait for each other.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
