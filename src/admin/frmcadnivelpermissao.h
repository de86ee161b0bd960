#pragma once
// "Cadastro de nível de permissão": the menu tree of the live main menu on
// the left, the rights of the selected item's kind on the right.

#include "admin/nivelpermissao.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QMenuBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velkor {

class TFrmCadNivelPermissao : public QDialog {
    Q_OBJECT
public:
    // tag: mode digit (1 include, 2 alter, 3 read-only) followed by the key.
    TFrmCadNivelPermissao(QWidget *owner, const QMenuBar *menu, qint64 tag);

    void btGravarClick();
    // A click on a node's check box, a double-click or Space on the node.
    void AlternaAcessoMenu(QTreeWidgetItem *no);
    void AlternaDireito(QTreeWidgetItem *no);

    const EditorNivel &editor() const { return m_editor; }
    int modo() const { return m_modo; }

    bool bConfirmou = false;
    QLineEdit *edCodigo;
    QLineEdit *edDescricao;
    QTreeWidget *tvMenu;
    QTreeWidget *tvPermissao;
    QPushButton *btGravar;
    QPushButton *btCancelar;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void MontaArvoreMenu();
    void MontaDireitos();
    void atualizaImagens(QTreeWidgetItem *no);

    EditorNivel m_editor;
    std::vector<NoMenuNivel> m_arvore;
    int m_modo = 1;
    int m_codigo = 0;
};

}  // namespace velkor
