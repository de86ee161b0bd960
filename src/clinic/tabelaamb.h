#pragma once
// The AMB table: the exam codes the clinic requests, each code typed by the
// user (a whole number above 0, never repeated) with its upper-case name.
// Rows are never deleted. Each doctor marks the exams he requests most.

#include "core/base/desfecho.h"
#include "core/base/modocadastro.h"
#include "core/database/edicao.h"

#include <QString>

#include <optional>

namespace velkor {

class TDm;

inline constexpr int TamanhoDescricaoAmb = 60;
inline const QString AmbRepetido = QStringLiteral("Esse código ja está na sua tabela.");
inline const QString AmbCodigoInvalido = QStringLiteral("O código do exame deve ser um número inteiro maior que zero.");
inline const QString ErroFrequenteAmb = QStringLiteral("Erro ao selecionar esse procedimento como frequente.");

// The editor's texts: the code as typed.
struct DadosAmb {
    QString codigo;
    QString descricao;
    Lido<DadosAmb> lido;  // as CarregaAmb read it
};

std::optional<DadosAmb> CarregaAmb(TDm &dm, qint64 codigo);
// True when the text is a code already in the table (leaving the code field
// of a new exam); false for text that is no code.
bool AmbCadastrado(TDm &dm, const QString &codigo);

// The mandatory check ("Código", "Descrição"), a code that is a whole number
// above 0 and, for a new exam, one not yet in the table (checked again inside
// the transaction); then the insert, or the update of the name when it
// differs from `lido` (refused when another desk changed it since).
Desfecho GravaAmb(TDm &dm, ModoCadastro modo, const DadosAmb &amb);

// Flips the doctor's frequent mark on the exam (a mark never set counts as 0).
Desfecho AlternaFrequenteAmb(TDm &dm, qint64 amb, int colCodigo);

}  // namespace velkor
