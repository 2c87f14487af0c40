#include "exceptions.h"
#include "inifile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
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


// A folder that takes no new file, with a settings file in it that may be written: the file
// is written where it stands. The write runs in a child without the rights of root, which
// would write anywhere.
TEST_F(IniFileTest, WritableFileInAFolderThatTakesNoNewFile) {
    const std::string before = "[outra]\r\nchave=valor\r\n[principal]\r\norigem=12345\r\ndestino=1\r\n";
    Put(path_, before);
    ASSERT_EQ(::chmod(path_.c_str(), 0666), 0);
    const uid_t ninguem = 65534;
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(dir_.c_str(), ninguem, ninguem), 0);
        ASSERT_EQ(::chown(path_.c_str(), ninguem, ninguem), 0);
    }
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setresgid(ninguem, ninguem, ninguem) != 0 || ::setresuid(ninguem, ninguem, ninguem) != 0))
            ::_exit(3);
        int code = 0;
        try {
            TIniFile ini(path_);
            ini.WriteInteger("principal", "origem", 2);
            ini.WriteInteger("principal", "novo", -1);
        } catch (...) {
            code = 1;
        }
        // The missing file beside it still cannot be made.
        try {
            TIniFile(dir_ + "/outro.ini").WriteInteger("principal", "origem", 1);
            code = code ? code : 2;
        } catch (const EIniFileException&) {
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(dir_.c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the writable file refused, 2: a new file made, 3: no drop of rights";
    EXPECT_EQ(Get(path_), "[outra]\r\nchave=valor\r\n[principal]\r\norigem=2\r\ndestino=1\r\nnovo=-1\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"lumbrisa.ini"});
}

}  // namespace
