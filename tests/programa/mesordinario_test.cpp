// An ordinary month of an office on a new database, through the rules its
// screens call, every figure worked out by hand first (in the comments):
// members enrolled with their plans and booklets; fees received at the desk
// in cash and by cheque; a bank return paying one slip with interest and one
// short by a tariff, then imported again by mistake and refused; a member's
// three overdue fees renegotiated and the first instalment received, his
// automatic booklet starting after the renegotiated months; a funeral in two
// instalments with slips printed, a discount given on them and the slips
// listed to print again, its due dates kept; a cash
// receipt reversed; the cash taken to the bank and the desk closed; the
// cheque deposited from the portfolio; the day's global closing,
// "Recebimentos por período", "Recebimento por empresa", the closing
// statement, the result analysis and the dashboard's amount received; at
// the month's end the plan re-priced, a contract cancelled and reactivated,
// the members listed by years of membership.
//
// The clock cannot be moved: the portfolio's deposit, which an office makes
// the next morning, is made here after the closing of the same day; what it
// must leave alone (the closed desk and every printout of it) is the same.

#include "mesordinario.h"
#include "retornocaixa.h"

#include "admin/colaborador.h"
#include "admin/configuracao.h"
#include "admin/fornecedores.h"
#include "admin/nivelpermissao.h"
#include "bankslips/emissaoboleto.h"
#include "core/base/sessao.h"
#include "core/database/linhas.h"
#include "core/database/registros.h"
#include "finance/caixadiario.h"
#include "finance/carteiracheques.h"
#include "finance/contas.h"
#include "finance/estornocaixa.h"
#include "finance/extratoconta.h"
#include "finance/lancamentoconta.h"
#include "finance/liquidacao.h"
#include "finance/planocontas.h"
#include "finance/recebimentomensalidade.h"
#include "members/ajustesparcelas.h"
#include "members/associado.h"
#include "members/dependentes.h"
#include "members/parcelas.h"
#include "members/renegociacao.h"
#include "members/situacaocontrato.h"
#include "reports/analiseresultado.h"
#include "reports/associadosempresa.h"
#include "reports/dashboardcobranca.h"
#include "reports/fechamentocaixa.h"
#include "reports/fechamentoglobal.h"
#include "reports/recebimentos.h"
#include "members/tituloretido.h"
#include "services/funerais.h"
#include "services/funerarias.h"

#include <QDate>
#include <QSqlQuery>
#include <QTime>

#include <map>
#include <optional>

using namespace velkor;
using namespace velkor::financeiro;

