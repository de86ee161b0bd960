// An office's first day on a new database, through the rules its screens
// call: the city, cost centre and company; a permission level; the cashier
// with her cash account, logging in; a plan, a kinship and a member with a
// dependant; his monthly fees and his booklet as a PDF; her desk opened, two
// fee receipts into it, the takings moved to the bank and the desk closed.

#include "escritorionovo.h"

#include "admin/colaborador.h"
#include "admin/configuracao.h"
#include "admin/empresa.h"
#include "admin/nivelpermissao.h"
#include "core/base/sessao.h"
#include "core/database/registros.h"
#include "core/report/destino.h"
#include "finance/caixadiario.h"
#include "finance/centroscusto.h"
#include "finance/contas.h"
#include "finance/lancamentoconta.h"
#include "finance/liquidacao.h"
#include "finance/planocontas.h"
#include "finance/recebimentomensalidade.h"
#include "members/associado.h"
#include "members/dependentes.h"
#include "members/documentosassociado.h"
#include "members/impressoassociado.h"
#include "members/parcelas.h"

#include <QDate>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTime>

#include <optional>

using namespace velkor;
using namespace velkor::financeiro;

namespace {

class PrimeiroDia : public teste::EscritorioNovo {
protected:
    void TearDown() override
    {
        relatorio::DefineDesvioImpressao({});
        EscritorioNovo::TearDown();
    }
};

TEST_F(PrimeiroDia, DaEmpresaAoFechamentoDoCaixa)
{
    const QDate hoje = QDate::currentDate();
    // Whoever sets the office up works as the support session does: the
    // company, in its city and cost centre.
    qint64 cidade = 0;
    const Empresa empresa = empresaNova(cidade);
    ASSERT_GT(empresa.codigo, 0);
    const QString visualiza = QString::number(empresa.codigo);
    Desfecho d;

    // The chart accounts the fees and the desk book on, set in the configuration.
    const int mensalidade = contaPlano("1.01.01.0001", "MENSALIDADES", "C");
    ASSERT_GT(mensalidade, 0);
    std::optional<Configuracao> cfg = CarregaConfiguracao(dm());
    ASSERT_TRUE(cfg) << "a new database has its configuration row";
    EXPECT_EQ(cfg->qtdePclImpCarne, 12) << "a new database prints booklets of 12";
    cfg->plcMensalidade = mensalidade;
    d = ConfirmaConfiguracao(dm(), *cfg);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();

    // A permission level, the cashier's cash account and the office's bank.
    const int nivel = nivelNovo(QStringLiteral("CAIXA"));
    ASSERT_GT(nivel, 0);
    const ContaCorrente caixaAna = contaNova(QStringLiteral("CAIXA ANA"), ContaTipoCaixa, visualiza);
    const ContaCorrente bancoEmpresa = contaNova(QStringLiteral("BANCO DA EMPRESA"), ContaTipoCorrente, visualiza);
    ASSERT_GT(caixaAna.codigo, 0);
    ASSERT_NE(caixaAna.codigo, bancoEmpresa.codigo);

    // The cashier: a cash-desk type needs her own cash account.
    DadosColaborador ana = colaboradoraAna(empresa, cidade, nivel);
    const ListasColaborador listas;
    d = GravaColaborador(dm(), ModoCadastro::Inclusao, ana, listas, QStringLiteral("Cadastro de colaborador"));
    ASSERT_FALSE(d.ok()) << "a cashier without her cash account is refused";
    EXPECT_TRUE(d.texto.contains(RotuloContaCaixa)) << d.texto.toStdString();
    ana.conta = int(caixaAna.codigo);
    d = GravaColaborador(dm(), ModoCadastro::Inclusao, ana, listas, QStringLiteral("Cadastro de colaborador"));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();

    // The plan and the kinship the member's record offers.
    const qint64 plano = registro(Registro(QStringLiteral("Plano")),
                                  {{QStringLiteral("pla_descricao"), QStringLiteral("FAMILIA")},
                                   {QStringLiteral("pla_valor"), QStringLiteral("89,90")}});
    const qint64 filho =
        registro(Registro(QStringLiteral("Parentesco")), {{QStringLiteral("prt_descricao"), QStringLiteral("FILHO")}});

    // She logs in; the program loads its configuration and her company.
    ASSERT_EQ(entra(QStringLiteral("ANA"), QStringLiteral("SEGREDO")), QStringLiteral("PAZ"));
    EXPECT_EQ(sessao().InfoUsuario.Usr_Codigo, ana.codigo);
    EXPECT_EQ(sessao().InfoUsuario.Usr_CC.toLongLong(), caixaAna.codigo);
    EXPECT_EQ(sessao().InfoCfg.Cfg_QtdePclImpCarne, 12);

    // The member with one dependant: none without a kinship.
    RegistroAssociado membro;
    membro.empresa = empresa.codigo;
    membro.nome = QStringLiteral("JOSE DA SILVA");
    membro.endereco = QStringLiteral("RUA DAS FLORES");
    membro.numero = QStringLiteral("100");
    membro.cidade = cidade;
    membro.plano = plano;
    membro.cadastro = hoje;
    membro.nascimento = QDate(1970, 4, 12);
    membro.vencimento = hoje.addDays(10);
    membro.qtdeParcelas = 12;
    CadastroDependentes dependentes;
    dependentes.carrega(dm(), 0, false);
    RegistroDependente maria;
    maria.nome = QStringLiteral("MARIA DA SILVA");
    maria.cadastro = hoje;
    d = dependentes.inclui(dm(), empresa.codigo, maria);
    EXPECT_FALSE(d.ok()) << "a dependant needs a kinship";
    EXPECT_EQ(d.texto, SemParentesco);
    maria.parentesco = filho;
    d = dependentes.inclui(dm(), empresa.codigo, maria);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    d = SalvaAssociado(dm(), ModoCadastro::Inclusao, membro, &dependentes, QStringLiteral("Cadastro de associado"));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    ASSERT_GT(membro.contrato, 0);
    CadastroDependentes salvos;
    salvos.carrega(dm(), membro.codigo, false);
    ASSERT_EQ(salvos.linhas().size(), 1);
    EXPECT_EQ(salvos.linhas()[0].parentescoDescricao, QStringLiteral("FILHO"));

    // His monthly fees.
    std::optional<MembroGeracao> geracao = CarregaMembroGeracao(dm(), membro.codigo);
    ASSERT_TRUE(geracao);
    EXPECT_EQ(geracao->valorPlano, *Money::fromBr(QStringLiteral("89,90")));
    PedidoGeracao pedido;
    pedido.quantidade = 12;
    pedido.base = geracao->vencimento;
    d = GeraParcelasManual(dm(), *geracao, pedido, QStringLiteral("Gerar parcelas"));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(QtdeParcelasEmAberto(dm(), membro.codigo), 12);

    // His booklet, taken from the printout on its way out and written to a PDF.
    std::optional<relatorio::Documento> saiu;
    relatorio::DefineDesvioImpressao(
        [&](const relatorio::Documento &doc, const relatorio::DestinoImpressao &) { saiu = doc; });
    const int documento = impresso::DocumentoDoLeiauteCarne(LeParametroEmpresa(sessao().InfoEmp.Emp_Parametro).carne);
    EXPECT_EQ(ImprimeCarneAssociado(dm(), membro.codigo, documento), SaidaCarne::Impresso);
    relatorio::DefineDesvioImpressao({});
    ASSERT_TRUE(saiu);
    EXPECT_GT(saiu->quantidadePaginas(), 0);
    EXPECT_GT(saiu->paginaCom(QStringLiteral("JOSE DA SILVA")), 0);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from pessoaevento where pes_codigo = ? and pev_evento = ?"),
                      {membro.codigo, QStringLiteral("IMPRESSÃO DE CARNÊ")})
                  .toInt(),
              1);
    const QString pdf = banco().pasta() + QStringLiteral("/carne.pdf");
    relatorio::DestinoImpressao destino = DestinoDocumento(documento);
    destino.arquivoPdf = pdf;
    ASSERT_TRUE(relatorio::EmiteDocumento(*saiu, destino));
    ASSERT_GT(QFileInfo(pdf).size(), 0);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (!pdftotext.isEmpty()) {
        QProcess p;
        p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("JOSE DA SILVA")));
    }

    // Her desk of the day.
    int caixa = -1;
    d = AbreCaixa(dm(), ana.codigo, hoje, hora(), &caixa);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    sessao().InfoUsuario.Usr_CaiCodigo = caixa;

    // Two receipts of two instalments each, in cash, as the fee receipt makes them.
    Money recebido;
    for (int recibo = 0; recibo < 2; ++recibo) {
        FiltroParcelas f;
        f.membro = membro.codigo;
        f.contrato = QString::number(membro.contrato);
        f.nome = membro.nome;
        std::vector<ParcelaListada> parcelas = BuscaParcelas(dm(), f);
        ASSERT_GE(parcelas.size(), 2u);
        Money marcado;
        std::vector<QDate> vencimentos;
        for (size_t i = 0; i < 2; ++i) {
            parcelas[i].marcada = true;
            marcado += parcelas[i].pendente;
            vencimentos.push_back(parcelas[i].vencimento);
        }
        MeioLiquidacao dinheiro;
        dinheiro.valor = marcado;
        ASSERT_TRUE(PodeReceber(marcado, dinheiro.valor, true));
        const QString historico = HistoricoRecebimento(parcelas.front().contrato, vencimentos, parcelas.front().nome);
        qint64 baixa = 0;
        d = GravaLiquidacao(dm(), MontaRecebimento(parcelas, {dinheiro}, historico), &baixa);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        EXPECT_GT(baixa, 0);
        d = ParcelamentoAutomatico(dm(), membro.codigo);
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        recebido += marcado;
    }
    EXPECT_EQ(recebido, *Money::fromBr(QStringLiteral("359,60")));
    std::optional<TotaisCaixa> totais = LeTotaisCaixa(dm(), caixa);
    ASSERT_TRUE(totais);
    EXPECT_EQ(totais->conta, caixaAna.codigo);
    EXPECT_EQ(totais->recebimentos(), recebido);
    EXPECT_EQ(totais->total, recebido);

    // The takings go to the bank, and the desk closes at zero.
    TransferenciaConta deposito;
    deposito.origem = caixaAna.codigo;
    deposito.destino = bancoEmpresa.codigo;
    deposito.origemMov = 2;
    deposito.emissao = hoje;
    deposito.vencimento = hoje;
    deposito.historico = QStringLiteral("DEPOSITO DO CAIXA");
    deposito.valor = recebido;
    deposito.caixa = caixa;
    d = GravaTransferencia(dm(), deposito);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    totais = LeTotaisCaixa(dm(), caixa);
    ASSERT_TRUE(totais);
    EXPECT_TRUE(SaldoPermiteFechamento(totais->saldo())) << totais->saldo().toBr().toStdString();
    d = FechaCaixa(dm(), caixa, hora(), sessao().InfoCfg.Cfg_fechaCaixaNeg != 0);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, CaixaFechadoComSucesso);

    // What the closing kept: the receipts' sum, every movement on her account.
    const QVariantMap fechado = umaLinha(
        QStringLiteral("select cai_status, cai_dinheiro, cai_cheque, cai_cartao, cai_debito from caixa where cai_codigo = ?"),
        {caixa});
    EXPECT_EQ(fechado.value(QStringLiteral("CAI_STATUS")).toInt(), 1);
    EXPECT_EQ(Money::fromVariant(fechado.value(QStringLiteral("CAI_DINHEIRO"))) +
                  Money::fromVariant(fechado.value(QStringLiteral("CAI_CHEQUE"))) +
                  Money::fromVariant(fechado.value(QStringLiteral("CAI_CARTAO"))),
              recebido);
    EXPECT_EQ(Money::fromVariant(fechado.value(QStringLiteral("CAI_DEBITO"))), recebido);
    QSqlQuery movimentos = dm().executa(
        QStringLiteral("select bcx_codigo, cta_codigo, bcx_natureza, bcx_valor from bancocaixa where cai_codigo = ?"),
        {caixa});
    Money creditos;
    int linhas = 0;
    while (movimentos.next()) {
        ++linhas;
        EXPECT_EQ(movimentos.value(1).toLongLong(), caixaAna.codigo)
            << "movement " << movimentos.value(0).toLongLong() << " is not on her account";
        if (movimentos.value(2).toString() == QStringLiteral("C")) creditos += Money::fromVariant(movimentos.value(3));
    }
    EXPECT_GE(linhas, 3);
    EXPECT_EQ(creditos, recebido);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from bancocaixa where coalesce(cta_codigo, 0) = 0")).toInt(), 0);
    EXPECT_EQ(Money::fromVariant(umValor(
                  QStringLiteral("select sum(bcx_valor) from bancocaixa where cta_codigo = ? and bcx_natureza = 'C'"),
                  {bancoEmpresa.codigo})),
              recebido)
        << "the takings reached the bank";
}

}  // namespace
