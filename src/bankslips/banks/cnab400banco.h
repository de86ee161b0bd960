#pragma once
// The checks the CNAB 400 writers and readers of the banks share: a
// remittance of titles of the module's own bank, and a return whose header
// is a collection return of that bank.

#include "bankslips/remessa.h"
#include "bankslips/titulo.h"

#include <QString>
#include <QStringList>

namespace velkor {

// ErroBoleto when the remittance has no titles.
void ConfereTitulosRemessa(const TRLBRemessa &cobranca);
// ErroBoleto when the title's account is not of bank `banco` (named `nome`).
void ConfereBancoDoTitulo(const TRLBTitulo &titulo, const QString &banco, const QString &nome);
// Empties the titles; ErroBoleto when there is no line.
void IniciaLeituraRetorno(TRLBRemessa &cobranca, const QStringList &retorno);
// The above, then ErroBoleto unless the header starts "02RETORNO01COBRANCA"
// (the file's name followed by `naoRetorno`) and carries `banco` at 77-79. A
// header of another width than 400 is reported as line 1.
void ConfereCabecalhoRetorno400(TRLBRemessa &cobranca, const QStringList &retorno, const QString &banco,
                                const QString &nome, const QString &naoRetorno);
// Empties the titles and sets the layout from the first line's width: 400, or
// 240 when the bank has that layout at all; any other width is ErroBoleto.
TLayoutArquivo LayoutDoRetorno(TRLBRemessa &cobranca, const QStringList &retorno, bool temCnab240);
// The last line of a CNAB 400 remittance: "9", blanks and its line number.
QString TrailerRemessa400(int numeroLinha);

}  // namespace velkor
