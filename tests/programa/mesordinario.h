#pragma once
// The office of an ordinary month as its tests set it up: members enrolled
// with their plan and first fees, their slips issued, a receipt at the desk
// of the member's instalments as the fee receipt gives it, and the sums the
// month's checks read.

#include "escritorionovo.h"

#include "admin/colaborador.h"
#include "admin/fornecedores.h"
#include "bankslips/emissaoboleto.h"
#include "core/database/linhas.h"
#include "finance/liquidacao.h"
#include "finance/recebimentomensalidade.h"
#include "members/associado.h"
#include "members/dependentes.h"
#include "members/parcelas.h"
#include "members/renegociacao.h"
#include "services/funerais.h"
#include "services/funerarias.h"

#include <QDate>

#include <map>
#include <optional>

namespace velkor::teste {

class MesOrdinario : public EscritorioNovo {
protected:
    // A member of the plan with his first fees generated from `base`.
    qint64 associado(const char *nome, qint64 plano, const QDate &base, int parcelas, bool boleto = false,
                     const QDate &cadastro = {})
    {
        RegistroAssociado a;
        a.empresa = empresa;
        a.nome = QString::fromUtf8(nome);
        a.endereco = QStringLiteral("RUA DAS FLORES");
        a.numero = QStringLiteral("100");
        a.cidade = cidade;
        a.plano = plano;
        a.cadastro = cadastro.isValid() ? cadastro : std::min(hoje, base);
        a.nascimento = QDate(1970, 4, 12);
        a.vencimento = base;
        a.qtdeParcelas = 12;
        a.tpCarne = boleto ? 1 : 0;
        a.contaBoleto = boleto ? contaBoleto : 0;
        a.cobrador = cobrador;
        a.vendedor = vendedor;
        a.convenio = convenio;
        Desfecho d = SalvaAssociado(dm(), ModoCadastro::Inclusao, a, dependentes ? &*dependentes : nullptr,
                                    QStringLiteral("Cadastro de associado"));
        EXPECT_TRUE(d.ok()) << nome << ": " << d.texto.toStdString();
        dependentes.reset();
        std::optional<MembroGeracao> g = CarregaMembroGeracao(dm(), a.codigo);
        EXPECT_TRUE(g);
        if (!g) return a.codigo;
        PedidoGeracao pedido;
        pedido.quantidade = parcelas;
        pedido.base = base;
        d = GeraParcelasManual(dm(), *g, pedido, QStringLiteral("Gerar parcelas"));
        EXPECT_TRUE(d.ok()) << nome << ": " << d.texto.toStdString();
        contratos[a.codigo] = QString::number(a.contrato);
        nomes[a.codigo] = a.nome;
        return a.codigo;
    }
    // The member's slips issued on the slip account: his open titles numbered.
    void emiteBoletos(qint64 membro)
    {
        qint64 habilitado = 0;
        Desfecho d = AssociadoHabilitadoBoleto(dm(), contratos[membro], habilitado);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        ASSERT_EQ(habilitado, membro);
        d = NumeraTitulosAssociado(dm(), membro, contratos[membro], int(contaBoleto));
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    }
    // The fee receipt's list of the member, "A VENCER".
    std::vector<financeiro::ParcelaListada> parcelasDe(qint64 membro)
    {
        financeiro::FiltroParcelas f;
        f.membro = membro;
        f.contrato = contratos[membro];
        f.nome = nomes[membro];
        return financeiro::BuscaParcelas(dm(), f);
    }
    // A receipt at the desk of the member's instalments `quais` (series and
    // instalment), with one means; the automatic booklet after it, as the
    // screen runs it. The movement of the means.
    qint64 recebe(qint64 membro, const std::vector<std::pair<qint64, int>> &quais, financeiro::MeioLiquidacao meio,
                  const Money &esperado)
    {
        std::vector<financeiro::ParcelaListada> parcelas = parcelasDe(membro);
        Money marcado;
        std::vector<QDate> vencimentos;
        for (financeiro::ParcelaListada &p : parcelas)
            for (const auto &[serie, parcela] : quais)
                if (p.codigo == serie && p.parcela == parcela) {
                    p.marcada = true;
                    marcado += p.pendente;
                    vencimentos.push_back(p.vencimento);
                }
        EXPECT_EQ(vencimentos.size(), quais.size());
        EXPECT_EQ(marcado, esperado);
        meio.valor = marcado;
        EXPECT_TRUE(financeiro::PodeReceber(marcado, meio.valor, true));
        financeiro::Liquidacao l = financeiro::MontaRecebimento(
            parcelas, {meio},
            financeiro::HistoricoRecebimento(contratos[membro], vencimentos, parcelas.front().nome));
        l.carne = membro;
        std::vector<qint64> movimentos;
        const Desfecho d = financeiro::GravaLiquidacao(dm(), l, nullptr, &movimentos);
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        const Desfecho carne = financeiro::GeraCarneDoRecebimento(dm(), membro);
        EXPECT_TRUE(carne.ok()) << carne.texto.toStdString();
        return movimentos.empty() ? 0 : movimentos.front();
    }
    // The slip account `c` (its description, agency, account, layout and
    // companies filled) of the bank of code `codigoBanco`, on the bank's first
    // carteira unless `c` names one, saved as its editor saves it; slips are
    // issued on it from then on.
    ContaCorrente contaDeBoleto(ContaCorrente c, const QString &codigoBanco)
    {
        c.relGlobal = false;
        c.boleto = true;
        for (const BancoConta &b : BancosConta())
            if (b.codigo == codigoBanco) {
                c.banco = b.indice;
                if (c.carteira.isEmpty() && !b.carteiras.isEmpty()) c.carteira = b.carteiras.front();
            }
        EXPECT_NE(c.banco, ContaSemBanco) << codigoBanco.toStdString();
        const Desfecho d = GravaConta(dm(), ModoCadastro::Inclusao, c, 0);
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        contaBoleto = c.codigo;
        return c;
    }
    // The slip account the return files name: bank 341, agency 0057,
    // account 12345-7, carteira 109, CNAB 400, seen by the companies in `visualiza`.
    ContaCorrente contaDeBoletoItau(const QString &visualiza)
    {
        ContaCorrente c;
        c.descricao = QStringLiteral("COBRANCA ITAU");
        c.agencia = QStringLiteral("0057-1");
        c.conta = QStringLiteral("12345-7");
        c.carteira = QStringLiteral("109");
        c.cnab = ContaCnab400;
        c.empVisualiza = visualiza;
        return contaDeBoleto(c, QStringLiteral("341"));
    }
    // The supplier record the desks' commissions are billed to.
    qint64 fornecedorComissoes()
    {
        DadosFornecedor f;
        f.razao = f.nome = QStringLiteral("COMISSOES DOS CAIXAS");
        const Desfecho d = GravaFornecedor(dm(), ModoCadastro::Inclusao, f);
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        return f.codigo;
    }
    // A cashier on his cash account, earning `comissao` percent of what he
    // receives at the counter, booked on the chart account and billed to the supplier.
    void gravaCaixa(DadosColaborador &c, qint64 conta, const char16_t *comissao, int planoConta, qint64 fornecedor)
    {
        c.conta = int(conta);
        c.comissao = *Taxa::fromBr(comissao);
        c.planoConta = planoConta;
        c.fornecedor = int(fornecedor);
        const Desfecho d = GravaColaborador(dm(), ModoCadastro::Inclusao, c, ListasColaborador(),
                                            QStringLiteral("Cadastro de colaborador"));
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
    }

