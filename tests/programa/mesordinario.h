#pragma once
// The office of an ordinary month as its tests set it up: members enrolled
// with their plan and first fees, their slips issued, a receipt at the desk
// of the member's instalments as the fee receipt gives it, and the sums the
// month's checks read.

#include "escritorionovo.h"

#include "bankslips/emissaoboleto.h"
#include "core/database/linhas.h"
#include "finance/liquidacao.h"
#include "finance/recebimentomensalidade.h"
#include "members/associado.h"
#include "members/dependentes.h"
#include "members/parcelas.h"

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
    qint64 cobrador = 0, vendedor = 0;  // of the members enrolled from now on
    std::optional<CadastroDependentes> dependentes;
    std::map<qint64, QString> contratos, nomes;
};

}  // namespace velkor::teste
