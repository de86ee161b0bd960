/*
 * Checks the rules for staff records against a test database: what a save writes or refuses, what
 * the list shows, who may be deleted and who can log in. A test typically fills a DadosColaborador
 * from novo, saves it through cria or GravaColaborador, and then compares the Desfecho and the
 * stored columns. Refusals are mostly checked from two sides, the message with the field it names
 * and the absence of a write. Rows the save would turn down, such as shared logins or missing
 * passwords, are put in by insere, insereLegado or plain SQL.
 */
#include "duasmesas.h"
#include "fixturecolaborador.h"

#include "admin/autenticacao.h"
#include "admin/colaborador.h"
#include "admin/login.h"
#include "admin/senhas.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/base/textos.h"

#include <QCryptographicHash>

#include <functional>

using namespace velkor;
using velkor::teste::Colaborador;
using velkor::teste::ColaboradorNoBanco;

// Follows one collector from creation to losing that role. The load must give back what was typed,
// in its stored form: the e-mail in lower case, the companies as "1,2" in the column and as a list
// in memory, an empty phone mask as null. The second half switches the collector flag off and
// looks at what is left of the fields that go with it.
TEST_F(ColaboradorNoBanco, IncluiAlteraLeEListaSituacao)
{
    // Another user who can log in: BEA is not the last one.
    Colaborador adm{900, QStringLiteral("ADM"), QStringLiteral("X")};
    adm.nivel = nivel();
    insere(adm);
    DadosColaborador d = novo(QStringLiteral("BEA"));
    d.cpf = QStringLiteral("123.456.789-09");
    d.fone = QStringLiteral("(  )     -    ");  // empty mask: null
    d.email = QStringLiteral("Bea@Exemplo.com");
    d.rendimento = *Money::fromBr(u"1.234,56");
    d.parametro.cobrador = true;
    d.planoConta = 11;
    d.fornecedor = 12;
    d.comissao = *Taxa::fromBr(u"2,50");
    d.impressoras.contrato = QStringLiteral("LASER");
    d.msgBoas = QStringLiteral("Bom dia, Bea ção");
    const int codigo = cria(d, QStringLiteral("abc"));
    ASSERT_GT(codigo, 0);

    auto lido = CarregaColaborador(dm(), codigo);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->nome, QStringLiteral("MARIA BEA"));
    EXPECT_EQ(lido->cpf, QStringLiteral("123.456.789-09"));
    EXPECT_TRUE(campo(QStringLiteral("col_fone"), codigo).isNull());
    EXPECT_EQ(lido->email, QStringLiteral("bea@exemplo.com"));
    EXPECT_EQ(lido->rendimento.toBr(), QStringLiteral("1.234,56"));
    EXPECT_EQ(lido->comissao, *Taxa::fromBr(u"2,50"));
    EXPECT_EQ(lido->planoConta, 11);
    EXPECT_EQ(lido->empVisualiza, (QList<int>{1, 2}));
    EXPECT_EQ(campo(QStringLiteral("emp_visualiza"), codigo).toString(), QStringLiteral("1,2"));
    EXPECT_EQ(lido->impressoras.contrato, QStringLiteral("LASER"));
    EXPECT_EQ(lido->msgBoas, QStringLiteral("Bom dia, Bea ção"));
    EXPECT_EQ(lido->situacao, 1);
    EXPECT_TRUE(lido->relGlobal);
    // Each entry is name, logged in, situation. MARIA BEA comes first although ADM was inserted
    // before her, so the order is not that of insertion.
    EXPECT_EQ(lista(), (QStringList{QStringLiteral("MARIA BEA|NÃO|ATIVO"), QStringLiteral("NOME ADM|NÃO|ATIVO")}));

    // No longer a collector: the load empties his collector fields and the save writes them null.
    lido->parametro.cobrador = false;
    lido->situacao = 0;
    ASSERT_TRUE(GravaColaborador(dm(), ModoCadastro::Alteracao, *lido, ListasColaborador{}, teste::TelaColaborador).ok());
    // The reload matters: the first save still carried the account plan 11 and supplier 12 held in
    // memory. Loading with the flag off drops them, and the save that follows leaves the columns
    // null.
    lido = CarregaColaborador(dm(), codigo);
    ASSERT_TRUE(GravaColaborador(dm(), ModoCadastro::Alteracao, *lido, ListasColaborador{}, teste::TelaColaborador).ok());
    EXPECT_TRUE(campo(QStringLiteral("plc_codigo"), codigo).isNull());
    EXPECT_TRUE(campo(QStringLiteral("pes_codigo"), codigo).isNull());
    EXPECT_EQ(Taxa::fromVariant(campo(QStringLiteral("col_comissao"), codigo)), Taxa{});
    EXPECT_EQ(campo(QStringLiteral("col_situacao"), codigo).toInt(), 0);
    EXPECT_EQ(lista(), (QStringList{QStringLiteral("MARIA BEA|NÃO|INATIVO"), QStringLiteral("NOME ADM|NÃO|ATIVO")}));
    // count tallies the word in the logged SQL: one for the creation and one for each of the two
    // saves. ADM went in through insere and adds nothing. One more logged statement naming the
    // table would fail this line.
    EXPECT_EQ(logSql().count(QStringLiteral("colaborador")), 3);
}

// Two desks on a staff member: A writes only the fields and goals it
// changed, each while B left it as A loaded it; a field both changed refuses
// A's whole save, naming it.
TEST_F(ColaboradorNoBanco, ColaboradorDeDuasMesasGravaSoOQueCadaUmaMudou)
{
    Colaborador adm{900, QStringLiteral("ADM"), QStringLiteral("X")};
    adm.nivel = nivel();
    insere(adm);
    const int codigo = cria(novo(QStringLiteral("BEA")), QStringLiteral("abc"));
    // What one desk holds on screen. Data and lists travel together because GravaColaborador takes
    // both, and the goals inside the lists are saved along with the fields.
    struct Tela {
        DadosColaborador dados;
        ListasColaborador listas;
    };
    // The pair of functions that DuasMesas works with: how to load the record on a given
    // connection, with nullopt for a row that is gone, and how to save it. Both take the database
    // as a parameter, so the same rule can serve either desk.
    const teste::RegraDoRegistro<Tela> regra{
        [codigo](TDm &banco) -> std::optional<Tela> {
            auto d = CarregaColaborador(banco, codigo);
            if (!d) return std::nullopt;
            return Tela{*d, CarregaListasColaborador(banco, codigo, false)};
        },
        [](TDm &banco, Tela &t) {
            return GravaColaborador(banco, ModoCadastro::Alteracao, t.dados, t.listas, teste::TelaColaborador);
        }};
    auto outra = banco().outraConexao();
    // Each case gives B's change, A's change, the refusal expected for A (empty when the save
    // should pass) and a check of the final record. In the first case phone and e-mail both
    // survive and the two goals add up to 2; in the second both desks changed the name, so B's
    // stays and A's mobile number is dropped with the rest of the save.
    const teste::CasoDuasMesas<Tela> casos[] = {
        {"B mudou o fone e incluiu uma meta, A o e-mail e outra meta",
         [](Tela &t) {
             t.dados.fone = QStringLiteral("(44) 3000-1111");
             t.listas.metas.inclui(QStringLiteral("01/2027"), Money::fromInt(100));
         },
         [](Tela &t) {
             t.dados.email = QStringLiteral("bea@empresa.com");
             t.listas.metas.inclui(QStringLiteral("02/2027"), Money::fromInt(200));
         },
         {},
         [](const Tela &t) {
             EXPECT_EQ(t.dados.fone, QStringLiteral("(44) 3000-1111"));
             EXPECT_EQ(t.dados.email, QStringLiteral("bea@empresa.com"));
             EXPECT_EQ(t.listas.metas.itens().size(), 2u);
         }},
        {"B e A mudaram o nome", [](Tela &t) { t.dados.nome = QStringLiteral("BEATRIZ"); },
         [](Tela &t) {
             t.dados.nome = QStringLiteral("BEA SOUZA");
             t.dados.celular = QStringLiteral("(44) 99999-0000");
         },
         AlteradoOutraEstacao(QStringLiteral("\"Nome\"")),
         [](const Tela &t) {
             EXPECT_EQ(t.dados.nome, QStringLiteral("BEATRIZ"));
             EXPECT_NE(t.dados.celular, QStringLiteral("(44) 99999-0000")) << "nothing of the refused save";
         }},
    };
    for (const auto &caso : casos) teste::DuasMesas(dm(), *outra, regra, caso);
}

