// Removals: the due date proposed from the member's due day, the title and
// its cost-centre share written together, refusals and failures that leave
// nothing, what the member record and the voucher read back, the removals of
// a collector's members.

#include "fixtureremocao.h"

#include "core/database/linhas.h"
#include "members/fichaassociado.h"
#include "members/parcelas.h"
#include "members/valeremocao.h"
#include "services/remocoes.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Checks the due date rule on its own, then saves removals with GravaRemocao and follows them
// through the tables, the voucher, the member's record and the collector's list, up to their
// deletion. A save writes a title in recpag and its share in rpgctcusto as one unit, so the
// failure test expects both or neither. The title's series and the removal's number are taken one
// after the other from the same sequence, and GravaRemocao hands both back in the struct it
// receives.
TEST(VencimentoRemocao, DiaDeCobrancaDoAssociado)
{
    const struct {
        int dia;
        QDate hoje, esperado;
    } casos[] = {
        {5, {2026, 6, 10}, {2026, 7, 5}},     // day already past: next month
        {10, {2026, 6, 10}, {2026, 6, 10}},   // today's day: this month
        {25, {2026, 6, 10}, {2026, 6, 25}},
        {5, {2026, 12, 20}, {2027, 1, 5}},    // across the year
        {31, {2026, 4, 10}, {2026, 4, 30}},   // a day the month lacks: its last day
        {30, {2026, 1, 31}, {2026, 2, 28}},
        {29, {2028, 1, 30}, {2028, 2, 29}},
        {31, {2026, 4, 30}, {2026, 4, 30}},   // the 31st stands on a 30-day month's last day
    };
    for (const auto &c : casos)
        EXPECT_EQ(ProximoVencimentoNoDia(c.dia, c.hoje), c.esperado) << c.dia << " " << c.hoje.toString().toStdString();
    // Day 0 stands for a member without a billing day and gives an invalid date, not a guess.
    EXPECT_FALSE(ProximoVencimentoNoDia(0, {2026, 6, 10}).isValid());
}

class Remocoes : public FixtureRemocao {};

TEST_F(Remocoes, GravaTituloERateioComNumeroSeguinteAoDaSerie)
{
    DadosRemocao r = remocao();
    const Desfecho d = GravaRemocao(dm(), r);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, RemocaoCadastrada);
    // The first save takes two consecutive values: the series for the title and the next one for
    // the removal.
    EXPECT_EQ(r.numero, r.serie + 1);
    const Linhas l = LeLinhas(dm(), QStringLiteral("select * from recpag where rpg_codigo = ?"), {r.serie});
    // The lambda below reads row 0, so the test must not go on without it.
    ASSERT_EQ(l.tamanho(), 1);
    const auto v = [&l](const char *c) { return l.valor(0, QString::fromLatin1(c)); };
    EXPECT_EQ(v("RPG_ORIGEM").toInt(), 1);
    EXPECT_EQ(v("RPG_NATUREZA").toInt(), 2);
    EXPECT_EQ(v("RPG_TIPO").toInt(), 1);
    EXPECT_EQ(v("RPG_PARCELA").toInt(), 1);
    EXPECT_EQ(v("COL_CODCOBRADOR").toInt(), 9);
    EXPECT_EQ(v("EMP_CODIGO").toInt(), 1);
    EXPECT_EQ(v("PLC_CODIGO").toInt(), 41);
    EXPECT_EQ(v("RPG_DTEMISSAO").toDate(), QDate(2026, 6, 10));
    // The member's due day is the 5th, already past on 10 June, so the due date is 5 July; the
    // collection date starts out equal to it.
    EXPECT_EQ(v("RPG_DTVENCIMENTO").toDate(), QDate(2026, 7, 5));
    EXPECT_EQ(v("RPG_DTCOBRANCA").toDate(), QDate(2026, 7, 5));
    EXPECT_EQ(Money::fromVariant(v("RPG_VALOR")).toBr(), QStringLiteral("150,00"));
    // Nothing has been paid yet, so the pending amount equals the full value.
    EXPECT_EQ(Money::fromVariant(v("RPG_VLRPENDENTE")).toBr(), QStringLiteral("150,00"));
    // The document is named after the removal's number, not the title's series; the two differ by
    // one.
    EXPECT_EQ(v("RPG_DOCUMENTO").toString(), QStringLiteral("REM ") + QString::number(r.numero));
    EXPECT_EQ(v("REM_CODIGO").toLongLong(), r.numero);
    EXPECT_EQ(v("RPG_PCLDESC").toString(), QStringLiteral("01/01"));
    EXPECT_EQ(v("RPG_ENDERECOREMOCAO").toString(), QStringLiteral("RUA A, 10 - ZONA 7"));
    EXPECT_EQ(v("RPG_LOCALREMOCAO").toString(), QStringLiteral("HOSPITAL CENTRAL"));
    EXPECT_EQ(v("RPG_HISTORICO").toString(), QStringLiteral("Levar cadeira de rodas"));
    EXPECT_EQ(v("RPG_HRREMOCAO").toString(), QStringLiteral("14:30"));
    EXPECT_EQ(v("RPG_DTREMOCAO").toDate(), QDate(2026, 6, 10));
    EXPECT_EQ(v("RPG_FONEREMOCAO").toString(), QStringLiteral("(44) 3222-0000"));
    EXPECT_EQ(v("RPG_CELULARREMOCAO").toString(), QStringLiteral("(44) 99999-1111"));
    EXPECT_EQ(v("RPG_MICROLOGGEROU").toString(), QStringLiteral("3 - ATENDENTE"));
    EXPECT_FALSE(v("RPG_DTHRGEROU").isNull());
    // Zero means that the person removed is the member himself; a dependant's code is stored in
    // the second half of this test.
    EXPECT_EQ(v("DEP_CODIGO").toInt(), 0);
    // A single share carries the whole 150 and is tied to the title by series and instalment.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ? and rpg_parcela = 1 and "
                                   "ctc_codigo = 6 and rpc_valor = 150"),
                    {r.serie}),
              1);

    // The next one takes the next pair.
    DadosRemocao outra = remocao();
    outra.dependente = 2;
    outra.removido = QStringLiteral("PEDRO DA SILVA");
    ASSERT_TRUE(GravaRemocao(dm(), outra).ok());
    // The first save used the series and the number after it, so this one begins two further on.
    // For example, 10 and 11 are followed by 12 and 13.
    EXPECT_EQ(outra.serie, r.serie + 2);
    EXPECT_EQ(outra.numero, r.serie + 3);
    EXPECT_EQ(conta(QStringLiteral("select dep_codigo from recpag where rpg_codigo = ?"), {outra.serie}), 2);
    EXPECT_EQ(campo(QStringLiteral("select rpg_removido from recpag where rpg_codigo = ?"), {outra.serie}).toString(),
              QStringLiteral("PEDRO DA SILVA"));
}

