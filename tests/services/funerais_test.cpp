// Funeral records: totals, the save of the row, items and titles in one
// transaction, the rewrite of mode 2, the delete, and the refusals that keep
// paid titles and billing to nobody out.

#include "duasmesas.h"
#include "fixtureservicos.h"
#include "gravacaoemcurso.h"

#include "core/database/linhas.h"
#include "members/tituloretido.h"
#include "services/funerais.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

TEST(TotaisFuneral, DescontoAcimaDoSubtotal)
{
    const QList<ItemFuneral> itens = {{1, {}, Quantidade::fromInt(2), *PrecoUnitario::fromBr(u"25,005"), {}},
                                      {2, {}, Quantidade::fromInt(1), PrecoUnitario::fromInt(50), {}}};
    QList<ItemFuneral> calculados = itens;
    for (auto &i : calculados) i.total = TotalItem(i.qtde, i.unitario);
    EXPECT_EQ(calculados[0].total.toBr(), QStringLiteral("50,01"));
    const struct {
        const char *desconto, *anterior, *fica, *total;
    } casos[] = {
        {"30,00", "0,00", "30,00", "70,01"},
        {"150,00", "0,00", "100,01", "0,00"},  // the total shown before: all of it
        {"150,00", "20,00", "80,01", "20,00"},  // the total shown before: sub-total less the discount in force
        {"100,01", "0,00", "100,01", "0,00"},
    };
    for (const auto &c : casos) {
        const TotaisFuneral t = CalculaTotaisFuneral(calculados, br(c.desconto), br(c.anterior));
        EXPECT_EQ(t.subtotal.toBr(), QStringLiteral("100,01"));
        EXPECT_EQ(t.desconto.toBr(), QString::fromLatin1(c.fica)) << c.desconto << " " << c.anterior;
        EXPECT_EQ(t.total.toBr(), QString::fromLatin1(c.total)) << c.desconto << " " << c.anterior;
    }
}

class Funerais : public FixtureServicos {
protected:
    Linhas titulos(qint64 serie)
    {
        return LeLinhas(dm(), QStringLiteral("select rpg_parcela, rpg_valor, rpg_dtvencimento, rpg_dtcobranca, rpg_pcldesc, "
                                             "rpg_origem, rpg_natureza, rpg_tipo, rpg_documento, rpg_historico, plc_codigo, "
                                             "pes_codigo, emp_codigo, rpg_dtemissao from recpag where rpg_codigo = ? "
                                             "order by rpg_parcela"),
                        {serie});
    }
    DadosFuneral gravado(int parcelas)
    {
        DadosFuneral f = funeral();
        f.parcelas = parcelas;
        f.formaPgto = parcelas > 1 ? 1 : 0;
        EXPECT_TRUE(GeraParcelasFuneral(f.total, parcelas, QDate(2026, 1, 31), f.financeiro).ok());
        const Desfecho d = GravaFuneral(dm(), ModoCadastro::Inclusao, f);
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        return f;
    }
};

TEST_F(Funerais, InclusaoGravaLinhaItensETitulos)
{
    const DadosFuneral f = gravado(3);
    ASSERT_GT(f.codigo, 0);
    ASSERT_GT(f.serie, 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from funeral where ful_codigo = ? and rpg_codigo = ? and "
                                   "col_codigo = 3 and ful_total = 1000 and pes_codigo = 500 and dep_codigo = 0"),
                    {f.codigo, f.serie}),
              1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from funeralitens where ful_codigo = ?"), {f.codigo}), 2);
    const Linhas t = titulos(f.serie);
    ASSERT_EQ(t.tamanho(), 3);
    const char *valores[] = {"333,33", "333,33", "333,34"};
    const QDate datas[] = {QDate(2026, 1, 31), QDate(2026, 2, 28), QDate(2026, 3, 31)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.valor(i, "RPG_PARCELA").toInt(), i + 1);
        EXPECT_EQ(Money::fromVariant(t.valor(i, "RPG_VALOR")).toBr(), QString::fromLatin1(valores[i]));
        EXPECT_EQ(t.valor(i, "RPG_DTVENCIMENTO").toDate(), datas[i]);
        EXPECT_EQ(t.valor(i, "RPG_DTCOBRANCA").toDate(), datas[i]);
        EXPECT_EQ(t.valor(i, "RPG_PCLDESC").toString(), QStringLiteral("0%1/03").arg(i + 1));
        EXPECT_EQ(t.valor(i, "RPG_ORIGEM").toInt(), 4);
        EXPECT_EQ(t.valor(i, "RPG_NATUREZA").toInt(), 7);
        EXPECT_EQ(t.valor(i, "RPG_TIPO").toInt(), 1);
        EXPECT_EQ(t.valor(i, "RPG_DOCUMENTO").toString(), QStringLiteral("FUNERAL"));
        EXPECT_EQ(t.valor(i, "RPG_HISTORICO").toString(), QStringLiteral("REC. DO FUNERAL DE JOSE DA SILVA"));
        EXPECT_EQ(t.valor(i, "PLC_CODIGO").toInt(), 40);
        EXPECT_EQ(t.valor(i, "PES_CODIGO").toInt(), 500);
        EXPECT_EQ(t.valor(i, "EMP_CODIGO").toInt(), 1);
        EXPECT_EQ(t.valor(i, "RPG_DTEMISSAO").toDate(), QDate(2026, 1, 31));
    }
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ?"), {f.serie}), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from logsql")), 0);

    const auto lido = CarregaFuneral(dm(), f.codigo);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->itens.size(), 2);
    EXPECT_EQ(lido->itens[0].descricao, QStringLiteral("URNA"));
    EXPECT_EQ(lido->financeiro.size(), 3);
    EXPECT_EQ(SomaParcelas(lido->financeiro), Money::fromInt(1000));
    EXPECT_EQ(lido->pagadorCpf, QStringLiteral("529.982.247-25"));
}