// Another desk deleted the staff member (its flag) while this one had him
// open: the save is refused as for a row gone, and writes nothing.
TEST_F(ColaboradorNoBanco, ExcluidoPorOutraMesaNaoSeGrava)
{
    const int codigo = cria(novo(QStringLiteral("CAIO")));
    auto lido = CarregaColaborador(dm(), codigo);
    ASSERT_TRUE(lido);
    // Sets the flag by SQL, as ExcluiColaborador would refuse here: CAIO is the sole user, and the
    // last active one may not be deleted.
    dm().executa(QStringLiteral("update colaborador set col_excluido = 1 where col_codigo = ?"), {codigo});
    lido->fone = QStringLiteral("(44) 3000-2222");
    const Desfecho r = GravaColaborador(dm(), ModoCadastro::Alteracao, *lido, ListasColaborador{}, teste::TelaColaborador);
    EXPECT_TRUE(r.recusou());
    EXPECT_EQ(r.texto, ExcluidoOutraEstacao());
    EXPECT_NE(campo(QStringLiteral("col_fone"), codigo).toString(), QStringLiteral("(44) 3000-2222"));
}

// Missing fields stop the save before anything is written. A lone missing company list has its own
// sentence, but as soon as another field is missing too, a single message lists them all. The
// final count of 0 covers the three refused saves above it.
TEST_F(ColaboradorNoBanco, ChecagensAntesDeGravarNaoGravamNada)
{
    DadosColaborador semEmpresa = novo(QStringLiteral("CAIO"));
    semEmpresa.empVisualiza.clear();
    const Desfecho r = GravaColaborador(dm(), ModoCadastro::Inclusao, semEmpresa, {}, teste::TelaColaborador);
    EXPECT_TRUE(r.recusou());
    EXPECT_EQ(r.texto, QStringLiteral("Selecione pelo menos uma empresa que o colaborador pode visualizar."));
    EXPECT_EQ(r.campos, QStringList{RotuloVisualiza}) << "the companies' field takes the focus";
    // With fields missing as well, one message lists them all.
    semEmpresa.nome.clear();
    const Desfecho todos = GravaColaborador(dm(), ModoCadastro::Inclusao, semEmpresa, {}, teste::TelaColaborador);
    EXPECT_EQ(todos.campos, (QStringList{QStringLiteral("Nome"), RotuloVisualiza}));
    EXPECT_EQ(todos.texto, TextoObrigatorios({QStringLiteral("[Nome]"), QStringLiteral("[Visualiza]")}));

    DadosColaborador falta = novo(QStringLiteral("CAIO"));
    falta.nome.clear();
    // Two values that look alike but differ: "00:00" counts as a filled start, while the bare mask
    // "  :  " counts as empty. The expected list therefore has the weekday end and the Saturday
    // start, but not the weekday start.
    falta.hrInicial = QStringLiteral("00:00");  // midnight: a start like any other
    falta.hrFinal = QStringLiteral("  :  ");
    falta.hrSabInicial = QStringLiteral("  :  ");
    falta.parametro.vendedor = true;
    EXPECT_EQ(ObrigatoriosColaborador(falta),
              (QStringList{QStringLiteral("Nome"), QStringLiteral("Hora final (Segunda a Sexta)"),
                           QStringLiteral("Hora inicial (Sabado)"), QStringLiteral("Equipe")}));
    const Desfecho obrigatorio = GravaColaborador(dm(), ModoCadastro::Inclusao, falta, {}, teste::TelaColaborador);
    EXPECT_TRUE(obrigatorio.recusou());
    EXPECT_TRUE(obrigatorio.texto.contains(QStringLiteral("[Nome]\n[Hora final (Segunda a Sexta)]")));
    EXPECT_TRUE(mensagens.empty()) << "the rule shows nothing itself";

    QSqlQuery q = dm().executa(QStringLiteral("select count(*) from colaborador"));
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// The end of a working day is refused with its reason, never as a field left
// empty: at 00:00 (which the login and the hours' watch read as no hours set)
// and not after its start (no hours would ever let the user in). Midnight
// as a start is a time like any other.
TEST_F(ColaboradorNoBanco, FimDoExpedienteRecusadoComOMotivo)
{
    const QString meiaNoite = QStringLiteral("Hora final (Segunda a Sexta): o expediente não pode terminar às 00:00, "
                                             "que no horário do colaborador quer dizer \"sem horário definido\". Para "
                                             "um expediente até a meia-noite, informe 23:59.");
    // Each case sets the weekday start and end, then the Saturday start and end, with one pair
    // wrong at most, so that the refusal names one field. 09:00 to 09:00 is refused because the
    // end must be later than the start; 00:00 to 06:00 passes, and so does a Saturday ending at
    // 23:59.
    const struct {
        const char *nome, *inicio, *fim, *sabInicio, *sabFim;
        QString recusa;  // empty: saved
        QString campo;
    } casos[] = {
        {"fim à meia-noite", "08:00", "00:00", "08:00", "12:00", meiaNoite, RotuloHoraFinal},
        {"sábado até a meia-noite", "08:00", "18:00", "18:00", "00:00",
         QStringLiteral("Hora final (Sabado): o expediente não pode terminar às 00:00, que no horário do colaborador "
                        "quer dizer \"sem horário definido\". Para um expediente até a meia-noite, informe 23:59."),
         RotuloHoraSabFinal},
        {"fim antes do início", "18:00", "08:00", "08:00", "12:00",
         QStringLiteral("Hora final (Segunda a Sexta): 08:00 não é posterior à hora inicial 18:00. O expediente "
                        "começa e termina no mesmo dia."),
         RotuloHoraFinal},
        {"fim igual ao início", "08:00", "12:00", "09:00", "09:00",
         QStringLiteral("Hora final (Sabado): 09:00 não é posterior à hora inicial 09:00. O expediente começa e "
                        "termina no mesmo dia."),
         RotuloHoraSabFinal},
        {"da meia-noite às seis", "00:00", "06:00", "00:00", "23:59", {}, {}},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh login per case, HORA1 to HORA5, so that no save is refused for a login already
        // taken and the count further down sees this case alone.
        DadosColaborador d = novo(QStringLiteral("HORA%1").arg(++n));
        d.hrInicial = QString::fromLatin1(c.inicio);
        d.hrFinal = QString::fromLatin1(c.fim);
        d.hrSabInicial = QString::fromLatin1(c.sabInicio);
        d.hrSabFinal = QString::fromLatin1(c.sabFim);
        EXPECT_TRUE(ObrigatoriosColaborador(d).isEmpty()) << "00:00 is never an empty field";
        const Desfecho r = GravaColaborador(dm(), ModoCadastro::Inclusao, d, {}, teste::TelaColaborador);
        if (c.recusa.isEmpty()) {
            EXPECT_TRUE(r.ok()) << r.texto.toStdString();
            continue;
        }
        EXPECT_TRUE(r.recusou());
        EXPECT_EQ(r.texto, c.recusa);
        EXPECT_EQ(r.campos, QStringList{c.campo});
        QSqlQuery q = dm().executa(QStringLiteral("select count(*) from colaborador where col_usuario = ?"), {d.usuario});
        q.next();
        EXPECT_EQ(q.value(0).toInt(), 0) << "nothing written";
    }
}

// The staff member's birth date, typed after today, is refused naming the
// field and nothing is written; one stored before and left as loaded does
// not stop the save of another field.
TEST_F(ColaboradorNoBanco, NascimentoDepoisDeHojeRecusado)
{
    // Read once, so the cases for today and tomorrow share one reference date. The limit is
    // inclusive: today is accepted, one day later is not.
    const QDate hoje = QDate::currentDate();
    const struct {
        const char *nome;
        QDate nascimento;
        bool aceito;
    } casos[] = {
        {"hoje", hoje, true}, {"1945", {1945, 1, 1}, true}, {"amanhã", hoje.addDays(1), false}, {"2045", {2045, 1, 1}, false}};
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        DadosColaborador d = novo(QStringLiteral("NASC%1").arg(++n));
        d.dtNascimento = c.nascimento;
        const Desfecho r = GravaColaborador(dm(), ModoCadastro::Inclusao, d, {}, teste::TelaColaborador);
        // Queried before the branch, as both outcomes use it: 1 row for an accepted date, 0 for a
        // refused one. The login is unique to the case, so earlier saves do not count.
        QSqlQuery q = dm().executa(QStringLiteral("select count(*) from colaborador where col_usuario = ?"), {d.usuario});
        q.next();
        if (c.aceito) {
            EXPECT_TRUE(r.ok()) << r.texto.toStdString();
            EXPECT_EQ(q.value(0).toInt(), 1);
            continue;
        }
        EXPECT_TRUE(r.recusou());
        EXPECT_EQ(r.texto, QStringLiteral("Data posterior a hoje em \"Nascimento\": %1.")
                               .arg(c.nascimento.toString(QStringLiteral("dd/MM/yyyy"))));
        EXPECT_EQ(r.campos, QStringList{RotuloNascimentoColaborador});
        EXPECT_EQ(q.value(0).toInt(), 0) << "nothing written";
    }
    DadosColaborador d = novo(QStringLiteral("ANTIGO"));
    ASSERT_TRUE(GravaColaborador(dm(), ModoCadastro::Inclusao, d, {}, teste::TelaColaborador).ok());
    // The late date has to go in by SQL, since the save would refuse it. d.codigo was filled by
    // the save above. Afterwards the test changes just the phone, so the birth date equals the
    // loaded one and must not be judged again.
    dm().executa(QStringLiteral("update colaborador set col_dtnascimento = '2045-01-01' where col_codigo = ?"), {d.codigo});
    auto lido = CarregaColaborador(dm(), d.codigo);
    ASSERT_TRUE(lido);
    lido->fone = QStringLiteral("(44) 3333-4444");
    const Desfecho r = GravaColaborador(dm(), ModoCadastro::Alteracao, *lido, {}, teste::TelaColaborador);
    EXPECT_TRUE(r.ok()) << r.texto.toStdString();
}

