#pragma once
// "Deslogar usuário": clears the logged-in mark of one staff member or of all.

#include "core/shell/dialogopadrao.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace velkor {

class TCampoConsulta;
class TZNEdit;

class TFrmDeslogarUsuario : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmDeslogarUsuario(QWidget *owner);

    // Leaving the code edit: the user's name and his mark.
    void edColaboradorExit();
    void btGravarClick();

    int iSituacao = 0;

    TCampoConsulta *campoColaborador;  // the staff lookup (F2 or the button)
    TZNEdit *edColaborador;
    QToolButton *btConColaborador;
    QLineEdit *edColaboradorDesc;
    QLabel *lbStatus;
    QCheckBox *cbTodos;
    QPushButton *btGravar;
    QPushButton *btCancelar;

private:
    void mostraSituacao(bool achou);
};

// The main menu's "Deslogar usuário".
void Deslogarusurio1Click(QWidget *owner);

// The wait window over the write of a release, here and in the staff list.
void AguardaDeslogar(const std::function<void()> &grava);

}  // namespace velkor