TEST_F(Funerais, AVistaSemParcelasEParcelasManuais)
{
    // "A VISTA": one title of the whole total on the first due date.
    const DadosFuneral vista = gravado(1);
    Linhas t = titulos(vista.serie);
    ASSERT_EQ(t.tamanho(), 1);
    EXPECT_EQ(Money::fromVariant(t.valor(0, "RPG_VALOR")), Money::fromInt(1000));
    EXPECT_EQ(t.valor(0, "RPG_DTVENCIMENTO").toDate(), QDate(2026, 1, 31));

    // Items without instalments: no title, but the series is drawn.
    DadosFuneral sem = funeral();
    ASSERT_TRUE(GravaFuneral(dm(), ModoCadastro::Inclusao, sem).ok());
    EXPECT_GT(sem.serie, 0);
    EXPECT_EQ(titulos(sem.serie).tamanho(), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from funeralitens where ful_codigo = ?"), {sem.codigo}), 2);

    // Three lines added by hand with "Parcelas" left at 1.
    DadosFuneral manual = funeral();
    manual.financeiro = {{QDate(2026, 2, 1), br("500,00")}, {QDate(2026, 3, 1), br("250,00")},
                         {QDate(2026, 4, 1), br("250,00")}};
    ASSERT_TRUE(GravaFuneral(dm(), ModoCadastro::Inclusao, manual).ok());
    t = titulos(manual.serie);
    ASSERT_EQ(t.tamanho(), 3);
    // Labelled over the lines saved, as the generated ones are.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(t.valor(i, "RPG_PCLDESC").toString(), QStringLiteral("%1/03").arg(i + 1, 2, 10, QChar(u'0')));
}

TEST_F(Funerais, RecusasNaoGravamNada)
{
    const auto recusa = [this](DadosFuneral f, const QString &texto) {
        const Desfecho d = GravaFuneral(dm(), ModoCadastro::Inclusao, f);
        EXPECT_FALSE(d.ok()) << texto.toStdString();
        EXPECT_TRUE(d.texto.contains(texto)) << d.texto.toStdString();
        EXPECT_EQ(conta(QStringLiteral("select count(*) from funeral")), 0);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), 0);
    };
    DadosFuneral f = funeral();
    f.financeiro = {{QDate(2026, 2, 1), br("999,99")}};
    recusa(f, QStringLiteral("A soma do financeiro tem que ser igual ao total do funeral, por favor verifique."));

    f = funeral();
    f.membro = 0;  // the contract resolved to nobody
    recusa(f, QStringLiteral("[Contrato]"));
    f = funeral();
    f.dependente = -1;
    f.falecido.clear();
    recusa(f, QStringLiteral("Selecione o falecido"));
    f = funeral();
    f.funeraria = 0;
    f.pagadorRg.clear();
    recusa(f, QStringLiteral("[Funerária]"));
    f = funeral();
    f.pagadorCpf = QStringLiteral("111.222.333-44");
    recusa(f, QStringLiteral("CPF inválido"));
    f = funeral();
    f.desconto = br("1.000,01");
    f.total = f.subtotal - f.desconto;
    recusa(f, QStringLiteral("desconto"));
    f = funeral();
    f.parcelas = 0;
    f.financeiro = {{QDate(2026, 2, 1), br("1.000,00")}};
    recusa(f, SemQuantidadeParcelas);
}

TEST_F(Funerais, DependenteFalecidoLevaOCodigoDoTitular)
{
    DadosFuneral f = funeral();
    f.dependente = 1;
    f.falecido = QStringLiteral("MARIA DA SILVA");
    ASSERT_TRUE(GravaFuneral(dm(), ModoCadastro::Inclusao, f).ok());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from funeral where pes_codigo = 500 and dep_codigo = 1 and "
                                   "ful_falecido = 'MARIA DA SILVA'")),
              1);
}

