// Every item of the main menu and of the cash-desk popup, in menu order, with
// its caption and permission Tag; and how the items dispatch.

#include "ambienteinicio.h"

#include "core/shell/acoesmenu.h"
#include "core/database/dm.h"
#include "core/shell/menuprincipal.h"
#include "core/base/sessao.h"
#include "core/shell/velkor.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

using namespace velkor;

namespace {
// level|caption|Tag; level 0 is a menu of the bar.
const char *const MenuEsperado =
        "0|Cadastro|1\n"
        "1|Associado|2002\n"
        "1|Bairro|1003\n"
        "1|Cidade|1004\n"
        "1|Equipe|1005\n"
        "1|Fornecedor|1006\n"
        "1|Parentesco|1007\n"
        "1|Planos|1008\n"
        "1|Motivo cancelamento|1162\n"
        "1|Região|1170\n"
        "1|Grupo de meta|1176\n"
        "1|Guia médico|130\n"
        "2|Clinica|1051\n"
        "2|Especialidade|1050\n"
        "2|Médico|1052\n"
        "2|Lista|0\n"
        "1|Conta corrente / caixa|1009\n"
        "1|Plano de contas|1010\n"
        "1|Centro de custo|1123\n"
        "1|Módulo clínica|73\n"
        "2|Compromisso|1074\n"
        "2|Convênio|1134\n"
        "2|Procedimento|1075\n"
        "2|Medicamento|1081\n"
        "2|Forma|1082\n"
        "2|Diagnóstico|1085\n"
        "2|Tabela AMB|1083\n"
        "2|Agrupamento Tab. AMB|1084\n"
        "1|Remoção|12\n"
        "1|Requisição de consulta|86\n"
        "0|Processos|11\n"
        "1|Informar falecimento|138\n"
        "1|Impressão de carterinhas|13\n"
        "0|Mod.Clínica|77\n"
        "1|Agenda|4072\n"
        "1|Atendimento|76\n"
        "0|Mod.Funeral|108\n"
        "1|Produto|1089\n"
        "1|Funerária|1088\n"
        "1|Funeral|1148\n"
        "0|Mod.Empréstimo|131\n"
        "1|Produto|1132\n"
        "1|Empréstimo|1093\n"
        "0|Mód.Convênio|164\n"
        "1|Convênio|1165\n"
        "1|Setor|1177\n"
        "1|Fechamento|0\n"
        "0|Mód.Venda|0\n"
        "1|Importação das vendas|0\n"
        "1|Conferência|0\n"
        "0|Financeiro|15\n"
        "1|Abertura de caixa|16\n"
        "1|Movimentação de caixa|6017\n"
        "1|Fechamento de caixa|18\n"
        "1|Corrigir mensalides baixadas erradas de outro caixa|133\n"
        "1|Movimentação de conta corrente|5042\n"
        "1|Movimentação de conta corrente funerária|5111\n"
        "1|Movimentação de cheques|49\n"
        "1|Conciliação de cartões|161\n"
        "1|Conciliação de lançamentos bancários (automático)|70\n"
        "1|Conciliação de lançamentos bancários (manual)|139\n"
        "1|Cobrança|98\n"
        "1|Vencimentos diários boleto|146\n"
        "1|Resumo financeiro|144\n"
        "1|Contas a pagar|1019\n"
        "1|Contas a pagar em lote|113\n"
        "1|Pagamento|20\n"
        "1|Contas a receber|1046\n"
        "1|Mensalidade|21\n"
        "2|Baixa normal|22\n"
        "2|Baixa por barras|24\n"
        "1|Boleto|105\n"
        "2|Gerar boleto|135\n"
        "2|Gerar remessa|136\n"
        "2|Atualizar situação dos títulos|140\n"
        "1|Renegociação de mensalidade|106\n"
        "1|Gerar recibo|0\n"
        "0|Utilitários|30\n"
        "1|Efetuar LogOff|0\n"
        "1|Trocar senha|0\n"
        "1|Exportação|58\n"
        "2|Exportar para Cob-Caixa|57\n"
        "2|Exportar para SoftPharma|95\n"
        "2|Exportação para Concent Sistemas|115\n"
        "2|Exportação para ZN4-NFS|120\n"
        "2|Monitor de exportação|179\n"
        "2|Exportar lista médica|128\n"
        "1|Tarefa|31\n"
        "1|Lista de solicitações de desbloqueio de associados|96\n"
        "1|Conferência de caixa|32\n"
        "1|Descobrir contrato pelo nosso numero|0\n"
        "1|Controle de entrega|1033\n"
        "1|Ramal|1171\n"
        "1|Consulta ramal|0\n"
        "0|Relatórios|25\n"
        "1|Cadastro|27\n"
        "2|Aniversariantes|169\n"
        "2|Contratos por cobrador / vendedor ( Data de cadstro)|53\n"
        "2|Contratos por cobrador ( Data da 1º mensalidade )|112\n"
        "2|Contrato por plano|163\n"
        "2|Contratos por cidade|116\n"
        "2|Cancelamentos por período|102\n"
        "2|Cancelamentos por período / motivo|172\n"
        "2|Associados selecionados|117\n"
        "2|Associados por empresa|69\n"
        "2|Produtividade de cadastro|101\n"
        "2|Dependentes por associado|147\n"
        "2|Obitos por período|145\n"
        "2|Associado sem mensalidade gerada|153\n"
        "1|Movimentação|137\n"
        "2|Empréstimo de equipamento|94\n"
        "1|Financeiro|28\n"
        "2|Meta de Cobrança|97\n"
        "2|Cobrança|3045\n"
        "2|Envio para a cobrança|43\n"
        "2|Recebimentos por Empresa|48\n"
        "2|Recebimentos por período|56\n"
        "2|Atrasos por período|55\n"
        "2|Taxa de adesão|100\n"
        "2|Parcelas abonadas por período|143\n"
        "2|Primeiras parcelas em aberto por cobrador|104\n"
        "2|Primeiras parcelas em aberto por vendedor|166\n"
        "2|Primeiras parcelas recebidas por vendedor|150\n"
        "2|Remoções por cobrador|103\n"
        "2|Renegociações|110\n"
        "2|Comissão por vendedor|142\n"
        "2|Fechamento de caixa|3044\n"
        "2|Fechamento do caixa global|64\n"
        "2|Fechamento de caixa tablet|122\n"
        "2|Fluxo de caixa|66\n"
        "2|Trasnferência por colaborador|68\n"
        "2|Conferência de caixa|87\n"
        "2|Conta corrente|174\n"
        "2|Análise de resultados por centro de custo|23\n"
        "2|Analise de resultados geral|141\n"
        "1|Clínica|78\n"
        "2|Repasse médico|3079\n"
        "2|Requisições médicas|92\n"
        "2|Consultas por período|124\n"
        "1|Funerária|90\n"
        "2|Funerais por período|91\n"
        "1|DashBoard|155\n"
        "2|Cobrança|156\n"
        "1|Gráficos|29\n"
        "2|Pessoas por idade|175\n"
        "0|Administrador|34\n"
        "1|Configuração do sistema|71\n"
        "1|App Cliente|151\n"
        "2|Cadastro|157\n"
        "3|Email para as empresas|1158\n"
        "3|Tipo de unidade|1159\n"
        "3|Unidade|1160\n"
        "2|Atualizar tabela de medicamentos|152\n"
        "2|Atualizar informações do app|154\n"
        "1|Colaborador|1035\n"
        "1|Nível de permissão|1036\n"
        "1|Alterar horários multiplos colaboradores|99\n"
        "1|Ativar todos associados|109\n"
        "1|Ativação do tablet para o cobrador|129\n"
        "1|Enviar caixa dos cobradores por email|168\n"
        "1|Exigir troca de senha de todos usuários|173\n"
        "1|Arquivo de associados cancelados|59\n"
        "1|Lotes para NFS|1178\n"
        "1|Reabertura de caixa|39\n"
        "1|Fechamento de caixa|47\n"
        "1|Deslogar usuário|40\n"
        "1|Reajustar valor de mensalidades|41\n"
        "1|Transfência de associados entre empresas|149\n"
        "1|Transferência de quadrantes de cobradores|107\n"
        "1|Caixas recebidos pelo tablet|125\n"
        "1|Inclusão / Exclusão SCPC|127\n"
        "1|Horarios de trabalho dos cobradores|0\n"
        "0|Supervisor|0\n"
        "1|Configuração|0\n"
        "1|Empresa|0\n"
        "1|Histórico de versões|0\n"
        "1|Análise de Log's|0\n"
        "1|Criar frequencia de cid para médicos|0\n"
        "1|Atualização dos nomes|0\n"
        "1|Manutenção cadastral|0\n"
        "1|Copiar Historico|0\n"
        "1|Atualizar empresa do associado por cobrador|0\n"
        "1|Verificação do banco de dados|0\n"
        "0|Ajuda|0\n"
        "1|Sobre|0\n"
        "1|Atendimento on-line|0\n";

// Every line here has level 1 because the popup is walked starting at that level. Captions shared
// with the bar can carry another Tag: "Movimentação de caixa" is 17 here and 6017 in the bar, and
// "Mensalidade" is 22, the Tag that "Baixa normal" has there.
const char *const PopupEsperado =
        "1|Abertura de caixa|16\n"
        "1|Movimentação de caixa|17\n"
        "1|Fechamento de caixa|18\n"
        "1|Mensalidade|22\n"
        "1|Pagamento|20\n"
        "1|Imprimir fechamento de caixa|3044\n";

// The tables hold accented captions, hence the UTF-8 decoding. Each ends in a line break, which
// would leave an empty last entry in the list and make the comparison fail, so empty parts are
// dropped.
QStringList linhas(const char *texto) { return QString::fromUtf8(texto).split(u'\n', Qt::SkipEmptyParts); }

// Walks depth first and writes an item before its children, which gives the order of the expected
// tables. "Guia médico" at level 1 gives "1|Guia médico|130", then its submenu is walked at level
// 2 and gives "2|Clinica|1051" next. Lines are appended to `saida`, so the caller passes an empty
// list.
void percorre(const QList<QAction *> &acoes, int nivel, QStringList &saida)
{
    for (QAction *a : acoes) {
        // Separators leave no line, so adding or moving one does not change the result.
        if (a->isSeparator()) continue;
        // A missing Tag property also reads as 0, so a 0 in the tables covers both an item without
        // a Tag and one set to 0.
        saida << QStringLiteral("%1|%2|%3").arg(nivel).arg(a->text()).arg(a->property("Tag").toInt());
        if (a->menu()) percorre(a->menu()->actions(), nivel + 1, saida);
    }
}
}  // namespace

