/*
 * Checks lookups by code, the user's restriction lists, the day's cash box and the city helpers
 * against a small seeded database. The fixture inserts one fixed set of rows before each test, and
 * some tests add links or cash boxes of their own on top. BuscaDescricao takes a search name and a
 * typed code and gives back either a text or a message, while BuscaCodigo works on a line edit and
 * is judged by its effect on the description, the message list and the focus. Results also depend
 * on the session's user, which the fixture sets to code 7.
 */
#include "bancoteste.h"

#include "core/components/zncombo.h"
#include "core/forms/consultas.h"
#include "core/database/listagem.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "janelacampos.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

using namespace velkor;
using velkor::teste::ComBanco;

namespace {
class Listagem : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        // The links and cash boxes that later tests insert carry col_codigo 7, so this code has to
        // match them.
        sessao().InfoUsuario.Usr_Codigo = 7;
        // Several rows exist to be refused: region 2 and city 13 carry the excluded flag, and
        // account 1.01 is a grouping one. Person code 30 is used twice, with pes_natureza 1 for
        // JOANA SOUZA and 2 for FORNECEDOR X, so a lookup that ignored the nature could return the
        // wrong row. Changing a code or flag here shifts the expectations of the tests below.
        const QStringList comandos = {
            "insert into regiao (reg_codigo, reg_descricao) values (1, 'NORTE')",
            "insert into regiao (reg_codigo, reg_descricao, reg_excluido) values (2, 'SUL', 1)",
            "insert into plano (pla_codigo, pla_descricao, pla_valor) values (3, 'OURO', 1234.5)",
            "insert into cidade (cid_codigo, cid_descricao, cid_uf) values (12, 'MARINGA', 'PR')",
            "insert into cidade (cid_codigo, cid_descricao, cid_uf, cid_excluido) values (13, 'VELHA', 'SP', 1)",
            "insert into bairro (bai_codigo, bai_descricao) values (4, 'CENTRO')",
            "insert into nivelpermissao (nvp_codigo, nvp_descricao) values (5, 'GERENTE')",
            "insert into equipe (equ_codigo, equ_descricao) values (6, 'ALFA')",
            "insert into conta (cta_codigo, cta_descricao, cta_tipo) values (8, 'CAIXA GERAL', 0)",
            "insert into conta (cta_codigo, cta_descricao, cta_tipo) values (9, 'BANCO', 1)",
            "insert into centrocusto (ctc_codigo, ctc_descricao) values (10, 'ADM')",
            "insert into centrocusto (ctc_codigo, ctc_descricao) values (11, 'VENDAS')",
            "insert into setor (set_codigo, set_descricao) values (14, 'RH')",
            "insert into grupometa (grm_codigo, grm_descricao) values (15, 'META A')",
            "insert into produto (pro_codigo, pro_descricao, pro_natureza, pro_emprestimo) values (16, 'CADEIRA', 0, 1)",
            "insert into produto (pro_codigo, pro_descricao, pro_natureza, pro_emprestimo) values (17, 'VELORIO', 1, 0)",
            "insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) values (18, '1.01.01.0001', 'VENDAS', 'C')",
            "insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) values (19, '1.01', 'GRUPO', 'C')",
            "insert into planoconta (plc_codigo, plc_conta, plc_descricao) values (20, '1.01.01.0002', 'SEM NATUREZA')",
            "insert into colaborador (col_codigo, col_nome, col_paramentro, emp_codigo) values (7, 'USUARIO', '00000000', 1)",
            "insert into colaborador (col_codigo, col_nome, col_paramentro, emp_codigo) values (21, 'CARLOS COBRADOR', '00100000', 1)",
            "insert into colaborador (col_codigo, col_nome, col_paramentro, emp_codigo) values (22, 'VERA VENDEDORA', '00010000', 1)",
            "insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_cpfcnpj, pes_situacao, ctc_codigo, "
            "bai_codigo, cid_codigo) values (30, 1, 500, 'JOANA SOUZA', '11122233344', 1, 0, 4, 12)",
            "insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_situacao) values (31, 1, 501, 'ANA LIMA', 0)",
            "insert into pessoa (pes_codigo, pes_natureza, pes_nome, ctc_codigo) values (30, 2, 'FORNECEDOR X', 11)",
            "insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_cpf) values (31, 1, 'PEDRO LIMA', '11122233344')",
        };
        for (const QString &c : comandos) dm().executa(c);
    }
};