// A cash type of 1 or 2 needs a cash account; type 0 does not, and an account without a cash type
// is accepted. The six cases pair each of the three types with account 0, which counts as none,
// and account 5.
TEST_F(ColaboradorNoBanco, TipoDeCaixaExigeAContaDoCaixa)
{
    struct Caso {
        int tipoCaixa;
        int conta;
        bool exige;
    };
    const Caso casos[] = {{0, 0, false}, {1, 0, true}, {2, 0, true}, {1, 5, false}, {2, 5, false}, {0, 5, false}};
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "tipo " << c.tipoCaixa << " conta " << c.conta);
        DadosColaborador d = novo(QStringLiteral("CX%1").arg(++n));
        d.parametro.tipoCaixa = c.tipoCaixa;
        d.conta = c.conta;
        // The list of missing fields and the save are asked separately, so a rule present in one
        // and absent from the other would show.
        EXPECT_EQ(ObrigatoriosColaborador(d).contains(RotuloContaCaixa), c.exige);
        const Desfecho r = GravaColaborador(dm(), ModoCadastro::Inclusao, d, {}, teste::TelaColaborador);
        EXPECT_EQ(r.recusou(), c.exige);
        if (c.exige) {
            EXPECT_TRUE(r.texto.contains(QStringLiteral("[Conta do caixa]"))) << r.texto.toStdString();
            QSqlQuery q = dm().executa(QStringLiteral("select count(*) from colaborador where col_usuario = ?"),
                                       {d.usuario});
            q.next();
            EXPECT_EQ(q.value(0).toInt(), 0) << "nothing written";
        }
    }
}