TEST(MenuPrincipal, TodosOsItensEmOrdemComLegendaETag)
{
    QMainWindow janela;
    // Nothing is triggered in this test, so the handler given to the menu can be empty.
    MontaMenuPrincipal(janela.menuBar(), [](const ItemMenu &) {});
    QStringList encontrado;
    percorre(janela.menuBar()->actions(), 0, encontrado);
    // The lists are compared whole: an item that is added, missing, moved, renamed or given
    // another Tag or level fails here. A new menu item therefore needs its line in the table, at
    // its place.
    EXPECT_EQ(encontrado, linhas(MenuEsperado));

    QMenu *popup = MontaPmFinanceiro(&janela, [](const ItemMenu &) {});
    QStringList itensPopup;
    percorre(popup->actions(), 1, itensPopup);
    EXPECT_EQ(itensPopup, linhas(PopupEsperado));
    EXPECT_EQ(popup->objectName(), QStringLiteral("pmFinanceiro"));
}

// Follows one item through both states: with no screen registered under its target it stays
// visible but disabled, and once the target is registered and the availability refreshed it can be
// used.
TEST(MenuPrincipal, ItemSemTelaFicaVisivelDesabilitadoComAlvoNomeado)
{
    QMainWindow janela;
    MontaMenuPrincipal(janela.menuBar(), [](const ItemMenu &) {});
    QAction *bairro = nullptr;
    // The search covers all descendants and keeps the last match, so it relies on the caption
    // being unique. "Bairro" occurs once in the expected menu.
    for (QAction *a : janela.findChildren<QAction *>())
        if (a->text() == QStringLiteral("Bairro")) bairro = a;
    ASSERT_NE(bairro, nullptr);
    EXPECT_TRUE(bairro->isVisible());
    EXPECT_FALSE(bairro->isEnabled());
    EXPECT_FALSE(bairro->property("Disponivel").toBool());
    EXPECT_EQ(bairro->property("Alvo").toString(), QStringLiteral("TFrmBairro"));

    // Only the existence of a registration matters here. The item is never triggered, so the
    // factory can return no screen.
    RegistraTela(QStringLiteral("TFrmBairro"), [](QWidget *, const QVariant &) { return nullptr; });
    // The menu was built before the registration, so the existing actions are refreshed before the
    // item is checked again.
    AtualizaDisponibilidade(&janela);
    EXPECT_TRUE(bairro->isEnabled());
    // The registration is not tied to this window. Left in place, it would still be there for
    // later tests, and the checks above need the target to be unregistered at the start.
    RemoveAcao(QStringLiteral("TFrmBairro"));
}

