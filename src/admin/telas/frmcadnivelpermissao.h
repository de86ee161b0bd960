#pragma once
// "Cadastro de nível de permissão": the menu tree of the live main menu on
// the left, the rights of the selected item's kind on the right.

#include "admin/nivelpermissao.h"
#include "core/forms/frmcadpadrao.h"

#include <QString>

class QLineEdit;
class QMenuBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace velkor {

// The mark of a menu node hidden now and what it means.
inline const QString SufixoItemOculto = QStringLiteral(" (oculto no menu)");
inline const QString DicaItemOculto =
    QStringLiteral("Oculto no menu pela configuração, pela empresa ou por um módulo ainda não ligado. "
                   "O direito marcado aqui vale quando o item aparecer.");

class TFrmCadNivelPermissao : public TFrmCadPadrao {
    Q_OBJECT
public:
    TFrmCadNivelPermissao(QWidget *owner, const QMenuBar *menu);

    // A click on a node's check box, a double-click or Space on the node.
    void AlternaAcessoMenu(QTreeWidgetItem *no);
    void AlternaDireito(QTreeWidgetItem *no);

    const EditorNivel &editor() const { return m_editor; }

    QLineEdit *edCodigo;
    QLineEdit *edDescricao;
    QTreeWidget *tvMenu;
    QTreeWidget *tvPermissao;

protected:
    void Carrega() override;
    Desfecho Grava() override;
    void Prepara() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void MontaArvoreMenu();
    void MontaDireitos();
    void atualizaImagens(QTreeWidgetItem *no);

    EditorNivel m_editor;
    std::optional<DadosNivel> m_lido;  // as loaded; none for a new level
    std::vector<NoMenuNivel> m_arvore;
};

}  // namespace velkor