TEST_F(Funerais, AlteracaoReescreveASerieInteira)
{
    DadosFuneral f = gravado(3);
    const qint64 serie = f.serie;
    f.parcelas = 2;
    ASSERT_TRUE(GeraParcelasFuneral(f.total, 2, QDate(2026, 5, 10), f.financeiro).ok());
    f.serie = 0;  // whatever the screen holds, the stored series stays
    f.localSepultamento = QStringLiteral("CEMITERIO MUNICIPAL");
    ASSERT_TRUE(GravaFuneral(dm(), ModoCadastro::Alteracao, f).ok());
    EXPECT_EQ(f.serie, serie);
    const Linhas t = titulos(serie);
    ASSERT_EQ(t.tamanho(), 2);
    EXPECT_EQ(t.valor(1, "RPG_PCLDESC").toString(), QStringLiteral("02/02"));
    EXPECT_EQ(campo(QStringLiteral("select ful_localsep from funeral where ful_codigo = ?"), {f.codigo}).toString(),
              QStringLiteral("CEMITERIO MUNICIPAL"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from funeral where ful_codigo = ? and col_codigo = 3"), {f.codigo}), 1);
}

// Two desks on a funeral: A writes only the fields and product lines it
// changed, each while B left it as A loaded it; the totals follow the lines
// as stored; the instalments go as a whole, only when A changed them and
// while they are still the ones A loaded; changes that no longer add up are
// refused.
TEST_F(Funerais, FuneralDeDuasMesasGravaSoOQueCadaUmaMudou)
{
    executa("insert into produto (pro_codigo, pro_descricao, pro_valor, pro_natureza) values (3, 'COROA', 150, 0)");
    const qint64 codigo = gravado(2).codigo;
    const teste::RegraDoRegistro<DadosFuneral> regra{
        [codigo](TDm &banco) { return CarregaFuneral(banco, codigo); },
        [](TDm &banco, DadosFuneral &f) { return GravaFuneral(banco, ModoCadastro::Alteracao, f); }};
    // A line added and the instalments made again for the new total, as the screen does.
    const auto coroa = [](DadosFuneral &f, int parcelas) {
        f.itens.append({3, QStringLiteral("COROA"), Quantidade::fromInt(1), PrecoUnitario::fromInt(150),
                        Money::fromInt(150)});
        f.subtotal = SomaItens(f.itens);
        f.total = f.subtotal - f.desconto;
        f.parcelas = parcelas;
        EXPECT_TRUE(GeraParcelasFuneral(f.total, parcelas, QDate(2026, 2, 28), f.financeiro).ok());
    };
    auto outra = banco().outraConexao();
    const teste::CasoDuasMesas<DadosFuneral> casos[] = {
        {"B mudou o local, A a quadra", [](DadosFuneral &f) { f.localSepultamento = QStringLiteral("CEMITERIO NOVO"); },
         [](DadosFuneral &f) { f.quadra = QStringLiteral("Q 7"); }, {},
         [](const DadosFuneral &f) {
             EXPECT_EQ(f.localSepultamento, QStringLiteral("CEMITERIO NOVO"));
             EXPECT_EQ(f.quadra, QStringLiteral("Q 7"));
         }},
        {"B incluiu uma coroa e refez as parcelas, A só mudou o responsável", [&](DadosFuneral &f) { coroa(f, 3); },
         [](DadosFuneral &f) { f.nomeResponsavel = QStringLiteral("MARIA"); }, {},
         [](const DadosFuneral &f) {
             EXPECT_EQ(f.itens.size(), 3);
             EXPECT_EQ(f.total, Money::fromInt(1150));
             EXPECT_EQ(f.financeiro.size(), 3);
             EXPECT_EQ(f.nomeResponsavel, QStringLiteral("MARIA"));
         }},
        {"B e A incluíram uma coroa e refizeram as parcelas", [&](DadosFuneral &f) {
             f.itens.removeLast();
             f.subtotal = SomaItens(f.itens);
             f.total = f.subtotal - f.desconto;
             EXPECT_TRUE(GeraParcelasFuneral(f.total, 2, QDate(2026, 2, 28), f.financeiro).ok());
         },
         [&](DadosFuneral &f) {
             f.itens.removeLast();
             coroa(f, 4);
             f.quadra = QStringLiteral("Q 9");
         },
         AlteradoOutraEstacao(QStringLiteral("\"Financeiro\"")),
         [](const DadosFuneral &f) {
             EXPECT_EQ(f.itens.size(), 2);
             EXPECT_EQ(f.financeiro.size(), 2);
             EXPECT_EQ(f.quadra, QStringLiteral("Q 7")) << "nothing of the refused save";
         }},
    };
    for (const auto &caso : casos) teste::DuasMesas(dm(), *outra, regra, caso);
}

TEST_F(Funerais, AlteracaoComTituloPagoOuFechadoRecusada)
{
    // The receipt is taken while the record is open: the save reads it again.
    DadosFuneral f = gravado(3);
    DadosFuneral tela = *CarregaFuneral(dm(), f.codigo);
    paga(f.serie, 1);
    ASSERT_TRUE(FuneralPossuiPagamento(dm(), f.serie));
    tela.localSepultamento = QStringLiteral("OUTRO");
    Desfecho d = GravaFuneral(dm(), ModoCadastro::Alteracao, tela);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, FuneralNaoAlteravel);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = ? and rpg_vlrpago > 0"), {f.serie}), 1);
    EXPECT_TRUE(campo(QStringLiteral("select ful_localsep from funeral where ful_codigo = ?"), {f.codigo}).isNull());
    d = ExcluiFuneral(dm(), f.codigo, QStringLiteral("Funeral"));
    EXPECT_EQ(d.texto, FuneralNaoExcluivel);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = ?"), {f.serie}), 3);

    DadosFuneral outro = gravado(2);
    dm().executa(QStringLiteral("insert into convenio (cvo_codigo, cvo_nome) values (1, 'EMPRESA')"));
    dm().executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (901, 'BANCO', 1)"));
    dm().executa(QStringLiteral("insert into fechamentoconvenio (fcv_codigo, cvo_codigo, fcv_refente, cta_codigo) "
                                "values (12, 1, '03/2024', 901)"));
    dm().executa(QStringLiteral("update recpag set fcv_codigo = 12 where rpg_codigo = ? and rpg_parcela = 2"),
                 {outro.serie});
    EXPECT_FALSE(FuneralPossuiPagamento(dm(), outro.serie));
    // The closing holds its instalment, not the funeral: instalments remade
    // over it are refused naming it; a save that leaves it alone goes through.
    DadosFuneral refeito = outro;
    ASSERT_TRUE(GeraParcelasFuneral(refeito.total, 2, QDate(2026, 3, 31), refeito.financeiro).ok());
    d = GravaFuneral(dm(), ModoCadastro::Alteracao, refeito);
    EXPECT_TRUE(d.recusou());
    EXPECT_TRUE(d.texto.contains(QStringLiteral("a parcela 02/02 do título %1 está no fechamento de convênio nº 12")
                                     .arg(outro.serie)))
        << d.texto.toStdString();
    EXPECT_TRUE(d.texto.contains(QStringLiteral("Retire-a do fechamento de convênio nº 12"))) << d.texto.toStdString();
    outro.localSepultamento = QStringLiteral("OUTRO");
    d = GravaFuneral(dm(), ModoCadastro::Alteracao, outro);
    EXPECT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = ? and fcv_codigo = 12"), {outro.serie}),
              1);
}