// Tests the stored form of a password in two steps: first ValorSenhaColaborador on its own over a
// table, then a real save and a change, with the SQL log searched afterwards. What decides is the
// edited flag, not the text, so the mask typed on purpose is a password like any other.
TEST_F(ColaboradorNoBanco, SenhaGravadaComoHashDaVisaoGeralENuncaNoLog)
{
    // Works out the expected digest without HashSenha: trimmed, in capitals, as Latin-1, then MD5
    // in capital hex. Spaces at the ends and letter case therefore make no difference to a
    // password.
    const auto md5 = [](const QString &s) {
        return QString::fromLatin1(
            QCryptographicHash::hash(s.trimmed().toUpper().toLatin1(), QCryptographicHash::Md5).toHex().toUpper());
    };
    struct Caso {
        const char *nome;
        bool existente;
        bool editada;
        QString digitada;
        QVariant esperado;
    };
    const QString antiga = HashSenha(QStringLiteral("ANTIGA"));
    // For a new record an untouched or blank field gives null, so there is no digest to store. For
    // an existing one, untouched returns the stored digest unchanged, while a cleared field gives
    // the digest of the empty text; LoginSemSenhaNaoSeGrava shows the save refusing that for a
    // record with a login.
    const std::vector<Caso> casos = {
        {"nova sem senha", false, false, {}, QVariant()},
        {"nova com campo limpo", false, true, QStringLiteral("  "), QVariant()},
        {"nova com senha", false, true, QStringLiteral(" segredo "), md5(QStringLiteral("segredo"))},
        {"existente sem tocar", true, false, SenhaMascara, antiga},
        {"existente trocada pelo texto da máscara", true, true, SenhaMascara, md5(SenhaMascara)},
        {"existente trocada", true, true, QStringLiteral("nova"), md5(QStringLiteral("NOVA"))},
        {"existente limpa", true, true, QString(), md5(QString())},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ValorSenhaColaborador(c.existente ? antiga : QString(), c.editada, c.digitada), c.esperado);
    }

    DadosColaborador d = novo(QStringLiteral("DAVI"));
    d.senhaTablet = QStringLiteral("tablet123");
    const int codigo = cria(d, QStringLiteral("Segredo1"));
    EXPECT_EQ(campo(QStringLiteral("col_senha"), codigo).toString(), md5(QStringLiteral("SEGREDO1")));
    auto lido = CarregaColaborador(dm(), codigo);
    lido->senhaEditada = true;
    lido->senhaDigitada = SenhaMascara;
    ASSERT_TRUE(GravaColaborador(dm(), ModoCadastro::Alteracao, *lido, {}, teste::TelaColaborador).ok());
    EXPECT_EQ(campo(QStringLiteral("col_senha"), codigo).toString(), md5(SenhaMascara));

    // Neither digest nor the tablet password may be in the logged SQL; the asterisks show that
    // values were masked rather than the whole statement left out.
    const QString log = logSql();
    EXPECT_FALSE(log.contains(md5(QStringLiteral("SEGREDO1"))));
    EXPECT_FALSE(log.contains(md5(SenhaMascara)));
    EXPECT_FALSE(log.contains(QStringLiteral("tablet123")));
    EXPECT_TRUE(log.contains(QStringLiteral("***")));
}

// The column's limit reaches the user as a readable refusal that names the field, its limit of 100
// and the actual length of 101. It is checked on insert and on update, which must give the same
// text.
TEST_F(ColaboradorNoBanco, TextoMaiorQueAColunaDizQualCampoESeuLimite)
{
    errosEsperados = true;
    const QString limite = QStringLiteral("Erro ao concluir essa operação:\nO campo \"Nome\" aceita no máximo 100 "
                                          "caracteres; o texto digitado tem 101.\nAbrevie o texto e grave novamente.");
    DadosColaborador d = novo(QStringLiteral("EVA"));
    d.nome = QString(101, u'X');
    ListasColaborador l;
    Desfecho r = GravaColaborador(dm(), ModoCadastro::Inclusao, d, l, teste::TelaColaborador);
    // A refusal: the same text fails again until it is shortened.
    EXPECT_TRUE(r.recusou());
    EXPECT_EQ(r.texto, limite);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from colaborador")).toInt(), 0);

    // The update names it the same way, and the row stays as it was.
    d.nome = QStringLiteral("EVA");
    // The same d is saved once it fits, which fills d.codigo; the update below needs that code to
    // reach the row.
    ASSERT_TRUE(GravaColaborador(dm(), ModoCadastro::Inclusao, d, l, teste::TelaColaborador).ok());
    d.nome = QString(101, u'X');
    r = GravaColaborador(dm(), ModoCadastro::Alteracao, d, l, teste::TelaColaborador);
    EXPECT_EQ(r.texto, limite);
    EXPECT_EQ(umValor(QStringLiteral("select col_nome from colaborador where col_codigo = ?"), {d.codigo}).toString(),
              QStringLiteral("EVA"));
}

// A save that fails must leave nothing behind: no staff row, no linked account, no entry in the
// SQL log. The failure itself does go to the error log, and the password digest must not appear
// there.
TEST_F(ColaboradorNoBanco, FalhaDesfazTudoSemSenhaNoLogDeErro)
{
    errosEsperados = true;
    DadosColaborador d = novo(QStringLiteral("EVA"));
    d.nome = QString(101, u'X');  // longer than the column
    d.senhaEditada = true;
    d.senhaDigitada = QStringLiteral("SECRETA");
    ListasColaborador l;
    l.contas.inclui(5, QStringLiteral("CAIXA"));
    const Desfecho r = GravaColaborador(dm(), ModoCadastro::Inclusao, d, l, teste::TelaColaborador);
    EXPECT_TRUE(r.recusou());  // the text too long: refused, as no retry passes
    // The code stays 0, as in a record not yet stored, so the failed insert has not left the
    // caller with a code for a row that does not exist.
    EXPECT_EQ(d.codigo, 0);
    // The general text, and after it what the database refused.
    EXPECT_TRUE(r.texto.startsWith(QStringLiteral("Erro ao concluir essa operação:\n"))) << r.texto.toStdString();
    EXPECT_GT(r.texto.size(), QStringLiteral("Erro ao concluir essa operação:\n").size());
    // rdb$database is Firebird's one-row system table, used here to fetch three counts in one
    // query. Counts cannot be negative, so a sum of 0 means that all three are 0.
    QSqlQuery q = dm().executa(QStringLiteral("select (select count(*) from colaborador), "
                                              "(select count(*) from colaboradorconta), (select count(*) from logsql) "
                                              "from rdb$database"));
    q.next();
    EXPECT_EQ(q.value(0).toInt() + q.value(1).toInt() + q.value(2).toInt(), 0);
    EXPECT_FALSE(logErro().isEmpty());
    EXPECT_FALSE(logErro().contains(HashSenha(QStringLiteral("SECRETA"))));
}

