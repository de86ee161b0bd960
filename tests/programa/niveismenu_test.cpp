// Permission levels and the menu items a setting shows later: a level made in
// the editor while an item was hidden keeps its right, so the item opens for
// the level's staff once the office switches it on, at the next login or in
// the running session; levels stored by earlier versions, which could not
// hold those rights, get them when their parent was ticked whole.

#include "bancoteste.h"

#include "admin/configuracao.h"
#include "admin/ganchos.h"
#include "admin/login.h"
#include "admin/nivelpermissao.h"
#include "admin/senhas.h"
#include "admin/telas/frmcadnivelpermissao.h"
#include "admin/telas/permissaomenu.h"
#include "core/base/sessao.h"
#include "core/database/migracao.h"
#include "core/forms/frmpadrao.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/menuprincipal.h"
#include "core/shell/velkor.h"
#include "telasprograma.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <map>

using namespace velkor;

namespace {

const NoMenuNivel *noDaTag(const std::vector<NoMenuNivel> &nos, int tag)
{
    for (const NoMenuNivel &n : nos) {
        if (n.tag == tag) return &n;
        if (const NoMenuNivel *achado = noDaTag(n.filhos, tag)) return achado;
    }
    return nullptr;
}

QTreeWidgetItem *itemDaTag(QTreeWidgetItem *pai, int tag)
{
    for (int i = 0; i < pai->childCount(); ++i) {
        QTreeWidgetItem *filho = pai->child(i);
        if (filho->data(0, Qt::UserRole).toInt() == tag) return filho;
        if (QTreeWidgetItem *achado = itemDaTag(filho, tag)) return achado;
    }
    return nullptr;
}

// The tree as the editor of earlier versions built it: the items shown only.
std::vector<NoMenuNivel> soOsMostrados(const std::vector<NoMenuNivel> &nos)
{
    std::vector<NoMenuNivel> r;
    for (const NoMenuNivel &n : nos) {
        if (n.oculto) continue;
        NoMenuNivel copia = n;
        copia.filhos = soOsMostrados(n.filhos);
        r.push_back(copia);
    }
    return r;
}

// Every first-level node ticked: everything below it with it.
EditorNivel tudoMarcado(const std::vector<NoMenuNivel> &arvore)
{
    EditorNivel e;
    for (const NoMenuNivel &raiz : arvore) e.AlternaAcessoMenu(raiz);
    return e;
}

// The trees of the tags ticked whole (ficaCom 1) or unticked whole (0), as
// the editor's tick of a node and the earlier grant do.
EditorNivel alternaArvores(const std::vector<NoMenuNivel> &arvore, EditorNivel e, std::initializer_list<int> tags,
                           int ficaCom)
{
    for (int tag : tags) {
        const NoMenuNivel *no = noDaTag(arvore, tag);
        EXPECT_TRUE(no) << tag;
        if (no && e.acesso(tag) != ficaCom) e.AlternaAcessoMenu(*no);
    }
    return e;
}

class NiveisEMenuOculto : public teste::ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        RegistraTelasDoPrograma();
        // The first day: the clinic's agenda on, priced by the procedures' matrix; nothing else switched on.
        dm().executa(QStringLiteral(
            "update or insert into config (cfg_codigo, cfg_hrexpediente, cfg_modagenda, cfg_tpagendamento, "
            "cfg_appcliente, cfg_reaberturacaixa, cfg_modfuntalivex, cfg_modconvenio, cfg_modvenda) "
            "values (1, 0, 1, 0, 0, 0, 0, 0, 0) matching (cfg_codigo)"));
        sessao().InfoUsuario.Usr_EmpCodigo = -1;  // no company: its charts stay hidden
    }
    void TearDown() override
    {
        ganchosLogin() = GanchosLogin{};
        ganchosPrincipal() = GanchosPrincipal{};
        ComBanco::TearDown();
    }

    // The agreement pricing switched on, as the configuration screen saves it.
    void ligaConvenios()
    {
        std::optional<Configuracao> cfg = CarregaConfiguracao(dm());
        ASSERT_TRUE(cfg);
        cfg->tpAgendamento = 1;
        const Desfecho d = ConfirmaConfiguracao(dm(), *cfg);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    }

    void insereUsuario(int nivel)
    {
        dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_usuario, col_senha, "
                                    "col_paramentro, col_situacao, nvp_codigo, emp_codigo, emp_visualiza) "
                                    "values (41, 'ROSA', 'ROSA', ?, '00000000', 1, ?, 1, '1')"),
                     {HashSenha(QStringLiteral("SEGREDO")), nivel});
    }

    void entra()
    {
        sessao().SessaoSuporte = false;
        const RespostaLogin entrada = TLogin(dm()).imEntrarClick(QStringLiteral("ROSA"), QStringLiteral("SEGREDO"));
        ASSERT_EQ(entrada.resultado, ResultadoLogin::Concluido) << entrada.mensagem.toStdString();
    }

    // The level the administrator makes on the first day: every box of the
    // editor ticked, on the live main menu.
    int nivelDoPrimeiroDia(TFrmVelkor &janela)
    {
        TFrmCadNivelPermissao cad(nullptr, janela.menuBar());
        cad.DefineModo(ModoCadastro::Inclusao, 0);
        cad.show();
        QTreeWidgetItem *cadastro = nullptr;
        for (int i = 0; i < cad.tvMenu->topLevelItemCount(); ++i) {
            QTreeWidgetItem *raiz = cad.tvMenu->topLevelItem(i);
            if (raiz->data(0, Qt::UserRole).toInt() == 1) cadastro = raiz;
            cad.AlternaAcessoMenu(raiz);
        }
        EXPECT_TRUE(cadastro);
        if (!cadastro) return 0;
        QTreeWidgetItem *convenio = itemDaTag(cadastro, 1134);
        EXPECT_TRUE(convenio) << "the hidden agreement registry is in the tree";
        if (convenio) {
            EXPECT_EQ(convenio->text(0), QStringLiteral("Convênio") + SufixoItemOculto);
        }
        cad.edDescricao->setText(QStringLiteral("RECEPCAO"));
        cad.btGravarClick();
        EXPECT_TRUE(cad.bConfirmou);
        return int(cad.codigo());
    }

    // One script on a database standing just below it.
    ResultadoMigracao aplica(int numero)
    {
        dm().executa(QStringLiteral("update config set cfg_versao = ? where cfg_codigo = 1"), {numero - 1});
        QList<ScriptBanco> scripts;
        for (const ScriptBanco &s : ScriptsDoPrograma())
            if (s.numero == numero) scripts << s;
        EXPECT_EQ(scripts.size(), 1);
        const ResultadoMigracao r = AplicaScripts(dm(), scripts);
        EXPECT_TRUE(r.ok()) << r.erro.toStdString();
        return r;
    }

    // The office on agreement pricing, with the clinic and the desk
    // reopening: the menu tree its level editor shows.
    std::vector<NoMenuNivel> arvoreComConveniosEReabertura()
    {
        dm().executa(QStringLiteral("update config set cfg_modagenda = 1, cfg_tpagendamento = 1, "
                                    "cfg_reaberturacaixa = 1 where cfg_codigo = 1"));
        TFrmVelkor janela;
        janela.CarregaConf();
        janela.CarregaEmp();
        return MontaArvoreMenu(janela.menuBar());
    }

    // The audit rows the updates wrote for the levels they changed.
    int retiradas()
    {
        QSqlQuery q = dm().executa(QStringLiteral("select count(*) from logsql where log_tela = 'Nível de Permissão' "
                                                  "and log_sql like 'UPDATE NIVELPERMISSAO: RETIRADOS%'"));
        return q.next() ? q.value(0).toInt() : -1;
    }

    static void confereAberturaDaLista(TFrmVelkor &janela)
    {
        QAction *item = AcaoDoItem(&janela, QStringLiteral("Convnio3"));
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->isVisible());
        ASSERT_TRUE(item->isEnabled());
        bool abriu = false;
        QTimer::singleShot(0, [&] {
            auto *lista = qobject_cast<TFrmPadrao *>(QApplication::activeModalWidget());
            if (!lista) return;
            abriu = true;
            EXPECT_EQ(lista->objectName(), QStringLiteral("FrmConvenio"));
            EXPECT_TRUE(lista->btIncluir->isEnabled());
            EXPECT_TRUE(lista->btAlterar->isEnabled());
            lista->reject();
        });
        item->trigger();
        EXPECT_TRUE(abriu);
    }
};

