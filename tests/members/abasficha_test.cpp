// The member record's lower tabs without their screen: each list read once
// (again when asked), what every cell says and how its row stands out, the
// row the editor stands on and what a row opens.

#include "fixtureficha.h"

#include "bancoteste.h"

#include "core/base/locale.h"
#include "members/abasficha.h"
#include "members/dependentes.h"

using namespace velkor;
using velkor::teste::FichaAssociado;

namespace {

// Reference day handed to the highlight checks as today, so that what counts as overdue or in
// grace does not follow the clock. The fee due 10/02/2026 is overdue on it, and a grace period
// ending on it is still running.
const QDate Dezembro(2026, 12, 14);

// Column order matters beyond the screen: the tests below read cells by position, such as 3 for
// the status and 8 for the mark of collection notes. A column moved or inserted shifts what those
// numbers mean.
TEST(ColunasAbaFicha, CadaListaComSuasColunasEOsValoresADireita)
{
    const auto &m = ColunasAbaFicha(AbaFicha::Mensalidade);
    ASSERT_EQ(m.size(), 13);
    EXPECT_EQ(m[0].titulo, QStringLiteral("Vencimento"));
    EXPECT_EQ(m[3].campo, QStringLiteral("RPG_STATUS"));
    EXPECT_EQ(m[8].campo, QStringLiteral("RPG_SELECIONADA"));
    EXPECT_EQ(m[8].largura, 40);
    EXPECT_EQ(m[0].largura, -1);
    EXPECT_EQ(ColunasAbaFicha(AbaFicha::Remocao)[4].campo, QStringLiteral("REM_STATUS"));
    EXPECT_EQ(ColunasAbaFicha(AbaFicha::RequisicaoConsulta)[3].titulo, QStringLiteral("Médico"));
    // Whether a column holds an amount is asked by field name, not by position. RPG_DTBAIXA shares
    // the prefix of the amounts and must still answer false, so the prefix alone cannot decide.
    for (const char *c : {"RPG_VALOR", "RPG_VLRPAGO", "RME_VALOR"}) EXPECT_TRUE(ColunaValorFicha(QString::fromLatin1(c))) << c;
    EXPECT_FALSE(ColunaValorFicha(QStringLiteral("RPG_DTBAIXA")));
}

// The fixture's six fees come as two paid (P), two waived (A) and two open (N). Joining the status
// cells into one string checks the order of the rows and their states together, and the later row
// numbers rest on that order.
TEST_F(FichaAssociado, MensalidadesComStatusValoresDestaquesELinhaInicial)
{
    AbasFicha abas;
    // Before a list is read its accessors give neutral answers, an empty list and row -1, so they
    // can be asked before the first load.
    EXPECT_FALSE(abas.carregada(AbaFicha::Mensalidade));
    EXPECT_TRUE(abas.linhas(AbaFicha::Mensalidade).vazio());
    EXPECT_EQ(abas.linhaInicialMensalidades(false), -1);
    ASSERT_TRUE(abas.carrega(dm(), AbaFicha::Mensalidade, Membro));
    ASSERT_TRUE(abas.carregada(AbaFicha::Mensalidade));
    ASSERT_EQ(abas.linhas(AbaFicha::Mensalidade).tamanho(), 6);
    QString status;
    for (int r = 0; r < 6; ++r) status += abas.texto(AbaFicha::Mensalidade, r, 3);
    EXPECT_EQ(status, QStringLiteral("PPAANN"));
    EXPECT_EQ(abas.texto(AbaFicha::Mensalidade, 4, 0), QStringLiteral("10/02/2026"));
    EXPECT_EQ(abas.texto(AbaFicha::Mensalidade, 4, 2), QStringLiteral("89,90"));
    EXPECT_EQ(abas.texto(AbaFicha::Mensalidade, 0, 5), QStringLiteral("89,90")) << "what was paid";
    // paid and waived stand out as settled, the open ones as overdue once past their due date
    EXPECT_EQ(abas.destaque(AbaFicha::Mensalidade, 0, Dezembro), DestaqueFicha::Quitada);
    EXPECT_EQ(abas.destaque(AbaFicha::Mensalidade, 2, Dezembro), DestaqueFicha::Quitada);
    EXPECT_EQ(abas.destaque(AbaFicha::Mensalidade, 4, Dezembro), DestaqueFicha::Vencida);
    // The comparison is strict: the fee due 10/02/2026 gets no highlight on that same day and
    // would only count as overdue from the 11th.
    EXPECT_EQ(abas.destaque(AbaFicha::Mensalidade, 4, QDate(2026, 2, 10)), DestaqueFicha::Nenhum) << "due today";
    EXPECT_EQ(abas.linhaInicialMensalidades(false), 4) << "the first pending one";
    EXPECT_EQ(abas.linhaInicialMensalidades(true), 5);
    // a row's title, none outside the list
    EXPECT_EQ(abas.titulo(AbaFicha::Mensalidade, 4).serie, 1);
    EXPECT_EQ(abas.titulo(AbaFicha::Mensalidade, 4).parcela, 1);
    // Row 6 is one past the end. A row out of range gives -1, and asking for its title gives one
    // whose series is 0, so a caller can tell that there is nothing to open.
    EXPECT_EQ(abas.linha(AbaFicha::Mensalidade, 6), -1);
    EXPECT_EQ(abas.linha(AbaFicha::Mensalidade, -1), -1);
    EXPECT_EQ(abas.titulo(AbaFicha::Mensalidade, 6).serie, 0);
}

TEST_F(FichaAssociado, MarcaDasObservacoesDeCobranca)
{
    // Title 1/1 is the one shown on row 4. The update has to come before the load, because a list
    // already read is not read again unless asked. Row 5 stays unmarked, which shows that the mark
    // belongs to the title and not to the list.
    executa("update recpag set rpg_cobobs = 1 where rpg_codigo = 1 and rpg_parcela = 1");
    AbasFicha abas;
    ASSERT_TRUE(abas.carrega(dm(), AbaFicha::Mensalidade, Membro));
    EXPECT_EQ(abas.texto(AbaFicha::Mensalidade, 4, 8), QStringLiteral("✎"));
    EXPECT_TRUE(abas.temObservacaoCobranca(4));
    EXPECT_EQ(abas.texto(AbaFicha::Mensalidade, 5, 8), QString());
    EXPECT_FALSE(abas.temObservacaoCobranca(5));
}

// The removal's highlight follows its payment and the day given: overdue in December, nothing on
// 01/01/2026, settled once paid. Its status is in column 4, not in 3 as for the fees.
TEST_F(FichaAssociado, RemocaoPendenteVencidaEQuitada)
{
    AbasFicha abas;
    ASSERT_TRUE(abas.carrega(dm(), AbaFicha::Remocao, Membro));
    ASSERT_EQ(abas.linhas(AbaFicha::Remocao).tamanho(), 1);
    EXPECT_EQ(abas.texto(AbaFicha::Remocao, 0, 6), QStringLiteral("JOSE"));
    EXPECT_EQ(abas.texto(AbaFicha::Remocao, 0, 8), QStringLiteral("12,50"));
    EXPECT_EQ(abas.texto(AbaFicha::Remocao, 0, 4), QStringLiteral("N"));
    EXPECT_EQ(abas.destaque(AbaFicha::Remocao, 0, Dezembro), DestaqueFicha::Vencida);
    EXPECT_EQ(abas.destaque(AbaFicha::Remocao, 0, QDate(2026, 1, 1)), DestaqueFicha::Nenhum);
    EXPECT_EQ(abas.titulo(AbaFicha::Remocao, 0).remocao, 9);
    paga(40, 1);
    // The last argument forces a new read. Without it the list would keep the rows read before the
    // payment and the removal would still show as overdue.
    ASSERT_TRUE(abas.carrega(dm(), AbaFicha::Remocao, Membro, true));
    EXPECT_EQ(abas.destaque(AbaFicha::Remocao, 0, Dezembro), DestaqueFicha::Quitada);
    // the other lists stand out in nothing
    ASSERT_TRUE(abas.carrega(dm(), AbaFicha::Equipamento, Membro));
    EXPECT_EQ(abas.destaque(AbaFicha::Equipamento, 0, Dezembro), DestaqueFicha::Nenhum);
}

// Having been read and having rows are separate states. A plain load of a list already read
// succeeds and leaves its rows alone, a forced one replaces them, and a failed one drops the read
// state but keeps the rows.
TEST_F(FichaAssociado, ListaLidaUmaVezOuQuandoPedidoEFalhaMantemAsLinhas)
{
    AbasFicha abas;
    ASSERT_TRUE(abas.carrega(dm(), AbaFicha::Historico, Membro));
    ASSERT_EQ(abas.linhas(AbaFicha::Historico).tamanho(), 1);
    executa("insert into pessoahistorico (phi_codigo, pes_codigo, phi_data, phi_hora, phi_titulo) "
            "values (900, 500, current_date, '23:00', 'NOVA')");
    ASSERT_TRUE(abas.carrega(dm(), AbaFicha::Historico, Membro));
    EXPECT_EQ(abas.linhas(AbaFicha::Historico).tamanho(), 1) << "already read";
    ASSERT_TRUE(abas.carrega(dm(), AbaFicha::Historico, Membro, true));
    EXPECT_EQ(abas.linhas(AbaFicha::Historico).tamanho(), 2);

    const QString cpf = QStringLiteral("123.456.789-09");
    ASSERT_TRUE(abas.carrega(dm(), AbaFicha::NotificacaoApp, cpf));
    errosEsperados = true;
    // a read that fails (its table gone from under it); a CPF longer than the
    // column no longer does: no notification holds it, none is the answer
    executa("drop table pessoappnotificacao");
    EXPECT_FALSE(abas.carrega(dm(), AbaFicha::NotificacaoApp, cpf, true));
    // Only the list that failed stops counting as read; the history loaded earlier in the same
    // object keeps its state.
    EXPECT_FALSE(abas.carregada(AbaFicha::NotificacaoApp));
    EXPECT_EQ(abas.linhas(AbaFicha::NotificacaoApp).tamanho(), 1) << "the rows shown stay";
    EXPECT_TRUE(abas.carregada(AbaFicha::Historico));
}

TEST_F(FichaAssociado, NotasEventosEAnexosDasLinhas)
{
    executa("update pessoaevento set pev_texto = 'CONTRATO NOVO'");
    AbasFicha abas;
    for (AbaFicha a : {AbaFicha::Historico, AbaFicha::HistCobranca, AbaFicha::Evento, AbaFicha::Anexo})
        ASSERT_TRUE(abas.carrega(dm(), a, Membro)) << int(a);
    const NotaFicha h = abas.nota(AbaFicha::Historico, 0);
    EXPECT_EQ(h.texto, QStringLiteral("PEDIU 2A VIA"));
    EXPECT_EQ(h.hora, QStringLiteral("09:00"));
    EXPECT_EQ(h.data, formataData(QDate::currentDate()));
    EXPECT_EQ(h.titulo, QStringLiteral("LIGACAO"));
    // The expected code is looked up in the table, since the key is not fixed by this test. The
    // same is done for the attachment below.
    EXPECT_EQ(abas.codigoHistorico(0),
              conta(QStringLiteral("select phi_codigo from pessoahistorico where phi_titulo = 'LIGACAO'")));
    const NotaFicha c = abas.nota(AbaFicha::HistCobranca, 0);
    EXPECT_EQ(c.texto, QStringLiteral("PROMETEU PAGAR"));
    EXPECT_EQ(c.hora, QStringLiteral("08:00"));
    EXPECT_EQ(c.titulo, QStringLiteral("HISTORICO DE COBRANÇA"));
    EXPECT_EQ(abas.textoEvento(0), QStringLiteral("CONTRATO NOVO"));
    EXPECT_EQ(abas.codigoAnexo(0), conta(QStringLiteral("select pan_codigo from pessoaanexo")));
    EXPECT_EQ(abas.texto(AbaFicha::Anexo, 0, 2), QStringLiteral("RG"));
}

// Notifications are looked up by CPF instead of the member's code. With digits in the CPF the
// emptying call answers false and touches nothing; with only the mask's dots and dash it answers
// true, drops the rows and marks the list as unread.
TEST_F(FichaAssociado, NotificacoesSoComDigitosNoCpf)
{
    AbasFicha abas;
    const QString cpf = QStringLiteral("123.456.789-09");
    EXPECT_FALSE(abas.esvaziaNotificacoesSemCpf(cpf));
    ASSERT_TRUE(abas.carrega(dm(), AbaFicha::NotificacaoApp, cpf, true));
    EXPECT_EQ(abas.texto(AbaFicha::NotificacaoApp, 0, 2), QStringLiteral("AVISO"));
    EXPECT_TRUE(abas.esvaziaNotificacoesSemCpf(QStringLiteral("   .   .   -  ")));
    EXPECT_FALSE(abas.carregada(AbaFicha::NotificacaoApp));
    EXPECT_TRUE(abas.linhas(AbaFicha::NotificacaoApp).vazio());
}

// Titles of member 10 written straight to the table.
class AbasDoMembro : public velkor::teste::ComBanco {
protected:
    // The database works out the pending value: value - discount - paid.
    void titulo(int codigo, int natureza, const char *valor, const char *desconto, const char *pago,
                const QVariant &removido = {})
    {
        // Update or insert lets a test call this helper several times: the member's row is written
        // once and then only rewritten, with no duplicate key.
        dm().executa(QStringLiteral("update or insert into pessoa (pes_codigo, pes_natureza, pes_nome) "
                                    "values (10, 1, 'ANA') matching (pes_codigo, pes_natureza)"));
        // The code also serves as the day of January 2026 on which the title falls due, so it must
        // stay within 1 to 31. Amounts go in as text, which keeps 49.99 exact instead of passing
        // through a binary fraction.
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                                    "rpg_dtvencimento, rpg_dtemissao, rpg_valor, rpg_desconto, rpg_vlrpago, "
                                    "rpg_removido) values (?, 1, 1, ?, 10, ?, ?, ?, ?, ?, ?)"),
                     {codigo, natureza, QDate(2026, 1, codigo), QDate(2026, 1, 1), QString::fromLatin1(valor),
                      QString::fromLatin1(desconto), QString::fromLatin1(pago), removido});
    }
    static int coluna(AbaFicha aba, const char *campo)
    {
        // Finds the position by field name, so the tests using it survive a change in column
        // order. A field that the tab lacks gives -1.
        const auto &c = ColunasAbaFicha(aba);
        for (int i = 0; i < c.size(); ++i)
            if (c[i].campo == QString::fromLatin1(campo)) return i;
        return -1;
    }
};