TEST(MenuPrincipal, ItemSemNadaParaAbrirFicaDesabilitado)
{
    QMainWindow janela;
    MontaMenuPrincipal(janela.menuBar(), [](const ItemMenu &) {});
    QMenu *popup = MontaPmFinanceiro(&janela, [](const ItemMenu &) {});
    // Looks up by caption and by the object name of the owning menu, because captions repeat:
    // "Pagamento" is both in the bar's Financeiro menu and in the popup. When nothing matches it
    // records a failure and returns null, so callers check the pointer before using it.
    const auto acao = [&](const QString &texto, const QString &menu) -> QAction * {
        for (QAction *a : janela.findChildren<QAction *>())
            if (a->text() == texto && a->parent() && a->parent()->objectName() == menu) return a;
        ADD_FAILURE() << qPrintable(texto);
        return nullptr;
    };
    struct Caso {
        const char *texto, *menu;
    } semAcao[] = {
        {"Medicamento", "mmAgendamentoMenu"}, {"Forma", "mmAgendamentoMenu"}, {"Diagnóstico", "mmAgendamentoMenu"},
        {"Tabela AMB", "mmAgendamentoMenu"},  {"Pagamento", "pmFinanceiro"},
    };
    // Registers one real target before the refresh, so the same pass has to enable the item that
    // leads to it and leave the items below disabled.
    RegistraTela(QStringLiteral("TFrmConfiguracao"), [](QWidget *, const QVariant &) { return nullptr; });
    AtualizaDisponibilidade(&janela);
    for (const Caso &c : semAcao) {
        QAction *a = acao(QString::fromUtf8(c.texto), QString::fromUtf8(c.menu));
        // Stops the test before the pointer is dereferenced; the lookup has already reported which
        // caption was not found.
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isVisible()) << c.texto;
        EXPECT_FALSE(a->isEnabled()) << c.texto;
        EXPECT_FALSE(DisponivelNestaVersao(a)) << c.texto;
    }
    // Items without a name of their own found by caption: no action, and one
    // that runs another item's screen.
    for (const char *texto : {"Fluxo de caixa", "Análise de Log's", "Controle de entrega"}) {
        QAction *a = nullptr;
        // Here the caption alone is enough, since each of these three occurs once in the expected
        // menu.
        for (QAction *x : janela.findChildren<QAction *>())
            if (x->text() == QString::fromUtf8(texto)) a = x;
        ASSERT_NE(a, nullptr) << texto;
        EXPECT_FALSE(a->isEnabled()) << texto;
    }
    QAction *configuracao = nullptr;
    // The comparison is exact, so the Supervisor item "Configuração" is not taken for this one.
    for (QAction *x : janela.findChildren<QAction *>())
        if (x->text() == QStringLiteral("Configuração do sistema")) configuracao = x;
    ASSERT_NE(configuracao, nullptr);
    EXPECT_TRUE(configuracao->isEnabled()) << "o mesmo que Supervisor › Configuração, registrada";
    RemoveAcao(QStringLiteral("TFrmConfiguracao"));
    // Availability has to work in both directions: after the target is removed, a second refresh
    // must disable the item that the first one enabled.
    AtualizaDisponibilidade(&janela);
    EXPECT_FALSE(configuracao->isEnabled());
    EXPECT_NE(popup, nullptr);
}

