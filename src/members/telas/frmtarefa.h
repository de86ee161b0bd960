#pragma once
// "Monitor de tarefas": the open tasks of the logged staff member (booklets
// to print, tablet reschedulings and history notes), finishing them, the
// printed task list and the welcome SMS. Rules in tarefas.h.

#include "members/tarefas.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

namespace velkor {

class TZNStg;

class TFrmTarefa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTarefa(QWidget *owner);

    QTabWidget *pcGeral;
    QWidget *tbsCarnePendente, *tbsCadPendente, *tbsSms, *tbsReagendamento, *tbsHistorico;
    TZNStg *stCarnes, *stCadastro, *stSms, *stReagendamento, *stHistorico;
    QLabel *lbQtdeTarefas, *lbStatusSms;
    QPushButton *btImpCarne, *btFinalizar, *btImprimir, *btSair, *btEnviarSms;

    void CarregaTarefasCarne();
    void pcGeralChange();
    void btImpCarneClick();
    void btFinalizarClick();
    void btImprimirClick();
    void btEnviarSmsClick();

private:
    void carregaTablet(TZNStg *grade, int tipo);
    void carregaSms();
    // Runs a load; a failure is logged and told, and the grid stays empty.
    bool carrega(const std::function<void()> &leitura);

    Linhas m_carnes;
    QList<SmsBoasVindas> m_sms;
};

void RegistraTelaTarefa();

}  // namespace velkor
