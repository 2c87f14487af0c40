#include "singleinstance.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <utility>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lumbrisa;
namespace fs = std::filesystem;

extern char** environ;

namespace {

constexpr int kUnica = 10, kJaRodando = 11, kSemTrava = 12;

// A probe process: with hold it keeps the lock until its stdin closes. It looks for the
// user's runtime folder under `pastas`, never under the machine's /run/user.
class Probe {
public:
    Probe(const std::string& pastas, const std::string& nome, bool hold) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
        std::string probe = INSTANCE_PROBE;
        std::string holdArg = "hold";
        std::string name = nome;
        std::string raiz = pastas;
        char* argv[] = {probe.data(), raiz.data(), name.data(), hold ? holdArg.data() : nullptr, nullptr};
        if (::posix_spawn(&pid_, probe.c_str(), &fa, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        ::close(in[0]);
        ::close(out[1]);
        stdin_ = in[1];
        stdout_ = out[0];
    }
    ~Probe() {
        Release();
        if (pid_ > 0) Wait();
        if (stdout_ >= 0) ::close(stdout_);
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    bool Started() const { return pid_ > 0; }
    // True once the holder reports that it has the lock (false when it ended instead).
    bool Holding() {
        char buf[8];
        return ::read(stdout_, buf, sizeof buf) > 0;
    }
    void Release() {
        if (stdin_ >= 0) ::close(stdin_);
        stdin_ = -1;
    }
    void Kill() { ::kill(pid_, SIGKILL); }
    // The exit code, or -signal when it was killed.
    int Wait() {
        if (pid_ <= 0) return status_;
        int st = 0;
        if (::waitpid(pid_, &st, 0) == pid_) status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -WTERMSIG(st);
        pid_ = -1;
        return status_;
    }

private:
    pid_t pid_ = -1;
    int stdin_ = -1, stdout_ = -1;
    int status_ = -1000;
};

// Each test gets its own folder of users' runtime folders, and its own runtime and temporary
// folders in the environment, so parallel runs and the user's real session never meet.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Save("XDG_RUNTIME_DIR", savedXdg_);
        Save("TMPDIR", savedTmp_);
        std::string tmpl = (fs::temp_directory_path() / "lumbrisa-lock-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root_ = tmpl;
        runtime_ = root_ + "/run";
        tmp_ = root_ + "/tmp";
        usuarios_ = root_ + "/user";
        proprio_ = usuarios_ + "/" + std::to_string(::geteuid());
        ASSERT_EQ(::mkdir(usuarios_.c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(runtime_.c_str(), 0700), 0);
        ASSERT_EQ(::mkdir(tmp_.c_str(), 0700), 0);
        ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
        ::setenv("TMPDIR", tmp_.c_str(), 1);
        nome_ = "Lumbrisa_Teste_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    void TearDown() override {
        Restore("XDG_RUNTIME_DIR", savedXdg_);
        Restore("TMPDIR", savedTmp_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    static void Save(const char* var, std::optional<std::string>& slot) {
        if (const char* v = std::getenv(var)) slot = v;
    }
    static void Restore(const char* var, const std::optional<std::string>& slot) {
        if (slot) ::setenv(var, slot->c_str(), 1);
        else ::unsetenv(var);
    }
    std::string TmpLock() const { return tmp_ + "/" + nome_ + "-" + std::to_string(::geteuid()) + ".lock"; }
    Probe Holder(const std::string& nome) { return Probe(usuarios_, nome, true); }
    int RunOnce(const std::string& nome) { return Probe(usuarios_, nome, false).Wait(); }
    Instancia Reserva() { return ReservaInstancia(nome_, usuarios_); }

    std::optional<std::string> savedXdg_, savedTmp_;
    // usuarios_ stands for /run/user, proprio_ for /run/user/UID; the latter does not exist
    // unless a test makes it.
    std::string root_, runtime_, tmp_, usuarios_, proprio_, nome_;
};

TEST_F(SingleInstanceTest, SecondProcessSeesTheFirstUntilItEnds) {
    Probe first = Holder(nome_);
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(first.Holding());
    EXPECT_EQ(RunOnce(nome_), kJaRodando);
    EXPECT_EQ(RunOnce(nome_), kJaRodando);
    first.Release();
    EXPECT_EQ(first.Wait(), kUnica);
    EXPECT_EQ(RunOnce(nome_), kUnica);

    struct stat st;
    ASSERT_EQ(::lstat((runtime_ + "/" + nome_).c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(fs::exists(TmpLock()));
}

TEST_F(SingleInstanceTest, KilledHolderLeavesNoLockBehind) {
    Probe first = Holder(nome_);
    ASSERT_TRUE(first.Holding());
    EXPECT_EQ(RunOnce(nome_), kJaRodando);
    first.Kill();
    EXPECT_EQ(first.Wait(), -SIGKILL);
    Probe next = Holder(nome_);
    ASSERT_TRUE(next.Holding());
    EXPECT_EQ(RunOnce(nome_), kJaRodando);
}

TEST_F(SingleInstanceTest, OtherNamesDoNotMeet) {
    Probe first = Holder(nome_);
    ASSERT_TRUE(first.Holding());
    EXPECT_EQ(RunOnce(nome_ + "_outro"), kUnica);
}

// Without a usable runtime folder the lock goes to the temporary folder, with the user id.
TEST_F(SingleInstanceTest, FallsBackToTheTemporaryFolder) {
    std::ofstream(root_ + "/plain") << "x";
    fs::create_directory_symlink(runtime_, root_ + "/link");
    for (const auto& [pasta, modo] : {std::pair{"/grupo", 0770}, std::pair{"/todos", 0703}}) {
        ASSERT_EQ(::mkdir((root_ + pasta).c_str(), 0700), 0);
        ASSERT_EQ(::chmod((root_ + pasta).c_str(), modo), 0);
    }
    const std::optional<std::string> runtimes[] = {std::nullopt,      "", root_ + "/nada", root_ + "/plain",
                                                   root_ + "/link",   root_ + "/grupo", root_ + "/todos"};
    for (const auto& r : runtimes) {
        SCOPED_TRACE(r ? '"' + *r + '"' : "unset");
        if (r) ::setenv("XDG_RUNTIME_DIR", r->c_str(), 1);
        else ::unsetenv("XDG_RUNTIME_DIR");
        fs::remove(TmpLock());
        Probe first = Holder(nome_);
        ASSERT_TRUE(first.Holding());
        EXPECT_EQ(RunOnce(nome_), kJaRodando);
        struct stat st;
        ASSERT_EQ(::lstat(TmpLock().c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_FALSE(fs::exists(runtime_ + "/" + nome_));
        EXPECT_FALSE(fs::exists(root_ + "/grupo/" + nome_));
        EXPECT_FALSE(fs::exists(root_ + "/todos/" + nome_));
    }
}

// The session folder the system keeps for the user is found whatever the environment says,
// so a copy started without XDG_RUNTIME_DIR, or with another one, meets the running copy.
TEST_F(SingleInstanceTest, TheUsersSessionFolderComesBeforeTheEnvironment) {
    ASSERT_EQ(::mkdir(proprio_.c_str(), 0700), 0);
    const std::string outro = root_ + "/outro";
    ASSERT_EQ(::mkdir(outro.c_str(), 0700), 0);
    const std::optional<std::string> ambientes[] = {runtime_, std::nullopt, "", outro};
    for (const auto& primeiro : ambientes) {
        for (const auto& segundo : ambientes) {
            SCOPED_TRACE((primeiro ? '"' + *primeiro + '"' : "unset") + " then " +
                         (segundo ? '"' + *segundo + '"' : "unset"));
            const auto usa = [](const std::optional<std::string>& xdg) {
                if (xdg) ::setenv("XDG_RUNTIME_DIR", xdg->c_str(), 1);
                else ::unsetenv("XDG_RUNTIME_DIR");
            };
            usa(primeiro);
            Probe first = Holder(nome_);
            ASSERT_TRUE(first.Holding());
            usa(segundo);
            EXPECT_EQ(RunOnce(nome_), kJaRodando);
        }
    }
    struct stat st;
    ASSERT_EQ(::lstat((proprio_ + "/" + nome_).c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(fs::exists(runtime_ + "/" + nome_));
    EXPECT_FALSE(fs::exists(outro + "/" + nome_));
    EXPECT_FALSE(fs::exists(TmpLock()));
}

// What stands at the user's place among the session folders is passed over unless it is the
// user's own private folder: the lock goes where the environment says, as without it.
TEST_F(SingleInstanceTest, ASessionFolderThatIsNotTheUsersOwnIsPassedOver) {
    const std::string alvo = root_ + "/alvo";
    ASSERT_EQ(::mkdir(alvo.c_str(), 0700), 0);
    const struct {
        const char* nome;
        std::function<void()> faz;
        bool precisaRoot;
    } casos[] = {
        {"a link to a private folder", [&] { fs::create_directory_symlink(alvo, proprio_); }, false},
        {"a file", [&] { std::ofstream(proprio_) << "x"; }, false},
        {"writable by the group", [&] { ::mkdir(proprio_.c_str(), 0700); ::chmod(proprio_.c_str(), 0770); }, false},
        {"writable by others", [&] { ::mkdir(proprio_.c_str(), 0700); ::chmod(proprio_.c_str(), 0702); }, false},
        {"another user's", [&] { ::mkdir(proprio_.c_str(), 0700); (void)::chown(proprio_.c_str(), 65534, 65534); }, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (caso.precisaRoot && ::geteuid() != 0) continue;
        caso.faz();
        {
            Probe first = Holder(nome_);
            ASSERT_TRUE(first.Holding());
            EXPECT_TRUE(fs::exists(runtime_ + "/" + nome_));
            EXPECT_FALSE(fs::exists(alvo + "/" + nome_));
            EXPECT_FALSE(fs::exists(proprio_ + "/" + nome_));
        }
        std::error_code ec;
        fs::remove_all(proprio_, ec);
        fs::remove(runtime_ + "/" + nome_);
    }
}

TEST_F(SingleInstanceTest, RuntimeFolderOfAnotherUserIsNotUsed) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder away";
    ASSERT_EQ(::chown(runtime_.c_str(), 65534, 65534), 0);
    Probe first = Holder(nome_);
    ASSERT_TRUE(first.Holding());
    EXPECT_TRUE(fs::exists(TmpLock()));
    EXPECT_FALSE(fs::exists(runtime_ + "/" + nome_));
}

// Anything but our own regular file in the lock's place: no lock, and nothing behind it touched.
TEST_F(SingleInstanceTest, RefusesWhatIsNotOurOwnRegularFile) {
    const std::string lock = runtime_ + "/" + nome_;
    const std::string target = root_ + "/target";

    fs::create_symlink(target, lock);  // dangling: following it would create the target
    EXPECT_EQ(Reserva(), Instancia::SemTrava);
    EXPECT_FALSE(fs::exists(target));
    fs::remove(lock);

    // The same in the user's session folder.
    ASSERT_EQ(::mkdir(proprio_.c_str(), 0700), 0);
    fs::create_symlink(target, proprio_ + "/" + nome_);
    EXPECT_EQ(Reserva(), Instancia::SemTrava);
    EXPECT_FALSE(fs::exists(target));
    fs::remove_all(proprio_);

    std::ofstream(target) << "x";
    fs::create_symlink(target, lock);
    EXPECT_EQ(Reserva(), Instancia::SemTrava);
    fs::remove(lock);

    ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
    EXPECT_EQ(Reserva(), Instancia::SemTrava);
    fs::remove(lock);

    fs::create_directory(lock);
    EXPECT_EQ(Reserva(), Instancia::SemTrava);
    fs::remove(lock);

    // A fixed name in a shared folder can be taken first by someone else.
    ::unsetenv("XDG_RUNTIME_DIR");
    fs::create_symlink(target, TmpLock());
    EXPECT_EQ(Reserva(), Instancia::SemTrava);
    fs::remove(TmpLock());
    if (::geteuid() == 0) {
        std::ofstream(TmpLock()) << "";
        ASSERT_EQ(::chown(TmpLock().c_str(), 65534, 65534), 0);
        EXPECT_EQ(Reserva(), Instancia::SemTrava);
    }

    ::setenv("TMPDIR", (root_ + "/nada").c_str(), 1);
    EXPECT_EQ(Reserva(), Instancia::SemTrava);
    EXPECT_EQ(RunOnce(nome_), kSemTrava);
}

}  // namespace
