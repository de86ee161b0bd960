// The equipment loans report: a loan of three items on three lines in every
// model, the return status, members without a collector out of the grouped
// models only, the product, period and company filters (values bound), the
// overdue instalments of a loan and the order by them; then the screen from
// the menu, its empty message and each model's preview.

#include "emitidosteste.h"
#include "fixtureservicos.h"

#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/forms/campoconsulta.h"
#include "core/report/destino.h"
#include "core/shell/acoesmenu.h"
#include "services/consultaemprestimos.h"
#include "services/telas/frmrelemprestimoequipamento.h"
#include "services/telas/telasservicos.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>

namespace velkor::teste {
namespace {

const QDate HojeEmprestimos(2026, 6, 15);

// Products 10 "CADEIRA DE RODAS", 11 "CAMA HOSPITALAR", 12 "MULETA"; the
// member 500 of company 1 with collector 9, 501 of company 1 without one,
// 502 of company 2 with collector 8. Loans:
//   1  member 500, 10/01/2026 due 10/04, the three products, not returned
//   2  member 500, 01/02/2026 due 01/05, the wheelchair, returned 01/03
//   3  member 501, 15/01/2026 due 15/04, the wheelchair
//   4  member 502, 20/03/2026 due 20/06, the bed
class RelEmprestimos : public FixtureServicos {
protected:
    void SetUp() override
    {
        FixtureServicos::SetUp();
        sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,2");
        executa("insert into empresa (emp_codigo, emp_fantasia, emp_razao) values (2, 'FILIAL', 'FILIAL LTDA')");
        executa("insert into colaborador (col_codigo, col_nome, col_paramentro) values (9, 'COBRADOR NOVE', '0010000000')");
        executa("insert into colaborador (col_codigo, col_nome, col_paramentro) values (8, 'COBRADOR OITO', '0010000000')");
        executa("insert into produto (pro_codigo, pro_descricao, pro_valor, pro_natureza, pro_emprestimo) "
                "values (10, 'CADEIRA DE RODAS', 50, 0, 1)");
        executa("insert into produto (pro_codigo, pro_descricao, pro_valor, pro_natureza, pro_emprestimo) "
                "values (11, 'CAMA HOSPITALAR', 80, 0, 1)");
        executa("insert into produto (pro_codigo, pro_descricao, pro_valor, pro_natureza, pro_emprestimo) "
                "values (12, 'MULETA', 10, 0, 1)");
        executa("update pessoa set col_codcobrador = 9, pes_fone = '(44) 3030-1010', pes_celular = '(44) 99100-2020' "
                "where pes_codigo = 500");
        executa("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, emp_codigo, pes_situacao) "
                "values (501, 1, 1501, 'ANA SEM COBRADOR', 1, 1)");
        executa("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, emp_codigo, pes_situacao, "
                "col_codcobrador) values (502, 1, 1502, 'BRUNO DA FILIAL', 2, 1, 8)");
        emprestimo(1, 500, "JOSE DA SILVA", {2026, 1, 10}, {2026, 4, 10}, {}, {10, 11, 12});
        emprestimo(2, 500, "MARIA DA SILVA", {2026, 2, 1}, {2026, 5, 1}, {2026, 3, 1}, {10});
        emprestimo(3, 501, "ANA SEM COBRADOR", {2026, 1, 15}, {2026, 4, 15}, {}, {10});
        emprestimo(4, 502, "BRUNO DA FILIAL", {2026, 3, 20}, {2026, 6, 20}, {}, {11});
    }