// A funeral instalment paid and then absorbed by a renegotiation still holds
// the money received: the list refuses to delete the funeral, as the save does.
TEST_F(Funerais, PagamentoDeTituloRenegociadoPrendeOFuneral)
{
    const DadosFuneral f = gravado(2);
    paga(f.serie, 1);
    dm().executa(QStringLiteral("update recpag set rpg_tipo = 3, rpg_agrupamento = 1 where rpg_codigo = ? "
                                "and rpg_parcela = 1"),
                 {f.serie});
    EXPECT_TRUE(FuneralPossuiPagamento(dm(), f.serie));
    EXPECT_EQ(ExcluiFuneral(dm(), f.codigo, QStringLiteral("Funeral")).texto, FuneralNaoExcluivel);
}

// What else holds an instalment (a slip at the bank, a renegotiation, a
// closing, a settlement of 0,00 by discount): the instalments are not remade
// over it and the funeral is not deleted, the refusal naming the instalment,
// what holds it and, for the save, what to do; every title stays as it was.
// Short of a settlement, a save that leaves the held instalment's line as it
// is goes through: the other fields, and the other instalments remade
// around it.
TEST_F(Funerais, TituloRetidoNaoERefeitoNemApagado)
{
    executa("insert into convenio (cvo_codigo, cvo_nome) values (1, 'EMPRESA')");
    executa("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (901, 'BANCO', 1)");
    executa("insert into fechamentoconvenio (fcv_codigo, cvo_codigo, fcv_refente, cta_codigo) values (12, 1, '03/2026', 901)");
    struct Caso {
        const char *nome;
        const char *prende;  // on instalment 1 of the series (?)
        const char *motivo;  // empty: the list's text of a settlement
        const char *como;    // what the save's refusal offers besides keeping the line
    };
    const Caso casos[] = {
        {"boleto enviado", "update recpag set rpg_nossonumero = '000123', rem_codigo = 7 where rpg_codigo = ? and rpg_parcela = 1",
         "tem boleto emitido (nosso número 000123) enviado na remessa nº 7", ""},
        {"só na remessa", "update recpag set rem_codigo = 7 where rpg_codigo = ? and rpg_parcela = 1",
         "foi enviada ao banco na remessa nº 7",
         "\nTire-a da remessa com \"Cancelar remessa\" na aba \"Mensalidades\" do associado."},
        {"renegociada", "update recpag set rpg_tipo = 3, rpg_agrupamento = 900 where rpg_codigo = ? and rpg_parcela = 1",
         "foi absorvida pela renegociação do título 900", ""},
        {"fechamento", "update recpag set fcv_codigo = 12 where rpg_codigo = ? and rpg_parcela = 1",
         "está no fechamento de convênio nº 12",
         "\nRetire-a do fechamento de convênio nº 12 com a tecla DELETE na tela \"Fechamento de convênio\" e grave-o."},
        {"baixa de 0,00 por desconto",
         "insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_desconto, bxa_dtbaixa) "
         "select gen_id(gen_Baixa,1), rpg_codigo, rpg_parcela, -1, rpg_valor, rpg_valor, current_date from recpag "
         "where rpg_codigo = ? and rpg_parcela = 1",
         "", ""},
    };
    // The instalments of the series (0: all of them) as stored.
    const auto estado = [this](qint64 serie, int parcela = 0) {
        QSqlQuery q = dm().executa(QStringLiteral("select rpg_parcela, rpg_valor, rpg_vlrpendente, rpg_tipo, pes_codigo, "
                                                  "rpg_historico, rpg_nossonumero, rem_codigo, fcv_codigo, "
                                                  "rpg_dtvencimento from recpag where rpg_codigo = ? and "
                                                  "(rpg_parcela = ? or ? = 0) order by rpg_parcela"),
                                   {serie, parcela, parcela});
        QStringList r;
        while (q.next())
            for (int c = 0; c < 10; ++c) r << q.value(c).toString();
        return r.join(u'|');
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const bool baixa = !*c.motivo;
        const DadosFuneral f = gravado(2);
        dm().executa(QString::fromUtf8(c.prende), {f.serie});
        const QString antes = estado(f.serie);
        const QString parcela = QStringLiteral("a parcela 01/02 do título %1 ").arg(f.serie);

        // "Desconto" 100,00, "Gerar parcelas" 2, F5.
        DadosFuneral tela = *CarregaFuneral(dm(), f.codigo);
        tela.desconto = br("100,00");
        tela.total = tela.subtotal - tela.desconto;
        ASSERT_TRUE(GeraParcelasFuneral(tela.total, 2, QDate(2026, 2, 28), tela.financeiro).ok());
        Desfecho d = GravaFuneral(dm(), ModoCadastro::Alteracao, tela);
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, baixa ? FuneralNaoAlteravel
                                 : FinanceiroFuneralRetido + QStringLiteral(": ") + parcela + QString::fromUtf8(c.motivo) +
                                       QStringLiteral(".\nRefaça-o mantendo essa parcela na linha 1, com vencimento "
                                                      "31/01/2026 e valor 500,00.") +
                                       QString::fromUtf8(c.como));
        EXPECT_EQ(estado(f.serie), antes);
        EXPECT_EQ(campo(QStringLiteral("select ful_desconto from funeral where ful_codigo = ?"), {f.codigo}).toInt(), 0);

        d = ExcluiFuneral(dm(), f.codigo, QStringLiteral("Funeral"));
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, baixa ? FuneralNaoExcluivel
                                 : FuneralNaoExcluivelPor + QStringLiteral(": ") + parcela + QString::fromUtf8(c.motivo));
        EXPECT_EQ(estado(f.serie), antes);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from funeral where ful_codigo = ?"), {f.codigo}), 1);

        // Only the burial place changed.
        tela = *CarregaFuneral(dm(), f.codigo);
        tela.localSepultamento = QStringLiteral("CEMITERIO NOVO");
        EXPECT_EQ(GravaFuneral(dm(), ModoCadastro::Alteracao, tela).ok(), !baixa);
        EXPECT_EQ(estado(f.serie), antes);

        // The discount taken by the second instalment alone, the held one kept in its line.
        const QString primeira = estado(f.serie, 1);
        tela = *CarregaFuneral(dm(), f.codigo);
        tela.desconto = br("100,00");
        tela.total = tela.subtotal - tela.desconto;
        tela.financeiro[1] = {QDate(2026, 3, 10), br("400,00")};
        d = GravaFuneral(dm(), ModoCadastro::Alteracao, tela);
        EXPECT_EQ(d.ok(), !baixa) << d.texto.toStdString();
        EXPECT_EQ(estado(f.serie, 1), primeira);
        const Linhas t = titulos(f.serie);
        ASSERT_EQ(t.tamanho(), 2);
        EXPECT_EQ(Money::fromVariant(t.valor(1, "RPG_VALOR")), baixa ? br("500,00") : br("400,00"));
        EXPECT_EQ(t.valor(1, "RPG_DTVENCIMENTO").toDate(), baixa ? QDate(2026, 2, 28) : QDate(2026, 3, 10));
        EXPECT_EQ(t.valor(1, "RPG_PCLDESC").toString(), QStringLiteral("02/02"));
    }
}