namespace {

using teste::MesOrdinario;

Money br(const char *t) { return *Money::fromBr(QString::fromUtf8(t)); }


TEST_F(MesOrdinario, UmMesDoEscritorioComOsNumerosFeitosAMao)
{
    // ---- The office: company, chart, configuration, accounts, cashier.
    const Empresa e = empresaNova(cidade);
    ASSERT_GT(e.codigo, 0);
    empresa = e.codigo;
    Desfecho d;
    const QString visualiza = QString::number(empresa);

    const int mensalidades = contaPlano("1.01.01.0001", "MENSALIDADES", "C");
    const int funerais = contaPlano("1.01.01.0002", "FUNERAIS", "C");
    const int renegociacoes = contaPlano("1.01.01.0003", "RENEGOCIACOES", "C");
    const int comissoes = contaPlano("2.01.01.0001", "COMISSOES", "D");
    std::optional<Configuracao> cfg = CarregaConfiguracao(dm());
    ASSERT_TRUE(cfg);
    cfg->plcMensalidade = mensalidades;
    cfg->plcFuneral = funerais;
    cfg->plcReneg = renegociacoes;
    cfg->cxNegativo = true;  // the desk closes with the day's cheque still in it
    d = ConfirmaConfiguracao(dm(), *cfg);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(cfg->qtdePclAut, 0) << "a booklet follows a payment only when no fee is left open";

    const int nivel = nivelNovo(QStringLiteral("CAIXA"));
    ASSERT_GT(nivel, 0);
    const ContaCorrente caixaAna = contaNova(QStringLiteral("CAIXA ANA"), ContaTipoCaixa, visualiza);
    const ContaCorrente banco = contaNova(QStringLiteral("BANCO DA EMPRESA"), ContaTipoCorrente, visualiza);
    ASSERT_GT(caixaAna.codigo, 0);
    ASSERT_GT(banco.codigo, 0);
    ASSERT_GT(contaDeBoletoItau(visualiza).codigo, 0);

    const qint64 comissao = fornecedorComissoes();
    ASSERT_GT(comissao, 0);

    // Ana earns 2% of what she receives at the counter.
    DadosColaborador ana = colaboradoraAna(e, cidade, nivel);
    ASSERT_NO_FATAL_FAILURE(gravaCaixa(ana, caixaAna.codigo, u"2,00", comissoes, comissao));

    const qint64 familia =
        registro(Registro(QStringLiteral("Plano")), {{QStringLiteral("pla_descricao"), QStringLiteral("FAMILIA")},
                                                     {QStringLiteral("pla_valor"), QStringLiteral("89,90")}});
    const qint64 individual =
        registro(Registro(QStringLiteral("Plano")), {{QStringLiteral("pla_descricao"), QStringLiteral("INDIVIDUAL")},
                                                     {QStringLiteral("pla_valor"), QStringLiteral("59,90")}});
    const qint64 filha =
        registro(Registro(QStringLiteral("Parentesco")), {{QStringLiteral("prt_descricao"), QStringLiteral("FILHA")}});
    const qint64 esposa =
        registro(Registro(QStringLiteral("Parentesco")), {{QStringLiteral("prt_descricao"), QStringLiteral("ESPOSA")}});
    const qint64 filho =
        registro(Registro(QStringLiteral("Parentesco")), {{QStringLiteral("prt_descricao"), QStringLiteral("FILHO")}});
    const qint64 mudouDeCidade = registro(Registro(QStringLiteral("MotivoCancelamento")),
                                          {{QStringLiteral("mco_descricao"), QStringLiteral("MUDOU DE CIDADE")}});
    const CadastrosFuneral doFuneral = cadastrosFuneral();

    // ---- Ana logs in.
    ASSERT_EQ(entra(QStringLiteral("ANA"), QStringLiteral("SEGREDO")), QStringLiteral("PAZ"));
    EXPECT_EQ(sessao().InfoUsuario.Usr_Comissao, *Taxa::fromBr(u"2,00"));

    // ---- The members and their booklets: twelve fees each from the 10th day
    // on (Jose, Antonio and Lucia pay by slip); Pedro, a member since a year
    // ago today, has three fees from three months ago and never paid them.
    const QDate vence = hoje.addDays(10);
    dependentes.emplace();
    dependentes->carrega(dm(), 0, false);
    RegistroDependente filhaJose;
    filhaJose.nome = QStringLiteral("ROSA DA SILVA");
    filhaJose.cadastro = hoje;
    filhaJose.parentesco = filha;
    ASSERT_TRUE(dependentes->inclui(dm(), empresa, filhaJose).ok());
    const qint64 jose = associado("JOSE DA SILVA", familia, vence, 12, true);
    const qint64 maria = associado("MARIA SOUZA", familia, vence, 12);
    // Carlos comes with his wife and his son.
    dependentes.emplace();
    dependentes->carrega(dm(), 0, false);
    for (const auto &[nome, parentesco] : {std::pair{"ELISA PRADO", esposa}, std::pair{"DAVI PRADO", filho}}) {
        RegistroDependente r;
        r.nome = QString::fromLatin1(nome);
        r.cadastro = hoje;
        r.parentesco = parentesco;
        ASSERT_TRUE(dependentes->inclui(dm(), empresa, r).ok());
    }
    const qint64 carlos = associado("CARLOS PRADO", individual, vence, 12);
    const qint64 antonio = associado("ANTONIO LIMA", individual, vence, 12, true);
    const qint64 lucia = associado("LUCIA ALVES", familia, vence, 12, true);
    const QDate atrasada = hoje.addMonths(-3);
    const qint64 pedro = associado("PEDRO ROCHA", familia, atrasada, 3, false, hoje.addYears(-1));
    for (const qint64 m : {jose, maria, carlos, antonio, lucia})
        EXPECT_EQ(QtdeParcelasEmAberto(dm(), m), 12) << m;
    EXPECT_EQ(QtdeParcelasEmAberto(dm(), pedro), 3);
    EXPECT_EQ(dinheiro(QStringLiteral("select sum(rpg_valor) from recpag where pes_codigo = ?"), {carlos}),
              br("718,80"))
        << "12 x 59,90";

    // Antonio and Lucia pay by slip: their open titles get the account's
    // numbers in due-date order, Antonio's 1 to 12, Lucia's 13 to 24.
    emiteBoletos(antonio);
    emiteBoletos(lucia);
    const qint64 serieAntonio = serieMensalidades(antonio), serieLucia = serieMensalidades(lucia);
    EXPECT_EQ(umValor(QStringLiteral("select rpg_nossonumero from recpag where rpg_codigo = ? and rpg_parcela = 1"),
                      {serieAntonio})
                  .toString()
                  .trimmed(),
              QStringLiteral("1"));
    EXPECT_EQ(umValor(QStringLiteral("select rpg_nossonumero from recpag where rpg_codigo = ? and rpg_parcela = 1"),
                      {serieLucia})
                  .toString()
                  .trimmed(),
              QStringLiteral("13"));

    // ---- Ana's desk of today.
    int caixa = -1;
    d = AbreCaixa(dm(), ana.codigo, hoje, hora(), &caixa);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    sessao().InfoUsuario.Usr_CaiCodigo = caixa;

    // Jose's first fee in cash:            89,90, commission 89,90 x 2% = 1,798 -> 1,80
    // Maria's first two fees by cheque:   179,80, commission 1,80 + 1,80 = 3,60
    // Carlos's first fee in cash:          59,90, commission 1,198 -> 1,20 (reversed later)
    const qint64 serieJose = serieMensalidades(jose), serieMaria = serieMensalidades(maria),
                 serieCarlos = serieMensalidades(carlos);
    recebe(jose, {{serieJose, 1}}, MeioLiquidacao(), br("89,90"));
    MeioLiquidacao cheque;
    cheque.tipo = meio::Cheque;
    cheque.banco = QStringLiteral("001");
    cheque.agencia = QStringLiteral("1234");
    cheque.conta = QStringLiteral("99887");
    cheque.numero = QStringLiteral("850001");
    cheque.vencimento = hoje;
    const qint64 movCheque = recebe(maria, {{serieMaria, 1}, {serieMaria, 2}}, cheque, br("179,80"));
    const qint64 movCarlos = recebe(carlos, {{serieCarlos, 1}}, MeioLiquidacao(), br("59,90"));
    ASSERT_GT(movCheque, 0);
    ASSERT_GT(movCarlos, 0);

    // ---- The bank return: Antonio's slip 1 (59,90) paid 61,90 with 2,00 of
    // interest; Lucia's slip 13 (89,90) paid 88,40, 1,50 short by a tariff the
    // file does not tell. The desk gets what the bank credited, no commission:
    // 61,90 + 88,40 = 150,30.
    const QByteArray arquivo = teste::ArquivoRetorno341(
        {{1, br("59,90"), br("61,90"), br("2,00"), {}}, {13, br("89,90"), br("88,40"), {}, {}}});
    d = teste::ImportaRetornoNoCaixa(dm(), ana.codigo, caixaAna.codigo, arquivo, QStringLiteral("CB161201.RET"),
                                     int(contaBoleto));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    // The same file again, by mistake, under its name or renamed: refused,
    // the desk as it was (receipts so far 89,90 + 179,80 + 59,90 + 150,30 = 479,90).
    d = teste::ImportaRetornoNoCaixa(dm(), ana.codigo, caixaAna.codigo, arquivo, QStringLiteral("CB161201.RET"),
                                     int(contaBoleto));
    EXPECT_EQ(d.texto, retorno::ArquivoJaImportadoMsg);
    d = teste::ImportaRetornoNoCaixa(dm(), ana.codigo, caixaAna.codigo, arquivo, QStringLiteral("CB161201 (1).RET"),
                                     int(contaBoleto));
    EXPECT_TRUE(d.recusou()) << d.texto.toStdString();
    std::optional<TotaisCaixa> t = LeTotaisCaixa(dm(), caixa);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->recebimentos(), br("479,90"));
    // Each settlement pays what the bank credited: the title's value leaves
    // it (the settled value less interest), the 2,00 stored as interest, the
    // 1,50 short as the discount.
    const auto baixaDe = [&](qint64 serie) {
        const QVariantMap l =
            umaLinha(QStringLiteral("select bxa_valor - bxa_juros as titulo, bxa_juros, bxa_desconto, "
                                    "bxa_total from baixa where rpg_codigo = ? and rpg_parcela = 1"),
                     {serie});
        QStringList r;
        for (const char *c : {"TITULO", "BXA_JUROS", "BXA_DESCONTO", "BXA_TOTAL"})
            r << Money::fromVariant(l.value(QString::fromLatin1(c))).toBr();
        return r.join(u' ');
    };
    EXPECT_EQ(baixaDe(serieAntonio), QStringLiteral("59,90 2,00 0,00 61,90"));
    EXPECT_EQ(baixaDe(serieLucia), QStringLiteral("89,90 0,00 1,50 88,40"));
    for (const qint64 serie : {serieAntonio, serieLucia})
        EXPECT_TRUE(
            dinheiro(QStringLiteral("select rpg_vlrpendente from recpag where rpg_codigo = ? and rpg_parcela = 1"),
                     {serie})
                .isZero())
            << serie;

