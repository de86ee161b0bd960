#pragma once
// The medical record's "Exames" and "Encaminhamentos" tabs: the patient's
// requested exams (date, doctor, exam) and referrals (date, time, doctor, to
// whom, the reason below), each printed again by the doctor who wrote it
// alone: the request through the print dialog, the letter in the preview
// (a double click on a referral does the same).

#include "core/database/linhas.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace velkor {

class TZNStg;

class TAbaExames : public QWidget {
    Q_OBJECT
public:
    explicit TAbaExames(QWidget *parent = nullptr);

    TZNStg *grExames;
    QPushButton *btImprimir;

    void Recarrega(qint64 associado, int dependente, const QString &paciente);
    void Imprime();

private:
    Linhas m_linhas;
    QString m_paciente;
};

class TAbaEncaminhamentos : public QWidget {
    Q_OBJECT
public:
    explicit TAbaEncaminhamentos(QWidget *parent = nullptr);

    TZNStg *grEncaminhamentos;
    QLabel *lbObservacao;
    QPushButton *btImprimir;

    void Recarrega(qint64 associado, int dependente, const QString &paciente);
    void Imprime();

private:
    Linhas m_linhas;
    QString m_paciente;
};

}  // namespace velkor