TEST_F(Remocoes, RecusasEFalhasNaoGravamNada)
{
    DadosRemocao vazia;
    const Desfecho d = GravaRemocao(dm(), vazia);
    EXPECT_FALSE(d.ok());
    // An empty request is told about all the missing fields at once, in this order, and not one at
    // a time.
    EXPECT_EQ(d.campos, (QStringList{"Data", "Associado", "Hora", "Endereço", "Vencimento", "Destino", "Valor"}));
    DadosRemocao semRemovido = remocao();
    // Everything else is filled in here, which shows that the name of the person removed is
    // required by itself.
    semRemovido.removido.clear();
    EXPECT_FALSE(GravaRemocao(dm(), semRemovido).ok());
    const qint64 antes = gerador();
    EXPECT_EQ(titulos(), 0);

    // The share fails after the title was written: neither survives.
    executa("create exception e_teste 'rateio recusado'");
    // The trigger makes the insert of the share fail, which is the second write of the save, so
    // the title is already in the transaction when the error comes.
    executa("create trigger tg_teste for rpgctcusto before insert as begin exception e_teste; end");
    errosEsperados = true;
    DadosRemocao r = remocao();
    const Desfecho falha = GravaRemocao(dm(), r);
    EXPECT_TRUE(falha.falhou());
    // Series and number are zero after a failure, so the caller is not left holding codes of a
    // title that doesn't exist.
    EXPECT_EQ(r.serie, 0);
    EXPECT_EQ(r.numero, 0);
    EXPECT_EQ(titulos(), 0);
    EXPECT_EQ(rateios(), 0);
    // Firebird generators are not undone by a rollback, so the value may have moved on; the test
    // only requires that it didn't go back.
    EXPECT_GE(gerador(), antes);
}

