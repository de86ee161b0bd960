#pragma once
// The connection dialog: asks where the database is and writes the user's
// connection profile. It connects to nothing itself.

#include "core/shell/dialogopadrao.h"

#include <QString>

#include <optional>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QPushButton;
class QToolButton;

namespace velkor {

struct DadosFrmConexao {
    QString protocolo;
    QString porta;
    QString database;
    QString usuario;
    QString senha;
    QString host;
    bool rede = false;
};

struct RecusaConexao {
    QString mensagem;
    int tipo = 1;   // kind of Mensagem
    QString campo;  // object name of the control that gets the focus
};

// The checks of "OK", in order; the first that fails.
std::optional<RecusaConexao> VerificaDadosConexao(const DadosFrmConexao &d);
// Writes the profile as typed; the error message when a value could not be
// written (the ones before it stay).
std::optional<QString> GravaDadosConexao(const DadosFrmConexao &d);

class TFrmConexao : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmConexao(QWidget *parent = nullptr);

    DadosFrmConexao dados() const;
    void btOKClick();
    void btCancelarClick();
    void btLocalizarClick();
    void rRedeClick();
    void rLocalClick();

    QComboBox *cbProtocolo;
    QLineEdit *edPorta;
    QRadioButton *rLocal;
    QRadioButton *rRede;
    QLineEdit *edHost;
    QLineEdit *edDatabase;
    QToolButton *btLocalizar;
    QLineEdit *edUsuario;
    QLineEdit *edSenha;
    QPushButton *btOK;
    QPushButton *btCancelar;

protected:
    void reject() override;
};

}  // namespace velkor
