#pragma once
// The medical record's "Prescrições" tab: the patient's prescription lines
// with date, time, doctor, medicine, dosage, quantity and route, the line's
// observation below, and the print of the chosen prescription, which only
// the doctor who wrote it may print.

#include "core/database/linhas.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace velkor {

class TZNStg;

class TAbaPrescricoes : public QWidget {
    Q_OBJECT
public:
    explicit TAbaPrescricoes(QWidget *parent = nullptr);

    TZNStg *grPrescricoes;
    QLabel *lbObservacao;  // the selected line's observation
    QPushButton *btImprimir;

    // The patient's lines again (after the finish dialog saved one).
    void Recarrega(qint64 associado, int dependente, const QString &paciente);
    // Prints the selected line's prescription: refused for another doctor's.
    void Imprime();

private:
    void mostraObservacao();

    Linhas m_linhas;
    QString m_paciente;
};

}  // namespace velkor
