#pragma once
// An exam request of the booking's patient: AMB exams picked one by one
// (never twice) or a whole group at once (as the group holds them, repeats
// included), saved in one transaction with the items numbered in order; its
// finishing (observation and CID) and the block it leaves on the record.

#include "clinic/marcafrequente.h"
#include "core/base/desfecho.h"
#include "core/database/linhas.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velkor {

class TDm;

struct ExameSolicitado {
    qint64 amb = 0;
    QString descricao;
    qint64 grupo = 0;  // the group it came with; 0 picked alone
};

// The AMB exams whose name holds the text anywhere ("%" and "_" as typed),
// only the doctor's frequent ones when asked, by name; none for a text no
// search takes (run as the user types). The doctor's column must exist
// (CriaColunasMedico).
QList<ItemFrequente> PesquisaExamesAmb(TDm &dm, const QString &texto, bool soFrequentes, int colCodigo);

// Adds the exam unless its code is already in the request.
Desfecho IncluiExame(QList<ExameSolicitado> &exames, const ExameSolicitado &exame);
// Appends every exam of the group, without looking for repeats.
void IncluiGrupo(TDm &dm, QList<ExameSolicitado> &exames, qint64 grupo);

// Saves the request of the booking's patient by the doctor, items numbered
// 1..n in the list's order; its code into `codigo`. One transaction.
Desfecho GravaSolicitacaoExame(TDm &dm, qint64 agendamento, int medico, const QList<ExameSolicitado> &exames,
                               qint64 &codigo, const QDateTime &quando = QDateTime::currentDateTime());

// What the finishing dialog adds to the request.
struct FinalSolicitacao {
    QString obs;  // upper case; empty: null
    QString cid;  // empty: null
};

// The record's lines of the request: "01 - " + the exam's name, in item order.
QStringList LinhasBlocoExame(TDm &dm, qint64 exame);

// Ends the request in one transaction of its own: the observation and CID
// (none when cancelled) and the block on the record.
Desfecho FinalizaSolicitacaoExame(TDm &dm, qint64 exame, qint64 prontuario, const std::optional<FinalSolicitacao> &final,
                                  const QDateTime &quando = QDateTime::currentDateTime());

// The patient's requested exams for the record's tab: EXS_CODIGO,
// COL_CODIGO, EXS_DATA, COL_NOME, AMB_DESCRICAO.
Linhas ExamesDoPaciente(TDm &dm, qint64 associado, int dependente);
// Only the doctor who requested them prints the exams again.
Desfecho PodeImprimirExame(int medicoDoExame, int usuario);

inline const QString TituloBlocoExame = QStringLiteral("SOLICITACAO DE EXAMES");
inline const QString ErroGravacaoExame = QStringLiteral("Erro ao gravar solicitação de exames.");
inline const QString SemExames = QStringLiteral("[ Não é possível realizar uma solicitação de exames sem exames ]");
inline const QString ExameRepetido = QStringLiteral("Esse exame ja está em sua lista.");
inline const QString SemExameParaSelecionar = QStringLiteral("Não existe exame para selecionar.");
inline const QString ExameDeOutroMedico =
    QStringLiteral("Não é permitido imprimir uma solicitação de exames feito por outro médico.");

}  // namespace velkor
