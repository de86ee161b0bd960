#pragma once
// A program folder, a connection profile and an installation file of the
// test's own; message boxes recorded instead of shown.

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace velkor::teste {

class AmbienteInicio : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies the template database to "Dados/VELKOR.FDB" of the program folder.
    QString criaBancoLocal();
    // A copy of the template anywhere in the test's folder.
    QString copiaTemplate(const QString &nome);
    QString pastaPrograma() const { return m_programa.path(); }
    bool mostrou(const QString &texto) const;

    std::vector<std::pair<QString, int>> mensagens;
    int respostaPergunta = 0;
    bool errosEsperados = false;  // error boxes do not fail the test

private:
    QTemporaryDir m_programa;
    QTemporaryDir m_perfil;
};

}  // namespace velkor::teste
