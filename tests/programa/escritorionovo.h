#pragma once
// An office on a new database as its first user sets it up, through the
// rules its screens call: whoever does it works as the support session; a
// row of a code table as its editor saves it; the company "PAZ" in its city
// and cost centre; a chart account; a permission level; an account; the
// cashier; a user logging in.

#include "bancoteste.h"

#include "admin/cadastros.h"
#include "admin/colaborador.h"
#include "admin/empresa.h"
#include "admin/login.h"
#include "admin/nivelpermissao.h"
#include "core/base/sessao.h"
#include "core/database/registros.h"
#include "core/shell/velkor.h"
#include "finance/centroscusto.h"
#include "finance/contas.h"
#include "finance/planocontas.h"

#include <QTime>

namespace velkor::teste {

class EscritorioNovo : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        RegistraDescricoesCadastros();
        respostaPergunta = BotaoSim;
    }

    qint64 registro(const DescricaoRegistro &d, const ValoresRegistro &valores)
    {
        qint64 codigo = 0;
        const Desfecho r = GravaRegistro(dm(), d, ModoCadastro::Inclusao, codigo, valores, d.tituloEditor);
        EXPECT_TRUE(r.ok()) << d.nome.toStdString() << ": " << r.texto.toStdString();
        return codigo;
    }
    static QString hora() { return QTime::currentTime().toString(QStringLiteral("HH:mm")); }

    // The support session, then the company in MARINGA-PR with cost centre
    // SEDE (the city's code in `cidade`); its code 0 when refused.
    Empresa empresaNova(qint64 &cidade)
    {
        sessao().InfoUsuario.Usr_Codigo = 0;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("SUPORTE");
        sessao().SessaoSuporte = true;
        cidade =
            registro(Registro(QStringLiteral("Cidade")), {{QStringLiteral("cid_descricao"), QStringLiteral("MARINGA")},
                                                          {QStringLiteral("cid_uf"), QStringLiteral("PR")}});
        return empresaNaCidade(cidade, QStringLiteral("FUNERARIA PAZ LTDA"), QStringLiteral("PAZ"),
                               QStringLiteral("SEDE"));
    }
    // A company of the city with a cost centre of its own; its code 0 when refused.
    Empresa empresaNaCidade(qint64 cidade, const QString &razao, const QString &fantasia, const QString &centroCusto)
    {
        const qint64 centro = registro(DescricaoCentroCusto(), {{QStringLiteral("ctc_descricao"), centroCusto}});
        Empresa e;
        e.razao = razao;
        e.fantasia = fantasia;
        e.cidCodigo = int(cidade);
        e.ctcCodigo = int(centro);
        e.geradorAssoc = GeradorAssociado;
        e.parametro.carne = LeiauteCarneNovaEmpresa;
        const Desfecho d = ConfirmaEmpresa(dm(), e);
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        if (!d.ok()) e.codigo = 0;
        return e;
    }

    // A chart account as its editor saves it; its code 0 when refused.
    int contaPlano(const char *conta, const char *descricao, const char *natureza)
    {
        PlanoConta p;
        p.conta = QString::fromLatin1(conta);
        p.descricao = QString::fromLatin1(descricao);
        p.natureza = QString::fromLatin1(natureza);
        const Desfecho d = GravaPlanoConta(dm(), ModoCadastro::Inclusao, p);
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        return d.ok() ? int(p.codigo) : 0;
    }
    // A permission level with nothing ticked; 0 when refused.
    int nivelNovo(const QString &nome)
    {
        int nivel = 0;
        EditorNivel direitos;
        const Desfecho d =
            GravaNivel(dm(), ModoCadastro::Inclusao, nivel, nome, direitos, QStringLiteral("Nível de permissão"));
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        return d.ok() ? nivel : 0;
    }
    // An account the companies in `visualiza` see; its code 0 when refused.
    ContaCorrente contaNova(const QString &descricao, int tipo, const QString &visualiza)
    {
        ContaCorrente c;
        c.descricao = descricao;
        c.tipo = tipo;
        c.empVisualiza = visualiza;
        const Desfecho d = GravaConta(dm(), ModoCadastro::Inclusao, c, 0);
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        if (!d.ok()) c.codigo = 0;
        return c;
    }

    // ANA, the company's cashier on the level, user "ANA" with password
    // "SEGREDO", working all day; her cash account still to be given.
    static DadosColaborador colaboradoraAna(const Empresa &e, qint64 cidade, int nivel)
    {
        DadosColaborador ana = NovoColaborador(QDate::currentDate());
        ana.nome = QStringLiteral("ANA PEREIRA");
        ana.cidade = int(cidade);
        ana.empresa = e.codigo;
        ana.empVisualiza = {e.codigo};
        ana.usuario = QStringLiteral("ANA");
        ana.senhaEditada = true;
        ana.senhaDigitada = QStringLiteral("SEGREDO");
        ana.nivel = nivel;
        ana.parametro.tipoCaixa = 1;
        ana.hrInicial = ana.hrSabInicial = QStringLiteral("00:01");
        ana.hrFinal = ana.hrSabFinal = QStringLiteral("23:59");
        return ana;
    }

    // The support session ends and the user logs in; the program loads its
    // configuration and his company, whose short name is given (empty when
    // the login failed).
    QString entra(const QString &usuario, const QString &senha)
    {
        sessao().SessaoSuporte = false;
        TLogin login(dm());
        const RespostaLogin r = login.imEntrarClick(usuario, senha);
        EXPECT_EQ(r.resultado, ResultadoLogin::Concluido) << r.mensagem.toStdString();
        if (r.resultado != ResultadoLogin::Concluido) return {};
        CarregaConfSessao();
        return CarregaEmpSessao();
    }
};

}  // namespace velkor::teste