// A family's discount on a funeral whose every instalment has its slip
// printed (the member's slip issue numbers them with his fees), never sent:
// the slips bind the due dates they carry, not the values, so the remake
// writes the new values on them and lists each slip to print again. A slip
// at the bank still holds its value; a line dropped or moved off its printed
// due date is refused naming what may change.
TEST_F(Funerais, BoletoSoImpressoDeixaRefazerOValorEOListaParaImprimirDeNovo)
{
    const DadosFuneral f = gravado(3);
    executa("update pessoa set pes_contrato = 1500 where pes_codigo = 500 and pes_natureza = 1");
    dm().executa(QStringLiteral("update recpag set rpg_nossonumero = '0009' || rpg_parcela where rpg_codigo = ?"),
                 {f.serie});
    const auto valores = [&] {
        QStringList r;
        const Linhas t = titulos(f.serie);
        for (int i = 0; i < t.tamanho(); ++i)
            r << Money::fromVariant(t.valor(i, "RPG_VALOR")).toBr() + u' ' +
                     t.valor(i, "RPG_DTVENCIMENTO").toDate().toString(Qt::ISODate) + u' ' +
                     t.valor(i, "RPG_PCLDESC").toString();
        return r.join(u';');
    };
    const auto comDesconto = [&](const char *desconto, int parcelas) {
        DadosFuneral tela = *CarregaFuneral(dm(), f.codigo);
        tela.desconto = br(desconto);
        tela.total = tela.subtotal - tela.desconto;
        tela.parcelas = parcelas;
        EXPECT_TRUE(GeraParcelasFuneral(tela.total, parcelas, QDate(2026, 1, 31), tela.financeiro).ok());
        return tela;
    };

    DadosFuneral tela = comDesconto("100,00", 3);
    QList<BoletoParaReimprimir> reimprimir;
    Desfecho d = GravaFuneral(dm(), ModoCadastro::Alteracao, tela, &reimprimir);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, BoletosFuneralAReimprimir.arg(3));
    EXPECT_EQ(d.caixa, MsgAlerta);
    EXPECT_EQ(valores(), QStringLiteral("300,00 2026-01-31 01/03;300,00 2026-02-28 02/03;300,00 2026-03-31 03/03"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = ? and rpg_nossonumero = '0009' || "
                                   "rpg_parcela"),
                    {f.serie}),
              3);
    EXPECT_EQ(campo(QStringLiteral("select ful_total from funeral where ful_codigo = ?"), {f.codigo}).toInt(), 900);
    ASSERT_EQ(reimprimir.size(), 3);
    const BoletoParaReimprimir &b = reimprimir[2];
    EXPECT_EQ(b.contrato, QStringLiteral("1500"));
    EXPECT_EQ(b.titulo.nome(), QStringLiteral("a parcela 03/03 do título %1").arg(f.serie));
    EXPECT_EQ(b.titulo.nossoNumero, QStringLiteral("00093"));
    EXPECT_EQ(b.vencimento, QDate(2026, 3, 31));
    EXPECT_EQ(b.anterior, br("333,34"));
    EXPECT_EQ(b.valor, br("300,00"));

    struct Caso {
        const char *nome;
        const char *prende;  // on the series (?), before the remake
        const char *desconto;
        int parcelas;
        QString texto;
    };
    const QString parcela = QStringLiteral("O financeiro desse funeral não pode ser refeito assim: a parcela %1 do título ")
                                .arg(QStringLiteral("%1")) +
                            QString::number(f.serie);
    const Caso casos[] = {
        {"boleto enviado ao banco", "update recpag set rem_codigo = 7 where rpg_codigo = ? and rpg_parcela = 2", "150,00",
         3,
         parcela.arg(QStringLiteral("02/03")) +
             QStringLiteral(" tem boleto emitido (nosso número 00092) enviado na remessa nº 7.\nRefaça-o mantendo "
                            "essa parcela na linha 2, com vencimento 28/02/2026 e valor 300,00.")},
        {"linha impressa tirada", "update recpag set rem_codigo = 0 where rpg_codigo = ?", "150,00", 2,
         parcela.arg(QStringLiteral("03/03")) +
             QStringLiteral(" tem boleto emitido (nosso número 00093).\nRefaça-o mantendo essa parcela na linha 3, com "
                            "vencimento 31/03/2026 (o valor pode mudar: o boleto é impresso de novo).")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dm().executa(QString::fromUtf8(c.prende), {f.serie});
        const QString antes = valores();
        tela = comDesconto(c.desconto, c.parcelas);
        d = GravaFuneral(dm(), ModoCadastro::Alteracao, tela, &reimprimir);
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, c.texto);
        EXPECT_TRUE(reimprimir.isEmpty());
        EXPECT_EQ(valores(), antes);
    }
}

