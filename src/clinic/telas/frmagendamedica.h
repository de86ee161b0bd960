#pragma once
// "Agenda": the clinic desk's working screen. One speciality, one doctor and
// one day: the slots with their bookings and blocked periods above, the
// fit-ins below. The day is built by the clinic's rule; the actions on a
// booking are registered by name (AcoesAgendaMedica) and their buttons stay
// disabled until someone registers them.

#include "clinic/agendasemanal.h"
#include "clinic/medicosagenda.h"
#include "core/shell/dialogopadrao.h"

#include <QDate>

#include <optional>

class QCalendarWidget;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableView;

namespace velkor {

class ModeloAgenda;
class TZNCombo;
class TZNDBGrid;

// The names the booking actions register under (RegistraAcao); the handler
// gets the agenda screen as its window.
namespace AcoesAgendaMedica {
inline const QString Desmarcar = QStringLiteral("TFrmAgendaMedica.Desmarcar");
inline const QString Chegada = QStringLiteral("TFrmAgendaMedica.Chegada");
inline const QString Paciente = QStringLiteral("TFrmAgendaMedica.Paciente");
inline const QString PreConsulta = QStringLiteral("TFrmAgendaMedica.PreConsulta");
inline const QString Caixa = QStringLiteral("TFrmAgendaMedica.Caixa");
inline const QString Encaixe = QStringLiteral("TFrmAgendaMedica.Encaixe");
inline const QString Receber = QStringLiteral("TFrmAgendaMedica.Receber");
inline const QString Sms = QStringLiteral("TFrmAgendaMedica.Sms");
inline const QString Finalizar = QStringLiteral("TFrmAgendaMedica.Finalizar");
inline const QString EmitiuNfse = QStringLiteral("TFrmAgendaMedica.EmitiuNfse");
inline const QString EstornaRecebimento = QStringLiteral("TFrmAgendaMedica.EstornaRecebimento");
inline const QString AbreAgendamento = QStringLiteral("TFrmAgendaMedica.AbreAgendamento");
}  // namespace AcoesAgendaMedica

class TFrmAgendaMedica : public TDialogoPadrao {
    Q_OBJECT
public:
    static constexpr int TagAgenda = 4072;

    explicit TFrmAgendaMedica(QWidget *pformulario);

    TZNCombo *cbEspecialidade;
    TZNCombo *cbMedico;
    QComboBox *cbMes;
    QSpinBox *edAno;
    QCalendarWidget *dtpData;
    QLabel *lbData;
    QLabel *lbDiaSemana;
    QPushButton *btDiaAnterior, *btDiaSeguinte;
    QPushButton *btHoje, *btAssociados, *btDesmarcar, *btChegada, *btPaciente, *btHora, *btPreConsulta;
    QPushButton *btAtualiza, *btImprimir, *btCaixa, *btEncaixe, *btReceber, *btSms, *btSair;
    TZNDBGrid *StAgenda;
    TZNDBGrid *stEncaixe;
    ModeloAgenda *modeloAgenda;
    ModeloAgenda *modeloEncaixe;
    QMenu *pmImprimir;

    // The grid last clicked: the actions work on its current row.
    QTableView *sUltGrid = nullptr;

    int medico() const;
    int especialidade() const;
    QDate dia() const;
    // "dd/mm/yyyy".
    QString DataAgenda() const;

    // Builds the day again; `leConfiguracao` reads the doctor's week first.
    void MontaAgendaDia(bool leConfiguracao);
    void CarregaMedicos();
    void MudaDiaAgenda();
    void MostraDataAgenda();
    void defineDia(const QDate &d);
    void imprimeDia();

protected:
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void montaTela();
    void montaBotoes(QWidget *painel);
    QPushButton *botao(const QString &texto, const QString &nome, const QString &dica);
    void acao(QPushButton *b, const QString &nome, bool permitido = true);
    void aciona(const QString &acao);
    void mudaCalendario(bool recuaSeRecusar);
    void carregaEspecialidades();
    // The key went to the grid last clicked.
    bool naUltimaGrade(const QWidget *alvo) const;

    std::optional<AgendaSemanal> sAgenda;
    AlcanceAgenda m_alcance = AlcanceAgenda::Nenhuma;
    bool m_mudandoData = false;
};

}  // namespace velkor
