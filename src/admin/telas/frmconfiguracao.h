#pragma once
// "Configuração do sistema": the configuration row on four tabs; the
// parameters and the installation's tabs only for the support user.

#include "admin/configuracao.h"
#include "core/shell/dialogopadrao.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace velkor {

class TDm;
class TCampoConsulta;
class TZNEdit;
class TZNHora;

class TFrmConfiguracao : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmConfiguracao(QWidget *owner, TDm &dm);

    enum Imagem { ImLogo = 0, ImAux = 1, ImReqMedica = 2 };

    // The row into the controls (on the first show).
    void CarregaConfiguracao();
    // What the controls hold, as the record that is saved.
    Configuracao configuracaoDaTela() const;
    // The picture from a file; false (with a message) when it is no picture.
    bool carregaImagem(Imagem qual, const QString &arquivo);
    void desvinculaImagem(Imagem qual);
    // The file-open filter of each picture.
    static QString filtroImagem(Imagem qual);

    QTabWidget *pcItens;
    QWidget *tsPlanoConta;
    QWidget *tsImagem;
    QWidget *tsParametros;
    QWidget *tsInstalacao;

    TCampoConsulta *edPlcMen, *edPlcAdesao, *edPlcRem, *edPlcFun, *edPlcTarBanco, *edPlcAbona, *edPlcEmprestimo;
    QComboBox *cbModReqMedica;

    std::array<QLabel *, 3> imagens{};
    std::array<QPushButton *, 3> btLocalizar{};
    std::array<QPushButton *, 3> btDesvincular{};

    TZNEdit *edQtdePclAut, *edQtdePclImpCarne, *edIdadeLimite, *edQtdeDiaAtCad, *edPermLctoRetroativo, *edQtdePclMon;
    QLineEdit *edWebSms;
    TZNHora *edHoraMon;  // "hh:mm:ss"
    QComboBox *cbTpAgenda, *cbTpOrdemCarne;
    QCheckBox *ckCxNegativo, *ckRecAposRec, *ckImpRecMen, *ckInfAdRelFec, *ckCpfObrigatorio, *ckDescRecebimento,
        *ckModAgenda, *ckModFuntalivex, *ckModConvenio, *ckModVenda, *ckDtConcTransf, *ckPermiteTrocaConvenio,
        *ckSmsBoasVindas, *ckPermiteAltCarencia, *ckBuscarTodosAssociados, *ckReaberturaCaixa;

    // 4 - the installation's settings no office screen edits
    QCheckBox *ckHrExpediente, *ckAppCliente, *ckDtVctoDiaMovCc;
    TCampoConsulta *edPlcReneg;
    QLineEdit *edPrtFilho, *edCodCliente;
    QPlainTextEdit *edPreConsulta;

    QPushButton *btGravar;
    QPushButton *btCancelar;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void btGravarClick();
    void localiza(Imagem qual);
    void mostraImagem(Imagem qual);

    TDm &m_dm;
    std::array<QByteArray, 3> m_imagens;
    bool m_carregado = false;
};

// "Configuração do sistema" of the main menu: created, shown modally, freed.
void AbreConfiguracao(QWidget *owner);

}  // namespace velkor