    // ---- Pedro's three overdue fees (3 x 89,90 = 269,70), less 9,70 of
    // discount: 260,00 in three instalments from today: 260,00 / 3 = 86,666...
    // rounded to 86,67, the last taking the rounding: 260,00 - 2 x 86,67 = 86,66.
    const qint64 serieReneg =
        renegociaAtrasadas(pedro, 3, br("269,70"), br("9,70"), {br("86,67"), br("86,67"), br("86,66")});
    ASSERT_GT(serieReneg, 0);
    // Its first instalment in cash: 86,67, commission 1,7334 -> 1,73. His
    // open monthly fees are none now: the booklet follows, twelve fees from
    // the month after the last renegotiated one.
    recebe(pedro, {{serieReneg, 1}}, MeioLiquidacao(), br("86,67"));
    const QDate ultimaRenegociada = atrasada.addMonths(2);
    EXPECT_EQ(umValor(QStringLiteral(
                          "select count(*) from recpag where pes_codigo = ? and rpg_natureza = 1 and rpg_tipo = 1"),
                      {pedro})
                  .toInt(),
              12);
    EXPECT_EQ(
        umValor(QStringLiteral("select min(rpg_dtvencimento) from recpag where pes_codigo = ? and rpg_natureza = 1 "
                               "and rpg_tipo = 1"),
                {pedro})
            .toDate(),
        ultimaRenegociada.addMonths(1));
    EXPECT_EQ(umValor(QStringLiteral("select pes_dtvencimento from pessoa where pes_codigo = ?"), {pedro}).toDate(),
              ultimaRenegociada.addMonths(13));
    // Fifteen months billed once each: three by the renegotiation, twelve by the booklet.
    EXPECT_EQ(umValor(QStringLiteral("select count(distinct extract(year from rpg_dtvencimento) * 12 + "
                                     "extract(month from rpg_dtvencimento)) from recpag where pes_codigo = ? "
                                     "and rpg_natureza = 1"),
                      {pedro})
                  .toInt(),
              15);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from recpag where pes_codigo = ? and rpg_natureza = 1"), {pedro})
                  .toInt(),
              15);

    // ---- The funeral of Jose's daughter: an urn (1.200,00) and the wake
    // (350,00) = 1.550,00, less 50,00 = 1.500,00 in two instalments of 750,00.
    DadosFuneral f = funeralDoDependente(doFuneral, jose, QStringLiteral("ROSA DA SILVA"),
                                         QStringLiteral("JOSE DA SILVA"), br("50,00"), 2, hoje.addDays(30));
    EXPECT_EQ(f.subtotal, br("1.550,00"));
    EXPECT_EQ(f.total, br("1.500,00"));
    d = GravaFuneral(dm(), ModoCadastro::Inclusao, f);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(dinheiro(QStringLiteral("select sum(rpg_valor) from recpag where rpg_codigo = ?"), {f.serie}),
              br("1.500,00"));
    EXPECT_EQ(
        dinheiro(QStringLiteral("select rpg_valor from recpag where rpg_codigo = ? and rpg_parcela = 2"), {f.serie}),
        br("750,00"));
    // Jose's slips: his eleven open fees and the two instalments, 25 to 37 in
    // due-date order; the first instalment (in 30 days) comes before his
    // second fee (a month after the 10th day), so it is number 25.
    emiteBoletos(jose);
    EXPECT_EQ(umValor(QStringLiteral("select rpg_nossonumero from recpag where rpg_codigo = ? and rpg_parcela = 1"),
                      {f.serie})
                  .toString()
                  .trimmed(),
              QStringLiteral("25"));
    // A new discount for the family (100,00: 1.450,00 in two of 725,00) on
    // the same due dates: the slips were printed, never sent to the bank, so
    // both instalments take the new value and their slips are listed to be
    // printed again; the due dates the slips carry stay.
    std::optional<DadosFuneral> alterado = CarregaFuneral(dm(), f.codigo);
    ASSERT_TRUE(alterado);
    alterado->desconto = br("100,00");
    alterado->total = alterado->subtotal - alterado->desconto;
    ASSERT_TRUE(GeraParcelasFuneral(alterado->total, 2, f.primeiroVencimento, alterado->financeiro).ok());
    QList<BoletoParaReimprimir> reimpressos;
    d = GravaFuneral(dm(), ModoCadastro::Alteracao, *alterado, &reimpressos);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, BoletosFuneralAReimprimir.arg(2));
    ASSERT_EQ(reimpressos.size(), 2);
    EXPECT_EQ(reimpressos[0].titulo.nossoNumero, QStringLiteral("25"));
    EXPECT_EQ(reimpressos[0].contrato, contratos[jose]);
    EXPECT_EQ(reimpressos[0].vencimento, f.primeiroVencimento);
    EXPECT_EQ(reimpressos[0].anterior, br("750,00"));
    EXPECT_EQ(reimpressos[0].valor, br("725,00"));
    EXPECT_EQ(reimpressos[1].titulo.parcela, 2);
    EXPECT_EQ(dinheiro(QStringLiteral("select ful_desconto from funeral where ful_codigo = ?"), {f.codigo}),
              br("100,00"));
    EXPECT_EQ(dinheiro(QStringLiteral("select sum(rpg_valor) from recpag where rpg_codigo = ?"), {f.serie}),
              br("1.450,00"));
    EXPECT_EQ(umValor(QStringLiteral("select rpg_nossonumero from recpag where rpg_codigo = ? and rpg_parcela = 1"),
                      {f.serie})
                  .toString()
                  .trimmed(),
              QStringLiteral("25"));
    // A new due date would put the printed slip's own date wrong: refused,
    // naming the instalment and what may change.
    alterado = CarregaFuneral(dm(), f.codigo);
    alterado->financeiro[0].vencimento = f.primeiroVencimento.addDays(5);
    d = GravaFuneral(dm(), ModoCadastro::Alteracao, *alterado);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, FinanceiroFuneralRetido +
                           QStringLiteral(": a parcela 01/02 do título %1 tem boleto emitido (nosso número 25).\n"
                                          "Refaça-o mantendo essa parcela na linha 1, com vencimento %2 (o valor pode "
                                          "mudar: o boleto é impresso de novo).")
                               .arg(f.serie)
                               .arg(f.primeiroVencimento.toString(QStringLiteral("dd/MM/yyyy"))));

    // ---- Carlos's receipt was keyed on the wrong member: reversed. His fee is open again.
    PedidoEstorno estorno;
    estorno.movimento = movCarlos;
    estorno.tela = QStringLiteral("Movimentação de caixa");
    d = EstornaMovimento(dm(), estorno);
    ASSERT_EQ(d.texto, LancamentoEstornado);
    EXPECT_EQ(dinheiro(QStringLiteral("select rpg_vlrpendente from recpag where rpg_codigo = ? and rpg_parcela = 1"),
                       {serieCarlos}),
              br("59,90"));

    // ---- The desk now:
    //   cash    89,90 + 86,67 + 61,90 + 88,40      = 326,87
    //   cheque                                     = 179,80
    //   C                                          = 506,67
    //   commission 1,80 + 3,60 + 1,73              =   7,13
    // The cash less the commission goes to the bank: 326,87 - 7,13 = 319,74,
    // the desk's D; its balance is the cheque: 506,67 - 319,74 - 7,13 = 179,80.
    t = LeTotaisCaixa(dm(), caixa);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->dinheiro, br("326,87"));
    EXPECT_EQ(t->cheque, br("179,80"));
    EXPECT_EQ(t->comissao, br("7,13"));
    TransferenciaConta deposito;
    deposito.origem = caixaAna.codigo;
    deposito.destino = banco.codigo;
    deposito.origemMov = 2;
    deposito.emissao = deposito.vencimento = hoje;
    deposito.historico = QStringLiteral("DEPOSITO DO CAIXA");
    deposito.valor = br("319,74");
    deposito.caixa = caixa;
    d = GravaTransferencia(dm(), deposito);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    t = LeTotaisCaixa(dm(), caixa);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->recebimentos(), br("506,67"));
    EXPECT_EQ(t->debito, br("319,74"));
    EXPECT_EQ(t->saldo(), br("179,80"));

    d = FechaCaixa(dm(), caixa, hora(), sessao().InfoCfg.Cfg_fechaCaixaNeg != 0);
    ASSERT_EQ(d.texto, CaixaFechadoComSucesso);

    // What the closing stored (cash, cheque, card, debit, commission,
    // balance), and the commission billed to the supplier.
    const QString fechado = guardadoNoCaixa(caixa);
    EXPECT_EQ(fechado, QStringLiteral("326,87 179,80 0,00 319,74 7,13 179,80"));
    EXPECT_EQ(dinheiro(QStringLiteral("select sum(rpg_valor) from recpag where rpg_tipo = 0 and cai_codigo = ? "
                                      "and pes_codigo = ?"),
                       {caixa, comissao}),
              br("7,13"));

    // ---- The cheque leaves through the portfolio for the bank: the closed
    // desk keeps every figure it stored.
    MovimentacaoCheque m;
    m.tipo = TipoMovCheque::Deposito;
    m.destino = banco.codigo;
    m.destinoDescricao = banco.descricao;
    m.situacoes = SituacoesCheque::daEmpresa();
    const ResultadoCheque movido = MovimentaCheque(dm(), movCheque, m);
    ASSERT_EQ(movido.tipo, ResultadoCheque::Tipo::Movido) << movido.motivo.toStdString();
    EXPECT_EQ(guardadoNoCaixa(caixa), fechado);
    // The statements of the day: Ana's account got 506,67 and gave 319,74 to
    // the bank, 7,13 of commission and the 179,80 cheque: it ends at 0,00;
    // the bank got 319,74 + 179,80 = 499,54.
    const auto extratoDoDia = [&](qint64 conta) {
        FiltroExtrato fe;
        fe.conta = conta;
        fe.emissaoIni = fe.emissaoFim = hoje;
        return MontaExtrato(dm(), fe);
    };
    const Extrato extratoAna = extratoDoDia(caixaAna.codigo), extratoBanco = extratoDoDia(banco.codigo);
    EXPECT_EQ(extratoAna.saldo().toBr(), QStringLiteral("0,00"))
        << extratoAna.creditos.toBr().toStdString() << " - " << extratoAna.debitos.toBr().toStdString();
    EXPECT_EQ(extratoBanco.creditos, br("499,54"));
    EXPECT_TRUE(extratoBanco.debitos.isZero());

    // ---- The closing statement of Ana's day: its header the stored figures,
    // its rows summing the balance 179,80; the titles' breakdown by value:
    // 89,90 x 4 (Jose, Maria twice, Lucia's title) + 59,90 (Antonio's title)
    // + 86,67 (Pedro's instalment) = 506,17, the receipts less what the bank
    // paid above the titles (2,00 - 1,50 = 0,50).
    FiltroFechamentoCaixa ff;
    ff.colaborador = ana.codigo;
    ff.inicial = ff.final = hoje;
    const Linhas movimentos = MovimentosFechamentoCaixa(dm(), ff);
    ASSERT_FALSE(movimentos.vazio());
    EXPECT_EQ(Money::fromVariant(movimentos.valor(0, QStringLiteral("CAI_CREDITO"))), br("506,67"));
    EXPECT_EQ(Money::fromVariant(movimentos.valor(0, QStringLiteral("CAI_DEBITO"))), br("319,74"));
    EXPECT_EQ(Money::fromVariant(movimentos.valor(0, QStringLiteral("CAI_COMISSAO"))), br("7,13"));
    EXPECT_EQ(Money::fromVariant(movimentos.valor(0, QStringLiteral("CAI_SALDO"))), br("179,80"));
    EXPECT_EQ(soma(movimentos, "VALOR"), br("179,80"));
    const Linhas desmembramento = DesmembramentoParcelas(dm(), ff);
    QStringList porValor;
    Money titulos;
    for (int i = 0; i < desmembramento.tamanho(); ++i) {
        const Money v = Money::fromVariant(desmembramento.valor(i, QStringLiteral("VALOR")));
        const int n = desmembramento.valor(i, QStringLiteral("QTDE")).toInt();
        porValor << QStringLiteral("%1 x %2").arg(v.toBr()).arg(n);
        titulos += v * n;
    }
    EXPECT_EQ(porValor,
              (QStringList{QStringLiteral("59,90 x 1"), QStringLiteral("86,67 x 1"), QStringLiteral("89,90 x 4")}));
    EXPECT_EQ(titulos, br("506,17"));
    const relatorio::Documento fechamento = RelatorioFechamentoCaixa(movimentos, desmembramento, ff)->gera();
    const QString textoFechamento = fechamento.paginas.empty() ? QString() : fechamento.paginas[0].textos().join(u'\n');
    for (const char *v :
         {"001 - ANA PEREIRA", "C:\n506,67\nD:\n319,74\nCUSTO:\n7,13\nTOTAL:\n179,80",
          "ANTONIO LIMA NN:00000001\nC\n61,90", "LUCIA ALVES NN:00000013\nC\n88,40", "DEPOSITO DO CAIXA\nD\n-319,74",
          "D\n-7,13", "DESMEMBRAMENTO DAS PARCELAS", "1\n59,90\n1\n86,67\n4\n89,90"})
        EXPECT_TRUE(textoFechamento.contains(QString::fromUtf8(v))) << v << "\n" << textoFechamento.toStdString();
    EXPECT_FALSE(textoFechamento.contains(QStringLiteral("CARLOS PRADO"))) << "the reversed receipt is not listed";
    // With the members' cities: every receipt's row names Maringá.
    ff.cidade = true;
    const Linhas comCidade = MovimentosFechamentoCaixa(dm(), ff);
    QStringList cidades;
    for (int i = 0; i < comCidade.tamanho(); ++i)
        if (comCidade.valor(i, QStringLiteral("BCX_NATUREZA")).toString() == QStringLiteral("C"))
            cidades << comCidade.valor(i, QStringLiteral("CIDADE")).toString();
    EXPECT_EQ(cidades, QStringList(5, QStringLiteral("MARINGA - PR")));
    EXPECT_EQ(soma(comCidade, "VALOR"), br("179,80"));

    // ---- "Recebimento por empresa": Ana's line is her desk's closing.
    const Linhas porEmpresa = RecebimentosEmpresa(dm(), hoje, hoje, {});
    ASSERT_EQ(porEmpresa.tamanho(), 1);
    EXPECT_EQ(porEmpresa.valor(0, QStringLiteral("COL_USUARIO")).toString(), QStringLiteral("ANA"));
    EXPECT_EQ(Money::fromVariant(porEmpresa.valor(0, QStringLiteral("DINHEIRO"))), br("326,87"));
    EXPECT_EQ(Money::fromVariant(porEmpresa.valor(0, QStringLiteral("CHEQUE"))), br("179,80"));
    EXPECT_EQ(Money::fromVariant(porEmpresa.valor(0, QStringLiteral("DEBITO"))), br("319,74"));
    EXPECT_EQ(Money::fromVariant(porEmpresa.valor(0, QStringLiteral("COMISSAO"))), br("7,13"));
    EXPECT_EQ(Money::fromVariant(porEmpresa.valor(0, QStringLiteral("TOTAL"))), br("179,80"));
    const relatorio::Documento empresaImpresso =
        RelatorioRecebimentosEmpresa(porEmpresa, QStringLiteral("PERIODO"), QStringLiteral("PAZ"))->gera();
    ASSERT_FALSE(empresaImpresso.paginas.empty());
    const QString textoEmpresa = empresaImpresso.paginas[0].textos().join(u'\n');
    for (const char *v : {"326,87", "179,80", "319,74", "7,13"})
        EXPECT_TRUE(textoEmpresa.contains(QString::fromLatin1(v))) << v << "\n" << textoEmpresa.toStdString();

    // ---- "Recebimentos por período": what her desk received, 506,67.
    FiltroRecebimentos fr;
    fr.inicial = fr.final = hoje;
    const Linhas periodo = RecebimentosPeriodo(dm(), fr);
    EXPECT_EQ(soma(periodo, "TOTAL", "COL_CODIGO", ana.codigo), br("506,67"));
    EXPECT_EQ(soma(periodo, "TOTAL"), br("506,67"));
    // By chart account: 420,00 of fees and 86,67 of renegotiation; by the
    // value each settlement paid: 61,90, 86,67, 88,40 once and 89,90 three
    // times (Jose's fee and Maria's two), 506,67 again; by city, all Maringá.
    fr.modelo = ModeloRecebimento::Analitico;
    const Linhas porConta = RecebimentosPeriodo(dm(), fr);
    EXPECT_EQ(soma(porConta, "TOTAL", "PLC_CODIGO", mensalidades), br("420,00"));
    EXPECT_EQ(soma(porConta, "TOTAL", "PLC_CODIGO", renegociacoes), br("86,67"));
    EXPECT_EQ(porConta.tamanho(), 2);
    fr.modelo = ModeloRecebimento::SinteticoValores;
    const Linhas porValorPago = RecebimentosPeriodo(dm(), fr);
    QStringList pagos;
    for (int i = 0; i < porValorPago.tamanho(); ++i)
        pagos << QStringLiteral("%1 x %2")
                     .arg(Money::fromVariant(porValorPago.valor(i, QStringLiteral("RPG_VLRPAGO"))).toBr())
                     .arg(porValorPago.valor(i, QStringLiteral("QTDE")).toInt());
    pagos.sort();
    EXPECT_EQ(pagos, (QStringList{QStringLiteral("61,90 x 1"), QStringLiteral("86,67 x 1"), QStringLiteral("88,40 x 1"),
                                  QStringLiteral("89,90 x 3")}));
    EXPECT_EQ(soma(porValorPago, "TOTAL"), br("506,67"));
    fr.modelo = ModeloRecebimento::SinteticoCidade;
    EXPECT_EQ(soma(RecebimentosPeriodo(dm(), fr), "TOTAL", "CID_CODIGO", cidade), br("506,67"));

    // ---- The global closing of the day: the desk's result by chart account,
    //   MENSALIDADES  89,90 + 179,80 + 61,90 + 88,40 = 420,00
    //   RENEGOCIACOES                                   86,67
    //   COMISSOES                                       -7,13
    //   credit 506,67, debit -7,13, total 499,54;
    // the bank account: nothing before, 319,74 + 179,80 = 499,54 today.
    const Linhas resultado = ResultadosCaixasGlobal(dm(), hoje, hoje);
    EXPECT_EQ(soma(resultado, "VALOR", "PLC_CONTA", QStringLiteral("1.01.01.0001")), br("420,00"));
    EXPECT_EQ(soma(resultado, "VALOR", "PLC_CONTA", QStringLiteral("1.01.01.0003")), br("86,67"));
    EXPECT_EQ(soma(resultado, "VALOR", "PLC_CONTA", QStringLiteral("2.01.01.0001")), br("-7,13"));
    EXPECT_EQ(soma(resultado, "VALOR"), br("499,54"));
    const Linhas contas = ContasCorrentesGlobal(dm(), hoje, hoje);
    EXPECT_EQ(soma(contas, "VALOR", "CTA_CODIGO", banco.codigo), br("499,54"));
    EXPECT_EQ(soma(contas, "VALOR"), br("499,54")) << "only the bank moved among the closing's accounts";
    const relatorio::Documento global = LeFechamentoGlobal(dm(), hoje, hoje, hoje).gera();
    ASSERT_EQ(global.paginas.size(), 3u);
    const QString caixas = global.paginas[0].textos().join(u'\n');
    for (const char *v : {"CRÉDITO :506,67", "DÉBITO :-7,13", "TOTAL GERAL :499,54", "420,00", "86,67"})
        EXPECT_TRUE(caixas.contains(QString::fromUtf8(v))) << v << "\n" << caixas.toStdString();
    const QString extrato = global.paginas[1].textos().join(u'\n');
    for (const char *v : {"BANCO DA EMPRESA", "499,54"})
        EXPECT_TRUE(extrato.contains(QString::fromUtf8(v))) << v << "\n" << extrato.toStdString();

    // ---- The settled result analysis of the day, by chart account and
    // signed by the title's kind: the same 420,00 + 86,67 - 7,13 = 499,54.
    FiltroAnalise fa;
    fa.inicial = fa.final = hoje;
    fa.tipo = TipoAnalise::Baixados;
    fa.movimento = MovimentoAnalise::Baixa;
    const Linhas analise = AnaliseGeral(dm(), ModeloAnalise::Sintetico, fa);
    const QString valorAnalise = CampoValorGeral(TipoAnalise::Baixados);
    EXPECT_EQ(soma(analise, qPrintable(valorAnalise), "PLC_CODIGO", mensalidades), br("420,00"));
    EXPECT_EQ(soma(analise, qPrintable(valorAnalise), "PLC_CODIGO", renegociacoes), br("86,67"));
    EXPECT_EQ(soma(analise, qPrintable(valorAnalise), "PLC_CODIGO", comissoes), br("-7,13"));
    EXPECT_EQ(soma(analise, qPrintable(valorAnalise)), br("499,54"));

    // ---- The collection dashboard's amount received this month: monthly
    // fees only, 89,90 + 179,80 + 61,90 + 88,40 = 420,00 (the renegotiation's
    // instalment is not a fee).
    FiltroDashboard fd;
    fd.ano = hoje.year();
    const ComandoSql recebido = ComandoRecebidoGlobal(fd);
    QSqlQuery q = dm().executa(recebido.sql, recebido.valores);
    Money painel;
    while (q.next())
        if (q.value(0).toInt() == ana.codigo && q.value(1).toInt() == hoje.month())
            painel += Money::fromVariant(q.value(2));
    EXPECT_EQ(painel, br("420,00"));

    // ---- At the month's end the family plan goes up to 94,90 and its open
    // fees from this month on are re-priced: Maria's ten (3 to 12) become
    // 10 x 94,90 = 949,00 and Pedro's new booklet 12 x 94,90 = 1.138,80;
    // Jose's and Lucia's eleven open fees have slips printed, never sent to
    // the bank: they take 94,90 too (11 x 94,90 = 1.043,90 each), and the 22
    // slips are listed to be printed again; Pedro's renegotiated fees stay
    // as the renegotiation took them (3 x 89,90 = 269,70).
    qint64 codigoPlano = familia;
    d = GravaRegistro(dm(), Registro(QStringLiteral("Plano")), ModoCadastro::Alteracao, codigoPlano,
                      {{QStringLiteral("pla_descricao"), QStringLiteral("FAMILIA")},
                       {QStringLiteral("pla_valor"), QStringLiteral("94,90")}},
                      QStringLiteral("Cadastro de planos"));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    ResultadoReajuste reajuste;
    d = ReajustaMensalidades(dm(), {int(familia), QStringLiteral("FAMILIA")}, true, hoje, Progresso(),
                             QStringLiteral("Atualizar mensalidades"), &reajuste);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto.split(u'\n'), QStringList({QStringLiteral("Mensalidades Atualizadas com sucesso"),
                                                 BoletosAReimprimirNoReajuste.arg(22), ListaDoReajuste}));
    EXPECT_TRUE(reajuste.mantidas.isEmpty());
    ASSERT_EQ(reajuste.reimprimir.size(), 22);
    QStringList reimprimir;
    for (const MensalidadeNomeada &m : reajuste.reimprimir) reimprimir << m.contrato + u' ' + m.titulo.texto();
    EXPECT_TRUE(reimprimir.contains(QStringLiteral("%1 A parcela 02/12 do título %2 tem boleto emitido (nosso número 26)")
                                        .arg(contratos[jose])
                                        .arg(serieJose)))
        << reimprimir.join(u'\n').toStdString();
    const auto abertas = [&](qint64 membro) {
        return dinheiro(QStringLiteral("select sum(rpg_valor) from recpag where pes_codigo = ? and rpg_natureza = 1 "
                                       "and rpg_tipo = 1 and rpg_vlrpendente > 0"),
                        {membro});
    };
    EXPECT_EQ(abertas(maria), br("949,00"));
    EXPECT_EQ(abertas(pedro), br("1.138,80"));
    EXPECT_EQ(abertas(jose), br("1.043,90"));
    EXPECT_EQ(abertas(lucia), br("1.043,90"));
    EXPECT_EQ(
        dinheiro(QStringLiteral("select sum(rpg_valor) from recpag where pes_codigo = ? and rpg_tipo = 3"), {pedro}),
        br("269,70"));

    // ---- Carlos's son married and left the plan; then Carlos moved away
    // and cancelled; back in town he reactivates: his wife returns with him,
    // his son stays out.
    std::optional<RegistroAssociado> registroCarlos = CarregaAssociado(dm(), carlos);
    ASSERT_TRUE(registroCarlos);
    CadastroDependentes dosCarlos;
    dosCarlos.carrega(dm(), carlos, false);
    ASSERT_EQ(dosCarlos.linhas().size(), 2);
    ASSERT_EQ(dosCarlos.linhas()[1].nome, QStringLiteral("DAVI PRADO"));
    dosCarlos.alternaExclusao(1);
    d = SalvaAssociado(dm(), ModoCadastro::Alteracao, *registroCarlos, &dosCarlos,
                       QStringLiteral("Cadastro de associado"));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    d = CancelaContrato(dm(), carlos, mudouDeCidade);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    const auto ativos = [&] {
        CadastroDependentes c;
        c.carrega(dm(), carlos, false);
        QStringList nomes;
        for (const RegistroDependente &r : c.linhas())
            if (!r.excluido) nomes << r.nome;
        return nomes;
    };
    EXPECT_TRUE(ativos().isEmpty());
    d = ReativaContrato(dm(), carlos, QStringLiteral("Cadastro de associado"));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(ativos(), QStringList{QStringLiteral("ELISA PRADO")});

    // ---- "Associados por empresa" by years of membership, whole years
    // turning on the day: Pedro completes one today, the others none.
    FiltroAssociadosEmpresa fe;
    fe.comparacao = ComparacaoAnos::MaiorIgual;
    fe.anos = 1;
    const auto nomesDe = [&](const Linhas &l) {
        QStringList r;
        for (int i = 0; i < l.tamanho(); ++i)
            r << l.valor(i, QStringLiteral("PES_NOME")).toString().trimmed();
        return r;
    };
    EXPECT_EQ(nomesDe(AssociadosEmpresa(dm(), fe)), QStringList{QStringLiteral("PEDRO ROCHA")});
    fe.comparacao = ComparacaoAnos::Menor;
    EXPECT_EQ(
        nomesDe(AssociadosEmpresa(dm(), fe)),
        (QStringList{QStringLiteral("ANTONIO LIMA"), QStringLiteral("CARLOS PRADO"), QStringLiteral("JOSE DA SILVA"),
                     QStringLiteral("LUCIA ALVES"), QStringLiteral("MARIA SOUZA")}));
}

}  // namespace