    // The funeral home of the city and what a funeral bills: an urn (a
    // product, 1.200,00) and the wake (a service, 350,00).
    struct CadastrosFuneral {
        qint64 funeraria = 0, urna = 0, velorio = 0;
    };
    CadastrosFuneral cadastrosFuneral()
    {
        CadastrosFuneral c;
        c.funeraria = registro(DescricaoFuneraria(), {{QStringLiteral("fun_nome"), QStringLiteral("FUNERARIA PAZ")},
                                                      {QStringLiteral("fun_endereco"), QStringLiteral("RUA DA SAUDADE")},
                                                      {QStringLiteral("fun_bairro"), QStringLiteral("CENTRO")},
                                                      {QStringLiteral("cid_codigo"), QString::number(cidade)}});
        c.urna =
            registro(Registro(QStringLiteral("Produto")), {{QStringLiteral("pro_descricao"), QStringLiteral("URNA")},
                                                           {QStringLiteral("pro_valor"), QStringLiteral("1.200,00")},
                                                           {QStringLiteral("pro_natureza"), QStringLiteral("0")}});
        c.velorio =
            registro(Registro(QStringLiteral("Produto")), {{QStringLiteral("pro_descricao"), QStringLiteral("VELORIO")},
                                                           {QStringLiteral("pro_valor"), QStringLiteral("350,00")},
                                                           {QStringLiteral("pro_natureza"), QStringLiteral("1")}});
        return c;
    }
    // The funeral of the member's only dependant with an urn and the wake,
    // paid in instalments by `pagador` from `primeiro`: its totals as the
    // screen shows them with the discount, the instalments split, not saved.
    DadosFuneral funeralDoDependente(const CadastrosFuneral &c, qint64 membro, const QString &falecido,
                                     const QString &pagador, const Money &desconto, int parcelas,
                                     const QDate &primeiro)
    {
        CadastroDependentes deps;
        deps.carrega(dm(), membro, false);
        EXPECT_EQ(deps.linhas().size(), 1);
        DadosFuneral f;
        f.membro = membro;
        f.dependente = deps.linhas().isEmpty() ? -1 : deps.linhas()[0].codigo;
        f.falecido = falecido;
        f.funeraria = c.funeraria;
        f.dtLancamento = hoje;
        f.dtSepultamento = hoje;
        f.hrSepultamento = QStringLiteral("16:00");
        f.localSepultamento = QStringLiteral("CEMITERIO MUNICIPAL");
        f.pagadorNome = pagador;
        f.pagadorCpf = QStringLiteral("529.982.247-25");
        f.pagadorRg = QStringLiteral("998877");
        f.pagadorFone = QStringLiteral("(44) 99999-0000");
        f.itens = {{c.urna, QStringLiteral("URNA"), Quantidade::fromInt(1), PrecoProduto(dm(), c.urna),
                    *Money::fromBr(u"1.200,00")},
                   {c.velorio, QStringLiteral("VELORIO"), Quantidade::fromInt(1), PrecoProduto(dm(), c.velorio),
                    *Money::fromBr(u"350,00")}};
        const TotaisFuneral totais = CalculaTotaisFuneral(f.itens, desconto, Money());
        f.subtotal = totais.subtotal;
        f.desconto = totais.desconto;
        f.total = totais.total;
        f.parcelas = parcelas;
        f.formaPgto = 1;
        f.primeiroVencimento = primeiro;
        EXPECT_TRUE(GeraParcelasFuneral(f.total, parcelas, primeiro, f.financeiro).ok());
        return f;
    }

