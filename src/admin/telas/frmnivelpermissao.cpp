/*
 * Supplies the generic list form with the query, columns, key, permission number and delete rule
 * for permission levels. The editor factory keeps the menu pointer it is given, so that menu bar
 * must outlive the list screen.
 */
#include "admin/telas/frmnivelpermissao.h"

#include "admin/telas/frmcadnivelpermissao.h"
#include "admin/nivelpermissao.h"

#include <QMainWindow>

namespace velkor {

namespace {
ConfiguracaoLista lista(const QMenuBar *menu)
{
    ConfiguracaoLista c;
    c.nome = QStringLiteral("FrmNivelPermissao");
    c.titulo = QStringLiteral("Nível de Permissão");
    c.sql = ConsultaNiveis();
    c.campos = {
        Campo(QStringLiteral("NVP_CODIGO"), QStringLiteral("Código"), 1),
        Campo(QStringLiteral("NVP_DESCRICAO"), QStringLiteral("Descrição"), 2),
    };
    c.chave = QStringLiteral("NVP_CODIGO");
    c.permissao = 1036;
    c.editor = [menu](QWidget *owner) -> TFrmCadPadrao * { return new TFrmCadNivelPermissao(owner, menu); };
    c.podeExcluir = PodeExcluirNivel;
    c.perguntaExclusao = QStringLiteral("Deseja excluir esse nível de permissão ?");
    c.exclui = ExcluiNivel;
    return c;
}
}  // namespace

TFrmNivelPermissao::TFrmNivelPermissao(QWidget *owner, const QMenuBar *menu) : TFrmPadrao(owner, lista(menu)) {}

const QMenuBar *MenuJanelaPrincipal()
{
    auto *janela = qobject_cast<QMainWindow *>(JanelaPrincipal());
    // Null when the registered main window is missing or is not a QMainWindow; otherwise Qt
    // creates an empty bar if none exists yet.
    return janela ? janela->menuBar() : nullptr;
}

}  // namespace velkor
