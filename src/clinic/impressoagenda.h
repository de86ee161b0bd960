#pragma once
// The agenda's printouts: the day's list of slots, and for the patient of a
// booking the envelope (his name) and the sheet (his registration data on
// the boxes of the pre-printed record sheet).

#include "clinic/diaagenda.h"
#include "core/base/desfecho.h"
#include "core/report/layout.h"

#include <QDate>

#include <memory>

namespace velkor {

class TDm;

// "Agenda do dia": time, patient, procedure and status of every slot row;
// `titulo` is the doctor's name, a blank and the speciality's name.
std::unique_ptr<relatorio::Relatorio> RelatorioAgendaDia(const QList<LinhaAgenda> &linhas, const QString &titulo);

// The patient as the sheet prints him: the holder (dependant 0) or one of his
// dependants, with his own address only (a dependant never takes the holder's).
struct PacienteImpresso {
    QString nome, sexo, estadoCivil, profissao, logradouro, bairro, cep, cidade, uf;
    QString fone, celular, email, rg, cpf;
    QDate nascimento;
    qint64 contrato = 0;
};

// None when the member or dependant does not exist.
std::optional<PacienteImpresso> LePacienteImpresso(TDm &dm, qint64 titular, int dependente);

enum class ImpressoAgenda { Envelope = 0, Ficha = 1 };

std::unique_ptr<relatorio::Relatorio> RelatorioEnvelope(const PacienteImpresso &p);
std::unique_ptr<relatorio::Relatorio> RelatorioFicha(const PacienteImpresso &p, const QDate &hoje);

// The day's list needs at least two rows: fewer is no agenda to print.
inline bool AgendaImprimivel(const QList<LinhaAgenda> &linhas) { return linhas.size() >= 2; }
inline const QString EscolhaAgendaImpressao = QStringLiteral("Escolha uma agenda para realizar a impressão.");

}  // namespace velkor