// The office switches "Tp.Agendamento" to the agreements after its levels
// were made: the agreement registry opens for them at the next login.
TEST_F(NiveisEMenuOculto, NivelFeitoAntesDaTrocaAbreOConvenioNoLoginSeguinte)
{
    TFrmVelkor janela;
    LigaJanelaPrincipal(janela);
    janela.AtualizaItens();
    janela.CarregaConf();
    ASSERT_FALSE(AcaoDoItem(&janela, QStringLiteral("Convnio3"))->isVisible());
    const int nivel = nivelDoPrimeiroDia(janela);
    ASSERT_GT(nivel, 0);
    insereUsuario(nivel);

    ligaConvenios();
    entra();
    confereAberturaDaLista(janela);
}

// The switch made while she works: the item shown is already hers.
TEST_F(NiveisEMenuOculto, TrocaDuranteASessaoMostraOItemJaHabilitado)
{
    TFrmVelkor janela;
    LigaJanelaPrincipal(janela);
    janela.AtualizaItens();
    janela.CarregaConf();
    const int nivel = nivelDoPrimeiroDia(janela);
    ASSERT_GT(nivel, 0);
    insereUsuario(nivel);
    entra();
    EXPECT_FALSE(AcaoDoItem(&janela, QStringLiteral("Convnio3"))->isVisible());

    ligaConvenios();
    janela.CarregaConf();  // what the configuration screen's save does for its own session
    confereAberturaDaLista(janela);
}

