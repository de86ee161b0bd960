/*
 * Checks that a staff member's linked lists and monthly goals, and the months of a goal group, are
 * stored as the user left them. A list is filled by carrega, changed in memory by inclui and
 * remove, and reaches the database only when GravaColaborador or GravaGrupoMeta receives it. The
 * staff tests save member 1 through grava, then read the tables back and, for the audit trail,
 * logsql. Load order matters where two workstations edit at once, since a save is judged against
 * what that editor had loaded. The month format checks need no database.
 */
#include "fixturelogin.h"

#include "admin/cadastros.h"
#include "admin/colaborador.h"
#include "admin/metas.h"
#include "admin/vinculoscolaborador.h"
#include "core/database/edicao.h"

#include <algorithm>
#include <functional>
#include <set>

using namespace velkor;
using velkor::teste::ComLogin;

class ListasNoBanco : public ComLogin {
protected:
    void SetUp() override
    {
        ComLogin::SetUp();
        insere({});  // staff member 1
    }

    // The linked codes of one staff member, as a set: row order does not matter, and a row stored
    // twice would not show. Table and column names are put into the text because a placeholder can
    // stand only for a value.
    std::set<int> noBanco(const char *tabela, const char *coluna, int col = 1)
    {
        std::set<int> r;
        QSqlQuery q = dm().executa(
            QStringLiteral("select %1 from %2 where col_codigo = ?").arg(QLatin1String(coluna), QLatin1String(tabela)),
            {col});
        while (q.next()) r.insert(q.value(0).toInt());
        return r;
    }

    // Log entries in the order they were written, each as the logged text, a bar and the screen
    // name, so one filter can match either part. The text is decoded from bytes as UTF-8 so that
    // accented words such as "exclusão" match.
    QStringList logSql()
    {
        QStringList t;
        QSqlQuery q = dm().executa(QStringLiteral("select log_sql, log_tela from logsql order by log_codigo"));
        while (q.next()) t << QString::fromUtf8(q.value(0).toByteArray()) + u'|' + q.value(1).toString();
        return t;
    }

    // The staff member's save with these lists, as the editor runs it.
    void grava(const ListasColaborador &l, ModoCadastro modo = ModoCadastro::Alteracao)
    {
        // Starts from the stored record and fills in the other fields, so that a refusal over one
        // of them does not hide what happens to the lists.
        auto d = CarregaColaborador(dm(), 1);
        ASSERT_TRUE(d);
        d->cidade = 1;
        d->equipe = 1;  // the fixture's member is a seller
        d->conta = 1;   // and has a cash desk: his own account
        d->empVisualiza = {1};
        // The chain sets all four times to 08:00 and the next line moves the two closing times to
        // 17:00, so each period ends after it starts.
        d->hrInicial = d->hrFinal = d->hrSabInicial = d->hrSabFinal = QStringLiteral("08:00");
        d->hrFinal = d->hrSabFinal = QStringLiteral("17:00");
        // A failure here is recorded but leaves only grava; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(GravaColaborador(dm(), modo, *d, l, teste::TelaColaborador).ok());
    }
};

