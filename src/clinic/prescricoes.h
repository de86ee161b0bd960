#pragma once
// A prescription of the booking's patient: its lines (medicine, quantity,
// route, five dosage lines, observation, print group), saved in one
// transaction; its finishing (the general observation with the return note)
// and the block it leaves at the end of the patient's medical record.

#include "clinic/vias.h"
#include "core/base/desfecho.h"
#include "core/database/linhas.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace velkor {

class TDm;

struct LinhaPrescricao {
    qint64 medicamento = 0;
    QString nome;          // as prescribed
    QString apresentacao;  // the quantity text ("01 CAIXA")
    int via = ViaPadrao;
    std::array<QString, 5> posologias;
    QString obs;
    bool separada = false;  // its print group flag (pit_imprimejunto 1)
};

// The quantity presets of the line editor: caption, hint, text.
struct QuantidadePronta {
    QString botao, dica, texto;
};
const QList<QuantidadePronta> &QuantidadesProntas();

// The booking's patient as the prescription names him.
struct PacientePrescricao {
    bool achado = false;
    qint64 agendamento = 0;
    qint64 associado = 0;
    int dependente = 0;
    int medico = 0;  // the booking's doctor
    int especialidade = 0;
    QString rotulo;     // holder: "SR. "/"SRA " + name + " - " + age + " ANOS "; dependant: the name
    QString nomeLimpo;  // the name the printout gives: the holder with his "SR. "/"SRA "
    QString agendado;   // the name as booked (agm_pessoa)
};
PacientePrescricao PacienteDaPrescricao(TDm &dm, qint64 agendamento, const QDate &hoje = QDate::currentDate());

// The line holding that medicine; -1 when none.
int LinhaDoMedicamento(const QList<LinhaPrescricao> &linhas, qint64 medicamento);
// Adds the medicine's line unless it is already there.
Desfecho IncluiLinha(QList<LinhaPrescricao> &linhas, const LinhaPrescricao &linha);
// Swaps the line with its neighbour above (-1) or below (+1); the line's new
// position (the same when it cannot move).
int MoveLinha(QList<LinhaPrescricao> &linhas, int linha, int direcao);

// Saves the prescription of the booking's patient and doctor with its lines
// numbered in order; its code into `codigo`. One transaction.
Desfecho GravaPrescricao(TDm &dm, qint64 agendamento, const QList<LinhaPrescricao> &linhas, qint64 &codigo,
                         const QDateTime &quando = QDateTime::currentDateTime());

// The observation memo after "Retornar em": unchanged for "0", otherwise an
// empty line and "FAVOR RETORNAR EM " + the text + " DIAS" below it.
QString ObservacaoComRetorno(const QString &observacao, const QString &retornarEm);

// The record's lines of the prescription: "  01 - " + name + " " + form's
// way + " " + quantity + " " + form + " " + dosage 1 + " / " + 2 + " / " + 3.
QStringList LinhasBlocoPrescricao(TDm &dm, qint64 prescricao);

// Ends the prescription in one transaction: the general observation (none
// when cancelled: nothing is written to it) and the block on the record.
Desfecho FinalizaPrescricao(TDm &dm, qint64 prescricao, qint64 prontuario, const std::optional<QString> &observacao,
                            const QDateTime &quando = QDateTime::currentDateTime());

// The patient's prescription lines for the record's tab: PRE_CODIGO,
// COL_CODIGO, PRE_DATA, PRE_HORA, COL_NOME, MTO_DESCRICAO, PIT_POSOLOGIA,
// PIT_APRESENTACAO, PIT_VIA, MFO_DESCRICAO, PIT_OBS.
Linhas PrescricoesDoPaciente(TDm &dm, qint64 associado, int dependente);
// Only the doctor who wrote it prints a prescription again.
Desfecho PodeImprimirPrescricao(int medicoDaPrescricao, int usuario);

inline const QString TituloBlocoPrescricao = QStringLiteral("PRESCRIÇÃO DE MEDICAMENTOS");
inline const QString ErroGravacaoPrescricao = QStringLiteral("Erro ao gravar prescrição.");
inline const QString SemMedicamentos = QStringLiteral("[ Não é possível realizar uma prescrição sem medicamentos ]");
inline const QString MedicamentoRepetido = QStringLiteral("Esse medicamento já esta em sua lista.");
inline const QString AgendamentoInexistente = QStringLiteral("Esse agendamento não existe mais.");
inline const QString ReceitaDeOutroMedico = QStringLiteral("Não é permitido imprimir uma receita feita por outro médico.");

}  // namespace velkor