// The staff settings are packed into a string of eight digits. The first four, the sixth and the
// eighth are ticks, the fifth is the cash type from 0 to 2, and the seventh stays 0 in these
// cases. With everything ticked and cash type 2 the result is "11112101".
TEST_F(ColaboradorNoBanco, ParametroParaCadaCombinacao)
{
    struct Caso {
        ParametroColaborador p;
        QString texto;
    };
    const std::vector<Caso> casos = {
        {{}, QStringLiteral("00000000")},
        {{true, false, false, false, 0, false, false}, QStringLiteral("10000000")},
        {{false, true, false, false, 0, false, false}, QStringLiteral("01000000")},
        {{false, false, true, false, 0, false, false}, QStringLiteral("00100000")},
        {{false, false, false, true, 0, false, false}, QStringLiteral("00010000")},
        {{false, false, false, false, 1, false, false}, QStringLiteral("00001000")},
        {{false, false, false, false, 2, false, false}, QStringLiteral("00002000")},
        {{false, false, false, false, 0, true, false}, QStringLiteral("00000100")},
        {{false, false, false, false, 0, false, true}, QStringLiteral("00000001")},
        {{true, true, true, true, 2, true, true}, QStringLiteral("11112101")},
        {{false, false, false, false, 7, false, false}, QStringLiteral("00000000")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(MontaParametroColaborador(c.p), c.texto);
        EXPECT_EQ(MontaParametroColaborador(LeParametroColaborador(c.texto)), c.texto);
        // The case with cash type 7 is written as 0, so the expected digit equals the type only
        // while that is at most 2.
        EXPECT_EQ(PosicaoParametro(c.texto, pmt::TipoCaixa), c.p.tipoCaixa <= 2 ? c.p.tipoCaixa : 0);
    }
    // Short or broken strings read as unticked; the next save writes eight digits.
    EXPECT_EQ(MontaParametroColaborador(LeParametroColaborador(QStringLiteral("1x1"))), QStringLiteral("10100000"));

    DadosColaborador d = novo(QStringLiteral("FABIO"));
    d.parametro = {false, true, false, true, 1, false, true};
    d.equipe = 3;
    // Cash type 1 demands an account; without one the save would be refused.
    d.conta = 5;
    const int codigo = cria(d);
    EXPECT_EQ(campo(QStringLiteral("col_paramentro"), codigo).toString(), QStringLiteral("01011001"));
}

// Deletion keeps the row: the flag and the time of deletion are set, and the list stops showing
// it. A second user, ADM, has to remain, as the last one able to log in cannot be deleted.
TEST_F(ColaboradorNoBanco, ExclusaoDepoisDaReautenticacao)
{
    const int codAdm = cria(novo(QStringLiteral("ADM")), QStringLiteral("CHEFE"));
    const int codigo = cria(novo(QStringLiteral("GIL")));
    // The session is filled by hand, as no login runs here. The reauthentication that follows
    // accepts the password in lower case because digests are taken from capitals.
    sessao().InfoUsuario.Usr_Codigo = codAdm;
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("ADM");
    ASSERT_TRUE(AutenticaColaborador(dm(), QStringLiteral("ADM"), QStringLiteral("chefe"), false).autenticado);

    EXPECT_EQ(lista().size(), 2);
    const Desfecho r = ExcluiColaborador(dm(), codigo, QStringLiteral("Colaborador"));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.texto, QStringLiteral("Exclusão efetuada com sucesso"));
    EXPECT_EQ(lista(), QStringList{QStringLiteral("MARIA ADM|NÃO|ATIVO")});
    EXPECT_EQ(campo(QStringLiteral("col_excluido"), codigo).toInt(), 1);
    EXPECT_FALSE(campo(QStringLiteral("col_dthrexclusao"), codigo).isNull());
    EXPECT_TRUE(logSql().contains(QStringLiteral("col_excluido = 1")));
}

// The last active user is protected both by PodeExcluirColaborador, which just asks, and by
// ExcluiColaborador itself. The staff member without a login and the inactive one do not count as
// others, so ANA is the last one although three rows exist; those two can be deleted.
TEST_F(ColaboradorNoBanco, UltimoUsuarioAtivoNaoSeExclui)
{
    const int ana = cria(novo(QStringLiteral("ANA")));
    DadosColaborador semLogin = novo(QString());
    const int cobrador = cria(semLogin);
    DadosColaborador inativa = novo(QStringLiteral("BIA"));
    inativa.situacao = 0;
    const int bia = cria(inativa);
    const QString recusa = QStringLiteral("Esse colaborador é o último usuário ativo do sistema e não pode ser "
                                          "excluído: sem ele ninguém mais consegue entrar.");

    // Staff without a login and inactive ones do not let anybody in.
    EXPECT_EQ(PodeExcluirColaborador(dm(), ana).texto, recusa) << "asked before the delete's question";
    const Desfecho ultima = ExcluiColaborador(dm(), ana, QStringLiteral("Colaborador"));
    EXPECT_TRUE(ultima.recusou());
    EXPECT_EQ(ultima.texto, recusa);
    EXPECT_EQ(campo(QStringLiteral("col_excluido"), ana).toInt(), 0);
    EXPECT_FALSE(logSql().contains(QStringLiteral("col_excluido = 1")));
    EXPECT_TRUE(ExcluiColaborador(dm(), cobrador, QStringLiteral("Colaborador")).ok());
    EXPECT_TRUE(ExcluiColaborador(dm(), bia, QStringLiteral("Colaborador")).ok()) << "ela não é a última ativa";

    // With a second active user either one may go, but not both.
    const int caio = cria(novo(QStringLiteral("CAIO")));
    // Asking changes nothing; the delete after it does. Once ANA is gone CAIO has become the last
    // active user, so his deletion meets the same refusal.
    EXPECT_TRUE(PodeExcluirColaborador(dm(), ana).ok());
    EXPECT_TRUE(ExcluiColaborador(dm(), ana, QStringLiteral("Colaborador")).ok());
    EXPECT_EQ(ExcluiColaborador(dm(), caio, QStringLiteral("Colaborador")).texto, recusa);
    EXPECT_TRUE(mensagens.empty()) << "the rules show nothing themselves";
}

// A save can shut the last user out as surely as a delete: by setting her inactive (0), blocking
// her (2) or blanking her login. Each is refused with the delete's text, and the stored situation
// and login stay as they were.
TEST_F(ColaboradorNoBanco, UltimoUsuarioAtivoNaoFicaSemEntrar)
{
    const int ana = cria(novo(QStringLiteral("ANA")));
    const QString recusa = QStringLiteral("Esse colaborador é o último usuário ativo do sistema e não pode ser "
                                          "excluído: sem ele ninguém mais consegue entrar.");
    struct Caso {
        const char *nome;
        std::function<void(DadosColaborador &)> muda;
    } casos[] = {
        {"INATIVO", [](DadosColaborador &d) { d.situacao = 0; }},
        {"BLOQUEADO", [](DadosColaborador &d) { d.situacao = 2; }},
        {"sem login", [](DadosColaborador &d) { d.usuario = QStringLiteral("  "); }},
    };
    for (const Caso &c : casos) {
        // Loaded afresh for each case, so one case's change does not reach the next.
        DadosColaborador d = *CarregaColaborador(dm(), ana);
        c.muda(d);
        const Desfecho r = GravaColaborador(dm(), ModoCadastro::Alteracao, d, {}, teste::TelaColaborador);
        EXPECT_TRUE(r.recusou()) << c.nome;
        EXPECT_EQ(r.texto, recusa) << c.nome;
        EXPECT_EQ(campo(QStringLiteral("col_situacao"), ana).toInt(), 1) << c.nome;
        EXPECT_EQ(campo(QStringLiteral("col_usuario"), ana).toString(), QStringLiteral("ANA")) << c.nome;
    }
    // With a second active user she may be set inactive.
    cria(novo(QStringLiteral("CAIO")));
    DadosColaborador d = *CarregaColaborador(dm(), ana);
    d.situacao = 0;
    EXPECT_TRUE(GravaColaborador(dm(), ModoCadastro::Alteracao, d, {}, teste::TelaColaborador).ok());
    EXPECT_EQ(campo(QStringLiteral("col_situacao"), ana).toInt(), 0);
}