struct CasoBusca {
    const char *busca;
    const char *codigo;
    bool achou;
    const char *texto;  // description, or the message when not found
};

}  // namespace

TEST_F(Listagem, CadaBuscaComSuaMensagem)
{
    // Associado goes by contract: 500 finds JOANA SOUZA, while 30, her pes_codigo, finds nobody.
    // Fornecedor goes by person code among rows of nature 2, so 31, present with nature 1 only,
    // fails. CentroCustoFornecedor answers with a code instead of a description: supplier 30 gives
    // 11, not the 0 stored in the row of nature 1. Plano appends its price, 1234.5 becoming
    // 1.234,50.
    const CasoBusca casos[] = {
        {"Regiao", "1", true, "NORTE"},
        {"Regiao", "2", false, "Região não encontrada."},  // soft-deleted
        {"Plano", "3", true, "OURO - 1.234,50"},
        {"Plano", "99", false, "Plano não encontrado."},
        {"Cidade", "12", true, "MARINGA - PR"},
        {"Cidade", "13", false, "Cidade não encontrada."},
        {"Bairro", "4", true, "CENTRO"},
        {"Bairro", "99", false, "Bairro não encontrado."},
        {"NivelPermissao", "5", true, "GERENTE"},
        {"NivelPermissao", "99", false, "Nivel de permissão não encontrado."},
        {"Equipe", "6", true, "ALFA"},
        {"Equipe", "99", false, "Equipe não encontrada."},
        {"Conta", "8", true, "CAIXA GERAL"},
        {"Conta", "99", false, "Conta não encontrada."},
        {"Fornecedor", "30", true, "FORNECEDOR X"},
        {"Fornecedor", "31", false, "Fornecedor não encontrado."},
        {"Associado", "500", true, "JOANA SOUZA"},
        {"Associado", "30", false, "Associado não encontrado."},
        {"CentroCusto", "10", true, "ADM"},
        {"CentroCusto", "99", false, "Centro de custo não encontrado."},
        {"CentroCustoFornecedor", "30", true, "11"},
        {"CentroCustoFornecedor", "31", false, "Centro de custo não encontrado."},
        {"Setor", "14", true, "RH"},
        {"Setor", "99", false, "Setor não encontrado."},
        {"GrupoMeta", "15", true, "META A"},
        {"GrupoMeta", "99", false, "Grupo de meta não encontrado."},
        // a code that is no number finds nothing instead of failing the query
        {"Cidade", "1'2", false, "Cidade não encontrada."},
    };
    for (const auto &c : casos) {
        const ResultadoBusca r = BuscaDescricao(QString::fromLatin1(c.busca), QString::fromUtf8(c.codigo));
        EXPECT_EQ(r.achou, c.achou) << c.codigo << " " << c.texto;
        // The expected outcome, not the returned one, picks the field, so a lookup that wrongly
        // succeeds is still compared by its message.
        EXPECT_EQ(c.achou ? r.texto : r.mensagem, QString::fromUtf8(c.texto)) << c.codigo;
    }
}

