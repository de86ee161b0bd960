#pragma once
// "Nível de Permissão": the list of levels with include, alter, read-only and
// delete. A plain dialog until the screen moves onto the base list form.

#include <QDialog>
#include <QPointer>

class QMenuBar;
class QPushButton;
class QTableWidget;

namespace velkor {

class TFrmNivelPermissao : public QDialog {
    Q_OBJECT
public:
    // The editor builds its tree from this menu (the main window's).
    TFrmNivelPermissao(QWidget *owner, const QMenuBar *menu);

    static constexpr int sTagPermissao = 1036;

    void Pesquisa();
    // Selected level's code, 0 when none.
    int codigoSelecionado() const;
    void Incluir();
    void Alterar();
    void Leitura();
    void Excluir();

    QTableWidget *grade;
    QPushButton *btIncluir;
    QPushButton *btAlterar;
    QPushButton *btLeitura;
    QPushButton *tbexcluir;
    QPushButton *btFechar;

private:
    void abreCadastro(int modo, int codigo);
    const QMenuBar *m_menu = nullptr;
};

}  // namespace velkor
