#pragma once
// "Inclusão de horário": the booking form the agenda opens to book, change
// or view a booking. One editor, two ways of pricing: TFrmCadAgMedica by the
// patient's agreement, TFrmCadAgMedica2 by the procedure's matrix (plan or
// private patient); the installation's setting chooses which the agenda
// opens, and a new fit-in always uses the second. "Valor" shows the price
// the booking will be charged. A charged booking keeps its patient,
// procedure and payer; its phone and note can still be corrected.

#include "clinic/agendamento.h"
#include "clinic/procedimentos.h"
#include "core/base/money.h"
#include "core/forms/frmcadpadrao.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace velkor {

class TCampoConsulta;
class TZNCombo;
class TZNEdit;
class TZNHora;
class TZNStg;

class TFrmCadAgMedica : public TFrmCadPadrao {
    Q_OBJECT
public:
    // pOperacao: 1 include, 2 alter, 3 view.
    TFrmCadAgMedica(QWidget *pformulario, const QString &pHora, const QString &pData, int pEncaixe,
                    qint64 pCodAgendamento, int pEspecialidade, int pMedico, int pOperacao);

    QLineEdit *edMedico;
    QLineEdit *edData;
    TZNHora *edHora;  // hh:mm, typed on a fit-in
    TCampoConsulta *edPaciente;  // the contract
    TZNCombo *cbPaciente;
    TZNEdit *edPacienteDesc;
    QLabel *lbPaciente;
    TZNEdit *edFone;
    TCampoConsulta *edPro;
    QPlainTextEdit *edObs;
    QLineEdit *edValor;     // the price the booking will be charged (read-only)
    QLabel *lbRecebida;     // shown on a charged booking
    TCampoConsulta *edConvenio = nullptr;  // first form
    QComboBox *cbTipo = nullptr;           // second form
    TZNStg *stConsultas;
    // Another desk changed the day meanwhile: the opener rebuilds it.
    bool bRecarregaAgenda = false;

    QString sAcao;
    int iEncaixe = 0;
    QString sCodigo;
    int iCodEspecialidade = 0;
    int iCodMedico = 0;
    int iEspecialista = 0;

    PrecoAgendamento forma() const { return m_forma; }
    void ValidaPaciente();
    void MostraHistorico();

protected:
    TFrmCadAgMedica(QWidget *pformulario, PrecoAgendamento forma, const QString &pHora, const QString &pData,
                    int pEncaixe, qint64 pCodAgendamento, int pEspecialidade, int pMedico, int pOperacao);

    void Carrega() override;
    Desfecho Grava() override;
    void Prepara() override;

private:
    void montaTela(const QString &pHora, const QString &pData);
    void mostraLista(bool lista);
    void mostraValor();
    // A charged booking: patient, procedure and payer stay those of its title.
    void travaDadosDoTitulo();
    qint64 associado() const { return m_associado; }
    Agendamento agendamento() const;

    PrecoAgendamento m_forma;
    QDate m_data;
    qint64 m_associado = 0;
    bool m_recebido = false;
    // Charged or only viewed, the booking keeps the price it was saved with.
    std::optional<Money> m_valorGravado;
};

class TFrmCadAgMedica2 : public TFrmCadAgMedica {
    Q_OBJECT
public:
    TFrmCadAgMedica2(QWidget *pformulario, const QString &pHora, const QString &pData, int pEncaixe,
                     qint64 pCodAgendamento, int pEspecialidade, int pMedico, int pOperacao);
};

}  // namespace velkor