namespace {
// A staff row as an older version could leave it, written directly.
void insereLegado(TDm &dm, int codigo, const QString &usuario, const QVariant &senha, int nivel)
{
    // A direct insert skips the checks of GravaColaborador, which would refuse a login without a
    // password. The row is active (situation 1), belongs to company 2 and sees 1 and 2; what
    // varies is the code, the login with the name built from it, the password column and the
    // level.
    dm.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_usuario, col_senha, col_paramentro, "
                              "col_situacao, nvp_codigo, emp_codigo, emp_visualiza, cid_codigo, col_hrinicial, "
                              "col_hrfinal, col_hrsabinicial, col_hrsabfinal) "
                              "values (?,?,?,?,'00000000',1,?,2,'1,2',7,'08:00','18:00','08:00','12:00')"),
               {codigo, QStringLiteral("NOME ") + usuario, usuario, senha, nivel});
}
// The digest of the empty text, as a cleared password field used to be stored.
const QString Md5TextoVazio = QStringLiteral("D41D8CD98F00B204E9800998ECF8427E");
const QString RecusaUltimo = QStringLiteral("Esse colaborador é o último usuário ativo do sistema e não pode ser "
                                            "excluído: sem ele ninguém mais consegue entrar.");
}  // namespace

// Only a row the login can open counts as another active user: a login that
// never had a password, one cleared to the digest of the empty text, a blank
// one and one whose level is gone let nobody in.
TEST_F(ColaboradorNoBanco, SoQuemConsegueEntrarContaComoOutroUsuarioAtivo)
{
    const int ana = cria(novo(QStringLiteral("ANA")), QStringLiteral("CHEFE"));
    insereLegado(dm(), 901, QStringLiteral("COBRADOR"), QVariant(QMetaType::fromType<QString>()), nivel());
    insereLegado(dm(), 902, QStringLiteral("ZECA"), Md5TextoVazio, nivel());
    insereLegado(dm(), 903, QStringLiteral("LIA"), QStringLiteral("   "), nivel());
    // This one has a real password, but nivel() + 50 is a level that does not exist; the attempt
    // with the right password below must still fail.
    insereLegado(dm(), 904, QStringLiteral("RUI"), HashSenha(QStringLiteral("X")), nivel() + 50);
    TLogin login(dm());
    // Four logins times four typed texts, 16 attempts in all. The empty and blank texts matter
    // most, since they are what an empty password might be thought to accept.
    for (const char *u : {"COBRADOR", "ZECA", "LIA", "RUI"})
        for (const char *senha : {"", " ", "X", "SENHA1"})
            EXPECT_EQ(login.imEntrarClick(QString::fromLatin1(u), QString::fromLatin1(senha)).resultado,
                      ResultadoLogin::Recusado)
                << u << "/" << senha;
    ASSERT_TRUE(login.BuscaUsuario(QStringLiteral("ANA"), QStringLiteral("chefe")));

    // With nobody else able to log in, three ways out are closed to ANA: being deleted, being set
    // inactive and being moved to a level that does not exist.
    EXPECT_TRUE(UltimoUsuarioAtivo(dm(), ana));
    EXPECT_EQ(ExcluiColaborador(dm(), ana, QStringLiteral("Colaborador")).texto, RecusaUltimo);
    DadosColaborador d = *CarregaColaborador(dm(), ana);
    d.situacao = 0;
    const Desfecho inativa = GravaColaborador(dm(), ModoCadastro::Alteracao, d, {}, teste::TelaColaborador);
    EXPECT_TRUE(inativa.recusou());
    EXPECT_EQ(inativa.texto, RecusaUltimo);
    EXPECT_EQ(campo(QStringLiteral("col_situacao"), ana).toInt(), 1);
    // Moved to a level that does not exist, she could not log in either.
    d = *CarregaColaborador(dm(), ana);
    d.nivel = nivel() + 50;
    EXPECT_EQ(GravaColaborador(dm(), ModoCadastro::Alteracao, d, {}, teste::TelaColaborador).texto, RecusaUltimo);
    // None of the four is the last active user, as they cannot log in themselves; a true here
    // would protect rows that let nobody in.
    for (int codigo : {901, 902, 903, 904}) EXPECT_FALSE(UltimoUsuarioAtivo(dm(), codigo)) << codigo;

    // A second user who can log in frees her.
    cria(novo(QStringLiteral("BIA")), QStringLiteral("OUTRA"));
    EXPECT_FALSE(UltimoUsuarioAtivo(dm(), ana));
    d = *CarregaColaborador(dm(), ana);
    d.situacao = 0;
    EXPECT_TRUE(GravaColaborador(dm(), ModoCadastro::Alteracao, d, {}, teste::TelaColaborador).ok());
}

// No typed text ever matches an empty password: a login without one is
// refused on save, and the password field takes the focus.
TEST_F(ColaboradorNoBanco, LoginSemSenhaNaoSeGrava)
{
    const int ana = cria(novo(QStringLiteral("ANA")), QStringLiteral("CHEFE"));
    // BIA can log in, so the rule about the last active user stays out of the way and a refusal
    // below comes from the password.
    cria(novo(QStringLiteral("BIA")), QStringLiteral("OUTRA"));
    insereLegado(dm(), 901, QStringLiteral("COBRADOR"), QVariant(QMetaType::fromType<QString>()), nivel());
    insereLegado(dm(), 902, QStringLiteral("ZECA"), Md5TextoVazio, nivel());
    const QString guardadaAna = campo(QStringLiteral("col_senha"), ana).toString();
    // The rule looks at the login and the password that would result from the save. Without a
    // login a missing password is fine; with one it is refused, even if the password field was not
    // touched, as for 901 and 902. editada tells whether the field was touched, and digitada is
    // what it then holds.
    struct Caso {
        const char *nome;
        int codigo;  // 0: a new record
        QString usuario;
        bool editada;
        QString digitada;
        bool grava;
    } casos[] = {
        {"novo com login e campo vazio", 0, QStringLiteral("CAIO"), false, {}, false},
        {"novo com login e só espaços", 0, QStringLiteral("CAIO"), true, QStringLiteral("   "), false},
        {"a senha limpa no editor", ana, QStringLiteral("ANA"), true, QString(), false},
        {"login que nunca teve senha, gravado sem tocar nela", 901, QStringLiteral("COBRADOR"), false, {}, false},
        {"senha guardada como o texto vazio, gravada sem tocar nela", 902, QStringLiteral("ZECA"), false, {}, false},
        {"sem login e sem senha", 0, QString(), false, {}, true},
        {"o cobrador deixa de ter login", 901, QString(), false, {}, true},
        {"o cobrador recebe uma senha", 902, QStringLiteral("ZECA"), true, QStringLiteral("nova1"), true},
        {"login com senha", 0, QStringLiteral("DUDA"), true, QStringLiteral("X1"), true},
    };
    // The order counts, as the cases share rows: 902 has to be refused with its empty-text digest
    // before a later case gives it a password, or the untouched save would pass.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        DadosColaborador d = c.codigo ? *CarregaColaborador(dm(), c.codigo) : novo(c.usuario);
        d.usuario = c.usuario;
        d.senhaEditada = c.editada;
        d.senhaDigitada = c.digitada;
        // Saves that write leave entries in the SQL log, so an unchanged count shows that a
        // refused one wrote nothing.
        const qint64 antes = umValor(QStringLiteral("select count(*) from logsql")).toLongLong();
        const Desfecho r = GravaColaborador(dm(), c.codigo ? ModoCadastro::Alteracao : ModoCadastro::Inclusao, d, {},
                                            teste::TelaColaborador);
        EXPECT_EQ(r.ok(), c.grava) << r.texto.toStdString();
        if (c.grava) continue;
        EXPECT_EQ(r.texto, QStringLiteral("O usuário %1 precisa de uma senha: sem ela ninguém consegue entrar com ele. "
                                          "Digite a senha ou deixe o nome de usuário em branco.")
                               .arg(c.usuario));
        EXPECT_EQ(r.campos, QStringList{RotuloSenha});
        EXPECT_EQ(umValor(QStringLiteral("select count(*) from logsql")).toLongLong(), antes) << "nothing written";
    }
    EXPECT_EQ(campo(QStringLiteral("col_senha"), ana).toString(), guardadaAna);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from colaborador where col_usuario = 'CAIO'")).toInt(), 0);
    EXPECT_EQ(campo(QStringLiteral("col_senha"), 902).toString(), HashSenha(QStringLiteral("NOVA1")));
}

