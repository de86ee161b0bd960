#pragma once
// "Solicitação de exames" for the booking's patient: the AMB search anywhere
// in the name (the doctor's frequent exams only while "Frequente" is
// ticked), exams added one by one or by group, the doctor's frequent mark,
// the AMB editor, and the save that opens the finishing dialog.

#include "clinic/exames.h"
#include "clinic/prescricoes.h"
#include "clinic/telas/frmdocumentoatendimento.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace velkor {

class TZNStg;
class TFrmFinSolExame;

class TFrmSolicitacaoExame : public TFrmDocumentoAtendimento {
    Q_OBJECT
public:
    TFrmSolicitacaoExame(QWidget *owner, qint64 prontuario, qint64 agendamento);

    QLineEdit *edExame;
    QCheckBox *cbFrequente;
    TZNStg *stAmb;     // "Código", "Descrição", "Frequente"
    TZNStg *stExames;  // "Código", "Exame", the group (hidden)
    QPushButton *btFrequente, *btAgrupados, *btIncluirExame, *btAlterarExame, *btImprimir;

    bool bExameGravado = false;
    qint64 iCodExame = 0;

    const QList<ExameSolicitado> &exames() const { return m_exames; }

    void Pesquisa();
    // Adds the AMB row chosen in the list.
    void AdicionaExame();
    // The exams of a group chosen in the group list (F2 kind 19).
    void btAgrupadosClick();
    void AdicionaGrupo(qint64 grupo);
    void btFrequenteClick();
    void btIncluirExameClick();
    void btAlterarExameClick();
    void ExcluiExame();
    void btGravarClick();
    void btCancelarClick();

    static std::function<void(TFrmFinSolExame &)> ExibeFinalizacao;

protected:
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;

private:
    void mostraExames();
    qint64 ambAtual() const;

    int m_medico;  // the requesting doctor: the logged user
    int m_marcas;  // whose frequent marks show; 0: none (his column could not be added)
    QList<ItemFrequente> m_amb;
    QList<ExameSolicitado> m_exames;
};

}  // namespace velkor