TEST_F(AbasDoMembro, MensalidadesDoAssociadoComStatusPorLinha)
{
    // Pending is value less discount less paid. Title 1: 50 - 50 - 0 = 0 with nothing paid, so
    // waived (A). Title 2: 50 - 10 - 40 = 0 with money paid, so paid (P). Title 3: 50 - 49.99
    // leaves 0.01, so still open (N). Title 4 has nature 2 and must show among the removals alone.
    titulo(1, 1, "50.00", "50.00", "0");
    titulo(2, 1, "50.00", "10.00", "40.00");
    titulo(3, 1, "50.00", "0", "49.99");
    titulo(4, 2, "80.00", "0", "0", QStringLiteral("JOSE"));
    AbasFicha abas;
    ASSERT_TRUE(abas.carrega(dm(), AbaFicha::Mensalidade, 10));
    QString status;
    for (int i = 0; i < abas.linhas(AbaFicha::Mensalidade).tamanho(); ++i)
        status += abas.texto(AbaFicha::Mensalidade, i, coluna(AbaFicha::Mensalidade, "RPG_STATUS"));
    EXPECT_EQ(status, QStringLiteral("APN"));

    ASSERT_TRUE(abas.carrega(dm(), AbaFicha::Remocao, 10));
    ASSERT_GE(abas.linhas(AbaFicha::Remocao).tamanho(), 1);
    EXPECT_EQ(abas.texto(AbaFicha::Remocao, 0, coluna(AbaFicha::Remocao, "REM_STATUS")), QStringLiteral("N"));
    EXPECT_EQ(abas.linhas(AbaFicha::Remocao).tamanho(), 1);
}

