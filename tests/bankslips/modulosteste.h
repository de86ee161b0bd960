#pragma once
// Bank modules of the tests: "TRLBanco341" and "TRLBanco104" answer every
// operation as the test's Comportamento says; "TRLBanco999" has only the logo,
// every other operation missing.

#include "bankslips/calculos.h"
#include "bankslips/erroboleto.h"
#include "bankslips/modulobanco.h"
#include "bankslips/remessa.h"

#include <gtest/gtest.h>

#include <QFile>

#include <stdexcept>

namespace velkor::teste {

struct Comportamento {
    QString campoLivre = QStringLiteral("1571234567801234560123456");
    // The remittance: how many lines of what width, the answer, an error
    // after the lines, a layout the module sets.
    int linhasRemessa = 3;
    int larguraRemessa = 400;
    QString textoRemessa;  // put at the start of every line
    bool respostaRemessa = true;
    bool falhaRemessa = false;
    bool mudaLayout = false;
    TLayoutArquivo layoutRemessa = TLayoutArquivo::laCNAB400;
    // Another workstation writes a file of the same name while the lines are made.
    QByteArray arquivoConcorrente;
    // The return: fails after the first title when asked.
    bool falhaRetorno = false;
    int leituras = 0;
};

inline Comportamento &comportamento()
{
    static Comportamento c;
    return c;
}

class ModuloTeste : public TRLBancoModulo {
public:
    QString GetNomeBanco() const override { return QStringLiteral("BANCO TESTE"); }
    int GetImagem() const override { return 7; }
    QString CalcularDigitoNossoNumero(const TRLBTitulo &t) const override { return Modulo11(t.NossoNumero); }
    QString GetCampoLivreCodigoBarra(const TRLBTitulo &) const override { return comportamento().campoLivre; }
    bool GerarRemessa(TRLBRemessa &c, QStringList &linhas) const override
    {
        const Comportamento &k = comportamento();
        if (k.mudaLayout) c.LayoutArquivo = k.layoutRemessa;
        for (int i = 0; i < k.linhasRemessa; ++i)
            linhas << (k.textoRemessa + QString::number(i)).leftJustified(k.larguraRemessa, u' ', true);
        if (k.falhaRemessa) throw std::runtime_error("falha do módulo");
        if (!k.arquivoConcorrente.isEmpty()) {
            QFile f(c.NomeArquivo);
            if (f.open(QIODevice::NewOnly)) f.write(k.arquivoConcorrente);
        }
        return k.respostaRemessa;
    }
    // Details "1" + slip number (positions 2-9) + "06" paid or another code +
    // amount in cents (positions 12-21); a detail with "X" at position 2 is
    // unreadable.
    bool LerRetorno(TRLBRemessa &c, const QStringList &linhas) const override
    {
        ++comportamento().leituras;
        for (int i = 1; i < linhas.size() - 1; ++i) {
            const QString &l = linhas[i];
            if (l.at(1) == u'X') {
                c.RejeitaLinha(i + 1, QStringLiteral("nosso número ilegível"));
                continue;
            }
            TRLBTitulo t;
            t.NossoNumero = l.mid(1, 8);
            t.OcorrenciaOriginal = l.mid(9, 2);
            t.DescricaoOcorrenciaOriginal = t.OcorrenciaOriginal + QStringLiteral("-LIQUIDACAO");
            t.Liquidado = t.OcorrenciaOriginal == QStringLiteral("06");
            t.ValorRecebido = Money::fromUnits(l.mid(11, 10).toLongLong());
            c.Titulos.Add(t);
            if (comportamento().falhaRetorno) throw std::runtime_error("falha do módulo");
        }
        return true;
    }
};

class ModuloMinimo : public TRLBancoModulo {
public:
    int GetImagem() const override { return 0; }
};

// Registers the test modules for the test and takes them out after it.
class ComModulos : public ::testing::Test {
protected:
    void SetUp() override
    {
        comportamento() = Comportamento{};
        RegistraModuloBanco(QStringLiteral("TRLBanco341"), [] { return std::make_unique<ModuloTeste>(); });
        RegistraModuloBanco(QStringLiteral("TRLBanco104"), [] { return std::make_unique<ModuloTeste>(); });
        RegistraModuloBanco(QStringLiteral("TRLBanco999"), [] { return std::make_unique<ModuloMinimo>(); });
    }
    void TearDown() override
    {
        for (const char *n : {"TRLBanco341", "TRLBanco104", "TRLBanco999"}) RetiraModuloBanco(QString::fromLatin1(n));
    }
};

// The message of the ErroBoleto the call throws; empty when it throws none.
template <class F>
QString mensagemDe(F &&f)
{
    try {
        f();
    } catch (const ErroBoleto &e) {
        return e.mensagem();
    }
    return {};
}

}  // namespace velkor::teste
