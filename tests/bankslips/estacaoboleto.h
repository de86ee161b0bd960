#pragma once
// A workstation of the slip server tests (remittance, return import): a
// process of this test executable connected to the server's database named
// in its environment, with the program's bank modules, let go together with
// the other one; its outcome printed for the test that started it.

#include "estacoes.h"

#include "bankslips/bancos.h"
#include "bankslips/modulobanco.h"
#include "core/base/desfecho.h"
#include "core/database/dm.h"

#include <QProcessEnvironment>
#include <QString>

namespace velkor::teste {

namespace estacao_boleto {
inline const QString VarBanco = QStringLiteral("VELKOR_BOLETO_BANCO");
inline const QString VarSenha = QStringLiteral("VELKOR_BOLETO_SENHA");
inline const QString VarLargada = QStringLiteral("VELKOR_BOLETO_LARGADA");
}  // namespace estacao_boleto

class EstacaoBoleto {
public:
    // Only a process started by AmbienteEstacaoBoleto's test is a workstation.
    static bool ativa() { return !qEnvironmentVariable(qPrintable(estacao_boleto::VarBanco)).isEmpty(); }

    EstacaoBoleto() : dm(QStringLiteral("estacao"))
    {
        using namespace estacao_boleto;
        dm.ConectaBanco(qEnvironmentVariable(qPrintable(VarBanco)), QStringLiteral("SYSDBA"),
                        qEnvironmentVariable(qPrintable(VarSenha)));
        DefineDm(&dm);
        RegistraBancos();
    }
    EstacaoBoleto(const EstacaoBoleto &) = delete;
    EstacaoBoleto &operator=(const EstacaoBoleto &) = delete;
    ~EstacaoBoleto() { solta(); }

    // Ready: waits for the other workstation.
    void aguardaLargada() { AguardaLargada(qEnvironmentVariable(qPrintable(estacao_boleto::VarLargada))); }
    // The database and the modules let go, then the outcome printed.
    void termina(const Desfecho &d)
    {
        solta();
        ImprimeDesfecho(d.ok(), d.texto);
    }

    TDm dm;

private:
    void solta()
    {
        DefineDm(nullptr);
        for (const QString &n : ModulosBancoRegistrados()) RetiraModuloBanco(n);
    }
};

// The environment of the workstations on `banco`, let go by `largada`.
inline QProcessEnvironment AmbienteEstacaoBoleto(const QString &banco, const QString &senha, const QString &largada)
{
    using namespace estacao_boleto;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(VarBanco, banco);
    env.insert(VarSenha, senha);
    env.insert(VarLargada, largada);
    return env;
}

}  // namespace velkor::teste
