#include "exceptions.h"
#include "inifile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lumbrisa;
namespace fs = std::filesystem;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "lumbrisa-ini-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        path_ = dir_ + "/lumbrisa.ini";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    static void Put(const std::string& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string Get(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        return names;
    }

    std::string dir_;
    std::string path_;
};

TEST(ChangeFileExt, ReplacesOnlyTheFileNamesExtension) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"/a/b/lumbrisa", "/a/b/lumbrisa.ini"},
        {"/a/b.c/prog", "/a/b.c/prog.ini"},
        {"/a/prog.exe", "/a/prog.ini"},
        {"/a/prog.tar.gz", "/a/prog.tar.ini"},
        {"/a/prog.", "/a/prog.ini"},
        {"/a/.x", "/a/.x.ini"},  // a hidden file's leading dot is part of its name
        {"/a/.x.exe", "/a/.x.ini"},
        {"prog", "prog.ini"},
        {"prog.exe", "prog.ini"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChangeFileExt(c.in, ".ini"), c.out) << c.in;
}

TEST_F(IniFileTest, ReadsFirstMatchingKeyOfFirstMatchingSectionIgnoringCase) {
    Put(path_,
        "origem=99\r\n"  // before any section: belongs to none
        "; origem=98\r\n"
        "[outra]\r\n"
        "origem=97\r\n"
        "  [ PRINCIPAL ]  \r\n"
        ";origem=96\r\n"
        "sem igual\r\n"
        "  ORIGEM  =   3  \r\n"
        "origem=4\r\n"
        "texto=a=b \xEA\xE7\r\n"
        "vazio=\r\n"
        "[principal]\r\n"
        "destino=5\r\n");
    TIniFile ini(path_);
    EXPECT_EQ(ini.ReadString("principal", "origem", "x"), "3");
    EXPECT_EQ(ini.ReadString("Principal", "Texto", "x"), "a=b \xEA\xE7");
    EXPECT_EQ(ini.ReadString("principal", "vazio", "x"), "");
    EXPECT_EQ(ini.ReadString("principal", "sem igual", "x"), "x");
    EXPECT_EQ(ini.ReadString("outra", "origem", "x"), "97");
    // Only the first section of a name is searched.
    EXPECT_EQ(ini.ReadString("principal", "destino", "x"), "x");
    EXPECT_EQ(ini.ReadString("nenhuma", "origem", "x"), "x");
    EXPECT_EQ(ini.ReadInteger("principal", "origem", -7), 3);
}

TEST_F(IniFileTest, IntegersDecimalOrHexOtherwiseTheDefault) {
    const struct {
        const char* stored;
        int expected;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {" 42 ", 42},
        {"-1", -1},
        {"-5", -5},
        {"+7", 7},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"0x1F", 31},
        {"0X1f", 31},
        {"0x0000000000002", 2},
        {"0xFFFFFFFF", -1},
        {"0x80000000", INT_MIN},
        // not whole numbers: the default
        {"", 1234},
        {"12abc", 1234},
        {"4 2", 1234},
        {"-", 1234},
        {"1.5", 1234},
        {"1e3", 1234},
        {"2147483648", 1234},
        {"-2147483649", 1234},
        {"99999999999999999999", 1234},
        {"0x", 1234},
        {"0xG1", 1234},
        {"0x100000000", 1234},
        {"-0x10", 1234},
        {"$10", 1234},
        {"x10", 1234},
    };
    for (const auto& c : cases) {
        Put(path_, std::string("[principal]\r\norigem=") + c.stored + "\r\n");
        EXPECT_EQ(TIniFile(path_).ReadInteger("principal", "origem", 1234), c.expected) << '"' << c.stored << '"';
    }
}

TEST_F(IniFileTest, MissingOrUnreadableFileGivesDefaults) {
    EXPECT_EQ(TIniFile(path_).ReadInteger("principal", "origem", 6), 6);
    EXPECT_EQ(TIniFile(dir_ + "/nada/x.ini").ReadString("principal", "origem", "d"), "d");
    fs::create_directory(path_);  // a folder in the file's place
    EXPECT_EQ(TIniFile(path_).ReadInteger("principal", "origem", 6), 6);
    Put(dir_ + "/plain", "x");
    EXPECT_EQ(TIniFile(dir_ + "/plain/x.ini").ReadInteger("principal", "origem", 6), 6);
}