// Replaces real screens with actions that only record how they were called, so a test can trigger
// menu items and then inspect target, argument and owner. A call adds one entry to both `chamadas`
// and `donos`, so equal indexes describe the same call.
class Despacho : public velkor::teste::AmbienteInicio {
protected:
    void registra(const QString &alvo)
    {
        alvos << alvo;
        // The action runs long after this method returns, so `alvo` is captured by copy. It also
        // holds `this`, so it must be unregistered before the fixture is destroyed, which TearDown
        // does.
        RegistraAcao(alvo, [this, alvo](QWidget *dono, const QVariant &arg) {
            chamadas << qMakePair(alvo, arg);
            donos << dono;
        });
    }
    void TearDown() override
    {
        // Runs before the base class teardown and also after a failed assertion, so no recorder
        // pointing at this fixture outlives the test.
        for (const QString &a : alvos) RemoveAcao(a);
        AmbienteInicio::TearDown();
    }
    QStringList alvos;
    QList<QPair<QString, QVariant>> chamadas;
    QList<QWidget *> donos;
};

// Checks items that share a target and differ in what goes with it: the constructor argument for
// the two accounts items, the session's product type for the two "Produto" items.
TEST_F(Despacho, ArgumentoDoConstrutorEMesmoQueEProduto)
{
    // The targets are registered before the window is built and refreshed, so that their items are
    // enabled when they are triggered.
    registra(QStringLiteral("TFrmRecPag"));
    registra(QStringLiteral("TFrmProduto"));
    registra(QStringLiteral("TFrmRelFechamentoCaixa"));
    TDm dm(QStringLiteral("despacho"));
    DefineDm(&dm);
    TFrmVelkor j;
    AtualizaDisponibilidade(&j);
    // Triggers the first action that matches both caption and menu, then returns, so one call
    // makes at most one dispatch. The menu name is what tells the two "Produto" items apart.
    auto dispara = [&](const QString &texto, const QString &menu) {
        for (QAction *a : j.findChildren<QAction *>())
            if (a->text() == texto && a->parent() && a->parent()->objectName() == menu) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << qPrintable(texto);
    };
    dispara(QStringLiteral("Contas a pagar"), QStringLiteral("Financeiro1Menu"));
    dispara(QStringLiteral("Contas a receber"), QStringLiteral("Financeiro1Menu"));
    dispara(QStringLiteral("Produto"), QStringLiteral("Funeral1Menu"));
    // Read straight after each trigger, because the next "Produto" overwrites it: 0 from the
    // funeral menu, then 1 from the loan menu.
    EXPECT_EQ(sessao().TipoProduto, 0);
    dispara(QStringLiteral("Produto"), QStringLiteral("Emprstimo1Menu"));
    EXPECT_EQ(sessao().TipoProduto, 1);
    dispara(QStringLiteral("Imprimir fechamento de caixa"), QStringLiteral("pmFinanceiro"));
    dispara(QStringLiteral("Pagamento"), QStringLiteral("pmFinanceiro"));  // no action

    // Six triggers give five calls: two for accounts, two for products, one for the cash closing
    // report, and none for the popup's "Pagamento". The assertion also protects the indexing
    // below, up to 4.
    ASSERT_EQ(chamadas.size(), 5);
    EXPECT_EQ(chamadas[0], qMakePair(QStringLiteral("TFrmRecPag"), QVariant(0)));
    EXPECT_EQ(chamadas[1], qMakePair(QStringLiteral("TFrmRecPag"), QVariant(1)));
    EXPECT_EQ(chamadas[2].first, QStringLiteral("TFrmProduto"));
    EXPECT_EQ(chamadas[4].first, QStringLiteral("TFrmRelFechamentoCaixa"));
    // Whichever menu an item belongs to, bar or popup, the main window is passed as owner.
    for (QWidget *d : donos) EXPECT_EQ(d, &j);
    // `dm` is a local of this test, so the global pointer to it is cleared before it goes out of
    // scope.
    DefineDm(nullptr);
}

