/*
 * Puts a test database and the session into a known state and gives tests short ways to read a
 * return and look at the result. SetUp fills the session, then the rows, then opens the
 * configuration list. A test hands bytes to le, which only reads them into a LeituraRetorno; the
 * import is a separate call the test makes with that reading. Codes are shared between the steps,
 * so the user, desk, chart account and slip account numbers must be changed together.
 */
#pragma once
// The ground of the return import: user 3 "ANA" with his own cash account 1
// and today's open desk 1; slip accounts 2 (bank 341) and 3 with their return
// generators; members 600 "MARIA DA SILVA", 601 "JOSE DE SOUZA" and 602 "ANA
// PEREIRA" (inactive, booklets of 12, plan 1) owing the titles of slip
// numbers 123 (100,00), 1235 and 1236 (89,90 each) on account 2. The return
// fixture "341_retorno_importacao.ret" reports 00000123 paid with 98,50, 1235
// confirmed, 1236 paid in full and 1237, which no title has.

#include "bancosteste.h"
#include "bancoteste.h"

#include "bankslips/retorno/importacaoretorno.h"
#include "core/base/sessao.h"
#include "core/database/cfglista.h"
#include "core/database/dm.h"

#include <QDate>
#include <QSqlQuery>

namespace velkor::teste {

// The session of user 3 as the import needs it.
inline void SessaoRetorno()
{
    auto &s = sessao();
    // These codes must match rows PreparaDadosRetorno inserts: collaborator 3, company 1, cash
    // account 1 and chart account 11. Fields not set here keep what the session held, so a test
    // that sets another one puts it back itself, as TarifasDosBancos does with Cfg_PlcTarBancaria.
    s.InfoUsuario.Usr_Codigo = 3;
    s.InfoUsuario.Usr_Nome = QStringLiteral("ANA");
    s.InfoUsuario.Usr_EmpCodigo = 1;
    s.InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1");
    s.InfoUsuario.Usr_CC = QStringLiteral("1");
    s.InfoCfg.Cfg_PclRecebimento = 11;
    s.InfoCfg.Cfg_QtdePclAut = 2;
}

inline void ContaBoletoRetorno(TDm &dm, int codigo, const char *nome)
{
    // cta_banco 4 is the bank's code in the bank table, not its number 341. Each account made here
    // has the same agency, account and carteira; only code and description differ.
    dm.executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_boleto, cta_banco, "
                              "cta_agencia, cta_conta, cta_carteira, cta_cnab) "
                              "values (?, ?, 1, 1, 4, '0057-1', '12345-7', '109', 1)"),
               {codigo, QString::fromLatin1(nome)});
}
inline void MembroRetorno(TDm &dm, qint64 codigo, const char *nome)
{
    // The contract number is derived from the code (600 gives 1600), so it stays unique while
    // codes do. Situation 2 keeps these members out of the pes_situacao = 1 count in pegadas.
    dm.executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_situacao, emp_codigo, "
                              "pla_codigo, cid_codigo, pes_qtdepcl, pes_dtvencimento, pes_dtcadastro, "
                              "pes_contrato) values (?, 1, ?, 2, 1, 1, 1, 12, ?, ?, ?)"),
               {codigo, QString::fromLatin1(nome), QDate(2026, 12, 5), QDate(2025, 12, 5), codigo + 1000});
}
// A monthly fee of the member, open, with its slip number on the account.
inline void TituloRetorno(TDm &dm, qint64 serie, qint64 pessoa, const char *nossoNumero, double valor, int conta = 2)
{
    // The instalment is fixed at 1, so the series alone identifies a title; baixaFora relies on
    // that. Series 700 gets document "DOC700".
    dm.executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, rpg_origem, "
                              "pes_codigo, emp_codigo, rpg_dtvencimento, rpg_valor, rpg_documento, "
                              "rpg_nossonumero, cta_codigo) values (?, 1, 1, 1, 1, ?, 1, ?, ?, ?, ?, ?)"),
               {serie, pessoa, QDate(2026, 12, 5), valor, QStringLiteral("DOC%1").arg(serie),
                QString::fromLatin1(nossoNumero), conta});
}

