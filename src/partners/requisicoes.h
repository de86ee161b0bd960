#pragma once
// Consultation requisitions: the guide that sends a member or one of his
// dependants to an accredited doctor, in one of his clinics and specialities,
// at an agreed value. A requisition is issued pending or already finished; a
// pending one is finished once, from the list, with when and by whom. None is
// ever deleted. The printed guide is a member printout (document 15).

#include "core/base/desfecho.h"
#include "core/base/money.h"
#include "core/database/rotinasbanco.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace velkor {

class TDm;

// The menu's and the icon bar's permission line.
inline constexpr int PermissaoRequisicao = 86;

enum SituacaoRequisicao { RequisicaoPendente = 0, RequisicaoFinalizada = 1 };
// "PENDENTE", "FINALIZADA", by situation.
const QStringList &TextosSituacaoRequisicao();
// "CONSULTA", "PROCEDIMENTO", "CONSULTA + PROCEDIMENTO", by procedure.
QStringList TextosProcedimentoRequisicao();

// The list's filter; each part only when filled (a code of 0 is no filter).
// A requisition stored without a situation is listed as finished.
struct FiltroRequisicoes {
    QString paciente;  // contained in the patient's name; "%", "_" and "\" match themselves
    qint64 medico = 0;
    qint64 clinica = 0;
    QDate de, ate;
    int situacao = RequisicaoFinalizada;
};
FiltroSql CondicaoRequisicoes(const FiltroRequisicoes &f);

struct LinhaRequisicao {
    qint64 codigo = 0, pesCodigo = 0;
    QDate data;
    QString hora, paciente, medico, especialidade, clinica;
    QString colaborador;  // who issued it
    Money valor;
};
// By date, time and patient.
QList<LinhaRequisicao> PesquisaRequisicoes(TDm &dm, const FiltroRequisicoes &f);

struct DadosRequisicao {
    QDate data;
    QString hora;  // "hh:mm"
    int situacao = RequisicaoFinalizada;
    qint64 pesCodigo = 0;  // the holder, also when a dependant is the patient
    int dependente = 0;    // 0: the holder is the patient
    QString paciente;      // the patient's name as the list shows it
    qint64 medico = 0, clinica = 0, especialidade = 0;
    int procedimento = 0;
    Money valor;
    qint64 codigo = 0;  // set by the save
};
// The mandatory check (every field but the value), the time, then in one
// transaction: the clinic and the speciality must still be the doctor's, the
// key is taken and the row written with the issuing user.
Desfecho GravaRequisicao(TDm &dm, DadosRequisicao &r);
inline const QString RequisicaoGerada = QStringLiteral("Requisição de consulta gerada com sucesso.");
inline const QString ClinicaNaoEDoMedico = QStringLiteral("Essa clínica não é uma das clínicas do médico.");
inline const QString EspecialidadeNaoEDoMedico =
    QStringLiteral("Essa especialidade não é uma das especialidades do médico.");

// Finishing from the list: asks first; only a pending requisition (one
// without a situation counts as pending) is finished, so one that another
// workstation finished meanwhile is refused as already finished.
Desfecho FinalizaRequisicao(TDm &dm, qint64 codigo, bool confirmado);
inline const QString RequisicaoJaFinalizada = QStringLiteral("Essa requisição ja foi finalizada.");
inline const QString RequisicaoFinalizadaComSucesso = QStringLiteral("Requisição finalizada com sucesso.");
inline const QString ErroFinalizarRequisicao =
    QStringLiteral("Erro ao finalizar requisição de consulta, tente novamente mais tarde.");

}  // namespace velkor