// The column keeps Latin-1 and turns the apostrophe into "´": a login it
// would change could never be typed back, so it is refused naming the
// character; one it keeps logs in as typed.
TEST_F(ColaboradorNoBanco, LoginQueOBancoMudariaERecusadoPeloCaractere)
{
    // Refused are the apostrophe, also in a login with spaces around it, a letter and an emoji
    // outside Latin-1, and the NUL character, which the message shows as the visible sign U+2400.
    // Saved are logins that Latin-1 can keep, including one typed with a combining tilde, which is
    // composed with its letter first.
    struct Caso {
        QString usuario;
        QString caractere;  // empty: saved
    } casos[] = {
        {QStringLiteral("D'AVILA"), QStringLiteral("'")},
        {QStringLiteral(" d'avila "), QStringLiteral("'")},
        {QStringLiteral("ŁUKASZ"), QStringLiteral("Ł")},
        {QStringLiteral("ÿVES"), {}},  // its capital is outside Latin-1: it stays as typed
        {QStringLiteral("JOA\u0303O µ"), {}},  // pasted with the accent apart: stored composed
        {QStringLiteral("ANA\u0000"), QStringLiteral("\u2400")},
        {QStringLiteral("ANA😀"), QStringLiteral("😀")},
        {QStringLiteral("JOÃO"), {}},
        {QStringLiteral("zoë"), {}},
        {QStringLiteral("D´AVILA"), {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.usuario.toStdString());
        DadosColaborador d = novo(c.usuario);
        d.senhaEditada = true;
        d.senhaDigitada = QStringLiteral("SENHA1");
        const Desfecho r = GravaColaborador(dm(), ModoCadastro::Inclusao, d, {}, teste::TelaColaborador);
        if (c.caractere.isEmpty()) {
            EXPECT_TRUE(r.ok()) << r.texto.toStdString();
            // The login edit types capitals.
            EXPECT_TRUE(TLogin(dm()).BuscaUsuario(EmMaiusculas(c.usuario), QStringLiteral("senha1")));
            continue;
        }
        EXPECT_TRUE(r.recusou());
        EXPECT_EQ(r.texto, QStringLiteral("O nome de usuário não pode ter o caractere \"%1\": o banco de dados o guardaria "
                                          "de outra forma e esse usuário nunca conseguiria entrar. Escolha outro nome "
                                          "de usuário.")
                               .arg(c.caractere));
        EXPECT_EQ(r.campos, QStringList{RotuloUsuario});
    }
    // Ten cases, five of them refused, leave five rows.
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from colaborador")).toInt(), 5);
}

// A login belongs to one staff member at a time. The comparison uses the form that would be
// stored, so " ana " clashes with ANA. An inactive owner still holds the login, a deleted one
// releases it, and a record does not clash with itself.
TEST_F(ColaboradorNoBanco, LoginDeOutroColaboradorERecusado)
{
    const int ana = cria(novo(QStringLiteral("ANA")));
    const int bia = cria(novo(QStringLiteral("BIA")));
    DadosColaborador inativo = novo(QStringLiteral("CAIO"));
    inativo.situacao = 0;
    cria(inativo);
    const int excluido = cria(novo(QStringLiteral("DORA")));
    ASSERT_TRUE(ExcluiColaborador(dm(), excluido, QStringLiteral("Colaborador")).ok());
    struct Caso {
        const char *nome;
        ModoCadastro modo;
        int codigo;  // the record saved (0: a new one)
        QString usuario;
        QString recusado;  // the login named by the refusal; empty: saved
    } casos[] = {
        {"novo com o login de outro", ModoCadastro::Inclusao, 0, QStringLiteral("ANA"), QStringLiteral("ANA")},
        {"minúsculas e espaços são gravados como ANA", ModoCadastro::Inclusao, 0, QStringLiteral(" ana "),
         QStringLiteral("ANA")},
        {"login de um inativo", ModoCadastro::Inclusao, 0, QStringLiteral("CAIO"), QStringLiteral("CAIO")},
        {"outra pessoa renomeada", ModoCadastro::Alteracao, bia, QStringLiteral("ANA"), QStringLiteral("ANA")},
        {"o próprio registro", ModoCadastro::Alteracao, ana, QStringLiteral("ANA"), {}},
        {"login de um excluído fica livre", ModoCadastro::Inclusao, 0, QStringLiteral("DORA"), {}},
        {"login novo", ModoCadastro::Inclusao, 0, QStringLiteral("ANA2"), {}},
    };
    for (const Caso &c : casos) {
        DadosColaborador d = c.codigo ? *CarregaColaborador(dm(), c.codigo) : novo(QString());
        d.usuario = c.usuario;
        const Desfecho r = GravaColaborador(dm(), c.modo, d, {}, teste::TelaColaborador);
        if (c.recusado.isEmpty()) {
            EXPECT_TRUE(r.ok()) << c.nome << ": " << r.texto.toStdString();
            continue;
        }
        EXPECT_TRUE(r.recusou()) << c.nome;
        EXPECT_EQ(r.texto, QStringLiteral("O usuário %1 já pertence a outro colaborador, escolha outro nome de usuário.")
                               .arg(c.recusado))
            << c.nome;
        EXPECT_EQ(r.campos, QStringList{RotuloUsuario}) << c.nome;
    }
    EXPECT_EQ(campo(QStringLiteral("col_usuario"), bia).toString(), QStringLiteral("BIA"));
    // One row for ANA: her own save went through, and neither the new records nor the attempt to
    // rename BIA added a second.
    QSqlQuery q = dm().executa(QStringLiteral("select count(*) from colaborador where col_usuario = 'ANA'"));
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 1);
}