TEST_F(ListasNoBanco, RemoverReincluirGravarGravaADiferenca)
{
    // One user action on the grid: add this code, or remove the row that holds it.
    struct Passo {
        bool inclui;
        int codigo;
    };
    struct Caso {
        const char *nome;
        std::vector<Passo> passos;  // remove takes the row holding the code
        std::set<int> esperado;
    };
    // The table and the list both start with 10 and 20, and esperado is what the table must hold
    // after the save. In the last case 20 and 10 are removed and 20 is added back: 20 must survive
    // although it was both removed and added, and only 10 goes.
    const std::vector<Caso> casos = {
        {"nada muda", {}, {10, 20}},
        {"remove um", {{false, 10}}, {20}},
        {"remove e reinclui o mesmo", {{false, 10}, {true, 10}}, {10, 20}},
        {"inclui um novo", {{true, 30}}, {10, 20, 30}},
        {"inclui e remove um novo", {{true, 30}, {false, 30}}, {10, 20}},
        {"remove todos", {{false, 10}, {false, 20}}, {}},
        {"remove todos e reinclui um", {{false, 20}, {false, 10}, {true, 20}}, {20}},
    };
    const std::vector<std::pair<TipoVinculo, std::pair<const char *, const char *>>> tabelas = {
        {TipoVinculo::Conta, {"colaboradorconta", "cta_codigo"}},
        {TipoVinculo::Fornecedor, {"colaboradorfornecedor", "pes_codigo"}},
        {TipoVinculo::PlanoConta, {"colaboradorplanoconta", "plc_codigo"}},
        {TipoVinculo::CentroCusto, {"colaboradorcentrocusto", "ctc_codigo"}},
        {TipoVinculo::Especialidade, {"colaboradorespecialidade", "esp_codigo"}},
    };
    for (const auto &[tipo, tab] : tabelas) {
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(tab.first) + ": " + c.nome);
            const QString tabela = QString::fromLatin1(tab.first), coluna = QString::fromLatin1(tab.second);
            // Cases share one table and one staff member, so the rows the last case left are
            // replaced by 10 and 20.
            dm().executa(QStringLiteral("delete from %1").arg(tabela));
            for (int cod : {10, 20})
                dm().executa(QStringLiteral("insert into %1 (col_codigo,%2) values (1,?)").arg(tabela, coluna), {cod});

            ListaVinculo lista(tipo);
            // Loaded with the same codes as the table, as an editor would have read them; the save
            // works out its changes from this starting point.
            lista.carrega({{10, QStringLiteral("DEZ")}, {20, QStringLiteral("VINTE")}});
            for (const auto &p : c.passos) {
                if (p.inclui) {
                    // A code removed a moment ago may be added again, so duplicates are judged by
                    // the rows now in the list and not by those that were loaded.
                    EXPECT_TRUE(lista.inclui(p.codigo, QStringLiteral("X")));
                } else {
                    const auto &it = lista.itens();
                    // remove takes a row index, and indexes shift after a removal: once 10 is
                    // gone, 20 moves from row 1 to row 0. The position is therefore looked up at
                    // each step. The code must be in the list, or the index would lie past the
                    // last row.
                    const auto pos = std::find_if(it.begin(), it.end(),
                                                  [&](const ItemVinculo &i) { return i.codigo == p.codigo; });
                    lista.remove(int(pos - it.begin()));
                }
            }
            ListasColaborador l;
            // Needed for the Especialidade cases. A save can also leave specialities untouched,
            // which EspecialidadesSoComAAbaDoMedico checks.
            l.gravaEspecialidades = true;
            // The list under test goes into its own member while the others stay as constructed,
            // with nothing added or removed. A new TipoVinculo needs a case here as well as a row
            // in tabelas, or its list would never reach the save.
            switch (tipo) {
            case TipoVinculo::Conta: l.contas = lista; break;
            case TipoVinculo::Fornecedor: l.fornecedores = lista; break;
            case TipoVinculo::PlanoConta: l.planosConta = lista; break;
            case TipoVinculo::CentroCusto: l.centrosCusto = lista; break;
            case TipoVinculo::Especialidade: l.especialidades = lista; break;
            }
            grava(l);
            EXPECT_EQ(noBanco(tab.first, tab.second), c.esperado);
        }
    }
    // Links to accounts were added and removed above, yet the audit log must not name their table.
    for (const QString &l : logSql()) EXPECT_FALSE(l.contains(QStringLiteral("colaboradorconta")));
}

