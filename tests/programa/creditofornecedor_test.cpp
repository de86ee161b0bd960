// A supplier's money taken in by hand on the day a member pays his fee, as an
// office types it: the manual entry and the fee of the manual reconciliation,
// for a supplier whose code a member also holds (member and supplier codes
// both start at 1) and for one whose code no member holds. Every figure of
// the member's, across the modules that read it, is the one worked out by
// hand from a small model of the day; the suppliers' credits are theirs.

#include "mesordinario.h"

#include "admin/configuracao.h"
#include "admin/fornecedores.h"
#include "core/report/modelo.h"
#include "finance/caixadiario.h"
#include "finance/conciliacao.h"
#include "finance/conferenciacaixa.h"
#include "finance/lancamentoconta.h"
#include "finance/recebimentomensalidade.h"
#include "members/renegociacao.h"
#include "partners/convenios.h"
#include "partners/fechamentoconvenio.h"
#include "partners/impressaoconvenio.h"
#include "reports/dashboardcobranca.h"
#include "reports/recebimentos.h"

#include <QDate>
#include <QSqlQuery>

#include <map>
#include <vector>

using namespace velkor;
using namespace velkor::financeiro;

namespace {

using teste::MesOrdinario;

Money valorBr(const char *t) { return *Money::fromBr(QString::fromUtf8(t)); }

// The day by hand. Joao (agreement "EMPRESA DO JOAO", 4 % off the monthly
// fees, nothing ticked) pays his first fee, 52,30, at Ana's desk. The same
// day the office takes in, for the supplier DISTRIBUIDORA (Joao's code) and
// GRAFICA (no member's code), a credit typed in the manual entry each and a
// credit fee of the manual reconciliation each. Joao's figures:
//   received in the period, paid in the month, his paid fees: 52,30
//   the agreement's bill: 52,30 - 4 % (2,092 -> 2,09) = 50,21, nothing else
// and each supplier's titles add up to his two credits.
struct CreditoDoDia {
    enum Escritor { Lancamento, Conciliacao } escritor;
    bool codigoDoAssociado;
    const char *valor;
};
const CreditoDoDia CreditosDoDia[] = {
    {CreditoDoDia::Lancamento, true, "75,00"},
    {CreditoDoDia::Lancamento, false, "40,00"},
    {CreditoDoDia::Conciliacao, true, "12,00"},
    {CreditoDoDia::Conciliacao, false, "8,00"},
};
const char *const MensalidadeDoJoao = "52,30";
const char *const FaturaDoConvenio = "50,21";

// The text printed right after the last `rotulo` of the bill's pages.
QString aposORotulo(const relatorio::Documento &doc, const QString &rotulo)
{
    QString valor;
    for (const relatorio::Pagina &p : doc.paginas) {
        const QStringList t = p.textos();
        for (qsizetype i = 0; i + 1 < t.size(); ++i)
            if (t[i] == rotulo) valor = t[i + 1];
    }
    return valor;
}

TEST_F(MesOrdinario, CreditoDeFornecedorNaoEDoAssociadoDeMesmoCodigo)
{
    // ---- The office, its desk and its slip account.
    const Empresa e = empresaNova(cidade);
    ASSERT_GT(e.codigo, 0);
    empresa = e.codigo;
    const QString visualiza = QString::number(empresa);
    const int mensalidades = contaPlano("1.01.01.0001", "MENSALIDADES", "C");
    const int devolucoes = contaPlano("1.01.01.0002", "DEVOLUCOES DE FORNECEDORES", "C");
    const int comissoes = contaPlano("2.01.01.0001", "COMISSOES", "D");
    std::optional<Configuracao> cfg = CarregaConfiguracao(dm());
    ASSERT_TRUE(cfg);
    cfg->plcMensalidade = mensalidades;
    Desfecho d = ConfirmaConfiguracao(dm(), *cfg);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    const int nivel = nivelNovo(QStringLiteral("CAIXA"));
    const ContaCorrente caixaAna = contaNova(QStringLiteral("CAIXA ANA"), ContaTipoCaixa, visualiza);
    const ContaCorrente banco = contaNova(QStringLiteral("BANCO DA EMPRESA"), ContaTipoCorrente, visualiza);
    ASSERT_GT(contaDeBoletoItau(visualiza).codigo, 0);
    DadosColaborador ana = colaboradoraAna(e, cidade, nivel);
    ASSERT_NO_FATAL_FAILURE(gravaCaixa(ana, caixaAna.codigo, u"0,00", comissoes, fornecedorComissoes()));
    ASSERT_EQ(entra(QStringLiteral("ANA"), QStringLiteral("SEGREDO")), QStringLiteral("PAZ"));
    cobrador = ana.codigo;

    DadosConvenio doJoao;
    doJoao.nome = QStringLiteral("EMPRESA DO JOAO");
    doJoao.descontoPerc = valorBr("4,00");
    d = GravaConvenio(dm(), ModoCadastro::Inclusao, doJoao, QStringLiteral("Cadastro de convênio"));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();

    // ---- Maria and Joao; then the suppliers, numbered from 1 as the members
    // are: the commission's (1), DISTRIBUIDORA (2, Joao's code), GRAFICA (3,
    // no member's).
    const qint64 individual = registro(Registro(QStringLiteral("Plano")),
                                       {{QStringLiteral("pla_descricao"), QStringLiteral("INDIVIDUAL")},
                                        {QStringLiteral("pla_valor"), QString::fromLatin1(MensalidadeDoJoao)}});
    associado("MARIA SOUZA", individual, hoje, 12);
    convenio = doJoao.codigo;
    const qint64 joao = associado("JOAO PEREIRA", individual, hoje, 12);
    const auto fornecedor = [&](const char *nome) {
        DadosFornecedor f;
        f.razao = f.nome = QString::fromLatin1(nome);
        const Desfecho r = GravaFornecedor(dm(), ModoCadastro::Inclusao, f);
        EXPECT_TRUE(r.ok()) << r.texto.toStdString();
        return f.codigo;
    };
    const qint64 distribuidora = fornecedor("DISTRIBUIDORA");
    const qint64 grafica = fornecedor("GRAFICA");
    ASSERT_EQ(distribuidora, joao) << "the supplier's code is also the member's";
    ASSERT_EQ(umValor(QStringLiteral("select count(*) from pessoa where pes_codigo = ? and pes_natureza = 1"),
                      {grafica})
                  .toInt(),
              0);

    // ---- Ana's desk: Joao's fee, the two manual entries in her cash, all of
    // it to the bank, where the two reconciliation fees are typed.
    int caixa = -1;
    d = AbreCaixa(dm(), ana.codigo, hoje, hora(), &caixa);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    sessao().InfoUsuario.Usr_CaiCodigo = caixa;
    const qint64 serieJoao = serieMensalidades(joao);
    recebe(joao, {{serieJoao, 1}}, MeioLiquidacao(), valorBr(MensalidadeDoJoao));

    Money naCaixa = valorBr(MensalidadeDoJoao);
    std::map<qint64, Money> doFornecedor;
    for (const CreditoDoDia &c : CreditosDoDia) {
        if (c.escritor != CreditoDoDia::Lancamento) continue;
        const qint64 pessoa = c.codigoDoAssociado ? distribuidora : grafica;
        LancamentoManual l;
        l.conta = caixaAna.codigo;
        l.origem = origem::Caixa;
        l.planoConta = devolucoes;
        l.pessoa = pessoa;
        l.centroCusto = e.ctcCodigo;
        l.emissao = l.vencimento = l.conciliacao = hoje;
        l.valor = valorBr(c.valor);
        l.historico = QStringLiteral("DEVOLUCAO FORNECEDOR");
        l.caixa = caixa;
        l.empresa = empresa;
        d = GravaLancamentoManual(dm(), l);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        naCaixa += l.valor;
        doFornecedor[pessoa] += l.valor;
    }
    TransferenciaConta deposito;
    deposito.origem = caixaAna.codigo;
    deposito.destino = banco.codigo;
    deposito.origemMov = 2;
    deposito.emissao = deposito.vencimento = hoje;
    deposito.historico = QStringLiteral("DEPOSITO DO CAIXA");
    deposito.valor = naCaixa;
    deposito.caixa = caixa;
    qint64 noBanco = 0;
    d = GravaTransferencia(dm(), deposito, nullptr, &noBanco);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    for (const CreditoDoDia &c : CreditosDoDia) {
        if (c.escritor != CreditoDoDia::Conciliacao) continue;
        ConciliacaoManual m;
        m.conta = banco.codigo;
        m.data = hoje;
        m.movimentos = {noBanco};
        m.planoConta = devolucoes;
        m.fornecedor = c.codigoDoAssociado ? distribuidora : grafica;
        m.valorTarifa = valorBr(c.valor);
        m.caixa = caixa;
        m.empresa = empresa;
        d = ConciliaManual(dm(), m);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        doFornecedor[m.fornecedor] += m.valorTarifa;
    }
    d = FechaCaixa(dm(), caixa, hora(), false);
    ASSERT_EQ(d.texto, CaixaFechadoComSucesso);

    // ---- "Recebimentos por período": what the members paid, Joao's fee.
    FiltroRecebimentos fr;
    fr.inicial = fr.final = hoje;
    EXPECT_EQ(soma(RecebimentosPeriodo(dm(), fr), "TOTAL"), valorBr(MensalidadeDoJoao));

    // ---- The dashboard's "Pago mês" of this month.
    const PagamentosMes pagamentos = CarregaPagamentosMes(dm(), hoje.year());
    ASSERT_EQ(pagamentos.pgMes.size(), 12);
    EXPECT_EQ(pagamentos.pgMes[hoje.month() - 1].valor, valorBr(MensalidadeDoJoao));

    // ---- The agreement's closing of the month and its bill.
    const QString referencia = hoje.toString(QStringLiteral("MM/yyyy"));
    FechamentoConvenio f;
    d = CarregaFechamentoConvenio(dm(), doJoao.codigo, referencia, f);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(f.linhas.size(), 1);
    EXPECT_EQ(f.linhas.value(0).serie, serieJoao);
    const TotaisConvenio totais = f.totais();
    EXPECT_EQ(totais.mensalidades, valorBr(MensalidadeDoJoao));
    EXPECT_EQ(totais.outros, Money());
    EXPECT_EQ(totais.total, valorBr(FaturaDoConvenio));
    f.conta = contaBoleto;
    d = GravaFechamentoConvenio(dm(), f);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    const std::optional<ImpressaoConvenio> impressao = CarregaImpressaoConvenio(dm(), f.codigo);
    ASSERT_TRUE(impressao);
    const relatorio::Documento fatura = RelatorioConvenio(*impressao, ConvenioComDesconto)->gera();
    EXPECT_EQ(aposORotulo(fatura, QStringLiteral("TOTAL OUTROS RECEBIMENTOS")), QStringLiteral("0,00"));
    EXPECT_EQ(aposORotulo(fatura, QStringLiteral("TOTAL A PAGAR")), QString::fromLatin1(FaturaDoConvenio));

    // ---- His fee receipt's "PAGAS": his fee, the one a receipt reprints.
    FiltroParcelas pagas;
    pagas.membro = joao;
    pagas.pagas = true;
    const std::vector<ParcelaListada> listadas = BuscaParcelas(dm(), pagas);
    Money pagoNaLista;
    for (const ParcelaListada &p : listadas) pagoNaLista += p.vlrPago;
    EXPECT_EQ(listadas.size(), 1u);
    EXPECT_EQ(pagoNaLista, valorBr(MensalidadeDoJoao));
    EXPECT_EQ(listadas.empty() ? 0 : listadas.front().codigo, serieJoao);

    // ---- The desk's settled-instalment check and the renegotiation's count
    // of his paid titles.
    const std::vector<ParcelaConferencia> conferidas = ParcelasDoCaixa(dm(), caixa);
    EXPECT_EQ(conferidas.size(), 1u);
    EXPECT_EQ(conferidas.empty() ? 0 : conferidas.front().codigo, serieJoao);
    EXPECT_EQ(BuscaTitulosRenegociacao(dm(), joao, hoje).pagos, 1);

    // ---- Each credit of the day opened from the statement names whose
    // title it settled: Joao his fee, each supplier his two credits.
    std::map<QString, Money> porPessoa;
    QSqlQuery q = dm().executa(QStringLiteral("select bcx_codigo from bancocaixa where cai_codigo = ? "
                                              "and bcx_natureza = 'C' and bxa_codigo is not null"),
                               {caixa});
    while (q.next()) {
        std::vector<TituloDoMovimento> titulos;
        ASSERT_TRUE(CarregaMovimento(dm(), q.value(0).toLongLong(), &titulos));
        for (const TituloDoMovimento &t : titulos) porPessoa[t.pessoa] += t.valor;
    }
    EXPECT_EQ(porPessoa, (std::map<QString, Money>{{QStringLiteral("JOAO PEREIRA"), valorBr(MensalidadeDoJoao)},
                                                   {QStringLiteral("DISTRIBUIDORA"), doFornecedor[distribuidora]},
                                                   {QStringLiteral("GRAFICA"), doFornecedor[grafica]}}));
    EXPECT_EQ(doFornecedor[distribuidora], valorBr("87,00"));
    EXPECT_EQ(doFornecedor[grafica], valorBr("48,00"));
}

}  // namespace