TEST_F(IniFileTest, WriteChangesOnlyThatKeyAndKeepsEveryOtherByte) {
    const std::string before =
        "; Lumbrisa\r\n"
        "[janela]\r\n"
        "nome=Portugu\xEAs \r\n"
        "\r\n"
        "[Principal]\r\n"
        "Origem = 3\r\n"
        "outra=x\r\n"
        "; fim\r\n"
        "\r\n"
        "[depois]\r\n"
        "k=v";  // last line without a line end
    Put(path_, before);
    ::chmod(path_.c_str(), 0640);
    TIniFile ini(path_);

    ini.WriteInteger("principal", "origem", -1);
    EXPECT_EQ(Get(path_),
              "; Lumbrisa\r\n[janela]\r\nnome=Portugu\xEAs \r\n\r\n[Principal]\r\nOrigem = -1\r\noutra=x\r\n"
              "; fim\r\n\r\n[depois]\r\nk=v");

    ini.WriteInteger("principal", "destino", 7);
    EXPECT_EQ(Get(path_),
              "; Lumbrisa\r\n[janela]\r\nnome=Portugu\xEAs \r\n\r\n[Principal]\r\nOrigem = -1\r\noutra=x\r\n"
              "; fim\r\ndestino=7\r\n\r\n[depois]\r\nk=v");

    ini.WriteString("nova", "chave", "valor");
    EXPECT_EQ(Get(path_),
              "; Lumbrisa\r\n[janela]\r\nnome=Portugu\xEAs \r\n\r\n[Principal]\r\nOrigem = -1\r\noutra=x\r\n"
        "; fim\r\ndestino=7\r\n\r\n[depois]\r\nk=v\r\n[nova]\r\nchave=valor\r\n");

    ini.WriteString("depois", "k2", "w");
    EXPECT_EQ(Get(path_),
              "; Lumbrisa\r\n[janela]\r\nnome=Portugu\xEAs \r\n\r\n[Principal]\r\nOrigem = -1\r\noutra=x\r\n"
              "; fim\r\ndestino=7\r\n\r\n[depois]\r\nk=v\r\nk2=w\r\n[nova]\r\nchave=valor\r\n");

    EXPECT_EQ(ini.ReadInteger("principal", "origem", 0), -1);
    EXPECT_EQ(ini.ReadInteger("principal", "destino", 0), 7);
    EXPECT_EQ(ini.ReadString("depois", "k", ""), "v");
    EXPECT_EQ(ini.ReadString("depois", "k2", ""), "w");
    EXPECT_EQ(ini.ReadString("janela", "nome", ""), "Portugu\xEAs");

    struct stat st;
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"lumbrisa.ini"});  // no temporary left behind
}

TEST_F(IniFileTest, KeepsTheLineEndsTheFileUses) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"[principal]\norigem=1\n", "[principal]\norigem=1\ndestino=2\n"},
        {"[principal]\rorigem=1\r", "[principal]\rorigem=1\rdestino=2\r"},
        {"[principal]\r\norigem=1\r\n", "[principal]\r\norigem=1\r\ndestino=2\r\n"},
        {"[principal]\norigem=1", "[principal]\norigem=1\ndestino=2\n"},
        {"[principal]", "[principal]\r\ndestino=2\r\n"},
        {"", "[principal]\r\ndestino=2\r\n"},
        {"[a]\nx=1\n", "[a]\nx=1\n[principal]\ndestino=2\n"},
    };
    for (const auto& c : cases) {
        Put(path_, c.before);
        TIniFile(path_).WriteInteger("principal", "destino", 2);
        EXPECT_EQ(Get(path_), c.after) << '"' << c.before << '"';
    }
}