TEST_F(ListasNoBanco, RepetidoRecusadoENovaLinhaMarcada)
{
    ListaVinculo l(TipoVinculo::Conta);
    l.carrega({{1, QStringLiteral("CAIXA")}, {2, QStringLiteral("BANCO")}});
    EXPECT_FALSE(l.inclui(1, QStringLiteral("CAIXA")));  // not the last row
    EXPECT_TRUE(l.inclui(3, QStringLiteral("OUTRA")));
    // carrega leaves its rows unmarked and inclui marks the one it adds, which lands at index 2,
    // after the two loaded.
    EXPECT_FALSE(l.itens().at(0).novo);
    EXPECT_TRUE(l.itens().at(2).novo);
    EXPECT_EQ(TextosDoVinculo(TipoVinculo::Conta).repetido, QStringLiteral("Essa conta já esta em sua lista."));
    EXPECT_EQ(TextosDoVinculo(TipoVinculo::Especialidade).pergunta,
              QStringLiteral("Deseja desvincular essa especialidade do médico ?"));
}

TEST_F(ListasNoBanco, CarregaComDescricoesEMesclaComOutraEstacao)
{
    dm().executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao) values (5, 'CAIXA LOJA')"));
    dm().executa(QStringLiteral("insert into planoconta (plc_codigo, plc_conta, plc_descricao) "
                                "values (8, '1.01.01.0001', 'MENSALIDADES')"));
    dm().executa(QStringLiteral("insert into colaboradorconta (col_codigo, cta_codigo) values (1, 5)"));
    dm().executa(QStringLiteral("insert into colaboradorplanoconta (col_codigo, plc_codigo) values (1, 8)"));
    // The last argument asks for the specialities too; with false that list comes back empty.
    ListasColaborador l = CarregaListasColaborador(dm(), 1, true);
    ASSERT_EQ(l.contas.itens().size(), 1u);
    EXPECT_EQ(l.contas.itens().at(0).descricao, QStringLiteral("CAIXA LOJA"));
    // The description is put together from two columns, the account number and its name, with a
    // dash between them.
    EXPECT_EQ(l.planosConta.itens().at(0).descricao, QStringLiteral("1.01.01.0001 - MENSALIDADES"));

    // Another workstation linked account 6 meanwhile; this editor adds it too.
    dm().executa(QStringLiteral("insert into colaboradorconta (col_codigo, cta_codigo) values (1, 6)"));
    l.contas.inclui(6, QStringLiteral("BANCO"));
    grava(l);
    // Account 6 was not in the list when it was loaded, so inclui accepts it although the table
    // already has the row. The save must not fail on that repeated link, and it must keep 5, which
    // nobody touched.
    EXPECT_EQ(noBanco("colaboradorconta", "cta_codigo"), (std::set<int>{5, 6}));
}

TEST_F(ListasNoBanco, EspecialidadesSoComAAbaDoMedico)
{
    dm().executa(QStringLiteral("insert into colaboradorespecialidade (col_codigo, esp_codigo) values (1, 4)"));
    ListasColaborador l = CarregaListasColaborador(dm(), 1, false);
    EXPECT_TRUE(l.especialidades.itens().empty());
    // The list was loaded without specialities, so adding 9 must have no effect on the table: 9 is
    // not written, and 4, which this editor never saw, is not deleted.
    l.especialidades.inclui(9, QStringLiteral("CARDIOLOGIA"));
    grava(l);
    EXPECT_EQ(noBanco("colaboradorespecialidade", "esp_codigo"), std::set<int>{4});
}

