#pragma once
// One doctor's day in one speciality, as the agenda screen shows it: a row for
// every slot of his weekly hours and every time already booked, the bookings
// placed on them, the blocked periods marked, and the fit-ins apart. Read in
// one short transaction with a few set queries.

#include "clinic/agendasemanal.h"
#include "core/base/desfecho.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace velkor {

class TDm;

// The columns of both grids (hidden ones included).
enum ColunaAgenda {
    CaHora = 0,
    CaPaciente,
    CaTelefone,
    CaProcedimento,
    CaStatus,
    CaCodigo,        // hidden: agm_codigo
    CaSituacao,      // hidden: agm_status as a number, "-1" on a blocked row
    CaRecebido,      // hidden: agm_recebido as a number
    CaPago,
    CaAssociado,     // hidden: pes_codigo, empty when none
    CaDependente,    // hidden: dep_codigo, 0 when none
    CaCadastro,
    CaSms,           // hidden: agm_sms, 0 when none
    CaObs,
    CaNfse,
    ColunasAgenda
};

using LinhaAgenda = std::array<QString, ColunasAgenda>;

struct DiaAgenda {
    QList<LinhaAgenda> agenda;    // slots and booked times, ascending
    QList<LinhaAgenda> encaixes;  // fit-ins by time
};

struct PedidoDiaAgenda {
    int medico = 0;  // 0: no doctor chosen
    int especialidade = 0;
    QDate dia;
    // The doctor's week in the speciality as last read; none when he has none.
    std::optional<AgendaSemanal> configuracao;
};

struct ResultadoDiaAgenda {
    DiaAgenda dia;
    Desfecho desfecho;  // refused: the set-up message; error: the database failed (logged)
};

// Reads the doctor's week in the speciality into `semana` (none without a
// doctor or a saved set-up); a database failure is logged and returned.
Desfecho LeSemanaAgenda(TDm &dm, int medico, int especialidade, std::optional<AgendaSemanal> &semana);

// Sunday is empty without a message. No doctor, no set-up, a time of the
// weekday that is no time or an interval of 0 give HorariosNaoConfigurados.
ResultadoDiaAgenda MontaDiaAgenda(TDm &dm, const PedidoDiaAgenda &pedido);

// The two statements the day is read with (doctor, day, speciality; doctor,
// day, day), for whoever measures them alone.
const QString &SqlAgendamentosDia();
const QString &SqlCompromissosDia();

// "PENDENTE", "AGUARDANDO", "EM ATENDIMENTO", "FINALIZADO"; empty for other codes.
QString TextoStatusAgenda(int status);

// The first row whose time is `hora` and that `tomadas` does not mark; -1 when none.
int LocalizaLinhaHorario(const QList<LinhaAgenda> &linhas, const QString &hora, const QList<bool> &tomadas);

// A blocked row (or one taken by another speciality's booking).
inline bool LinhaBloqueada(const LinhaAgenda &l) { return l[CaSituacao] == QLatin1String("-1"); }
QString TextoBloqueio(const QString &descricao);

inline const QString HorariosNaoConfigurados = QStringLiteral(
    "Horários da agenda não configurados, por favor entre no cadastro do médico e verifique.");
inline const QString ErroCarregarAgenda = QStringLiteral("Erro ao carregar a agenda do dia.");

}  // namespace velkor
