#pragma once
// The accredited doctors of the medical guide: outside doctors (not staff),
// each with his registration, prices, status, whether the guide publishes
// him, and the specialities and clinics he attends. A save writes only what
// its screen changed (core/database/edicao.h): the fields, and the
// specialities and clinics added or taken out.

#include "core/base/desfecho.h"
#include "core/base/modocadastro.h"
#include "core/base/money.h"
#include "core/database/edicao.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace velkor {

class TDm;

struct DadosMedico {
    qint64 codigo = 0;
    QString nome, conselho, crm, rqe, celular;
    int situacao = 1;  // 0 "INATIVO", 1 "ATIVO"
    int divulgar = 1;  // 0 "NÃO DIVULGAR", 1 "DIVULGAR"
    QDate dtAtualizacao;
    Money vlrParticular, vlrPlano;
    QString procedimento, obs;
    // Codes of the lists; 0 is an empty row of the grid, not a link.
    QList<qint64> especialidades, clinicas;
    Lido<DadosMedico> lido;  // as CarregaMedico read him
};

// A link of a doctor's list, code and description, in the order read.
struct VinculoMedico {
    qint64 codigo = 0;
    QString descricao;
};

std::optional<DadosMedico> CarregaMedico(TDm &dm, qint64 codigo);
QList<VinculoMedico> EspecialidadesMedico(TDm &dm, qint64 codigo);
QList<VinculoMedico> ClinicasMedico(TDm &dm, qint64 codigo);

// The mandatory check ("Nome"), then in one transaction the doctor's row and
// his two lists: an alter writes what differs from `lido` (without it, from
// what is stored), refused whole when another desk changed one of those
// fields since; a failure leaves the old rows. On success `m` is the doctor
// as stored (with the new code after an include).
Desfecho GravaMedico(TDm &dm, ModoCadastro modo, DadosMedico &m);

// The list's delete once confirmed: refused while requisitions name him; the
// doctor and his links go in one transaction with the audit row.
Desfecho ExcluiMedico(TDm &dm, qint64 codigo, const QString &tela);

// The doctor list: one row per doctor, clinic and speciality (one with empty
// clinic and speciality for a doctor without them), with MED_FILTRO the
// speciality, a blank and the clinic's city ("Esp/Cidade").
QString ConsultaMedicos();

}  // namespace velkor