    // Every overdue title of the member renegotiated less `desconto`, in
    // `valores.size()` instalments from today, checked against what the
    // member owed and the instalments worked out by hand; the new series.
    qint64 renegociaAtrasadas(qint64 membro, int atrasadas, const Money &devido, const Money &desconto,
                              const std::vector<Money> &valores)
    {
        const PosicaoTitulos posicao = BuscaTitulosRenegociacao(dm(), membro, hoje);
        EXPECT_EQ(int(posicao.titulos.size()), atrasadas);
        EXPECT_EQ(posicao.atrasados, atrasadas);
        EXPECT_EQ(posicao.pendente, devido);
        PedidoRenegociacao reneg;
        reneg.membro = membro;
        for (const TituloAberto &t : posicao.titulos) reneg.titulos.push_back({t.serie, t.parcela});
        reneg.totalSelecionado = posicao.pendente;
        reneg.desconto = desconto;
        reneg.parcelas = int(valores.size());
        reneg.primeiro = hoje;
        EXPECT_TRUE(ConfereNegociacao(reneg).ok());
        reneg.previa = MontaPrevia(reneg.totalSelecionado - desconto, reneg.parcelas, hoje);
        std::vector<Money> previa;
        for (const auto &p : reneg.previa) previa.push_back(p.valor);
        EXPECT_EQ(previa, valores);
        qint64 serie = 0;
        const Desfecho d = GravaRenegociacao(dm(), reneg, QStringLiteral("Renegociação"), &serie);
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        EXPECT_GT(serie, 0);
        return serie;
    }
    // What a closing stored: cash, cheque and card, debit, commission, balance.
    QString guardadoNoCaixa(int caixa)
    {
        const QVariantMap l =
            umaLinha(QStringLiteral("select cai_dinheiro, cai_cheque, cai_cartao, cai_debito, cai_comissao, "
                                    "cai_saldofechamento from caixa where cai_codigo = ?"),
                     {caixa});
        QStringList r;
        for (const char *c : {"CAI_DINHEIRO", "CAI_CHEQUE", "CAI_CARTAO", "CAI_DEBITO", "CAI_COMISSAO",
                              "CAI_SALDOFECHAMENTO"})
            r << Money::fromVariant(l.value(QString::fromLatin1(c))).toBr();
        return r.join(u' ');
    }
    qint64 serieMensalidades(qint64 membro)
    {
        return umValor(QStringLiteral("select min(rpg_codigo) from recpag where pes_codigo = ? and rpg_natureza = 1"),
                       {membro})
            .toLongLong();
    }
    Money dinheiro(const QString &sql, const QVariantList &valores)
    {
        return Money::fromVariant(umValor(sql, valores));
    }
    static Money soma(const Linhas &l, const char *campo, const char *filtro = nullptr, const QVariant &igual = {})
    {
        Money total;
        for (int i = 0; i < l.tamanho(); ++i)
            if (!filtro || l.valor(i, QString::fromLatin1(filtro)) == igual)
                total += Money::fromVariant(l.valor(i, QString::fromLatin1(campo)));
        return total;
    }
    const QDate hoje = QDate::currentDate();
    int empresa = 0;
    qint64 cidade = 0;
    qint64 contaBoleto = 0;
    qint64 cobrador = 0, vendedor = 0, convenio = 0;  // of the members enrolled from now on
    std::optional<CadastroDependentes> dependentes;
    std::map<qint64, QString> contratos, nomes;
};

}  // namespace velkor::teste