// Levels stored before this version, made on the menu as it was shown: an
// item hidden then is granted with everything below it when its parent and
// every sibling always shown were ticked, and left as it is otherwise.
TEST_F(NiveisEMenuOculto, NiveisGuardadosAntesGanhamOQueOPaiMarcadoInteiroDaria)
{
    TFrmVelkor janela;
    const auto arvoreCom = [&](bool agenda) {
        dm().executa(QStringLiteral("update config set cfg_modagenda = ? where cfg_codigo = 1"), {agenda ? 1 : 0});
        janela.CarregaConf();
        janela.CarregaEmp();
        return MontaArvoreMenu(janela.menuBar());
    };
    const std::vector<NoMenuNivel> semNada = arvoreCom(false), comAgenda = arvoreCom(true);
    const std::vector<NoMenuNivel> &inteira = semNada;  // every item, the hidden ones marked
    for (int tag : {73, 1134, 77, 4072, 108, 164, 151, 39, 47, 155, 29})
        EXPECT_TRUE(noDaTag(inteira, tag) && noDaTag(inteira, tag)->oculto) << tag;
    EXPECT_FALSE(noDaTag(comAgenda, 73)->oculto);
    EXPECT_TRUE(noDaTag(comAgenda, 1134)->oculto);

    const auto desmarca = [&](EditorNivel e, std::initializer_list<int> tags) {
        for (int tag : tags) {
            const NoMenuNivel *no = noDaTag(inteira, tag);
            EXPECT_TRUE(no) << tag;
            if (no && e.acesso(tag) == 1) e.AlternaAcessoMenu(*no);
        }
        return e;
    };
    const EditorNivel tudo = tudoMarcado(inteira);
    struct Caso {
        const char *nome;
        EditorNivel guardado, esperado;
        const char *separador;
    } casos[] = {
        {"tudo marcado sem módulo nenhum", tudoMarcado(soOsMostrados(semNada)), tudo, "\r\n"},
        {"um item do Administrador desmarcado", desmarca(tudoMarcado(soOsMostrados(semNada)), {1035}),
         desmarca(tudo, {1035, 151, 39, 47}), "\r"},
        {"módulo da clínica ligado, Procedimento desmarcado",
         desmarca(tudoMarcado(soOsMostrados(comAgenda)), {1075}), desmarca(tudo, {1075, 1134}), "\n"},
        {"Cadastro inteiro desmarcado", desmarca(tudoMarcado(soOsMostrados(semNada)), {1}),
         desmarca(tudo, {1, 77, 108, 164}), "\r"},
    };
    int codigo = 900;
    for (const Caso &c : casos) {
        QStringList linhas;
        for (int n = 1; n <= LinhasPermissao; ++n) linhas << c.guardado.tabela[size_t(n)];
        dm().executa(QStringLiteral("insert into nivelpermissao (nvp_codigo, nvp_descricao, nvp_acesso) values (?,?,?)"),
                     {++codigo, QString::fromUtf8(c.nome), linhas.join(QString::fromLatin1(c.separador))});
    }
    // A level whose text was cut short: what it lacks stays denied.
    dm().executa(QStringLiteral("insert into nivelpermissao (nvp_codigo, nvp_descricao, nvp_acesso) values (?,?,?)"),
                 {++codigo, QStringLiteral("CURTO"), QString(30, u'1')});

    dm().executa(QStringLiteral("update config set cfg_versao = 99 where cfg_codigo = 1"));
    QList<ScriptBanco> script;
    for (const ScriptBanco &s : ScriptsDoPrograma())
        if (s.numero == 100) script << s;
    ASSERT_EQ(script.size(), 1);
    const ResultadoMigracao r = AplicaScripts(dm(), script);
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();

    codigo = 900;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const std::optional<DadosNivel> lido = CarregaNivel(dm(), ++codigo);
        ASSERT_TRUE(lido);
        const TTabelaTrabalhoNivel tabela = TabelaTrabalhoDoNivel(lido->acesso);
        for (int n = 1; n <= LinhasPermissao; ++n)
            EXPECT_EQ(tabela[size_t(n)], c.esperado.tabela[size_t(n)]) << "linha " << n;
    }
    EXPECT_EQ(CarregaNivel(dm(), ++codigo)->acesso, QString(30, u'1'));
}