// The list flags logins that more than one staff member shares. Codes 1 and 2 are both ANA and
// show SIM; code 3 shares BIA with code 4 alone, and as that row is deleted it neither appears nor
// counts.
TEST_F(ColaboradorNoBanco, ListaMostraQuemDivideOLogin)
{
    // Twins of an older database, a deleted one among them.
    Colaborador ana{1, QStringLiteral("ANA"), QStringLiteral("A")};
    ana.nivel = nivel();
    insere(ana);
    Colaborador outraAna = ana;
    outraAna.codigo = 2;
    insere(outraAna);
    Colaborador bia = ana;
    bia.codigo = 3;
    bia.usuario = QStringLiteral("BIA");
    insere(bia);
    Colaborador biaExcluida = bia;
    biaExcluida.codigo = 4;
    biaExcluida.excluido = 1;
    insere(biaExcluida);
    QStringList r;
    QSqlQuery q = dm().executa(SqlListaColaborador + QStringLiteral(" order by a.col_codigo"));
    while (q.next()) r << q.value(QStringLiteral("col_usuario")).toString() + u'|' + q.value(QStringLiteral("col_loginrepetido")).toString();
    EXPECT_EQ(r, (QStringList{QStringLiteral("ANA|SIM"), QStringLiteral("ANA|SIM"), QStringLiteral("BIA|")}));
}

// SUPORTE is refused in lower case and with spaces around it too, on insert and on rename alike.
// The match is on the whole name, so "SUPORTE2" and "SUPORTE TI" are accepted.
TEST_F(ColaboradorNoBanco, SuporteNaoEhNomeDeColaborador)
{
    const QString reservado =
        QStringLiteral("O usuário SUPORTE é reservado ao suporte do sistema, escolha outro nome de usuário.");
    struct Caso {
        QString usuario;
        bool reservado;
    } casos[] = {
        {QStringLiteral("SUPORTE"), true},
        {QStringLiteral(" suporte "), true},
        {QStringLiteral("SUPORTE2"), false},
        {QStringLiteral("SUPORTE TI"), false},
    };
    for (const Caso &c : casos) {
        DadosColaborador d = novo(c.usuario);
        const Desfecho r = GravaColaborador(dm(), ModoCadastro::Inclusao, d, {}, teste::TelaColaborador);
        EXPECT_EQ(r.ok(), !c.reservado) << c.usuario.toStdString();
        if (c.reservado) {
            EXPECT_EQ(r.texto, reservado);
            EXPECT_EQ(r.campos, QStringList{RotuloUsuario}) << "the login field takes the focus";
        }
    }
    // An existing row is not renamed to it either.
    const int codigo = cria(novo(QStringLiteral("DORA")));
    DadosColaborador d = *CarregaColaborador(dm(), codigo);
    d.usuario = QStringLiteral("SUPORTE");
    EXPECT_EQ(GravaColaborador(dm(), ModoCadastro::Alteracao, d, {}, teste::TelaColaborador).texto, reservado);
    EXPECT_EQ(campo(QStringLiteral("col_usuario"), codigo).toString(), QStringLiteral("DORA"));
    // Compares trimmed and in capitals, so a row stored in another spelling would be found as
    // well.
    QSqlQuery q = dm().executa(QStringLiteral("select count(*) from colaborador where upper(trim(col_usuario)) = 'SUPORTE'"));
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// A staff member whose level does not exist is left out of the list. Tests that expect a row in it
// therefore need a level that exists, such as the one from nivel().
TEST_F(ColaboradorNoBanco, ListaSoComNivelExistente)
{
    DadosColaborador d = novo(QStringLiteral("HUGO"));
    d.nivel = 999;
    cria(d);
    EXPECT_TRUE(lista().isEmpty());
}

// Forcing a logout takes the text of the list's logged-in column and a confirmed flag. "NÃO" is
// refused even when confirmed; "SIM" without confirmation returns a question and leaves col_logado
// at 1; with confirmation the column is set to 0.
TEST_F(ColaboradorNoBanco, DeslogarAForca)
{
    const int codigo = cria(novo(QStringLiteral("IVO")));
    const Desfecho naoLogado = DeslogaColaborador(codigo, QStringLiteral("NÃO"), true);
    EXPECT_TRUE(naoLogado.recusou());
    EXPECT_EQ(naoLogado.texto, QStringLiteral("Esse usuário não está logado no sistema."));

    dm().executa(QStringLiteral("update colaborador set col_logado = 1 where col_codigo = ?"), {codigo});
    EXPECT_EQ(lista(), QStringList{QStringLiteral("MARIA IVO|SIM|ATIVO")});
    const Desfecho pergunta = DeslogaColaborador(codigo, QStringLiteral("SIM"), false);
    EXPECT_TRUE(pergunta.pedeConfirmacao());
    EXPECT_EQ(pergunta.texto, QStringLiteral("Deseja deslogar esse usuário ?"));
    EXPECT_EQ(campo(QStringLiteral("col_logado"), codigo).toInt(), 1);
    EXPECT_TRUE(DeslogaColaborador(codigo, QStringLiteral("SIM"), true).ok());
    EXPECT_EQ(campo(QStringLiteral("col_logado"), codigo).toInt(), 0);
}

// Joins the two halves: what the save stores has to be what the login reads. The session must come
// out with the code, cash type, collector flag, account plan and cash account of the record, the
// account as the text "6".
TEST_F(ColaboradorNoBanco, CriadoPeloCadastroEntraPeloLogin)
{
    DadosColaborador d = novo(QStringLiteral("JOANA"));
    d.parametro.tipoCaixa = 1;
    d.conta = 6;  // a cashier has her own account
    d.parametro.cobrador = true;
    d.planoConta = 3;
    d.fornecedor = 4;
    const int codigo = cria(d, QStringLiteral("minha senha"));

    TLogin login(dm());
    // The wrong password goes first, to show that the success after it depends on the password.
    // The right one is then typed with other capitals, which makes no difference.
    EXPECT_EQ(login.imEntrarClick(QStringLiteral("JOANA"), QStringLiteral("errada")).resultado,
              ResultadoLogin::Recusado);
    const RespostaLogin r = login.imEntrarClick(QStringLiteral("JOANA"), QStringLiteral("Minha Senha"));
    EXPECT_EQ(r.resultado, ResultadoLogin::Concluido);
    EXPECT_EQ(sessao().InfoUsuario.Usr_Codigo, codigo);
    EXPECT_EQ(sessao().InfoUsuario.Usr_TpCaixa, 1);
    EXPECT_EQ(sessao().InfoUsuario.Usr_Cobrador, 1);
    EXPECT_EQ(sessao().InfoUsuario.Usr_Plc, 3);
    EXPECT_EQ(sessao().InfoUsuario.Usr_CC, QStringLiteral("6"));
}
