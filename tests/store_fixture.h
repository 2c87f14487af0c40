// Helpers of the dictionary tests: a temporary folder that removes itself, and the bytes of
// records and index slots written by hand, so that a file can be exactly as a case needs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace lumbrisa::teste {

class PastaTemporaria {
public:
    PastaTemporaria() {
        std::string modelo = (std::filesystem::temp_directory_path() / "lumbrisa-store-XXXXXX").string();
        if (!mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp failed");
        caminho_ = modelo;
    }
    ~PastaTemporaria() {
        // A test may have taken the write permission from a folder inside.
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::permissions(caminho_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto it = fs::recursive_directory_iterator(caminho_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::remove_all(caminho_, ec);
    }
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    // A path inside the folder ("" gives the folder itself, with its trailing "/").
    std::string operator()(const std::string& nome = "") const { return caminho_ + "/" + nome; }

private:
    std::string caminho_;
};

// A 32-bit number as the files hold it: little-endian.
inline std::string Le32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF), static_cast<char>((u >> 16) & 0xFF),
            static_cast<char>((u >> 24) & 0xFF)};
}

inline std::string Registro(int32_t chave, const std::string& palavra, const std::string& complemento = "") {
    return Le32(chave) + Le32(static_cast<int32_t>(palavra.size())) + palavra +
           Le32(static_cast<int32_t>(complemento.size())) + complemento;
}

inline std::string Slots(std::initializer_list<int32_t> offsets) {
    std::string s;
    for (int32_t o : offsets) s += Le32(o);
    return s;
}

inline void Grava(const std::string& arquivo, const std::string& bytes) {
    std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << arquivo;
}

inline std::string Le(const std::string& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace lumbrisa::teste