TEST(MenuPrincipal, TelaQueSeLiberaAoFecharNaoELiberadaDuasVezes)
{
    // Screens freed on close (the report screens) and screens that are not:
    // both closed from inside their modal loop, each freed once.
    for (const bool liberaAoFechar : {true, false}) {
        // Becomes null by itself when the dialog is destroyed, which lets the test see the
        // deletion without touching freed memory.
        QPointer<QDialog> criada;
        RegistraTela(QStringLiteral("TFrmTesteFecha"), [&](QWidget *, const QVariant &) {
            // Created without a parent, so no parent's destruction can free it and hide a leak.
            auto *d = new QDialog;
            d->setAttribute(Qt::WA_DeleteOnClose, liberaAoFechar);
            criada = d;
            return d;
        });
        // Queued before the call below, which does not return while the dialog is open. The timer
        // fires once an event loop runs, by then the dialog's own, and closes it from inside.
        QTimer::singleShot(0, [&] {
            if (criada) criada->close();
        });
        EXPECT_TRUE(ExecutaAcao(QStringLiteral("TFrmTesteFecha"), nullptr));
        // Must hold in both rounds. With true the dialog frees itself on closing and the
        // dispatcher must not delete it again; with false the dispatcher has to delete it.
        EXPECT_TRUE(criada.isNull()) << liberaAoFechar;
        // The factory captures this round's `criada` by reference, so it is removed before that
        // variable goes out of scope.
        RemoveAcao(QStringLiteral("TFrmTesteFecha"));
    }
}
