#pragma once
// "Deslogar usuário": clears the logged-in mark of one staff member or of all.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace velkor {

class TZNEdit;

class TFrmDeslogarUsuario : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDeslogarUsuario(QWidget *owner);

    // Leaving the code edit: the user's name and his mark.
    void edColaboradorExit();
    void btGravarClick();

    int iSituacao = 0;

    TZNEdit *edColaborador;  // F2 or the button: the staff lookup
    QToolButton *btConColaborador;
    QLineEdit *edColaboradorDesc;
    QLabel *lbStatus;
    QCheckBox *cbTodos;
    QPushButton *btGravar;
    QPushButton *btCancelar;
};

// The main menu's "Deslogar usuário".
void Deslogarusurio1Click(QWidget *owner);

}  // namespace velkor
