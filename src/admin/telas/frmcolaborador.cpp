/*
 * Shows the staff list by handing a filled-in configuration (SQL, columns, permission number,
 * editor factory and delete callbacks) to the generic list form, and adds just two things of its
 * own: a coloured login cell and a forced-logout button. The configuration is built before the
 * base class runs, so the constructor body can already use the button and grid that the base
 * provides. A logout takes the code and login state of the current row, runs the rule through
 * ExecutaRegra, and searches again only on success, so the grid then shows fresh data.
 */
#include "admin/telas/frmcolaborador.h"

#include "admin/colaborador.h"
#include "admin/telas/frmcadcolaborador.h"
#include "admin/telas/frmdeslogarusuario.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/modelolista.h"

#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace velkor {

namespace {
// "Logado": green for "SIM", red otherwise, black text.
class DelegadoLogado : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        // The column is recognised by its field name, not its position, so reordering the columns
        // keeps the colours on the right one. An empty cell falls through to normal painting and
        // gets no red.
        if (indice.data(ModeloLista::PapelCampo).toString() != QStringLiteral("COL_LOGADO") ||
            indice.data().toString().isEmpty()) {
            QStyledItemDelegate::paint(p, opcao, indice);
            return;
        }
        const QColor fundo = indice.data().toString() == QStringLiteral("SIM") ? QColor(142, 240, 142)
                                                                                : QColor(247, 128, 115);
        // The incoming option is const, so the changes go into a copy.
        QStyleOptionViewItem o(opcao);
        initStyleOption(&o, indice);
        // Without clearing these states, the selection highlight and focus frame would be drawn
        // over the green or red, hiding the login state on the current row.
        o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        o.palette.setColor(QPalette::Text, Qt::black);
        // The background has to be filled before the base class paints, because the text goes on
        // top of it.
        p->fillRect(o.rect, fundo);
        QStyledItemDelegate::paint(p, o, indice);
    }
};

CampoLista campoLista(const char *nome, const QString &rotulo, int tag, const char *origem)
{
    return CampoLista{QString::fromLatin1(nome), rotulo, tag, true, QString::fromLatin1(origem), QString()};
}

ConfiguracaoLista listaColaboradores(const QString &condicao)
{
    ConfiguracaoLista c;
    c.nome = QStringLiteral("FrmColaborador");
    c.titulo = QStringLiteral("Colaborador");
    // The condition is appended as it stands, so it must be SQL that can directly follow the end
    // of SqlListaColaborador; the default empty text leaves the full list.
    c.sql = SqlListaColaborador + condicao;
    c.campos = {
        campoLista("COL_CODIGO", QStringLiteral("Código"), 1, "a.col_codigo"),
        campoLista("COL_NOME", QStringLiteral("Nome"), 2, "a.col_nome"),
        campoLista("COL_LOGADO", QStringLiteral("Logado"), 0, ""),
        campoLista("COL_SITUACAODESC", QStringLiteral("Situação"), 0, ""),
        campoLista("COL_USUARIO", QStringLiteral("Usuário"), 2, "a.col_usuario"),
        campoLista("NVP_DESCRICAO", QStringLiteral("Nível permissão"), 2, "b.nvp_descricao"),
        // Rows of an older database that share their login: the login takes the active one.
        campoLista("COL_LOGINREPETIDO", QStringLiteral("Login repetido"), 0, ""),
    };
    c.chave = QStringLiteral("COL_CODIGO");
    c.permissao = 1035;
    c.editor = [](QWidget *owner) -> TFrmCadPadrao * { return new TFrmCadColaborador(owner); };
    c.podeExcluir = PodeExcluirColaborador;
    c.perguntaExclusao = QStringLiteral("Deseja excluir esse colaborador ?");
    c.exclui = ExcluiColaborador;
    return c;
}
}  // namespace

TFrmColaborador::TFrmColaborador(QWidget *owner, const QString &condicao)
    : TFrmPadrao(owner, listaColaboradores(condicao))
{
    btAux1->setText(QStringLiteral("Deslogar"));
    btAux1->setToolTip(QStringLiteral("Deslogar colaborador."));
    btAux1->setVisible(true);
    connect(btAux1, &QToolButton::clicked, this, &TFrmColaborador::btAux1Click);
    dbResultado->setItemDelegate(new DelegadoLogado(dbResultado));
}

void TFrmColaborador::btAux1Click()
{
    // Disabled until the rule has finished, so a second click cannot start another logout while
    // this one is still waiting.
    btAux1->setEnabled(false);
    const qint64 codigo = codigoAtual();
    const int linha = dbResultado->currentIndex().row();
    // With no rows or no current row the state stays a null string instead of reading a cell that
    // does not exist.
    const QString logado = linhas() > 0 && linha >= 0 ? valor(linha, QStringLiteral("COL_LOGADO")) : QString();
    const auto desloga = [&](bool confirmado) {
        return DeslogaColaborador(int(codigo), logado, confirmado, AguardaDeslogar);
    };
    if (codigo > 0 && ExecutaRegra(desloga, this))
        RefazPesquisa(codigo);
    dbResultado->setFocus();
    btAux1->setEnabled(true);
}

void AbreColaboradores(QWidget *owner) { AbreFormulario<TFrmColaborador>(owner, 0, 0, 0); }

}  // namespace velkor
