#pragma once
// The agenda's actions that open the booking form: the double-click on either
// grid, the new fit-in and the patient search. Registered by name for the
// agenda screen (AcoesAgendaMedica).

#include "clinic/procedimentos.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

namespace velkor {

class TFrmAgendaMedica;
class TFrmCadAgMedica;

struct PedidoFormAgendamento {
    PrecoAgendamento forma = PrecoAgendamento::Matriz;
    QString hora;
    QDate dia;
    int encaixe = 0;
    qint64 codigo = 0;
    int especialidade = 0;
    int medico = 0;
    int operacao = 1;  // 1 include, 2 alter, 3 view
};

std::unique_ptr<TFrmCadAgMedica> CriaFormAgendamento(QWidget *owner, const PedidoFormAgendamento &p);
// How the booking form is shown modally; tests replace it.
using ExibeFormAgendamento = std::function<void(TFrmCadAgMedica &)>;
void DefineExibicaoFormAgendamento(ExibeFormAgendamento exibe);

void AbreAgendamentoDaGrade(TFrmAgendaMedica &agenda);
void NovoEncaixe(TFrmAgendaMedica &agenda);

void RegistraAcoesMarcacao();

}  // namespace velkor