TEST_F(Remocoes, MembroPropostaERemoviveis)
{
    const auto m = CarregaMembroRemocao(dm(), Contrato);
    // The result may be empty, as for an unknown contract further down, so it is checked before
    // being dereferenced.
    ASSERT_TRUE(m);
    EXPECT_EQ(m->codigo, Membro);
    EXPECT_EQ(m->cidade, QStringLiteral("MARINGA - PR"));
    EXPECT_EQ(EnderecoProposto(*m), QStringLiteral("RUA A, 10 - ZONA 7"));
    EXPECT_EQ(m->cobrador, 9);
    EXPECT_EQ(m->diaCobranca, 5);  // stored without a day: his next due date's
    // His billing day as stored, not the shorter month's end his next due date was cut to.
    executa("update pessoa set pes_diacobranca = 31, pes_dtvencimento = '2026-04-30' where pes_natureza = 1");
    EXPECT_EQ(CarregaMembroRemocao(dm(), Contrato)->diaCobranca, 31);
    executa("update pessoa set pes_diacobranca = null, pes_dtvencimento = null where pes_natureza = 1");
    // With neither a billing day nor a due date to take it from, the day is 0, the value for which
    // ProximoVencimentoNoDia gives no date.
    EXPECT_EQ(CarregaMembroRemocao(dm(), Contrato)->diaCobranca, 0);
    executa("update pessoa set pes_dtvencimento = '2026-07-05' where pes_natureza = 1");
    EXPECT_FALSE(CarregaMembroRemocao(dm(), 9999));
    executa("update dependente set dep_excluido = 1 where dep_codigo = 2");
    // A supplier with the member's code is nobody to remove.
    executa("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (500, 2, 'AAA FORNECEDOR')");
    // The member comes first, with dependant code 0, followed by the dependants not marked as
    // deleted. Dependant 2 was just marked, so two people remain.
    const auto p = RemoviveisDoMembro(dm(), Membro);
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].dependente, 0);
    EXPECT_EQ(p[0].nome, QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(p[1].nome, QStringLiteral("MARIA DA SILVA"));
    // Without a district the member is not found.
    executa("update pessoa set bai_codigo = null where pes_codigo = 500");
    EXPECT_FALSE(CarregaMembroRemocao(dm(), Contrato));
}

TEST_F(Remocoes, FichaEComprovanteLeemORemovidoEAFichaExclui)
{
    DadosRemocao r = remocao();
    ASSERT_TRUE(GravaRemocao(dm(), r).ok());
    // The voucher is looked up by the removal's number, not by the series of its title.
    const Linhas comprovante = CarregaRemocao(dm(), r.numero);
    ASSERT_EQ(comprovante.tamanho(), 1);
    EXPECT_EQ(comprovante.valor(0, QStringLiteral("RPG_REMOVIDO")).toString(), QStringLiteral("JOSE DA SILVA"));
    auto relatorio = RelatorioRemocao(comprovante);
    ASSERT_TRUE(relatorio);

    const Linhas aba = LeAbaFicha(dm(), AbaFicha::Remocao, Membro);
    ASSERT_EQ(aba.tamanho(), 1);
    // Builds the title from the row of the record's tab, the same value that ExcluiRemocao then
    // receives, so this also proves that the tab reads enough to delete by.
    const TituloFicha t = TituloDaLinha(aba, 0);
    EXPECT_EQ(t.remocao, r.numero);
    EXPECT_EQ(t.serie, r.serie);
    const Desfecho d = ExcluiRemocao(dm(), Membro, t, QStringLiteral("FrmCadAssociado"));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(titulos(), 0);
    // The share must go with its title; a row left behind would still charge the cost centre for a
    // removal that is gone.
    EXPECT_EQ(rateios(), 0);
}

TEST_F(Remocoes, RelatorioPorCobradorSituacaoEEmpresa)
{
    DadosRemocao aberta = remocao(), recebida = remocao();
    recebida.valor = br("80,00");
    ASSERT_TRUE(GravaRemocao(dm(), aberta).ok());
    ASSERT_TRUE(GravaRemocao(dm(), recebida).ok());
    // Paying the only instalment of the 80,00 removal leaves one pending and one paid, which is
    // what tells the situations apart.
    paga(recebida.serie, 1);
    const struct {
        SituacaoRemocao situacao;
        // An empty text puts no restriction on the company, while "2" leaves out both removals,
        // which belong to company 1.
        const char *empresas;
        int cobrador;
        int linhas;
    } casos[] = {
        {SituacaoRemocao::Todos, "", 9, 2},     {SituacaoRemocao::Pendente, "", 9, 1},
        {SituacaoRemocao::Pago, "", 9, 1},      {SituacaoRemocao::Todos, "2", 9, 0},
        {SituacaoRemocao::Todos, "1,2", 9, 2},  {SituacaoRemocao::Todos, "1", 8, 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(RemocoesDoCobrador(dm(), c.cobrador, c.situacao, QString::fromLatin1(c.empresas)).size(), c.linhas) << int(c.situacao);
    const auto pagas = RemocoesDoCobrador(dm(), 9, SituacaoRemocao::Pago, {});
    ASSERT_EQ(pagas.size(), 1);
    // The value identifies which of the two came back: 80,00 is the paid one.
    EXPECT_EQ(pagas[0].valor.toBr(), QStringLiteral("80,00"));
    EXPECT_EQ(pagas[0].contrato, Contrato);
}

}  // namespace
}  // namespace velkor::teste
