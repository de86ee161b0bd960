#pragma once
// The workstations of a two-workstation test: processes of the test
// executable itself, each running one test of it, connected and ready before
// they are let go together.

#include "servidorfirebird.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

namespace velkor {
class TDm;
}

namespace velkor::teste {

// What a workstation is started with, under names of the test's own prefix:
// <prefixo>_BANCO, <prefixo>_SENHA and <prefixo>_LARGADA.
struct EnderecoEstacao {
    QString banco, senha, largada;
};

// The test's side: this process's environment with the three added (a test
// may add its own besides).
QProcessEnvironment AmbienteEstacao(const char *prefixo, const EnderecoEstacao &e);
// The workstation's side: the three read back; `banco` is empty when this
// process was not started as a workstation.
EnderecoEstacao EnderecoDaEstacao(const char *prefixo);
// Connects `dm` as SYSDBA to the workstation's database and makes it the
// program's database.
void ConectaEstacao(TDm &dm, const EnderecoEstacao &e);
// The same, with the lock wait in seconds and the staff member the session is of.
void ComoUsuarioDaEstacao(TDm &dm, const EnderecoEstacao &e, int esperaBloqueio, int usuario, const QString &nome);

// The test's side: a Firebird server of its own holding a copy of the
// template, the start file's name, and a connection that prepares the data
// and reads back what the workstations left.
class ComEstacoes : public ::testing::Test {
protected:
    void SetUp() override;
    QProcessEnvironment ambiente(const char *prefixo) const
    {
        return AmbienteEstacao(prefixo, {banco, servidor.senha(), largada});
    }
    // The first column of the first row of `sql` as a whole number; -1 without a row.
    int conta(const char *sql);

    ServidorFirebird servidor;
    QString banco;
    QString largada;
    std::unique_ptr<TDm> conferencia;
};

// The workstation's side: tells the test it is ready (a file beside
// `largada` named by its process id), then waits until `largada` exists
// (or the test that started it is gone).
void AguardaLargada(const QString &largada);

struct SaidaEstacao {
    int codigo = -1;
    QByteArray saida;  // standard output and errors together
};

// The workstation's side, for a test run in rounds: tells the others it
// reached round `rodada` (a file beside `largada`) and waits until all
// `quantas` did, so each round starts together.
void AguardaRodada(const QString &largada, int rodada, int quantas);

// Starts `quantas` processes of this executable running the tests of
// `filtro` with `env`, waits until every one is ready (or one ended),
// creates `largada` and waits for their end. Empty when one could not
// start or did not end. Each process finds its place in the start order
// (0, 1, ...) with NumeroDaEstacao.
QList<SaidaEstacao> RodaEstacoesJuntas(const QString &filtro, const QProcessEnvironment &env,
                                       const QString &largada, int quantas = 2);

int NumeroDaEstacao();

// The outcome a workstation prints ("FEITO" or the refusal's text) and the
// outcomes read back from the outputs, in workstation order; a workstation
// that printed none gives an empty text.
void ImprimeDesfecho(bool feito, const QString &texto);
QStringList DesfechosDasEstacoes(const QList<SaidaEstacao> &estacoes);
// Every outcome one workstation printed, in order.
QStringList DesfechosDaEstacao(const SaidaEstacao &estacao);

}  // namespace velkor::teste