// A funeral's slips, one only printed, one sent to the bank: a discount
// taken on the lines that may change lists only the printed slip whose value
// changed, with its former and new value; a printed slip whose value stays
// is not listed, and with none listed the save says nothing more.
TEST_F(Funerais, SoOsBoletosImpressosQueMudaramDeValorVaoParaALista)
{
    struct Caso {
        const char *nome;
        const char *valores[3];
        QStringList lista;  // "instalment: former -> new"
    };
    const Caso casos[] = {
        {"impresso muda, enviado fica", {"283,33", "333,33", "283,34"}, {QStringLiteral("1: 333,33 -> 283,33")}},
        {"só a parcela livre muda", {"333,33", "333,33", "233,34"}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const DadosFuneral f = gravado(3);
        dm().executa(QStringLiteral("update recpag set rpg_nossonumero = '0001' where rpg_codigo = ? and rpg_parcela = 1"),
                     {f.serie});
        dm().executa(QStringLiteral("update recpag set rpg_nossonumero = '0002', rem_codigo = 7 where rpg_codigo = ? "
                                    "and rpg_parcela = 2"),
                     {f.serie});
        DadosFuneral tela = *CarregaFuneral(dm(), f.codigo);
        tela.desconto = br("100,00");
        tela.total = tela.subtotal - tela.desconto;
        const Linhas antes = titulos(f.serie);
        for (int i = 0; i < 3; ++i)
            tela.financeiro[i] = {antes.valor(i, "RPG_DTVENCIMENTO").toDate(), br(c.valores[i])};
        QList<BoletoParaReimprimir> reimprimir;
        const Desfecho d = GravaFuneral(dm(), ModoCadastro::Alteracao, tela, &reimprimir);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        EXPECT_EQ(d.texto, c.lista.isEmpty() ? QString() : BoletosFuneralAReimprimir.arg(c.lista.size()));
        QStringList lista;
        for (const BoletoParaReimprimir &b : reimprimir)
            lista << QStringLiteral("%1: %2 -> %3").arg(b.titulo.parcela).arg(b.anterior.toBr(), b.valor.toBr());
        EXPECT_EQ(lista, c.lista);
        const Linhas depois = titulos(f.serie);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Money::fromVariant(depois.valor(i, "RPG_VALOR")).toBr(), QString::fromUtf8(c.valores[i])) << i;
        EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = ? and rem_codigo = 7 "
                                       "and rpg_nossonumero = '0002'"),
                        {f.serie}),
                  1);
    }
}

// A save that changes what the titles carry reaches every title it did not
// remake: the deceased's name in the history and the record's date reach a
// title at the bank too; the member who pays does not, and with a title held
// the change of member is refused, naming it.
TEST_F(Funerais, ContratoEFalecidoAlteradosChegamAosTitulos)
{
    executa("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, emp_codigo, cid_codigo, pes_situacao) "
            "values (501, 1, 1501, 'ANTONIO SOUZA', 1, 1, 1)");
    const DadosFuneral f = gravado(2);
    DadosFuneral tela = *CarregaFuneral(dm(), f.codigo);
    tela.membro = 501;
    tela.dependente = 0;
    tela.falecido = QStringLiteral("ANTONIO SOUZA");
    Desfecho d = GravaFuneral(dm(), ModoCadastro::Alteracao, tela);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    Linhas t = titulos(f.serie);
    ASSERT_EQ(t.tamanho(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(t.valor(i, "PES_CODIGO").toLongLong(), 501);
        EXPECT_EQ(t.valor(i, "RPG_HISTORICO").toString(), QStringLiteral("REC. DO FUNERAL DE ANTONIO SOUZA"));
        EXPECT_EQ(t.valor(i, "RPG_PCLDESC").toString(), QStringLiteral("%1/02").arg(i + 1, 2, 10, QLatin1Char('0')));
    }

    dm().executa(QStringLiteral("update recpag set rpg_nossonumero = '000555' where rpg_codigo = ? and rpg_parcela = 2"),
                 {f.serie});
    tela = *CarregaFuneral(dm(), f.codigo);
    tela.membro = Membro;
    tela.falecido = QStringLiteral("JOSE DA SILVA");
    d = GravaFuneral(dm(), ModoCadastro::Alteracao, tela);
    EXPECT_EQ(d.texto, AssociadoFuneralRetido + QStringLiteral(": a parcela 02/02 do título %1 tem boleto emitido "
                                                               "(nosso número 000555).")
                                                    .arg(f.serie));
    t = titulos(f.serie);
    EXPECT_EQ(t.valor(0, "PES_CODIGO").toLongLong(), 501);
    EXPECT_EQ(t.valor(1, "RPG_HISTORICO").toString(), QStringLiteral("REC. DO FUNERAL DE ANTONIO SOUZA"));
    EXPECT_EQ(campo(QStringLiteral("select pes_codigo from funeral where ful_codigo = ?"), {f.codigo}).toLongLong(), 501);

    // The deceased typed wrong and the record's date: corrected, on every
    // title, the one with the slip keeping its number, value and due date.
    tela = *CarregaFuneral(dm(), f.codigo);
    tela.falecido = QStringLiteral("ANTONIO DE SOUZA");
    tela.dtLancamento = QDate(2026, 1, 30);
    d = GravaFuneral(dm(), ModoCadastro::Alteracao, tela);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    t = titulos(f.serie);
    ASSERT_EQ(t.tamanho(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(t.valor(i, "RPG_HISTORICO").toString(), QStringLiteral("REC. DO FUNERAL DE ANTONIO DE SOUZA"));
        EXPECT_EQ(t.valor(i, "RPG_DTEMISSAO").toDate(), QDate(2026, 1, 30));
        EXPECT_EQ(Money::fromVariant(t.valor(i, "RPG_VALOR")), br("500,00"));
    }
    EXPECT_EQ(t.valor(1, "RPG_DTVENCIMENTO").toDate(), QDate(2026, 2, 28));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = ? and rpg_parcela = 2 and "
                                   "rpg_nossonumero = '000555'"),
                    {f.serie}),
              1);
}

