// A program folder of the test's own in a temporary directory: the data folder with its
// flags folder, the settings path beside them, and the application title the program sets
// at its start. What goes into the folder each test writes itself.
#pragma once

#include "application.h"
#include "qtext.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace teste {

class PastaPrograma : public ::testing::Test {
protected:
    // A fixture built on this one checks HasFatalFailure() after calling it.
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        pasta = temp.path().toStdString() + "/";
        std::filesystem::create_directories(pasta + "dados/flags");
        ini = pasta + "lumbrisa.ini";
        lumbrisa::SetApplicationTitle("Lumbrisa");
    }

    void Arquivo(const std::string& relativo, const std::string& bytes) {
        std::ofstream(pasta + relativo, std::ios::binary) << bytes;
    }
    std::string Le(const std::string& caminho) {
        std::ifstream f(caminho, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // A flag of one colour; blue where the colour tells nothing.
    void Bandeira(const std::string& codigo, int largura, int altura = 11, QRgb cor = qRgb(0, 0, 255)) {
        QImage imagem(largura, altura, QImage::Format_RGB32);
        imagem.fill(cor);
        ASSERT_TRUE(imagem.save(lumbrisa::FromAnsi(pasta + "dados/flags/" + codigo + ".bmp"), "BMP"));
    }

    QTemporaryDir temp;
    std::string pasta;
    std::string ini;
};

}  // namespace teste
