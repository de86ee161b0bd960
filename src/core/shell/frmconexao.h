#pragma once
// The connection dialog: asks where the database is, tries it and writes the
// user's connection profile only once it connected. It keeps no connection.

#include "core/database/dm.h"
#include "core/shell/dialogopadrao.h"

#include <QString>

#include <optional>

class QComboBox;
class QLabel;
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
// The profile the values make: with "Rede (remoto)" the path on that server
// and port.
DadosConexao PerfilDosDados(const DadosFrmConexao &d);
// Opens the database the values name and closes it again; why it failed
// (naming the database tried, the focus on the control to correct) when it
// did not open.
std::optional<RecusaConexao> TestaConexao(const DadosFrmConexao &d);
// Writes the profile as typed, its values named with the suffix; the error
// message when a value could not be written (the ones before it stay).
std::optional<QString> GravaDadosConexao(const DadosFrmConexao &d, const QString &sufixo = {});

class TFrmConexao : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmConexao(QWidget *parent = nullptr);
    // Opened again for a stored profile: its values shown, and why they did
    // not connect.
    explicit TFrmConexao(const TDm::PedidoConexao &pedido, QWidget *parent = nullptr);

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
    QLabel *lbMotivo;  // why the values did not connect; hidden while there is nothing to say

protected:
    void reject() override;

private:
    void mostraMotivo(const QString &motivo);
    void ajustaTamanho();

    QString m_sufixo;
    int m_largura = 0;
};

}  // namespace velkor