TEST(MetasMesAno, FormatoEAno)
{
    EXPECT_TRUE(MesAnoCompleto(QStringLiteral("03/2026")));
    // These break the form of two digits, a slash and four digits in different ways: a one-digit
    // month, a two-digit year, another separator, a mask left blank, a letter, and a trailing
    // space.
    for (const char *t : {"3/2026", "03/26", "03-2026", "  /    ", "0a/2026", "03/2026 "})
        EXPECT_FALSE(MesAnoCompleto(QString::fromLatin1(t))) << t;
    // Only the year counts, whatever the month: 01/2027 is after 2026 and gives 1, while 12/2025
    // is before it and gives -1.
    EXPECT_EQ(ComparaAnoMeta(QStringLiteral("01/2027"), 2026), 1);
    EXPECT_EQ(ComparaAnoMeta(QStringLiteral("12/2025"), 2026), -1);
    EXPECT_EQ(ComparaAnoMeta(QStringLiteral("06/2026"), 2026), 0);
    EXPECT_FALSE(ComparaAnoMeta(QStringLiteral("06/20  "), 2026));

    ListaMetas m;
    // inclui returns the message to show the user, and an empty text means the month was added. A
    // blank mask gets a message of its own.
    EXPECT_EQ(m.inclui(QStringLiteral("  /    "), {}), QStringLiteral("O Mês e ano é obrigatório para a inclusão da meta."));
    EXPECT_TRUE(m.inclui(QStringLiteral("01/2026"), Money::fromInt(100)).isEmpty());
    EXPECT_TRUE(m.inclui(QStringLiteral("02/2026"), Money::fromInt(200)).isEmpty());
    // The month alone makes a goal a duplicate; a different value does not let it in.
    EXPECT_EQ(m.inclui(QStringLiteral("01/2026"), Money::fromInt(5)),
              QStringLiteral("Uma meta para esse mês e ano ja foi incluida"));
    EXPECT_FALSE(m.inclui(QStringLiteral("1 /2026"), Money::fromInt(5)).isEmpty());
    // A month no year has would be a goal the dashboard never reads.
    for (const char *t : {"13/2026", "00/2026"}) {
        EXPECT_FALSE(MesAnoValido(QString::fromLatin1(t))) << t;
        EXPECT_EQ(m.inclui(QString::fromLatin1(t), Money::fromInt(5)),
                  QStringLiteral("Data inválida em \"Mês\": %1.").arg(QString::fromLatin1(t)));
    }
    EXPECT_TRUE(MesAnoValido(QStringLiteral("12/2026")));
    // The refused months left nothing behind, so only 01/2026 and 02/2026 remain.
    EXPECT_EQ(m.itens().size(), 2u);
}

