#pragma once
// A fresh copy of the template database in a temporary folder, opened as the
// program's data module, with message boxes and the error log captured.

#include "core/database/dm.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariantMap>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace velkor::teste {

// The template: the one ctest built, or one made once for this process.
QString TemplateBanco();

// A database of the program's scripts numbered below `antesDe` (as an
// earlier version left it), built once beside the template for every test
// process of the run and copied from there: never open it, copy it. Throws
// when it cannot be built.
QString BancoAntesDe(int antesDe);
// A copy of it at `destino`, which the test may write; false when it could
// not be made.
bool CopiaBancoAntesDe(int antesDe, const QString &destino);

// The first column of the first row `sql` reads, on a copy of `database` in
// a folder of the test's: the database, and what lies beside it, stay as
// they are, whatever its folder (the test's own run would meet its custody
// as any other). Empty when there is no row.
QString UmValorNumaCopia(const QString &database, const QString &sql);

class BancoTeste {
public:
    BancoTeste();
    ~BancoTeste();

    TDm &dm() { return *m_dm; }
    QString caminho() const { return m_caminho; }
    QString pasta() const { return m_pasta.path(); }
    // A second, independent connection to the same file (another workstation).
    std::unique_ptr<TDm> outraConexao(const QString &nome = QStringLiteral("outra"));

private:
    QTemporaryDir m_pasta;
    QString m_caminho;
    std::unique_ptr<TDm> m_dm;
};

// Base of the tests that need the database: session reset, message boxes
// recorded instead of shown (an unexpected error box fails the test), error
// log in the test's folder.
class ComBanco : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TDm &dm() { return m_banco->dm(); }
    BancoTeste &banco() { return *m_banco; }
    // Installation settings of the test's own (in its folder), with the
    // cipher key the start makes for them and the database; the caller's
    // TearDown puts the settings file back (Instalacao::defineArquivo({})).
    void instalacaoComChave();
    QString logErro() const;
    // The first row of a query as field -> value (upper-case names); empty
    // when there is none.
    QVariantMap umaLinha(const QString &sql, const QVariantList &valores = {});
    // Its first column; null when there is no row.
    QVariant umValor(const QString &sql, const QVariantList &valores = {});

    std::vector<std::pair<QString, int>> mensagens;  // (text, kind)
    int respostaPergunta = 0;                        // button answered to questions
    bool errosEsperados = false;                     // error boxes do not fail the test

private:
    std::unique_ptr<BancoTeste> m_banco;
};

}  // namespace velkor::teste
