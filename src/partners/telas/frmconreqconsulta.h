#pragma once
// "Requisições de consultas": the requisitions by patient, doctor, clinic,
// dates and situation; issues new ones, prints a guide again and finishes a
// pending requisition from the grid's popup.

#include "core/forms/frmauxpadrao.h"
#include "partners/requisicoes.h"

#include <functional>

class QAction;
class QComboBox;

namespace velkor {

class TCampoConsulta;
class TData;
class TFrmRequisicaoConsulta;
class TZNEdit;
class TZNStg;

class TFrmConReqConsulta : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmConReqConsulta(QWidget *owner);

    TZNEdit *edPaciente;
    TCampoConsulta *edMedico, *edClinica;
    TData *edData, *edAte;
    QComboBox *cbSituacao;
    QPushButton *btBuscar, *btSolicitar, *btReImprimir;
    TZNStg *dbgRequisicoes;
    QAction *mnFinalizar;

    void btBuscarClick();
    void btSolicitarClick();
    void btReImprimirClick();
    void mnFinalizarClick();
    const QList<LinhaRequisicao> &linhas() const { return m_linhas; }

    // How the issuing screen is shown; the tests fill it in place of the user.
    std::function<void(TFrmRequisicaoConsulta &)> exibeRequisicao;

private:
    FiltroRequisicoes filtro() const;
    void pesquisa();
    // The requisition of the grid's current row; null when none.
    const LinhaRequisicao *selecionada() const;

    QList<LinhaRequisicao> m_linhas;
};

}  // namespace velkor
