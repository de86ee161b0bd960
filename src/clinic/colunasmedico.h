#pragma once
// Columns kept per doctor: the medicines' five dosage presets and the AMB and
// CID frequent marks live in one column per staff member, named by appending
// his staff code to a fixed prefix. A doctor's columns are added the first
// time one of his screens needs them.

#include "core/base/desfecho.h"

#include <QList>
#include <QString>

namespace velkor {

class TDm;

struct ColunaMedico {
    QString tabela;   // a plain identifier, fixed in the program
    QString prefixo;  // idem
    QString tipo;     // the column's type, fixed in the program
};

// The five presets of `medicamento` (upper-case text, up to 80 characters,
// kept as text blobs so that the row holds hundreds of doctors).
QList<ColunaMedico> ColunasPosologia();
// The frequent marks of `amb` and `cid` (integer 0/1, null until first set).
ColunaMedico ColunaFrequenteAmb();
ColunaMedico ColunaFrequenteCid();

// The prefix followed by the staff code, in upper case ("AMB_FREQ12").
QString NomeColunaMedico(const QString &prefixo, int colCodigo);

// Adds those of the doctor's columns that do not exist, one statement and one
// committed transaction a table, before the caller's work (refused inside an
// open transaction). Stops at the first table the database refuses: the
// error, logged; a table out of format versions says what the administrator
// must do (LimiteAlteracoesTabela).
Desfecho CriaColunasMedico(TDm &dm, const QList<ColunaMedico> &colunas, int colCodigo);

inline const QString ErroCriacaoColunas = QStringLiteral("Erro ao criar os campos do médico.");
QString LimiteAlteracoesTabela(const QString &tabela);

}  // namespace velkor