TEST_F(ListasNoBanco, MetasDoColaboradorPorMesEAuditoriaSoAoGravar)
{
    // Code and name of the signed-in user are what the save stamps on each goal, read back below
    // as "1 - ANA".
    sessao().InfoUsuario.Usr_Codigo = 1;
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
    ListasColaborador l;
    l.metas.inclui(QStringLiteral("01/2026"), *Money::fromBr(u"1.500,00"));
    l.metas.inclui(QStringLiteral("02/2026"), *Money::fromBr(u"1.750,25"));
    // A month without a value is still a goal, of zero, and counts among the three read back.
    l.metas.inclui(QStringLiteral("03/2026"), {});
    grava(l);

    ListasColaborador lidas = CarregaListasColaborador(dm(), 1, false);
    ASSERT_EQ(lidas.metas.itens().size(), 3u);
    EXPECT_EQ(lidas.metas.itens().at(0).mesAno, QStringLiteral("03/2026"));  // newest key first
    EXPECT_EQ(lidas.metas.itens().at(1).valor.toBr(), QStringLiteral("1.750,25"));
    QSqlQuery q = dm().executa(QStringLiteral("select cmt_microlog from colaboradormeta"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("1 - ANA"));

    // Removing and then cancelling the editor leaves no trace.
    lidas.metas.remove(1);
    EXPECT_TRUE(logSql().filter(QStringLiteral("exclusão de meta")).isEmpty());

    grava(lidas);
    // Row 1 was 02/2026, since the newest month comes first. The log keeps the month and value of
    // the deleted goal and the screen's name, and the entry appears only now that the editor has
    // been saved.
    EXPECT_EQ(logSql().filter(QStringLiteral("exclusão de meta")),
              QStringList{QStringLiteral("exclusão de meta 02/2026 1.750,25|") + teste::TelaColaborador});
    EXPECT_EQ(CarregaMetasColaborador(dm(), 1).size(), 2u);

    grava(ListasColaborador{});  // an empty grid deletes every goal
    // The list just saved was never loaded, and the stored goals still went. What the grid holds
    // at the save is what remains, so a caller must load the goals before saving anything else
    // about the staff member.
    EXPECT_TRUE(CarregaMetasColaborador(dm(), 1).empty());
}

TEST_F(ListasNoBanco, GrupoDeMetaComValoresEExclusao)
{
    const QString tela = QStringLiteral("Cadastro de grupo de meta");
    ListaMetas m;
    m.inclui(QStringLiteral("05/2026"), Money::fromInt(1000));
    m.inclui(QStringLiteral("06/2026"), {});  // zero accepted in groups
    RegistraDescricoesCadastros();
    int codigo = 0;
    // A description of blanks counts as missing. codigo goes in as 0, and the save that succeeds
    // below puts the new key in it.
    const Desfecho semDescricao = GravaGrupoMeta(dm(), ModoCadastro::Inclusao, codigo, QStringLiteral("  "), m, tela);
    EXPECT_TRUE(semDescricao.texto.contains(QStringLiteral("[Descrição]")));
    ASSERT_TRUE(GravaGrupoMeta(dm(), ModoCadastro::Inclusao, codigo, QStringLiteral("equipe norte"), m, tela).ok());
    ASSERT_GT(codigo, 0);
    // Typed in small letters, the description is stored in capitals.
    EXPECT_EQ(CarregaGrupoMeta(dm(), codigo), QStringLiteral("EQUIPE NORTE"));
    auto valores = CarregaValoresGrupoMeta(dm(), codigo);
    ASSERT_EQ(valores.size(), 2u);
    // The newest month comes first, so 05/2026 is at index 1, after 06/2026.
    EXPECT_EQ(valores.at(1).mesAno, QStringLiteral("05/2026"));
    EXPECT_EQ(valores.at(1).valor, Money::fromInt(1000));

    // The dashboard's reading: the month's value and the year's sum of the group.
    QSqlQuery q = dm().executa(QStringLiteral("select sum(gmv_valor) from grupometavalor where grm_codigo = ? "
                                              "and substring(gmv_mesano from 4 for 4) = '2026'"),
                               {codigo});
    // Four characters from the fourth on are the year of mm/aaaa, so 05/2026 gives 2026. The sum
    // is 1000 for May plus 0 for June.
    q.next();
    EXPECT_EQ(Money::fromVariant(q.value(0)), Money::fromInt(1000));

    ListaMetas alterada;
    alterada.carrega(valores);
    // Index 0 is 06/2026, the newest. With 07/2026 added, the group should end up with July and
    // May.
    alterada.remove(0);
    alterada.inclui(QStringLiteral("07/2026"), Money::fromInt(300));
    ASSERT_TRUE(GravaGrupoMeta(dm(), ModoCadastro::Alteracao, codigo, QStringLiteral("EQUIPE SUL"), alterada, tela).ok());
    valores = CarregaValoresGrupoMeta(dm(), codigo);
    ASSERT_EQ(valores.size(), 2u);
    EXPECT_EQ(valores.at(0).mesAno, QStringLiteral("07/2026"));
    // The removed month is logged with its value even though that value was zero.
    EXPECT_EQ(logSql().filter(QStringLiteral("exclusão de meta 06/2026 0,00")).size(), 1);
    // Two saves have gone through by now. The filter would also match grupometavalor, so logging
    // the months row by row under that name would raise this count.
    EXPECT_EQ(logSql().filter(QStringLiteral("grupometa")).size(), 2);

    // Runs the query behind the list screen and keeps column 1, the description. It is a lambda
    // because the list is read both before and after the deletion.
    auto lista = [&] {
        QStringList r;
        QSqlQuery l = dm().executa(ConsultaListaRegistro(Registro(QStringLiteral("GrupoMeta"))));
        while (l.next()) r << l.value(1).toString();
        return r;
    };
    EXPECT_EQ(lista(), QStringList{QStringLiteral("EQUIPE SUL")});
    EXPECT_TRUE(ExcluiGrupoMeta(dm(), codigo, QStringLiteral("Grupo de meta")).ok());
    EXPECT_TRUE(lista().isEmpty());
    EXPECT_EQ(CarregaValoresGrupoMeta(dm(), codigo).size(), 2u);  // the months stay
}

// A goal group's months on two desks: B saves its change first; A, loaded
// before, saves its own afterwards. Each month is written only where A
// changed it and only while B left it as A loaded it; a month both changed
// refuses A's whole save, naming it.
TEST_F(ListasNoBanco, MesesDoGrupoDeMetaDeDuasMesas)
{
    RegistraDescricoesCadastros();
    const QString tela = QStringLiteral("Cadastro de grupo de meta");
    // Changes a month by removing its row and adding it again, so the save meets a removal and an
    // inclusion of the same month and has to treat them as one change.
    const auto comValor = [](ListaMetas &m, const char *mes, int valor) {
        for (int i = 0; i < int(m.itens().size()); ++i)
            if (m.itens()[std::size_t(i)].mesAno == QString::fromLatin1(mes)) m.remove(i);
        m.inclui(QString::fromLatin1(mes), Money::fromInt(valor));
    };
    // Removing inside the loop skips the row that slides into the freed place. That does no harm
    // because inclui refuses a repeated month, so there is at most one match.
    const auto sem = [](ListaMetas &m, const char *mes) {
        for (int i = 0; i < int(m.itens().size()); ++i)
            if (m.itens()[std::size_t(i)].mesAno == QString::fromLatin1(mes)) m.remove(i);
    };
    // mesaB and mesaA are the edits each desk makes to its own loaded copy. recusa is the message
    // A must get, and it is empty when A's save goes through.
    struct Caso {
        const char *nome;
        std::function<void(ListaMetas &)> mesaB, mesaA;
        QString recusa;
        QStringList meses;  // stored afterwards, by month
    };
    const Caso casos[] = {
        {"B incluiu um mês, A retirou outro", [&](ListaMetas &m) { comValor(m, "07/2026", 700); },
         [&](ListaMetas &m) { sem(m, "05/2026"); }, {},
         {QStringLiteral("06/2026 600,00"), QStringLiteral("07/2026 700,00")}},
        {"B e A mudaram meses diferentes", [&](ListaMetas &m) { comValor(m, "05/2026", 550); },
         [&](ListaMetas &m) { comValor(m, "06/2026", 650); }, {},
         {QStringLiteral("05/2026 550,00"), QStringLiteral("06/2026 650,00")}},
        {"B e A mudaram o mesmo mês", [&](ListaMetas &m) { comValor(m, "05/2026", 550); },
         [&](ListaMetas &m) {
             // B never touched June, so this change could have been stored by itself. It is here
             // to show that the clash over May drops A's whole save: June stays at 600,00.
             comValor(m, "06/2026", 650);
             comValor(m, "05/2026", 520);
         },
         AlteradoOutraEstacao(CampoDaLista(QStringLiteral("Valor"), QStringLiteral("05/2026"), QStringLiteral("Metas"))),
         {QStringLiteral("05/2026 550,00"), QStringLiteral("06/2026 600,00")}},
        {"B mudou um mês que A retirou", [&](ListaMetas &m) { comValor(m, "05/2026", 550); },
         [&](ListaMetas &m) { sem(m, "05/2026"); },
         AlteradoOutraEstacao(CampoDaLista({}, QStringLiteral("05/2026"), QStringLiteral("Metas"))),
         {QStringLiteral("05/2026 550,00"), QStringLiteral("06/2026 600,00")}},
    };
    // Desk B works on a connection of its own, as a second workstation would.
    auto outra = banco().outraConexao();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        ListaMetas nova;
        nova.inclui(QStringLiteral("05/2026"), Money::fromInt(500));
        nova.inclui(QStringLiteral("06/2026"), Money::fromInt(600));
        int codigo = 0;
        // Each case creates its own group, with May at 500 and June at 600, so months left by
        // earlier cases do not mix in.
        ASSERT_TRUE(GravaGrupoMeta(dm(), ModoCadastro::Inclusao, codigo, QStringLiteral("NORTE"), nova, tela).ok());
        // The group's own fields as both desks first read them. Both saves receive this same copy,
        // and the description never changes, so a refusal can come only from the months.
        const ValoresRegistro lidos = *LeRegistro(dm(), Registro(QStringLiteral("GrupoMeta")), codigo);
        // A must load before B saves. Loaded later, it would already hold B's values and there
        // would be no conflict to find.
        ListaMetas mesaA;
        mesaA.carrega(CarregaValoresGrupoMeta(dm(), codigo));

        ListaMetas mesaB;
        mesaB.carrega(CarregaValoresGrupoMeta(*outra, codigo));
        caso.mesaB(mesaB);
        // The save may reach the database through the global pointer as well as through its
        // argument, so both must name B's connection.
        DefineDm(outra.get());
        int chave = codigo;
        const Desfecho b = GravaGrupoMeta(*outra, ModoCadastro::Alteracao, chave, QStringLiteral("NORTE"), mesaB, tela, lidos);
        // Put back before the ASSERT, which may leave the test at once; the global would then
        // point at a connection that is destroyed with outra.
        DefineDm(&dm());
        ASSERT_TRUE(b.ok()) << b.texto.toStdString();

        caso.mesaA(mesaA);
        // A saves its older copy over B's change. Only the months A changed are compared with what
        // is stored now, which is why B's new July survives A's removal of May in the first case.
        const Desfecho a = GravaGrupoMeta(dm(), ModoCadastro::Alteracao, chave, QStringLiteral("NORTE"), mesaA, tela, lidos);
        EXPECT_EQ(a.ok(), caso.recusa.isEmpty()) << a.texto.toStdString();
        EXPECT_EQ(a.texto, caso.recusa);
        QStringList meses;
        for (const MetaMes &m : CarregaValoresGrupoMeta(dm(), codigo)) meses << m.mesAno + u' ' + m.valor.toBr();
        // The months are read newest first and expected oldest first. Sorting as text gives the
        // order by month only because they all fall in one year.
        meses.sort();
        EXPECT_EQ(meses, caso.meses);
    }
}

TEST_F(ListasNoBanco, DesvincularEspecialidadeApagaAConfiguracaoDaAgenda)
{
    // Both specialities get a link and a schedule row, so the test can tell deleting one schedule
    // from deleting both.
    for (int esp : {4, 5}) {
        dm().executa(QStringLiteral("insert into especialidade (esp_codigo, esp_descricao) values (?, 'CLINICO')"), {esp});
        dm().executa(QStringLiteral("insert into colaboradorespecialidade (col_codigo, esp_codigo) values (1, ?)"), {esp});
        dm().executa(QStringLiteral("insert into colaboradoragenda (col_codigo, esp_codigo) values (1, ?)"), {esp});
    }
    ListasColaborador l = CarregaListasColaborador(dm(), 1, true);
    ASSERT_EQ(l.especialidades.itens().size(), 2u);
    l.especialidades.remove(0);
    // The two share a description, so the test does not assume which one is loaded first. It asks
    // the list which code is going and expects the other one's schedule to stay: if 4 leaves, 5
    // remains.
    const int saiu = l.especialidades.aExcluir().at(0);
    grava(l);
    EXPECT_EQ(noBanco("colaboradoragenda", "esp_codigo"), std::set<int>{saiu == 4 ? 5 : 4});
}