TEST_F(AbasDoMembro, AbasComTabelasExistentesRodamComParametro)
{
    EXPECT_TRUE(LeAbaFicha(dm(), AbaFicha::Evento, 10).vazio());
    EXPECT_TRUE(LeAbaFicha(dm(), AbaFicha::HistCobranca, 10).vazio());
    // The dependant is stored without a kinship, so the description falls back to the not found
    // text, and type 4 is what turns the fifth cell into the deceased label.
    dm().executa(QStringLiteral("insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_tipo) values (10, 1, 'LIA', 4)"));
    CadastroDependentes d;
    d.carrega(dm(), 10, true);
    ASSERT_FALSE(d.linhas().isEmpty());
    EXPECT_EQ(d.linhas()[0].parentescoDescricao, QStringLiteral("NÃO ENCONTRADO"));
    EXPECT_EQ(CelulasDependente(d.linhas()[0]).value(4), QStringLiteral("FALECIDO(A)"));
}

// The highlight has an order of precedence. A grace period counts up to and including its last
// day, type 4 takes the same highlight with no date at all, and exclusion wins over both.
TEST(DependenteNaFicha, CelulasEDestaques)
{
    RegistroDependente d;
    d.cadastro = QDate(2026, 1, 2);
    d.nome = QStringLiteral("LIA");
    d.nascimento = QDate(2000, 2, 1);
    d.parentescoDescricao = QStringLiteral("FILHA");
    d.cpf = QStringLiteral("123.456.789-09");
    EXPECT_EQ(CelulasDependente(d), (QStringList{QStringLiteral("02/01/2026"), QStringLiteral("LIA"),
                                                 QStringLiteral("01/02/2000"), QStringLiteral("FILHA"),
                                                 QStringLiteral("DEPENDENTE"), QStringLiteral("123.456.789-09")}));
    EXPECT_EQ(DestaqueDependente(d, Dezembro), DestaqueFicha::Nenhum);
    d.carencia = Dezembro;
    EXPECT_EQ(DestaqueDependente(d, Dezembro), DestaqueFicha::Carencia) << "the grace period's last day";
    EXPECT_EQ(DestaqueDependente(d, Dezembro.addDays(1)), DestaqueFicha::Nenhum);
    // The grace date is cleared first so that type 4 alone explains the next highlight. The type
    // is then left set when the exclusion is tested, which proves that exclusion comes first.
    d.carencia = {};
    d.tipo = 4;
    EXPECT_EQ(DestaqueDependente(d, Dezembro), DestaqueFicha::Carencia);
    d.excluido = true;
    EXPECT_EQ(DestaqueDependente(d, Dezembro), DestaqueFicha::Excluido);
}

}  // namespace