TEST_F(IniFileTest, MissingFileIsCreatedInWindowsFormat) {
    TIniFile ini(path_);
    ini.WriteInteger("principal", "origem", 2);
    ini.WriteInteger("principal", "destino", -1);
    EXPECT_EQ(Get(path_), "[principal]\r\norigem=2\r\ndestino=-1\r\n");
    EXPECT_EQ(ini.ReadInteger("principal", "destino", 0), -1);
    EXPECT_EQ(Entries(), std::vector<std::string>{"lumbrisa.ini"});
}

TEST_F(IniFileTest, UnwritablePlaceGivesUnableToWriteAndLeavesNothing) {
    Put(dir_ + "/plain", "keep");
    const std::string paths[] = {
        dir_ + "/plain/lumbrisa.ini",    // the folder is a regular file
        dir_ + "/nada/lumbrisa.ini",     // the folder does not exist
    };
    for (const std::string& p : paths) {
        try {
            TIniFile(p).WriteInteger("principal", "origem", 1);
            ADD_FAILURE() << "no error for " << p;
        } catch (const EIniFileException& e) {
            EXPECT_STREQ(e.what(), ("Unable to write to " + p).c_str());
        }
    }
    // A folder in the file's place: neither read as empty nor replaced.
    fs::create_directory(path_);
    Put(path_ + "/inside", "x");
    try {
        TIniFile(path_).WriteInteger("principal", "origem", 1);
        ADD_FAILURE() << "no error for a folder";
    } catch (const EIniFileException& e) {
        EXPECT_STREQ(e.what(), ("Unable to write to " + path_).c_str());
    }
    EXPECT_TRUE(fs::is_directory(path_));
    EXPECT_EQ(Get(dir_ + "/plain"), "keep");

    // Something there that cannot be read as a file is not replaced by a file holding one key.
    const std::string fifo = dir_ + "/fifo.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(TIniFile(fifo).ReadInteger("principal", "origem", 6), 6);
    try {
        TIniFile(fifo).WriteInteger("principal", "origem", 1);
        ADD_FAILURE() << "no error for a fifo";
    } catch (const EIniFileException& e) {
        EXPECT_STREQ(e.what(), ("Unable to write to " + fifo).c_str());
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    std::vector<std::string> names = Entries();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"fifo.ini", "lumbrisa.ini", "plain"}));
}