    void emprestimo(int codigo, int membro, const char *associado, QDate data, QDate vencimento, QDate devolucao,
                    std::initializer_list<int> produtos)
    {
        dm().executa(QStringLiteral("insert into emprestimo (ept_codigo, emp_codigo, pes_codigo, dep_codigo, "
                                    "ept_dtemprestimo, ept_dtvencimento, ept_microlemprestimo, ept_associado, "
                                    "ept_dtdevolucao, ept_finalizado) values (?, 1, ?, 0, ?, ?, '3 - ATENDENTE', ?, ?, ?)"),
                     {codigo, membro, data, vencimento, QString::fromUtf8(associado),
                      devolucao.isValid() ? QVariant(devolucao) : QVariant(QMetaType(QMetaType::QDate)),
                      devolucao.isValid() ? 1 : 0});
        int linha = 0;
        for (int p : produtos)
            dm().executa(QStringLiteral("insert into emprestimoproduto (ept_codigo, epr_codigo, pro_codigo, epr_qtde, "
                                        "epr_subtotal, epr_total) values (?, ?, ?, 1, 10, 10)"),
                         {codigo, ++linha, p});
    }

    // A title of 100,00 with `pago` already paid, due `dias` after today.
    void titulo(int serie, int tipo, int natureza, int membro, int emprestimo, int dias, int pago = 0)
    {
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, rpg_origem, "
                                    "emp_codigo, pes_codigo, ept_codigo, rpg_dtemissao, rpg_dtvencimento, rpg_valor, "
                                    "rpg_vlrpago) values (?, 1, ?, ?, 20, 1, ?, ?, ?, ?, 100, ?)"),
                     {serie, tipo, natureza, membro, emprestimo, HojeEmprestimos.addMonths(-6), HojeEmprestimos.addDays(dias), pago});
    }

    FiltroEmprestimos filtro(ModeloEmprestimos modelo = ModeloEmprestimos::Sintetico) const
    {
        FiltroEmprestimos f;
        f.modelo = modelo;
        f.hoje = HojeEmprestimos;
        return f;
    }
    QList<LinhaEmprestimo> le(const FiltroEmprestimos &f) { return EmprestimosDoFiltro(dm(), f); }
    // The loan of each line, in order.
    std::vector<qint64> emprestimos(const FiltroEmprestimos &f)
    {
        std::vector<qint64> r;
        for (const auto &l : le(f)) r.push_back(l.emprestimo);
        return r;
    }
    std::set<qint64> conjunto(const FiltroEmprestimos &f)
    {
        const auto v = emprestimos(f);
        return {v.begin(), v.end()};
    }
};

constexpr ModeloEmprestimos ModelosEmprestimo[] = {ModeloEmprestimos::Sintetico, ModeloEmprestimos::PorCobrador,
                                         ModeloEmprestimos::PorEquipamento};