TEST_F(Listagem, ColaboradorEProdutoPorTipo)
{
    struct Caso {
        int tipo;
        const char *codigo;
        const char *esperado;
    };
    // The type narrows the search by the flags in col_paramentro: 21 has its 1 in the third place
    // and passes type 1, 22 has it in the fourth and passes type 2. The message names the role
    // that was asked for, which is why code 21 fails with a different text under types 3 and 4.
    // Type 5 takes 22 as well.
    for (const Caso &c : {Caso{1, "21", "CARLOS COBRADOR"}, Caso{1, "22", "Cobrador não encontrado."},
                          Caso{2, "22", "VERA VENDEDORA"}, Caso{3, "21", "Caixa não encontrado."},
                          Caso{4, "21", "Médico não encontrado."}, Caso{0, "99", "Usuário não encontrado."},
                          Caso{5, "22", "VERA VENDEDORA"}}) {
        const auto r = BuscaDescricao(BuscaColaboradorDoTipo(c.tipo), QString::fromUtf8(c.codigo));
        EXPECT_EQ(r.achou ? r.texto : r.mensagem, QString::fromUtf8(c.esperado)) << c.tipo << c.codigo;
    }
    // Product 16 has nature 0 and may be lent, 17 has nature 1 and may not. So 17 is refused as
    // Produto but found as ProdutoServico, and 16 is refused as Servico.
    for (const Caso &c : {Caso{0, "16", "CADEIRA"}, Caso{1, "16", "Serviço não encontrado."},
                          Caso{2, "17", "VELORIO"}, Caso{3, "16", "CADEIRA"},
                          Caso{3, "17", "Produto liberado para empréstimo não encontrado."},
                          Caso{0, "17", "Produto não encontrado."}}) {
        // For this second table tipo is an index into these names, so it must stay between 0 and
        // 3.
        const QString produtos[] = {QStringLiteral("Produto"), QStringLiteral("Servico"),
                                    QStringLiteral("ProdutoServico"), QStringLiteral("ProdutoEmprestimo")};
        const auto r = BuscaDescricao(produtos[c.tipo], QString::fromUtf8(c.codigo));
        EXPECT_EQ(r.achou ? r.texto : r.mensagem, QString::fromUtf8(c.esperado)) << c.tipo << c.codigo;
    }
}

TEST_F(Listagem, PlanoDeContasAnaliticoComNatureza)
{
    // Row 18 passes because it is a detailed account with a nature; the text joins plc_conta and
    // the description.
    EXPECT_EQ(BuscaDescricao(QStringLiteral("PlanoConta"), QStringLiteral("18")).texto, QStringLiteral("1.01.01.0001 - VENDAS"));
    EXPECT_EQ(BuscaDescricao(QStringLiteral("PlanoConta"), QStringLiteral("19")).mensagem,
              QStringLiteral("Não é permitido utilizar um plano de contas agrupador, por favor verifique."));
    // The same grouping account that PlanoConta refuses is accepted by this search.
    EXPECT_TRUE(BuscaDescricao(QStringLiteral("PlanoContaQualquer"), QStringLiteral("19")).achou);
    // Row 20 was inserted without plc_natureza, so it exists but is refused with a message of its
    // own.
    EXPECT_EQ(BuscaDescricao(QStringLiteral("PlanoConta"), QStringLiteral("20")).mensagem,
              QStringLiteral("Esse plano de contas está sem a natureza ex. C ou D."));
    EXPECT_EQ(BuscaDescricao(QStringLiteral("PlanoContaQualquer"), QStringLiteral("99")).mensagem, QStringLiteral("Plano de contas não encontrado."));
}

TEST_F(Listagem, ListasDoUsuarioRestringemContasECentros)
{
    // With no link rows the list is empty, and empty means unrestricted: centre 11 is still found.
    // These two checks have to come before the inserts.
    EXPECT_TRUE(ListaCentrosCustoUsuario().isEmpty());
    EXPECT_TRUE(BuscaDescricao(QStringLiteral("CentroCusto"), QStringLiteral("11")).achou);
    dm().executa(QStringLiteral("insert into colaboradorcentrocusto (col_codigo, ctc_codigo) values (7, 10)"));
    dm().executa(QStringLiteral("insert into colaboradorconta (col_codigo, cta_codigo) values (7, 8)"));
    // The linked code stands between two zeros, so 10 alone gives 0,10,0. From here on centre 11,
    // which has no link, is no longer found.
    EXPECT_EQ(ListaCentrosCustoUsuario(), QStringLiteral("0,10,0"));
    EXPECT_FALSE(BuscaDescricao(QStringLiteral("CentroCusto"), QStringLiteral("11")).achou);
    EXPECT_TRUE(UsuarioPossuiContas());

    // The user is linked to account 8 only. Account 9 is hidden while Usr_TpCaixa is 0 and found
    // again when it is 1, although the link stays the same.
    sessao().InfoUsuario.Usr_TpCaixa = 0;
    EXPECT_FALSE(BuscaDescricao(QStringLiteral("Conta"), QStringLiteral("9")).achou);
    sessao().InfoUsuario.Usr_TpCaixa = 1;
    EXPECT_TRUE(BuscaDescricao(QStringLiteral("Conta"), QStringLiteral("9")).achou);
}