// The write fails half-way (the file-size limit stops the temporary file), in a child so the
// limit stays there: the old file is untouched and no temporary is left.
TEST_F(IniFileTest, FailedWriteLeavesTheOldFileWhole) {
    const std::string before = "[principal]\r\norigem=1\r\n; " + std::string(200, 'c') + "\r\n";
    Put(path_, before);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int code = 1;
        try {
            TIniFile(path_).WriteInteger("principal", "origem", 2);
        } catch (const EIniFileException& e) {
            code = std::string(e.what()) == "Unable to write to " + path_ ? 0 : 2;
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error, 2: wrong message";
    EXPECT_EQ(Get(path_), before);
    EXPECT_EQ(Entries(), std::vector<std::string>{"lumbrisa.ini"});
}


// Runs a piece of work in a child with the rights of the unprivileged account (root's would
// write anywhere) and gives its exit code; 99 when the rights could not be given up.
int AsNobody(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        const uid_t ninguem = 65534;
        if (::geteuid() == 0 && (::setresgid(ninguem, ninguem, ninguem) != 0 || ::setresuid(ninguem, ninguem, ninguem) != 0))
            ::_exit(99);
        ::_exit(work());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// 0 when the write went through, 1 "Unable to write to" the file, 2 anything else.
int WriteBoth(const std::string& file, int origem, int destino) {
    try {
        TIniFile(file).WriteIntegers("principal", {{"origem", origem}, {"destino", destino}});
        return 0;
    } catch (const EIniFileException& e) {
        return std::string(e.what()) == "Unable to write to " + file ? 1 : 2;
    }
}

void GiveToNobody(const std::string& path) {
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
}

// A folder that takes no new file, with a settings file in it that may be written: the file
// is changed where it stands, but only where a kill cannot leave it half changed.
TEST_F(IniFileTest, WritableFileInAFolderThatTakesNoNewFileIsChangedInPlaceOnlyWhereThatIsWhole) {
    const std::string far(3 * ::sysconf(_SC_PAGESIZE), 'x');
    const struct {
        const char* name;
        std::string before;
        int origem, destino;
        std::string after;  // empty: "Unable to write to ..." and the file stays
    } cases[] = {
        {"same size", "[outra]\r\nchave=valor\r\n[principal]\r\norigem=3\r\ndestino=1\r\n", 5, 0,
         "[outra]\r\nchave=valor\r\n[principal]\r\norigem=5\r\ndestino=0\r\n"},
        {"longer", "[outra]\r\nchave=valor\r\n[principal]\r\norigem=3\r\ndestino=1\r\n", 12, 4,
         "[outra]\r\nchave=valor\r\n[principal]\r\norigem=12\r\ndestino=4\r\n"},
        {"new keys at the end", "[outra]\r\nchave=valor\r\n", 1, 2,
         "[outra]\r\nchave=valor\r\n[principal]\r\norigem=1\r\ndestino=2\r\n"},
        {"unchanged", "[principal]\r\norigem=1\r\ndestino=2\r\n", 1, 2, "[principal]\r\norigem=1\r\ndestino=2\r\n"},
        {"shorter", "[principal]\r\norigem=12345\r\ndestino=1\r\n[outra]\r\nchave=valor\r\n", 2, 1, ""},
        {"longer with more after it", "[principal]\r\norigem=3\r\ndestino=1\r\n; " + far + "\r\n", 12, 4, ""},
        {"changes pages apart", "[principal]\r\norigem=3\r\n; " + far + "\r\ndestino=1\r\n", 5, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::chmod(dir_.c_str(), 0700);
        Put(path_, c.before);
        ASSERT_EQ(::chmod(path_.c_str(), 0666), 0);
        GiveToNobody(dir_);
        GiveToNobody(path_);
        ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
        EXPECT_EQ(AsNobody([&] { return WriteBoth(path_, c.origem, c.destino); }), c.after.empty() ? 1 : 0);
        EXPECT_EQ(Get(path_), c.after.empty() ? c.before : c.after);
        EXPECT_EQ(Entries(), std::vector<std::string>{"lumbrisa.ini"});
    }
    // The missing file beside it still cannot be made.
    EXPECT_EQ(AsNobody([&] { return WriteBoth(dir_ + "/outro.ini", 1, 2); }), 1);
    ::chmod(dir_.c_str(), 0700);
}

// As on the system the program was made for, a read-only settings file is not written, even
// where its folder would take a new file in its place.
TEST_F(IniFileTest, ReadOnlyFileIsNotReplaced) {
    const std::string before = "[principal]\r\norigem=1\r\ndestino=2\r\n";
    Put(path_, before);
    ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);
    GiveToNobody(dir_);
    GiveToNobody(path_);
    EXPECT_EQ(AsNobody([&] { return WriteBoth(path_, 3, 4); }), 1);
    EXPECT_EQ(Get(path_), before);
    EXPECT_EQ(Entries(), std::vector<std::string>{"lumbrisa.ini"});
    // Read-only binds whoever may open it for writing all the same, the administrator too.
    EXPECT_EQ(WriteBoth(path_, 3, 4), 1);
    EXPECT_EQ(Get(path_), before);
    EXPECT_EQ(Entries(), std::vector<std::string>{"lumbrisa.ini"});
}

// A settings file that is a symbolic link stays one: the file it names takes the new content,
// replaced in its own folder.
TEST_F(IniFileTest, SymbolicLinkStaysAndTheFileItNamesIsWritten) {
    const std::string before = "[outra]\r\nk=v\r\n[principal]\r\norigem=1\r\ndestino=2\r\n";
    const std::string after = "[outra]\r\nk=v\r\n[principal]\r\norigem=3\r\ndestino=4\r\n";
    const std::string elsewhere = dir_ + "/elsewhere";
    const struct {
        const char* name;
        std::string link;    // what the settings path holds
        std::string second;  // a further link in the chain, or nothing
        std::string file;    // the file at the end of the links
        bool exists;
    } cases[] = {
        {"relative, same folder", "real.ini", "", dir_ + "/real.ini", true},
        {"relative, other folder", "elsewhere/real.ini", "", elsewhere + "/real.ini", true},
        {"absolute", elsewhere + "/real.ini", "", elsewhere + "/real.ini", true},
        {"link to a link", "middle", "elsewhere/real.ini", elsewhere + "/real.ini", true},
        {"to a missing file", "elsewhere/new.ini", "", elsewhere + "/new.ini", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(elsewhere);
        for (const std::string& n : Entries()) fs::remove(dir_ + "/" + n);
        fs::create_directory(elsewhere);
        if (c.exists) Put(c.file, before);
        fs::create_symlink(c.link, path_);
        if (!c.second.empty()) fs::create_symlink(c.second, dir_ + "/" + c.link);

        TIniFile(path_).WriteIntegers("principal", {{"origem", 3}, {"destino", 4}});
        ASSERT_TRUE(fs::is_symlink(path_));
        EXPECT_EQ(fs::read_symlink(path_).string(), c.link);
        EXPECT_EQ(Get(c.file), c.exists ? after : "[principal]\r\norigem=3\r\ndestino=4\r\n");
        EXPECT_EQ(TIniFile(path_).ReadInteger("principal", "destino", 0), 4);
        for (const auto& e : fs::directory_iterator(fs::path(c.file).parent_path()))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
    // Links that lead round in a circle are not followed for ever.
    fs::remove(path_);
    fs::create_symlink("lumbrisa.ini", path_);
    EXPECT_EQ(WriteBoth(path_, 1, 2), 1);
    EXPECT_TRUE(fs::is_symlink(path_));
}

// Temporaries that writers killed before their rename left behind go at the next write; only
// those: the exact name pattern, a regular file of this user, a writer that is gone.
TEST_F(IniFileTest, NextWriteClearsWhatKilledWritersLeftAndNothingElse) {
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    // A writer that still runs: a child that waits for its pipe to close.
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    const pid_t running = ::fork();
    if (running == 0) {
        ::close(tubo[1]);
        char c;
        while (::read(tubo[0], &c, 1) < 0 && errno == EINTR) {
        }
        ::_exit(0);
    }
    ASSERT_GT(running, 0);
    ::close(tubo[0]);
    struct Espera {
        int fd;
        pid_t pid;
        ~Espera() {
            ::close(fd);
            ::waitpid(pid, nullptr, 0);
        }
    } espera{tubo[1], running};
    const std::string dead = std::to_string(gone);
    const std::string alive = std::to_string(running);

    Put(path_, "[principal]\r\norigem=1\r\n");
    const std::vector<std::string> cleared = {
        ".lumbrisa.ini." + dead + ".123456789.tmp",
        ".lumbrisa.ini." + dead + ".0.tmp",
        // This very process's id: one copy runs at a time, so an earlier run in a process-id
        // namespace of its own, which got the same id, left it.
        ".lumbrisa.ini." + std::to_string(::getpid()) + ".42.tmp",
    };
    std::vector<std::string> kept = {
        ".lumbrisa.ini." + alive + ".123456789.tmp",  // its writer still runs
        ".lumbrisa.ini." + dead + ".tmp",
        ".lumbrisa.ini." + dead + ".12a.tmp",
        ".lumbrisa.ini." + dead + ".1.2.tmp",
        ".lumbrisa.ini.." + dead + ".1.tmp",
        ".lumbrisa.ini." + dead + ".1.tmpx",
        "lumbrisa.ini." + dead + ".1.tmp",
        ".outro.ini." + dead + ".1.tmp",
        ".lumbrisa.ini.0.1.tmp",
    };
    for (const std::string& n : cleared) Put(dir_ + "/" + n, "old");
    for (const std::string& n : kept) Put(dir_ + "/" + n, "keep");
    const std::string folder = ".lumbrisa.ini." + dead + ".5.tmp", link = ".lumbrisa.ini." + dead + ".6.tmp";
    fs::create_directory(dir_ + "/" + folder);
    fs::create_symlink("lumbrisa.ini", dir_ + "/" + link);
    kept.push_back(folder);
    kept.push_back(link);
    if (::geteuid() == 0) {
        const std::string other = ".lumbrisa.ini." + dead + ".7.tmp";  // another user's
        Put(dir_ + "/" + other, "keep");
        ASSERT_EQ(::chown((dir_ + "/" + other).c_str(), 65534, 65534), 0);
        kept.push_back(other);
    }

    TIniFile(path_).WriteIntegers("principal", {{"origem", 2}, {"destino", 3}});
    std::vector<std::string> names = Entries();
    std::sort(names.begin(), names.end());
    kept.push_back("lumbrisa.ini");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(names, kept);
    EXPECT_EQ(Get(path_), "[principal]\r\norigem=2\r\ndestino=3\r\n");
}

// ---------------------------------------------------------------------------------------
// A real writer killed at each step of its write: before every call it makes on a file or a
// descriptor, one run for each. The file changes only through such calls, so these are all
// the states a kill can leave.


// Runs a program and gives its wait status; what it prints goes to the file named.
int RunProgram(const std::vector<std::string>& argv, const std::string& output = "/dev/null") {
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (out >= 0) {
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
        }
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = -1;
    if (child > 0) ::waitpid(child, &status, 0);
    return status;
}

bool Exited(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
bool Killed(int status) {
    return (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) || Exited(status, 128 + SIGKILL);
}

// Other programs' sections around ours, large enough that the file spans many pages; the
// lines of [principal] start 100 bytes into a page, so a change of its values stays in one.
std::string SettingsFile(const std::string& origem, const std::string& destino) {
    std::string before, after;
    for (int i = 0; i < 3000; ++i) {
        before += "[outro programa " + std::to_string(i) + "]\r\nchave=valor de outro programa " + std::to_string(i) + "\r\n";
        after += "[depois " + std::to_string(i) + "]\r\nk=" + std::string(60, static_cast<char>('a' + i % 26)) + "\r\n";
    }
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    size_t pad = (100 + 2 * page - (before.size() + 4) % page) % page;
    before += "; " + std::string(pad, '-') + "\r\n";
    return before + "[principal]\r\norigem=" + origem + "\r\ndestino=" + destino + "\r\n" + after;
}

struct KillCase {
    const char* name;
    bool inPlace;  // the folder takes no new file; the file itself takes a write
    const char *origem, *destino, *novaOrigem, *novoDestino;
    bool saves;  // otherwise "Unable to write to ..." and the old file stays
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

// Large files compared without printing them: where they part, if they do.
::testing::AssertionResult Holds(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    const size_t at = static_cast<size_t>(std::mismatch(actual.begin(), actual.begin() + static_cast<std::ptrdiff_t>(std::min(actual.size(), expected.size())), expected.begin()).first - actual.begin());
    return ::testing::AssertionFailure() << actual.size() << " bytes where " << expected.size() << " were expected, differing from byte " << at << ": \""
                                         << actual.substr(at > 20 ? at - 20 : 0, 60) << "\"";
}

class SettingsKillTest : public IniFileTest, public ::testing::WithParamInterface<KillCase> {
protected:
    void SetUp() override {
        IniFileTest::SetUp();
        work_ = dir_ + "-work";
        ASSERT_TRUE(fs::create_directory(work_));
        // A writer under a sanitizer and a tracer: the leak check cannot trace it as well.
        const char* asan = std::getenv("ASAN_OPTIONS");
        ::setenv("ASAN_OPTIONS", ((asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0").c_str(), 1);
    }
    void TearDown() override {
        ::chmod(dir_.c_str(), 0700);
        std::error_code ec;
        fs::remove_all(work_, ec);
        IniFileTest::TearDown();
    }

    // The calls on files and descriptors that the writer makes from the moment a call first
    // names the settings file (after its start, whose arguments name it): for each, the
    // numbers of its first and last invocation in the write, counted from the start of the
    // program as the tracer counts them.
    std::map<std::string, std::pair<int, int>> CallsOfTheWrite(const std::vector<std::string>& writer) {
        const std::string log = work_ + "/trace";
        std::vector<std::string> argv{"strace", "-qq", "-s", "256", "-e", "trace=%file,%desc", "-o", log};
        argv.insert(argv.end(), writer.begin(), writer.end());
        RunProgram(argv);
        std::map<std::string, int> count;
        std::map<std::string, std::pair<int, int>> calls;
        std::ifstream in(log);
        std::string line;
        bool writing = false;
        while (std::getline(in, line)) {
            const size_t paren = line.find('(');
            if (paren == std::string::npos || paren == 0 || !std::isalpha(static_cast<unsigned char>(line[0]))) continue;
            const std::string name = line.substr(0, paren);
            // Memory the writer maps for itself changes no file: a kill there leaves what a
            // kill at the next call leaves.
            if (name == "mmap") continue;
            const int n = ++count[name];
            writing = writing || (name != "execve" && line.find('"' + path_ + '"') != std::string::npos);
            if (writing) calls.try_emplace(name, n, n).first->second.second = n;
        }
        return calls;
    }

    std::string work_;
};

TEST_P(SettingsKillTest, KillAtEveryStepLeavesOldOrNewFileAndNoTemporary) {
    const KillCase& c = GetParam();
    const std::string before = SettingsFile(c.origem, c.destino);
    const std::string after = c.saves ? SettingsFile(c.novaOrigem, c.novoDestino) : before;
    Put(path_, before);
    std::vector<std::string> writer{SETTINGS_WRITER, path_, c.novaOrigem, c.novoDestino};
    if (c.inPlace) {
        writer.push_back("nobody");
        ::chmod(path_.c_str(), 0666);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(dir_.c_str(), 65534, 65534), 0);
            ASSERT_EQ(::chown(path_.c_str(), 65534, 65534), 0);
        }
        ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    }

    const std::map<std::string, std::pair<int, int>> calls = CallsOfTheWrite(writer);
    ASSERT_TRUE(Holds(Get(path_), after)) << "the run without a kill";
    ASSERT_FALSE(calls.empty()) << "strace (scripts/setup installs it) could not trace the writer";

    int points = 0, old = 0, fresh = 0, leftovers = 0;
    for (const auto& [call, numbers] : calls) {
        for (int n = numbers.first; n <= numbers.second; ++n) {
            SCOPED_TRACE("killed before " + call + " number " + std::to_string(n));
            Put(path_, before);
            std::vector<std::string> argv{"strace", "-qq", "-o", "/dev/null", "-e", "trace=" + call,
                                          "-e", "inject=" + call + ":signal=SIGKILL:when=" + std::to_string(n)};
            argv.insert(argv.end(), writer.begin(), writer.end());
            ASSERT_TRUE(Killed(RunProgram(argv))) << "the writer was not killed";
            ++points;
            const std::string left = Get(path_);
            if (left == before) {
                ++old;
            } else if (left == after) {
                ++fresh;
            } else {
                FAIL() << "the file holds neither the old nor the new content";
            }
            if (Entries().size() > 1) ++leftovers;

            const int status = RunProgram(writer);
            EXPECT_TRUE(Exited(status, c.saves ? 0 : 1)) << "the next write, status " << status;
            EXPECT_TRUE(Holds(Get(path_), after)) << "after the next write";
            EXPECT_EQ(Entries(), std::vector<std::string>{"lumbrisa.ini"}) << "after the next write";
        }
    }
    std::cout << c.name << ": " << points << " kill points, " << old << " left the old file, " << fresh
              << " the new one, " << leftovers << " a temporary\n";
    EXPECT_GT(old, 0);
    if (c.saves) {
        EXPECT_GT(fresh, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, SettingsKillTest,
                         ::testing::Values(KillCase{"Replaced", false, "12", "3", "4", "10", true},
                                           KillCase{"InPlaceSameSize", true, "3", "1", "5", "0", true},
                                           KillCase{"InPlaceShorter", true, "12", "1", "3", "1", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