TEST_F(RelEmprestimos, UmaLinhaPorItemEmTodosOsModelos)
{
    for (const auto m : ModelosEmprestimo) {
        const auto v = emprestimos(filtro(m));
        EXPECT_EQ(std::count(v.begin(), v.end(), 1), 3) << int(m);
    }
    const auto linhas = le(filtro(ModeloEmprestimos::PorCobrador));
    const auto it = std::find_if(linhas.begin(), linhas.end(), [](const auto &l) { return l.emprestimo == 1 && l.produto == 11; });
    ASSERT_NE(it, linhas.end());
    EXPECT_EQ(it->associado, QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(it->data, QDate(2026, 1, 10));
    EXPECT_EQ(it->vencimento, QDate(2026, 4, 10));
    EXPECT_EQ(it->responsavel, QStringLiteral("3 - ATENDENTE"));
    EXPECT_EQ(it->fone, QStringLiteral("(44) 3030-1010"));
    EXPECT_EQ(it->contrato, Contrato);
    EXPECT_EQ(it->cobradorNome, QStringLiteral("COBRADOR NOVE"));
    EXPECT_EQ(it->produtoDescricao, QStringLiteral("CAMA HOSPITALAR"));
    EXPECT_EQ(it->grupo, QStringLiteral("9-11"));
    EXPECT_EQ(it->grupoEmprestimo, QStringLiteral("9-11-1"));
}

TEST_F(RelEmprestimos, FiltrosPorModelo)
{
    using S = std::set<qint64>;
    struct Caso {
        const char *nome;
        std::function<void(FiltroEmprestimos &)> ajusta;
        S plano, agrupado;  // the loans listed
    };
    const std::vector<Caso> casos = {
        {"todos", [](auto &) {}, {1, 2, 3, 4}, {1, 2, 4}},
        {"pendente", [](auto &f) { f.situacao = SituacaoEmprestimo::Pendente; }, {1, 3, 4}, {1, 4}},
        {"devolvido", [](auto &f) { f.situacao = SituacaoEmprestimo::Devolvido; }, {2}, {2}},
        {"cobrador", [](auto &f) { f.cobrador = 8; }, {4}, {4}},
        {"emissao", [](auto &f) { f.emissaoInicial = {2026, 1, 12}; f.emissaoFinal = {2026, 2, 1}; }, {2, 3}, {2}},
        {"vencimento", [](auto &f) { f.vencimentoInicial = {2026, 4, 15}; }, {2, 3, 4}, {2, 4}},
        {"vencimento ate", [](auto &f) { f.vencimentoFinal = {2026, 4, 10}; }, {1}, {1}},
        {"empresa marcada", [](auto &f) { f.empresas = QStringLiteral("2"); }, {4}, {4}},
        {"duas marcadas", [](auto &f) { f.empresas = QStringLiteral("1,2"); }, {1, 2, 3, 4}, {1, 2, 4}},
        {"lista do usuario", [](auto &) { sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1"); }, {1, 2, 3}, {1, 2}},
        {"lista que nao e de codigos", [](auto &f) { f.empresas = QStringLiteral("1) or (1=1"); }, {}, {}},
        {"usuario sem empresas", [](auto &) { sessao().InfoUsuario.Usr_EmpVisualiza.clear(); }, {}, {}},
    };
    for (const Caso &c : casos)
        for (const auto m : ModelosEmprestimo) {
            sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,2");
            FiltroEmprestimos f = filtro(m);
            c.ajusta(f);
            EXPECT_EQ(conjunto(f), m == ModeloEmprestimos::Sintetico ? c.plano : c.agrupado) << c.nome << " " << int(m);
        }
}

TEST_F(RelEmprestimos, ProdutoEstreitaAsLinhasDeTodosOsModelos)
{
    for (const auto m : ModelosEmprestimo) {
        FiltroEmprestimos f = filtro(m);
        f.produto = 11;
        const auto linhas = le(f);
        EXPECT_EQ(linhas.size(), 2) << int(m);  // the bed of loans 1 and 4
        for (const auto &l : linhas) EXPECT_EQ(l.produto, 11) << int(m);
    }
}

TEST_F(RelEmprestimos, ParcelasVencidasDoEmprestimo)
{
    struct Caso {
        const char *nome;
        int tipo, natureza, membro, emprestimo, dias, pago, vencidas;
    };
    const Caso casos[] = {
        {"a receber vencida ontem", 1, 20, 500, 1, -1, 0, 1},
        {"parcialmente paga", 1, 20, 500, 1, -30, 40, 1},
        {"vence hoje", 1, 20, 500, 1, 0, 0, 0},
        {"vence amanha", 1, 20, 500, 1, 1, 0, 0},
        {"paga", 1, 20, 500, 1, -30, 100, 0},
        {"a pagar", 0, 20, 500, 1, -30, 0, 0},
        {"absorvida por renegociacao", 3, 20, 500, 1, -30, 0, 0},
        {"mensalidade", 1, 1, 500, 1, -30, 0, 0},
        {"de outro emprestimo", 1, 20, 500, 2, -30, 0, 0},
        {"de outro associado", 1, 20, 501, 1, -30, 0, 0},
    };
    for (const Caso &c : casos) {
        executa("delete from recpag");
        titulo(700, c.tipo, c.natureza, c.membro, c.emprestimo, c.dias, c.pago);
        for (const auto m : {ModeloEmprestimos::PorCobrador, ModeloEmprestimos::PorEquipamento})
            for (const auto &l : le(filtro(m)))
                if (l.emprestimo == 1) {
                    EXPECT_EQ(l.vencidas, c.vencidas) << c.nome;
                }
    }
}

TEST_F(RelEmprestimos, OrdemPorParcelasVencidasPoeOsMaisAtrasadosPrimeiro)
{
    titulo(701, 1, 20, 500, 1, -40);
    titulo(702, 1, 20, 500, 2, -40);
    titulo(703, 1, 20, 500, 2, -10);
    titulo(704, 1, 20, 502, 4, -10);
    titulo(705, 1, 20, 502, 4, -20);
    FiltroEmprestimos f = filtro(ModeloEmprestimos::PorCobrador);
    f.cobrador = 9;
    EXPECT_EQ(emprestimos(f), (std::vector<qint64>{1, 2, 1, 1})) << "by product, then date";
    f.cobrador = 0;
    f.ordem = OrdemEmprestimos::Vencidas;
    const auto linhas = le(f);
    ASSERT_EQ(linhas.size(), 5);
    std::vector<int> vencidas;
    for (const auto &l : linhas) vencidas.push_back(l.vencidas);
    EXPECT_TRUE(std::is_sorted(vencidas.rbegin(), vencidas.rend()));
    EXPECT_EQ(vencidas.front(), 2);
    EXPECT_EQ(vencidas.back(), 1);
    f.cobrador = 9;
    EXPECT_EQ(emprestimos(f), (std::vector<qint64>{2, 1, 1, 1}));
}

TEST(TextoPeriodoEmprestimo, DatasUnidasPorAte)
{
    EXPECT_EQ(TextoPeriodoEmprestimo({2026, 1, 1}, {2026, 1, 31}), QStringLiteral("01/01/2026 ATÉ 31/01/2026"));
    EXPECT_EQ(TextoPeriodoEmprestimo({2026, 1, 1}, {}), QStringLiteral("01/01/2026 ATÉ "));
    EXPECT_EQ(TextoPeriodoEmprestimo({}, {}), QString());
}

class TelaRelatorioEmprestimos : public RelEmprestimos {
protected:
    void SetUp() override
    {
        RelEmprestimos::SetUp();
        RegistraTelasServicos();
    }
    QString ultimoEmitido() const { return TextoDocumento(emitidos.back()); }
    DocumentosEmitidos emitidos;
};

TEST_F(TelaRelatorioEmprestimos, AbertaPeloMenuSemLinhasNaoVisualiza)
{
    ASSERT_TRUE(AcaoDisponivel(QStringLiteral("TFrmRelEmprestimoEquipamento")));
    bool viu = false;
    QTimer::singleShot(0, [&] {
        auto *tela = qobject_cast<TFrmRelEmprestimoEquipamento *>(QApplication::activeModalWidget());
        if (!tela) return;
        viu = true;
        EXPECT_EQ(tela->windowTitle(), QStringLiteral("Empréstimo de equipamentos"));
        EXPECT_EQ(tela->cbMovimento->currentText(), QStringLiteral("TODOS"));
        EXPECT_EQ(tela->cbModelo->currentText(), QStringLiteral("SINTÉTICO"));
        EXPECT_EQ(tela->cbModelo->itemText(2), QStringLiteral("AGRUPADO POR EQUIPAMENTO "));
        EXPECT_EQ(tela->cbOrdem->currentIndex(), 0);
        EXPECT_EQ(tela->cbEmpresa->count(), 2);
        tela->edeInicial->setText(QStringLiteral("01/01/2030"));
        tela->btGerarClick();
        EXPECT_EQ(mensagens.back().first, QStringLiteral("Não foram encontrados empréstimos com esse filtro."));
        EXPECT_EQ(tela->focusWidget(), tela->edeInicial);
        EXPECT_TRUE(tela->btGerar->isEnabled());
        tela->close();
    });
    EXPECT_TRUE(ExecutaAcao(QStringLiteral("TFrmRelEmprestimoEquipamento"), nullptr));
    EXPECT_TRUE(viu);
    EXPECT_TRUE(emitidos.empty());
}

TEST_F(TelaRelatorioEmprestimos, CodigoDeCobradorInexistenteAvisaENaoGera)
{
    auto *tela = new TFrmRelEmprestimoEquipamento(nullptr);
    tela->show();
    errosEsperados = true;
    tela->edCobrador->edCodigo->setText(QStringLiteral("77"));
    tela->btGerarClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Cobrador não encontrado."));
    EXPECT_TRUE(emitidos.empty());
    tela->close();
}

TEST_F(TelaRelatorioEmprestimos, TextoDeCadaModelo)
{
    titulo(701, 1, 20, 500, 1, -40);
    titulo(702, 1, 20, 500, 1, -10);
    auto *tela = new TFrmRelEmprestimoEquipamento(nullptr);
    tela->show();
    tela->edeInicial->setText(QStringLiteral("01/01/2026"));
    tela->edeFinal->setText(QStringLiteral("31/03/2026"));
    tela->cbMovimento->setCurrentIndex(0);  // PENDENTE: loans 1, 3, 4
    struct Caso {
        int modelo;
        std::vector<const char *> tem, naoTem;
    };
    const Caso casos[] = {
        {0,
         {"Empréstimo de equipamentos", "EMISSÃO :", "01/01/2026 ATÉ 31/03/2026", "VENCIMENTO :", "TIPO :",
          "PENDENTE", "Associado", "Dt. Empréstimo", "Dt. Vencimento", "Dt.Devolução", "Responsável", "Fone",
          "Celular", "Contrato", "JOSE DA SILVA", "ANA SEM COBRADOR", "BRUNO DA FILIAL", "10/01/2026", "10/04/2026",
          "3 - ATENDENTE", "(44) 3030-1010", "(44) 99100-2020", "1500"},
         {"MARIA DA SILVA", "Pcl.Atraso", "Cobrador : "}},
        {1,
         {"Cobrador : COBRADOR NOVE", "Cobrador : COBRADOR OITO", "Equipamento : CADEIRA DE RODAS",
          "Equipamento : CAMA HOSPITALAR", "Equipamento : MULETA", "Pcl.Atraso", "Qtde de contratos : 1",
          "JOSE DA SILVA", "BRUNO DA FILIAL"},
         {"ANA SEM COBRADOR", "Qtde de contratos : 2"}},
        {2,
         {"Equipamento : CADEIRA DE RODAS", "Equipamento : CAMA HOSPITALAR", "Equipamento : MULETA", "Pcl.Atraso",
          "Cobrador", "COBRADOR NOVE", "COBRADOR OITO", "Qtde de contratos : 2", "Qtde de contratos : 1"},
         {"ANA SEM COBRADOR", "Cobrador : "}},
    };
    for (const Caso &c : casos) {
        tela->cbModelo->setCurrentIndex(c.modelo);
        const size_t antes = emitidos.size();
        tela->btGerarClick();
        ASSERT_EQ(emitidos.size(), antes + 1) << c.modelo;
        const QString texto = ultimoEmitido();
        for (const char *e : c.tem) EXPECT_TRUE(texto.contains(QString::fromUtf8(e))) << c.modelo << " " << e << "\n" << texto.toStdString();
        for (const char *e : c.naoTem) EXPECT_FALSE(texto.contains(QString::fromUtf8(e))) << c.modelo << " " << e;
    }
    // The two overdue instalments of loan 1 on each of its three lines.
    const QString porEquipamento = ultimoEmitido();
    EXPECT_GE(porEquipamento.count(QStringLiteral("\n2\n")), 3) << porEquipamento.toStdString();
    tela->close();
}

}  // namespace
}  // namespace velkor::teste