TEST_F(Listagem, CampoVazioNaoMudaNadaENaoEncontradoVoltaOFoco)
{
    const teste::JanelaCampos janela({new QLineEdit, new QLineEdit, new QLineEdit}, -1);
    QLineEdit *codigo = janela[1];
    QLineEdit *depois = janela[2];

    // A starting text that no lookup yields, so an untouched description can be told from a
    // rewritten one.
    QString descricao = QStringLiteral("ANTERIOR");
    // An empty code also returns false, so the return value alone doesn't tell a blank field from
    // a failed search; the silence and the kept description do.
    EXPECT_FALSE(BuscaCodigo(QStringLiteral("Cidade"), codigo, descricao));
    EXPECT_EQ(descricao, QStringLiteral("ANTERIOR"));
    EXPECT_TRUE(mensagens.empty());

    codigo->setText(QStringLiteral("12"));
    EXPECT_TRUE(BuscaCodigo(QStringLiteral("Cidade"), codigo, descricao));
    EXPECT_EQ(descricao, QStringLiteral("MARINGA - PR"));

    // the lookup runs when the field is left: the focus is already on the next one
    codigo->setText(QStringLiteral("13"));
    depois->setFocus();
    EXPECT_FALSE(BuscaCodigo(QStringLiteral("Cidade"), codigo, descricao));
    // Unlike the blank field, a failed search clears the description, so MARINGA - PR can't remain
    // beside code 13.
    EXPECT_TRUE(descricao.isEmpty());
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Cidade não encontrada."));
    EXPECT_EQ(mensagens[0].second, MsgInformacao);
    EXPECT_TRUE(codigo->hasFocus());
}

TEST_F(Listagem, CaixaDoDia)
{
    // Read once, so the inserted dates and the expected ones are counted from the same day.
    const QDate hoje = QDate::currentDate();
    // Without a cash box for today the situation is 2 and the code is -1.
    EXPECT_EQ(VerificaSituacaoCaixa(), 2);
    EXPECT_EQ(BuscaCaixaDia(hoje), -1);
    dm().executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_status) values (40, 7, ?, 0)"),
                 {hoje});
    dm().executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_status) values (41, 7, ?, 0)"),
                 {hoje.addDays(-1)});
    dm().executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_status) values (42, 7, ?, 0)"),
                 {hoje.addDays(-7)});
    // Three boxes of user 7 now have status 0, dated today, yesterday and a week ago; the date has
    // to single out 40.
    EXPECT_EQ(BuscaCaixaDia(hoje), 40);
    EXPECT_EQ(CaixaDoDia(dm(), 7, hoje), 40);
    EXPECT_EQ(VerificaSituacaoCaixa(), 0);
    // The situation numbers feed the message: 0 says opened, 1 says closed, and 2, the answer when
    // there is no box, gives no text.
    EXPECT_TRUE(MensagemAberturaCaixa(0, hoje).endsWith(QStringLiteral(" já foi Aberto. ")));
    EXPECT_TRUE(MensagemAberturaCaixa(1, hoje).endsWith(QStringLiteral(" já foi Fechado.")));
    EXPECT_TRUE(MensagemAberturaCaixa(2, hoje).isEmpty());
    const QString aviso = ListaCaixasAbertos(7);
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Você possui caixa(s) aberto(s)")));
    // The warning has to name each of the two older boxes by its date, not just the latest.
    EXPECT_TRUE(aviso.contains(QStringLiteral("Data = ") + hoje.addDays(-1).toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_TRUE(aviso.contains(QStringLiteral("Data = ") + hoje.addDays(-7).toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_TRUE(ListaCaixasAbertos(8).isEmpty());
}

TEST_F(Listagem, CodigoDaCidadePelaDescricao)
{
    EXPECT_EQ(BuscaCodigoCidade(QStringLiteral("maringa")), 12);
    // The search ignores case, as the lower-case maringa shows, so 0 here comes from the excluded
    // flag on VELHA and stands for not found.
    EXPECT_EQ(BuscaCodigoCidade(QStringLiteral("velha")), 0);
}

TEST_F(Listagem, CombosComCodigos)
{
    TZNCombo combo;
    CarregaCidades(&combo);
    // City 13 is excluded, which leaves one item. Vetor keeps the codes beside the shown texts,
    // and the first item is selected after loading.
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.Vetor, QStringList{QStringLiteral("12")});
    EXPECT_EQ(combo.currentIndex(), 0);
}