// Another desk writing the funeral's titles at the very moment of its save:
// a slip issue numbering an instalment, a receipt settling one. The save
// locks the titles before asking what holds them, so it waits for that desk,
// then reads what it wrote and refuses naming the instalment (never the
// engine's own error): the slip number and the receipt stay on their title.
TEST_F(Funerais, RefazerEsperaAEmissaoOuORecebimentoDoMesmoMomento)
{
    struct Caso {
        const char *nome;
        const char *outraMesa;  // on instalment 2 of the series (?)
        bool boleto;            // else a receipt
    };
    const Caso casos[] = {
        {"emissão de boleto",
         "update recpag set rpg_nossonumero = '000777', rpg_documento = '1500/2026' where rpg_codigo = ? and "
         "rpg_parcela = 2 and coalesce(rpg_nossonumero, '') = ''",
         true},
        {"recebimento no caixa",
         "insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_dtbaixa) "
         "select gen_id(gen_Baixa,1), rpg_codigo, rpg_parcela, -1, rpg_valor, current_date from recpag "
         "where rpg_codigo = ? and rpg_parcela = 2",
         false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const DadosFuneral f = gravado(2);
        DadosFuneral tela = *CarregaFuneral(dm(), f.codigo);
        tela.desconto = br("100,00");
        tela.total = tela.subtotal - tela.desconto;
        ASSERT_TRUE(GeraParcelasFuneral(tela.total, 3, QDate(2026, 2, 28), tela.financeiro).ok());
        const qint64 serie = f.serie;
        const QString sql = QString::fromUtf8(c.outraMesa);
        GravacaoEmCurso mesa(banco(), dm(), [serie, sql](TDm &outra) { outra.executa(sql, {serie}); });
        ASSERT_TRUE(mesa.segura()) << mesa.erro().toStdString();
        const Desfecho d = GravaFuneral(dm(), ModoCadastro::Alteracao, tela);
        EXPECT_TRUE(mesa.libera()) << "the save did not wait for the other desk: " << mesa.erro().toStdString();
        EXPECT_TRUE(d.recusou()) << d.texto.toStdString();
        EXPECT_EQ(d.texto, c.boleto ? FinanceiroFuneralRetido +
                                          QStringLiteral(": a parcela 02/02 do título %1 tem boleto emitido (nosso número "
                                                         "000777).\nRefaça-o mantendo essa parcela na linha 2, com "
                                                         "vencimento 28/02/2026 (o valor pode mudar: o boleto é impresso "
                                                         "de novo).")
                                              .arg(serie)
                                    : FuneralNaoAlteravel);
        const Linhas t = titulos(serie);
        ASSERT_EQ(t.tamanho(), 2) << "the series as it was";
        EXPECT_EQ(Money::fromVariant(t.valor(1, "RPG_VALOR")), br("500,00"));
        EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = ? and rpg_parcela = 2 and "
                                       "(rpg_nossonumero = '000777' or rpg_vlrpago > 0)"),
                        {serie}),
                  1);
        EXPECT_EQ(campo(QStringLiteral("select ful_desconto from funeral where ful_codigo = ?"), {f.codigo}).toInt(), 0);
    }
}

TEST_F(Funerais, ExclusaoApagaTudoComLogSql)
{
    const DadosFuneral f = gravado(3);
    const Desfecho d = ExcluiFuneral(dm(), f.codigo, QStringLiteral("Funeral"));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from funeral")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from funeralitens")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), 0);
    const Linhas log = LeLinhas(dm(), QStringLiteral("select log_acao, log_sql, log_tela from logsql order by log_codigo"));
    ASSERT_EQ(log.tamanho(), 3);
    EXPECT_EQ(log.valor(0, "LOG_ACAO").toString(), QStringLiteral("D"));
    EXPECT_TRUE(log.valor(0, "LOG_SQL").toString().contains(QStringLiteral("from recpag where rpg_codigo = %1").arg(f.serie)));
    EXPECT_EQ(log.valor(2, "LOG_TELA").toString(), QStringLiteral("Funeral"));

    // A funeral without titles can always go.
    DadosFuneral sem = funeral();
    ASSERT_TRUE(GravaFuneral(dm(), ModoCadastro::Inclusao, sem).ok());
    EXPECT_TRUE(ExcluiFuneral(dm(), sem.codigo, QStringLiteral("Funeral")).ok());
}

// The list's delete while the funeral's editor is saving it, its row held:
// the delete waits for the save and runs again instead of failing on the
// held row.
TEST_F(Funerais, ExclusaoEsperaASalvaDoCadastro)
{
    const DadosFuneral f = gravado(2);
    GravacaoEmCurso cadastro(
        banco(), dm(),
        [&f](TDm &b) {
            b.executa(QStringLiteral("select ful_codigo from funeral where ful_codigo = ? with lock"), {f.codigo});
            b.executa(QStringLiteral("update funeral set ful_localsep = 'OUTRO' where ful_codigo = ?"), {f.codigo});
        },
        QStringLiteral("delete from funeral "));
    ASSERT_TRUE(cadastro.segura()) << cadastro.erro().toStdString();
    const Desfecho d = ExcluiFuneral(dm(), f.codigo, QStringLiteral("Funeral"));
    EXPECT_TRUE(cadastro.libera()) << "the delete did not meet the save: " << cadastro.erro().toStdString();
    EXPECT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from funeral")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), 0);
}