// The office already works with the agreements, the clinic and the desk
// reopening when the levels stored by earlier versions are brought up to
// date: an item the configuration shows and the administrator left unticked
// stays denied, whatever the earlier grant of hidden items did; what he
// ticked and the hidden items stay granted; a level saved in the editor since
// keeps what was saved; the update names the levels it changed.
TEST_F(NiveisEMenuOculto, ItemMostradoQueOAdministradorDesmarcouContinuaNegado)
{
    const std::vector<NoMenuNivel> arvore = arvoreComConveniosEReabertura();
    for (int tag : {73, 1134, 77, 39, 47}) EXPECT_FALSE(noDaTag(arvore, tag)->oculto) << tag;
    for (int tag : {151, 108, 164, 155, 29}) EXPECT_TRUE(noDaTag(arvore, tag)->oculto) << tag;

    const auto desmarca = [&](const EditorNivel &e, std::initializer_list<int> tags) {
        return alternaArvores(arvore, e, tags, 0);
    };
    const EditorNivel mostrados = tudoMarcado(soOsMostrados(arvore));
    struct Caso {
        const char *nome;
        EditorNivel guardado;
        bool peloEditor;              // saved in the editor (audited) before the earlier grant
        std::vector<int> negados;     // denied again, as the administrator left them
        bool mudado = false;          // made with every shown item, then changed to what it holds
    };
    const std::vector<Caso> casos = {
        {"RECEPCAO", desmarca(mostrados, {1134}), true, {1134}},
        {"GERENTE", desmarca(mostrados, {39, 47}), true, {39, 47}, true},
        {"CLINICA", desmarca(mostrados, {73, 77}), true, {73, 77}},
        {"COMPLETO", mostrados, true, {}},
        {"SALVO DEPOIS", desmarca(mostrados, {1134}), true, {}},
        {"ANTIGA", desmarca(mostrados, {34, 1134}), false, {1134}},
    };
    const QString tela = QStringLiteral("Cadastro de nível de permissão");
    for (const Caso &c : casos) {
        int chave = 0;
        if (c.peloEditor) {
            const QString nome = QString::fromUtf8(c.nome);
            const EditorNivel &primeiro = c.mudado ? mostrados : c.guardado;
            ASSERT_TRUE(GravaNivel(dm(), ModoCadastro::Inclusao, chave, nome, primeiro, tela).ok());
            if (c.mudado) {
                const std::optional<DadosNivel> lido = CarregaNivel(dm(), chave);
                ASSERT_TRUE(GravaNivel(dm(), ModoCadastro::Alteracao, chave, nome, c.guardado, tela, lido).ok());
            }
        } else {
            // Stored by a version that kept no audit of it.
            chave = int(dm().GeraCodigo(QStringLiteral("gen_nivelpermissao")));
            QStringList linhas;
            for (int n = 1; n <= LinhasPermissao; ++n) linhas << c.guardado.tabela[size_t(n)];
            dm().executa(QStringLiteral("insert into nivelpermissao (nvp_codigo, nvp_descricao, nvp_acesso) "
                                        "values (?,?,?)"),
                         {chave, QString::fromUtf8(c.nome), linhas.join(QStringLiteral("\r\n"))});
        }
    }
    const auto nivel = [&](const char *nome) {
        QSqlQuery q = dm().executa(
            QStringLiteral("select nvp_codigo from nivelpermissao where nvp_descricao starting with ?"),
            {QString::fromUtf8(nome)});
        return q.next() ? q.value(0).toInt() : 0;
    };

    aplica(100);
    std::map<std::string, EditorNivel> depoisDaConcessao;
    for (const Caso &c : casos) {
        const std::optional<DadosNivel> lido = CarregaNivel(dm(), nivel(c.nome));
        ASSERT_TRUE(lido);
        depoisDaConcessao[c.nome] = EditorNivel(lido->acesso);
        for (int tag : c.negados) EXPECT_EQ(depoisDaConcessao[c.nome].acesso(tag), 1) << c.nome << " " << tag;
    }
    // The administrator opens that level in the editor, which shows Convênio
    // ticked, renames it and saves it.
    {
        const int codigo = nivel("SALVO DEPOIS");
        const std::optional<DadosNivel> lido = CarregaNivel(dm(), codigo);
        int chave = codigo;
        ASSERT_TRUE(GravaNivel(dm(), ModoCadastro::Alteracao, chave, QStringLiteral("SALVO DEPOIS 2"),
                               EditorNivel(lido->acesso), tela, lido)
                        .ok());
        depoisDaConcessao["SALVO DEPOIS"] = EditorNivel(CarregaNivel(dm(), codigo)->acesso);
    }
    const ResultadoMigracao r = aplica(152);

    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const std::optional<DadosNivel> lido = CarregaNivel(dm(), nivel(c.nome));
        ASSERT_TRUE(lido);
        const TTabelaTrabalhoNivel tabela = TabelaTrabalhoDoNivel(lido->acesso);
        EditorNivel esperado = depoisDaConcessao[c.nome];
        for (int tag : c.negados) esperado = desmarca(esperado, {tag});
        for (int n = 1; n <= LinhasPermissao; ++n)
            EXPECT_EQ(tabela[size_t(n)], esperado.tabela[size_t(n)]) << "linha " << n;
    }

    const QStringList &avisos = r.avisos;
    ASSERT_EQ(avisos.size(), 1);
    const QString aviso = avisos[0];
    for (const auto &[nome, itens] : std::vector<std::pair<const char *, QString>>{
             {"RECEPCAO", QStringLiteral("Convênio")},
             {"GERENTE", QStringLiteral("Reabertura de caixa, Fechamento de caixa")},
             {"CLINICA", QStringLiteral("Módulo clínica, Mod.Clínica")},
             {"ANTIGA", QStringLiteral("Convênio")}})
        EXPECT_TRUE(aviso.contains(
            QStringLiteral("%1 (código %2): %3\n").arg(QString::fromUtf8(nome)).arg(nivel(nome)).arg(itens)))
            << aviso.toStdString();
    EXPECT_FALSE(aviso.contains(QStringLiteral("COMPLETO")));
    EXPECT_FALSE(aviso.contains(QStringLiteral("SALVO DEPOIS")));
    QSqlQuery q = dm().executa(QStringLiteral("select count(*) from logsql where log_tela = 'Nível de Permissão' "
                                              "and log_sql like 'UPDATE NIVELPERMISSAO: RETIRADOS%'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 4);
    q = QSqlQuery();

    // Where that update did its work, the one that reads the audit log alone
    // takes nothing more: the level saved since keeps what it holds.
    std::map<std::string, QString> antes;
    for (const Caso &c : casos) antes[c.nome] = CarregaNivel(dm(), nivel(c.nome))->acesso;
    EXPECT_TRUE(aplica(220).avisos.isEmpty());
    for (const Caso &c : casos) EXPECT_EQ(CarregaNivel(dm(), nivel(c.nome))->acesso, antes[c.nome]) << c.nome;
    EXPECT_EQ(retiradas(), 4);
}

// A database brought back from a backup as the earlier mend of that grant
// met it: every level and audit row written by one transaction, so they all
// share one record version, and that mend took nothing back. The update that
// reads each level's last logged save takes back what the administrator had
// left unticked; a level saved since with only its name changed, or with the
// item ticked, keeps it; it names the levels it changed, and run again takes
// nothing more.
TEST_F(NiveisEMenuOculto, BancoRestauradoPerdeOQueOAdministradorDesmarcou)
{
    const std::vector<NoMenuNivel> arvore = arvoreComConveniosEReabertura();
    const auto desmarca = [&](const EditorNivel &e, std::initializer_list<int> tags) {
        return alternaArvores(arvore, e, tags, 0);
    };
    const auto marca = [&](const EditorNivel &e, std::initializer_list<int> tags) {
        return alternaArvores(arvore, e, tags, 1);
    };
    const EditorNivel mostrados = tudoMarcado(soOsMostrados(arvore));

    enum class Log { Nenhum, Inclusao, InclusaoEAlteracao, InclusaoERenomeacao, InclusaoEItemMarcado };
    struct Caso {
        const char *nome;
        EditorNivel salvo;    // what the administrator saved
        EditorNivel atual;    // as the grant left it
        Log log;
        bool retirado;        // back to what was saved; otherwise kept as it is
        const char *itens;    // named in the notice
    };
    const EditorNivel recepcao = desmarca(mostrados, {1134});
    const EditorNivel gerente = desmarca(mostrados, {39, 47});
    const EditorNivel clinica = desmarca(mostrados, {73, 77});
    const EditorNivel antiga = desmarca(mostrados, {34, 1134});
    const std::vector<Caso> casos = {
        {"RECEPCAO", recepcao, marca(recepcao, {1134}), Log::Inclusao, true, "Convênio"},
        {"GERENTE", gerente, marca(gerente, {39, 47}), Log::InclusaoEAlteracao, true,
         "Reabertura de caixa, Fechamento de caixa"},
        {"CLINICA", clinica, marca(clinica, {73, 77}), Log::Inclusao, true, "Módulo clínica, Mod.Clínica"},
        {"ANTIGA", antiga, marca(antiga, {1134}), Log::Nenhum, true, "Convênio"},
        {"RENOMEADO", recepcao, marca(recepcao, {1134}), Log::InclusaoERenomeacao, false, ""},
        {"MARCOU DEPOIS", recepcao, marca(recepcao, {1134}), Log::InclusaoEItemMarcado, false, ""},
        {"COMPLETO", mostrados, mostrados, Log::Inclusao, false, ""},
    };
    const auto texto = [](const EditorNivel &e) {
        QStringList linhas;
        for (int n = 1; n <= LinhasPermissao; ++n) linhas << e.tabela[size_t(n)];
        return linhas.join(u'\r');
    };
    const auto registraLog = [&](const QString &sql, const QString &tela) {
        dm().executa(QStringLiteral("insert into logsql (log_codigo, log_acao, log_data, log_hora, log_usuario, "
                                    "log_micro, log_sql, log_tela) values (gen_id(gen_logsql, 1), ?, '2026-03-02', "
                                    "'10:00', 'ADMIN', 'ESTACAO1', ?, ?)"),
                     {sql.left(1).toUpper(), sql, tela});
    };
    const QString tela = QStringLiteral("Cadastro de nível de permissão");
    std::map<std::string, int> codigos;
    int codigo = 700;
    const QVariant logAntes = umValor(QStringLiteral("select coalesce(max(log_codigo), 0) from logsql"));
    dm().IniciaTransacao();
    for (const Caso &c : casos) {
        codigos[c.nome] = ++codigo;
        const QString nome = QString::fromUtf8(c.nome);
        dm().executa(QStringLiteral("insert into nivelpermissao (nvp_codigo, nvp_descricao, nvp_acesso) values (?,?,?)"),
                     {codigo, nome, texto(c.atual)});
        if (c.log == Log::Nenhum) continue;
        registraLog(QStringLiteral("insert into nivelpermissao (nvp_codigo,nvp_descricao,nvp_acesso) values "
                                   "(%1,'%2','%3')")
                        .arg(codigo)
                        .arg(nome, texto(c.log == Log::InclusaoEAlteracao ? mostrados : c.salvo)),
                    tela);
        if (c.log == Log::InclusaoEAlteracao || c.log == Log::InclusaoEItemMarcado)
            registraLog(QStringLiteral("update nivelpermissao set nvp_acesso = '%1' where nvp_codigo = %2")
                            .arg(texto(c.log == Log::InclusaoEItemMarcado ? c.atual : c.salvo))
                            .arg(codigo),
                        tela);
        if (c.log == Log::InclusaoERenomeacao)
            registraLog(QStringLiteral("update nivelpermissao set nvp_descricao = '%1 2' where nvp_codigo = %2")
                            .arg(nome)
                            .arg(codigo),
                        tela);
    }
    registraLog(QStringLiteral("update colaborador set col_nome = 'ROSA' where col_codigo = 41"),
                QStringLiteral("Cadastro de colaborador"));
    dm().ConfirmaTransacao();
    {
        QSqlQuery q = dm().executa(QStringLiteral(
            "select count(distinct v) from (select rdb$record_version v from nivelpermissao where nvp_codigo > 700 "
            "union all select rdb$record_version from logsql where log_codigo > ?)"),
            {logAntes});
        ASSERT_TRUE(q.next());
        ASSERT_EQ(q.value(0).toInt(), 1) << "one record version, as after a restore";
    }
    const auto confere = [&](bool depois) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            const TTabelaTrabalhoNivel tabela = TabelaTrabalhoDoNivel(CarregaNivel(dm(), codigos[c.nome])->acesso);
            const EditorNivel &esperado = depois && c.retirado ? c.salvo : c.atual;
            for (int n = 1; n <= LinhasPermissao; ++n)
                EXPECT_EQ(tabela[size_t(n)], esperado.tabela[size_t(n)]) << "linha " << n;
        }
    };

    // The earlier mend, on this database, takes nothing back.
    EXPECT_TRUE(aplica(152).avisos.isEmpty());
    confere(false);

    const ResultadoMigracao r = aplica(220);
    confere(true);
    ASSERT_EQ(r.avisos.size(), 1);
    for (const Caso &c : casos) {
        const QString linha = QStringLiteral("%1 (código %2): ").arg(QString::fromUtf8(c.nome)).arg(codigos[c.nome]);
        if (c.retirado)
            EXPECT_TRUE(r.avisos[0].contains(linha + QString::fromUtf8(c.itens) + u'\n')) << r.avisos[0].toStdString();
        else
            EXPECT_FALSE(r.avisos[0].contains(linha)) << c.nome;
    }
    EXPECT_TRUE(r.avisos[0].endsWith(
        QStringLiteral("Confira esses níveis em \"Nível de Permissão\" e marque o que eles devem ter.")));
    EXPECT_EQ(retiradas(), 4);

    // Run again (an update restored and applied once more): nothing more.
    aplica(220);
    confere(true);
    EXPECT_EQ(retiradas(), 4);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from avisoatualizacao where ava_versao = 220")).toInt(), 1)
        << "no second notice";
}

}  // namespace
