#pragma once
// "Prescrição de medicamentos" for the booking's patient: the medicine search
// (from two characters, by the name's start), the lines with their quantity,
// route and dosage (a double click changes a line), their order and print
// groups (right button), and the save that opens the finishing dialog. The
// patient's prescribing alert shows once when the screen opens.

#include "clinic/prescricoes.h"
#include "clinic/telas/frmdocumentoatendimento.h"

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velkor {

class TZNStg;
class TFrmCadMedPrescricao2;
class TFrmFinPrescMedica;

class TFrmPrescricaoMed : public TFrmDocumentoAtendimento {
    Q_OBJECT
public:
    TFrmPrescricaoMed(QWidget *owner, qint64 prontuario, qint64 agendamento);

    QLineEdit *edPesquisa;
    QListWidget *lbMedicamentos;  // code in Qt::UserRole
    TZNStg *stPrescricao;
    QPushButton *btImprimir, *btCadMedicamento, *btAltMedicamento, *btAcima, *btAbaixo;

    bool bPrescricaoGravada = false;
    qint64 iCodPresc = 0;
    int alertasMostrados = 0;

    const QList<LinhaPrescricao> &linhas() const { return m_linhas; }
    const PacientePrescricao &paciente() const { return m_paciente; }

    void Pesquisa();
    // Adds the medicine chosen in the list through the line editor.
    void AdicionaMedicamento();
    // The line editor on a line of the grid: its "Gravar" rewrites the line.
    void AlteraLinha(int linha);
    void btGravarClick();
    void btCancelarClick();
    void btImprimirClick();
    void btCadMedicamentoClick();
    void btAltMedicamentoClick();
    void Move(int direcao);
    void AlternaGrupo(int linha);
    void ExcluiLinha();

    // How the modal dialogs are shown; tests answer them instead.
    static std::function<void(QDialog &)> ExibeAviso;
    static std::function<bool(TFrmCadMedPrescricao2 &)> ExibeLinha;
    static std::function<void(TFrmFinPrescMedica &)> ExibeFinalizacao;

protected:
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *e) override;

private:
    void mostraLinhas(int atual);
    void mostraAlerta();
    void selecionaMedicamento(qint64 codigo);

    bool m_alertaVisto = false;
    QList<LinhaPrescricao> m_linhas;
};

}  // namespace velkor