TEST_F(Funerais, FiltrosDaLista)
{
    DadosFuneral aberto = funeral();
    ASSERT_TRUE(GravaFuneral(dm(), ModoCadastro::Inclusao, aberto).ok());
    DadosFuneral fechado = funeral();
    fechado.situacao = 1;
    fechado.terceirizado = 1;
    fechado.falecido = QStringLiteral("MARIA D'ÁVILA DA SILVA");  // stored with "´"
    fechado.dependente = 1;
    fechado.dtLancamento = QDate(2026, 3, 1);
    ASSERT_TRUE(GravaFuneral(dm(), ModoCadastro::Inclusao, fechado).ok());
    DadosFuneral nulo = funeral();
    ASSERT_TRUE(GravaFuneral(dm(), ModoCadastro::Inclusao, nulo).ok());
    dm().executa(QStringLiteral("update funeral set ful_situacao = null where ful_codigo = ?"), {nulo.codigo});

    const auto lista = [this](const FiltroFunerais &filtro) {
        const FiltroSql c = CondicaoFunerais(filtro);
        return LeLinhas(dm(), ConsultaFunerais() + c.condicao + QStringLiteral(" order by 1"), c.valores).tamanho();
    };
    FiltroFunerais f;
    f.situacao = 2;
    EXPECT_EQ(lista(f), 3) << "AMBOS";
    f.situacao = 0;
    EXPECT_EQ(lista(f), 1) << "ABERTO leaves out the null situation";
    f.situacao = 1;
    EXPECT_EQ(lista(f), 1);
    f = {};
    f.situacao = 2;
    f.falecido = QStringLiteral("MARIA");
    EXPECT_EQ(lista(f), 1);
    for (const QString &typed : {QStringLiteral("d'ávila"), QStringLiteral("D’AVILA DA"), QStringLiteral("D´ÁVILA")}) {
        f.falecido = typed;
        EXPECT_EQ(lista(f), 1) << typed.toStdString();
    }
    f.falecido.clear();
    f.terceirizado = 1;
    EXPECT_EQ(lista(f), 2);
    f.terceirizado = 0;
    f.emissaoDe = QDate(2026, 2, 1);
    EXPECT_EQ(lista(f), 1);
    f = {};
    f.situacao = 2;
    f.codigo = aberto.codigo;
    EXPECT_EQ(lista(f), 1);
}

TEST_F(Funerais, MensalidadesDoMembro)
{
    const auto titulo = [this](int parcela, int natureza, double valor, double pago, double desconto) {
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, rpg_origem, "
                                    "pes_codigo, rpg_dtvencimento, rpg_valor, emp_codigo) values (90, ?, 1, ?, 1, 500, ?, ?, 1)"),
                     {parcela, natureza, QDate(2026, 1, parcela), valor});
        if (pago > 0 || desconto > 0)
            dm().executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                                        "bxa_desconto, bxa_dtbaixa) values (gen_id(gen_Baixa,1), 90, ?, -1, ?, ?, current_date)"),
                         {parcela, pago + desconto, desconto});
    };
    titulo(1, 1, 50, 0, 0);
    titulo(2, 3, 50, 50, 0);
    titulo(3, 7, 50, 0, 50);
    titulo(4, 2, 50, 0, 0);  // a removal: not listed
    const auto m = CarregaMensalidades(dm(), Membro);
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m[0].status, u'N');
    EXPECT_EQ(m[1].status, u'P');
    EXPECT_EQ(m[2].status, u'A');
}

// A supplier's receivable under the member's person code is not his.
TEST_F(Funerais, MensalidadesDoMembroSemOTituloDoFornecedorDeMesmoCodigo)
{
    for (const auto &[codigo, natureza] : {std::pair{91, QVariant(1)}, std::pair{92, QVariant()}, std::pair{93, QVariant(2)}})
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, rpg_origem, "
                                    "pes_codigo, pes_natureza, rpg_dtvencimento, rpg_valor, emp_codigo) "
                                    "values (?, 1, 1, 1, 1, 500, ?, '2026-01-10', 50, 1)"),
                     {codigo, natureza});
    QList<qint64> series;
    for (const auto &m : CarregaMensalidades(dm(), Membro)) series << m.serie;
    EXPECT_EQ(series, (QList<qint64>{91, 92}));
}

// A failure in the middle of the save (the second title refused by the
// database) leaves no funeral, no item and no title, and the user is told
// what the database refused.
TEST_F(Funerais, FalhaNoMeioDaGravacaoDesfazTudoEDizOMotivo)
{
    executa("create exception e_teste 'titulo recusado'");
    executa("create trigger tg_teste for recpag before insert as begin "
            "if (new.rpg_natureza = 7 and new.rpg_parcela = 2) then exception e_teste; end");
    errosEsperados = true;
    DadosFuneral f = funeral();
    f.parcelas = 3;
    f.formaPgto = 1;
    ASSERT_TRUE(GeraParcelasFuneral(f.total, 3, QDate(2026, 1, 31), f.financeiro).ok());
    const Desfecho d = GravaFuneral(dm(), ModoCadastro::Inclusao, f);
    EXPECT_TRUE(d.falhou());
    EXPECT_TRUE(d.texto.startsWith(QStringLiteral("Erro ao concluir essa operação:\n"))) << d.texto.toStdString();
    EXPECT_TRUE(d.texto.contains(QStringLiteral("titulo recusado"))) << d.texto.toStdString();
    EXPECT_EQ(d.caixa, MsgErro);
    EXPECT_EQ(f.codigo, 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from funeral")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from funeralitens")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_natureza = 7")), 0);
    EXPECT_TRUE(logErro().contains(QStringLiteral("insert into recpag"))) << "the log keeps the statement";
}

}  // namespace
}  // namespace velkor::teste
