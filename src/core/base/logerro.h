#pragma once
// The program's error log: one entry per failure, appended to "<program>.log".

#include <QString>

namespace velkor {

// Appends "dd/mm/yyyy hh:mm:ss <version> Form: <form> Erro: [<msg>] Sql: [<sql>]".
// Throws std::runtime_error when the file cannot be written.
void GravaLogErro(const QString &mensagem, const QString &sql, const QString &form);

// The log file: beside the executable, or in the user's application-data
// folder when the program's folder is not writable.
QString ArquivoLogErro();
// Another file (tests); empty goes back to the default.
void DefineArquivoLogErro(const QString &caminho);

// The folder of the program's own records (error log, daily error files,
// screenshot): the program's folder, or the user's application-data folder
// when the program's folder is not writable.
QString PastaRegistros();
// Another folder (tests); empty goes back to the default.
void DefinePastaRegistros(const QString &pasta);

// Writes latin-1 text with CRLF line ends, the form the office's tools read.
void AnexaTextoLatin1(const QString &caminho, const QString &texto);

}  // namespace velkor
