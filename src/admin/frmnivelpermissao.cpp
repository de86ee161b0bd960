/*
 * Shows the permission levels and opens their editor to include, alter or view one. The three
 * actions go through abreCadastro, which packs mode and code into one number and returns whether
 * the editor confirmed a change. The menu given to the constructor is handed on to the editor;
 * MenuJanelaPrincipal obtains the one of the main window.
 */
#include "admin/frmnivelpermissao.h"

#include "admin/frmcadnivelpermissao.h"
#include "admin/nivelpermissao.h"
#include "admin/permissao.h"
#include "core/database/dm.h"
#include "core/components/znstg.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"

#include <QLabel>
#include <QMainWindow>

namespace velkor {

TFrmNivelPermissao::TFrmNivelPermissao(QWidget *owner, const QMenuBar *menu) : TFrmPadrao(owner), m_menu(menu)
{
    setObjectName(QStringLiteral("FrmNivelPermissao"));
    setWindowTitle(QStringLiteral("Nível de Permissão"));
    // Levels with code 0 or below are left out of the list.
    sSqlQAux = QStringLiteral("select nvp_codigo,nvp_descricao from nivelpermissao where nvp_codigo > 0");
    Campos = {
        Campo(QStringLiteral("NVP_CODIGO"), QStringLiteral("Código"), 1),
        Campo(QStringLiteral("NVP_DESCRICAO"), QStringLiteral("Descrição"), 2),
    };
    SVarConsulta = QStringLiteral("NVP_CODIGO");
    sTagPermissao = 1036;
    Inicializa();
}

bool TFrmNivelPermissao::abreCadastro(int modo, qint64 codigo)
{
    try {
        // The mode is written in front of the code as digits: mode 2 with code 15 gives 215, and
        // mode 1 with code 0 gives 10. Modes must stay a single digit so that the first digit
        // alone identifies them.
        const qint64 tag = (QString::number(modo) + QString::number(codigo)).toLongLong();
        TFrmCadNivelPermissao cadastro(this, m_menu, tag);
        cadastro.exec();
        return cadastro.bConfirmou;
    } catch (const std::exception &e) {
        GravaLogErro(QString::fromUtf8(e.what()), sultQry, objectName());
        Mensagem(QStringLiteral("Erro ao abrir o formulario de cadastro."), MsgErro);
        return false;
    }
}

void TFrmNivelPermissao::Incluir()
{
    if (abreCadastro(1, 0)) Pesquisa();
}

void TFrmNivelPermissao::Alterar()
{
    if (linhas() == 0) {
        Mensagem(QStringLiteral("Selecione um registro para alterar."), MsgInformacao);
        return;
    }
    // The code is remembered before the editor opens, so the same row can be found again after the
    // list is reloaded.
    iBookMark = codigoAtual();
    if (abreCadastro(2, iBookMark)) ExecutaPesquisa();
    localiza(iBookMark);
    dbResultado->setFocus();
}

void TFrmNivelPermissao::SomenteLeitura()
{
    if (linhas() == 0) {
        Mensagem(QStringLiteral("Selecione um registro para abrir como somente leitura."), MsgInformacao);
        return;
    }
    abreCadastro(3, codigoAtual());
}

void TFrmNivelPermissao::Excluir()
{
    if (linhas() == 0) return;
    ExcluiNivel(Dm(), int(codigoAtual()), Label16->text());
}

// Returns null when the main window is absent or is not a QMainWindow.
const QMenuBar *MenuJanelaPrincipal()
{
    auto *janela = qobject_cast<QMainWindow *>(JanelaPrincipal());
    return janela ? janela->menuBar() : nullptr;
}

}  // namespace velkor
