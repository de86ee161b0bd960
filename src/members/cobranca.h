#pragma once
// Collection work on the members' open instalments: the collectors' work list
// (scheduled, overdue or both), the collection notes written on marked titles
// and their history, the instalments rescheduled for a collector and the move
// of a collector's territory ("quadrante") to another collector. Widget-free:
// the screens in frmcobranca.h gather the input and show the outcomes. A
// member's or title's row that a save of the same moment holds (its editor's)
// makes a write run again once that save ended, reading anew.

#include "core/base/desfecho.h"
#include "core/base/money.h"
#include "core/base/progresso.h"
#include "core/database/linhas.h"
#include "core/database/rotinasbanco.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velkor {

class TDm;

namespace cobranca {

// Items of the list's type combo, in this order.
enum class TipoCobranca { Ambos = 0, Agendamentos = 1, Vencidos = 2 };

struct FiltroCobranca {
    qint64 membro = 0;    // 0: every member
    TipoCobranca tipo = TipoCobranca::Ambos;
    QDate inicial, final;  // either may be empty (open end)
    int cobrador = 0;     // the title's collector; 0: any
    QList<int> empresas;  // companies whose members are listed; empty lists nothing
};

// The statement of the work list with its bound values.
FiltroSql ConsultaCobranca(const FiltroCobranca &f);

struct TituloCobranca {
    qint64 membro = 0, serie = 0;
    int parcela = 0;
    QString associado;  // contract " - " name
    QDate vencimento;
    Money valor;
    int atraso = 0;       // days past the due date, 0 when not yet due
    bool anotado = false;  // has collection notes
    QString fone, celular, whatsapp;
};
// The open receivable titles of the filter, by member, due date and instalment.
QList<TituloCobranca> ListaCobranca(TDm &dm, const FiltroCobranca &f, const QDate &hoje = QDate::currentDate());

// The companies of a comma-separated list as numbers ("1, 3,10"); a list with
// anything else in it gives none.
QList<int> EmpresasDaLista(const QString &lista);

// ---- notes

struct TituloAnotado {
    qint64 serie = 0;
    int parcela = 0;
};
// One note on each title, in one transaction. With a date the titles are
// scheduled for it; without one their schedule stays as it was. Every title
// is marked as having notes.
Desfecho GravaObservacaoCobranca(TDm &dm, const QList<TituloAnotado> &titulos, const QDate &agendar,
                                 const QString &obs, const QString &tela = QStringLiteral("TFrmCadObsCobranca"));

// The notes of a title, newest first: COB_DATA, COB_HORA, COB_DTAGENDAMENTO, COB_MICROLOG, COB_OBS.
Linhas CarregaHistoricoCobranca(TDm &dm, qint64 serie, int parcela);

// ---- rescheduled instalments

// The instalments rescheduled for the collector and due for collection by
// today: RPG_DTVENCIMENTO, RPG_DTCOBRANCA, PES_CODIGO, PES_NOME, PES_CONTRATO.
Linhas CarregaParcelasReagendadas(TDm &dm, int colaborador);
// How many of them the start-up counts before opening their list (members
// from code 99000 on are not counted).
int ContaParcelasReagendadas(TDm &dm, int colaborador);

// ---- territory transfer

struct Quadrante {
    int de = 0, para = 0;
    QString nomeDe, nomePara;
    int cidade = 0, bairro = 0;  // 0: any
};
// The members the transfer would move.
QList<qint64> AssociadosDoQuadrante(TDm &dm, const Quadrante &q);
// Moves the members of the from-collector (in the city and district, when
// given) to the to-collector, in one transaction, with a member event and an
// audit line each. Refused when there is nobody to move.
Desfecho TransfereQuadrante(TDm &dm, const Quadrante &q, const QString &tela, const Progresso &p = {});

}  // namespace cobranca
}  // namespace velkor
