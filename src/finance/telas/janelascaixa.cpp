/*
 * Gives the cash-desk windows a common frame, a Delete key on their grids and the permission
 * checks for a reversal. PodeEstornarCaixa only answers whether the user has the right, while
 * AutorizaEstorno may also ask for a manager's password.
 */
#include "finance/telas/janelascaixa.h"

#include "admin/permissao.h"
#include "admin/telas/frmautenticacaousuario.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "finance/estornocaixa.h"
#include "core/forms/frmauxpadrao.h"
#include "core/shell/titulopainel.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace velkor {

namespace {
constexpr int TagMovimentacao = 6017;
constexpr int PosicaoSenhaExclusao = 2;

class FiltroDelete : public QObject {
public:
    FiltroDelete(QObject *pai, std::function<void()> acao) : QObject(pai), m_acao(std::move(acao)) {}

protected:
    // Returning true consumes Delete, so the grid does not handle it as well; other events pass
    // through.
    bool eventFilter(QObject *, QEvent *ev) override
    {
        if (ev->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(ev)->key() != Qt::Key_Delete) return false;
        m_acao();
        return true;
    }

private:
    std::function<void()> m_acao;
};
}  // namespace

QVBoxLayout *IniciaJanelaCaixa(TFrmAuxPadrao *f, const QString &nome, const QString &titulo)
{
    f->setObjectName(nome);
    f->setWindowTitle(constantes::TituloSistema);
    auto *l = new QVBoxLayout(f->corpo);
    l->addWidget(CriaTituloPainel(titulo, f->corpo));
    return l;
}

void TeclaDeleteNaGrade(QAbstractItemView *grade, std::function<void()> acao)
{
    // The filter is a child of the grid and is destroyed with it.
    grade->installEventFilter(new FiltroDelete(grade, std::move(acao)));
}

bool PodeEstornarCaixa() { return Permissao(1, TagMovimentacao) == 1; }

bool AutorizaEstorno(QWidget *owner, QString &autorizadoPor)
{
    // Cleared first, so it stays empty when no password is required or the authentication fails.
    autorizadoPor.clear();
    if (Permissao(PosicaoSenhaExclusao, TagMovimentacao) != 1) return true;
    if (!AutenticaUsuario(owner, false, true)) {
        Mensagem(financeiro::SemPermissaoGerenteExclusao, MsgInformacao);
        return false;
    }
    autorizadoPor = sessao().NomeAutorizador;
    return true;
}

}  // namespace velkor
