#pragma once
// "Incluir medicamento na prescrição": one line of a prescription. Opened
// for a medicine, it proposes the medicine's route and the logged doctor's
// presets; opened for a line of the prescription, it shows that line to be
// changed. The quantity buttons fill the quantity. The opener takes `linha`
// after it was confirmed.

#include "clinic/prescricoes.h"
#include "core/forms/frmauxpadrao.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velkor {

class TFrmCadMedPrescricao2 : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmCadMedPrescricao2(QWidget *owner, qint64 medicamento);
    TFrmCadMedPrescricao2(QWidget *owner, const LinhaPrescricao &alterada);

    QLineEdit *edMedicamento;
    QLineEdit *edQtde;
    QList<QPushButton *> btQuantidades;  // in the order of QuantidadesProntas
    QComboBox *cbVia;
    std::array<QLineEdit *, 5> edPosologia;
    QLineEdit *edObs;

    bool carregado = false;  // the medicine and the doctor's presets were read
    LinhaPrescricao linha;   // set by Gravar

    void btGravarClick();

private:
    explicit TFrmCadMedPrescricao2(QWidget *owner);
    void mostra(const QString &nome, int via, const std::array<QString, 5> &posologias);

    qint64 m_medicamento = 0;
    bool m_separada = false;
};

}  // namespace velkor