// The rows of the ground, on any connection (a server's too).
inline void PreparaDadosRetorno(TDm &dm)
{
    // Created before the transaction opens, so t covers the inserts alone. Firebird refuses to
    // create a generator that exists, so this function runs once per database.
    for (const char *g : {"create generator gen_retcta2", "create generator gen_retcta3"})
        dm.executa(QString::fromLatin1(g));
    Transacao t(dm);
    // Rows come before those that name them: cost centre 7 before company 1, and both company and
    // cash account 1 before collaborator 3. Keep that order when adding one.
    const char *comandos[] = {
        "insert into centrocusto (ctc_codigo, ctc_descricao) values (7, 'SEDE')",
        "insert into empresa (emp_codigo, emp_razao, emp_fantasia, ctc_codigo) values (1, 'EMPRESA', 'LOJA', 7)",
        "insert into planoconta (plc_codigo, plc_descricao, plc_natureza) values (11, 'MENSALIDADES', 'C')",
        "insert into plano (pla_codigo, pla_descricao, pla_valor, pla_taxa) values (1, 'FAMILIA', 89.90, 0)",
        "insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'MARINGA', 'PR')",
        "insert into conta (cta_codigo, cta_descricao, cta_tipo) values (1, 'CAIXA ANA', 0)",
        "insert into colaborador (col_codigo, col_nome, col_usuario, cta_codigo, emp_codigo) "
        "values (3, 'ANA', 'ANA', 1, 1)",
    };
    for (const char *c : comandos) dm.executa(QString::fromUtf8(c));
    ContaBoletoRetorno(dm, 2, "ITAU");
    ContaBoletoRetorno(dm, 3, "OUTRA");
    dm.executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) "
                              "values (1, 3, ?, '08:00')"),
               {QDate::currentDate()});
    MembroRetorno(dm, 600, "MARIA DA SILVA");
    MembroRetorno(dm, 601, "JOSE DE SOUZA");
    MembroRetorno(dm, 602, "ANA PEREIRA");
    // 123 is also the start of 1235 and 1236, so a match on leading digits alone would pick the
    // wrong title.
    TituloRetorno(dm, 700, 600, "123", 100.00);
    TituloRetorno(dm, 701, 601, "1235", 89.90);
    TituloRetorno(dm, 702, 602, "1236", 89.90);
    t.confirma();
}

inline constexpr const char *ArquivoRetorno = "341_retorno_importacao.ret";

class FixtureRetorno : public ComModulosBanco<ComBanco> {
protected:
    static constexpr const char *Arquivo = ArquivoRetorno;
    // Taken once per fixture object, so it holds still during a test.
    const QDate Hoje = QDate::currentDate();

    void SetUp() override
    {
        // The base goes first because the steps below use dm(). A derived fixture likewise calls
        // this SetUp before touching the ground's rows, as ImportacaoDoBanco does to update
        // accounts 2 and 3.
        ComModulosBanco::SetUp();
        SessaoRetorno();
        PreparaDadosRetorno(dm());
        AbreCfgLista(3);
    }

    void sql(const char *texto, const QVariantList &v = {}) { dm().executa(QString::fromUtf8(texto), v); }
    QVariant campo(const char *texto, const QVariantList &v = {})
    {
        // Gives the first column of the first row, or an invalid QVariant when there is no row.
        QSqlQuery q = dm().executa(QString::fromUtf8(texto), v);
        return q.next() ? q.value(0) : QVariant();
    }
    // No row and a null both turn into 0, so a zero is conclusive only with a select count(*).
    int quantos(const char *texto, const QVariantList &v = {}) { return campo(texto, v).toInt(); }

    // The title settled elsewhere: nothing pending.
    void baixaFora(qint64 serie)
    {
        // Copies the pending value as the amount settled, 89,90 for an untouched title 701, under
        // desk -1 instead of the open desk 1. An unknown series selects no row and inserts
        // nothing, without an error.
        dm().executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                                    "bxa_dtbaixa) select gen_id(gen_Baixa,1), rpg_codigo, rpg_parcela, -1, "
                                    "rpg_vlrpendente, current_date from recpag where rpg_codigo = ? and rpg_parcela = 1"),
                     {serie});
    }

    retorno::LeituraRetorno le(const QByteArray &dados, int conta = 2, const char *nome = Arquivo,
                               retorno::Modo modo = retorno::Modo::Importacao)
    {
        retorno::LeituraRetorno r;
        const Desfecho d = retorno::LeRetornoDados(dm(), dados, QString::fromLatin1(nome), conta, modo, &r);
        // EXPECT and not ASSERT, since a GoogleTest ASSERT needs a function returning void. Bad
        // lines do not fail this check: they come back in linhasRuins, for the test to look at.
        EXPECT_TRUE(d.ok()) << qPrintable(d.texto);
        return r;
    }
    retorno::LeituraRetorno leFixture(int conta = 2) { return le(fixtureBoleto(Arquivo), conta); }

    // What an import leaves behind, to tell that a refused one left nothing.
    QList<int> pegadas()
    {
        // Take it before and after and compare the whole lists; the position that differs tells
        // which table changed. These are counts, so a changed amount in an existing row does not
        // show.
        return {quantos("select count(*) from baixa"),
                quantos("select count(*) from bancocaixa"),
                quantos("select count(*) from retornobanco"),
                quantos("select count(*) from retornobancoevento"),
                quantos("select count(*) from recpag where rpg_ocoboleto is not null or ret_codigo is not null"),
                quantos("select count(*) from pessoa where pes_situacao = 1"),
                quantos("select count(*) from recpag where rpg_vlrpendente = 0")};
    }
};

}  // namespace velkor::teste
