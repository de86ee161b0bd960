#pragma once
// The collection screens over the rules of cobranca.h: the collectors' work
// list ("Cobrança de títulos"), the notes dialog, a title's note history, the
// instalments rescheduled for the logged collector and the territory
// transfer between collectors.

#include "core/forms/frmauxpadrao.h"
#include "members/cobranca.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTableWidget;

namespace velkor {

class TCampoConsulta;
class TData;
class TZNStg;

class TFrmCobranca : public TFrmAuxPadrao {
    Q_OBJECT
public:
    // ptela: 0 from the menu, 1 from today's schedule icon.
    TFrmCobranca(QWidget *pformulario, int ptela);

    TCampoConsulta *edPessoa;
    QComboBox *cbTipo;
    TData *edInicial;
    TData *edFinal;
    TCampoConsulta *edCobrador;
    TZNStg *stTitulos;
    QPushButton *btBuscar, *btAnotar, *btObservacao, *btCadastro, *btSair;

    void buscar();
    void alternaMarca(int linha);
    void btAnotarClick();
    void btObservacaoClick();
    void btCadastroClick();
    const QList<cobranca::TituloCobranca> &titulos() const { return m_titulos; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    cobranca::FiltroCobranca filtro() const;
    int iTela;
    QList<cobranca::TituloCobranca> m_titulos;
};

// One marked title handed to the notes dialog.
struct LinhaObsCobranca {
    QString cliente;
    QDate vencimento;
    Money valor;
    qint64 serie = 0;
    int parcela = 0;
};

class TFrmCadObsCobranca : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmCadObsCobranca(QWidget *owner);

    TZNStg *stTitulos;
    TData *edAgendar;
    QPushButton *btCalendario;
    QPlainTextEdit *edObs;
    bool bConfirmou = false;

    void adiciona(const LinhaObsCobranca &l);
    void btGravarClick();

private:
    QList<cobranca::TituloAnotado> m_titulos;
};

class TFrmHistCobranca : public QDialog {
    Q_OBJECT
public:
    TFrmHistCobranca(QWidget *pformulario, qint64 pCodigo, int pParcela);

    TZNStg *dbgEventos;
    QPlainTextEdit *mmObs;
    QPushButton *btSair;

private:
    Linhas qRegistro;
};

class TFrmPclReagendadas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPclReagendadas(QWidget *owner);

    TZNStg *dbgDados;
    QPushButton *btOk;
};

class TFrmTransfQuadrante : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmTransfQuadrante(QWidget *owner);

    TCampoConsulta *edDe, *edPara, *edCidade, *edBairro;
    QLabel *lbAndamento;
    QProgressBar *pbProgresso;
    QPushButton *btIniciar, *btSair;

    void btIniciarClick();

private:
    void limpa();
};

// Registers the collection screens by name, the icon of today's schedules
// ("AgendamentosCobrancaHoje") and the note history the member record opens.
void RegistraTelasCobranca();

}  // namespace velkor
