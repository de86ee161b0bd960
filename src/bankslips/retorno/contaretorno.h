#pragma once
// Whose return file it is. Slip numbers repeat from one slip account to the
// next, so a file read under another account would settle that account's
// titles: the file's header must name the bank of the account chosen and,
// where the bank's layout carries them, its agency, account and agreement or
// beneficiary code; an account that lacks what the file names cannot be told
// from another and takes no file.

#include "bankslips/contaboleto.h"
#include "bankslips/remessa.h"

#include <QString>

#include <optional>

namespace velkor {
class TDm;
}

namespace velkor::retorno {

// The slip account's bank and the fields its returns are compared with;
// nothing when there is no such account.
std::optional<TInfoCta> CarregaContaRetorno(TDm &dm, int conta);

// Empty when the return read may be the account's: its header (Cabecalho,
// and CabecalhoLote where the bank names the beneficiary there) of the same
// bank and with the same agency, account and its digit, and agreement,
// company or beneficiary code where the bank's file carries them, and, for a
// bank whose header names no account, its titles' beneficiary account as
// their lines give it. Compared by NumeroConfere: a field the file leaves
// blank or zero tells nothing; an account that names no bank is compared by
// the file's bank's fields. Otherwise the refusal: naming what the file says
// and what the account says, or, for an account that leaves empty a field
// the file names (so that nothing tells it from another account), what to
// fill in.
QString DivergenciaContaRetorno(const TRLBRemessa &retorno, const TInfoCta &conta);

// Empty when no other slip account of the office would take the file just as
// well; otherwise the refusal naming the account chosen and the others. A
// file that leaves blank what tells two accounts of its bank apart (a
// Santander lot header without the beneficiary code names only the agency)
// is no account's in particular, and read into one it would settle another
// one's titles of the same slip numbers.
QString ContaIndistintaRetorno(TDm &dm, const TRLBRemessa &retorno, const TInfoCta &conta);

inline const QString ArquivoDeOutraConta =
    QStringLiteral("O arquivo de retorno não é da conta %1: no arquivo, %2; na conta, %3. Escolha a conta do "
                   "arquivo e leia-o de novo; nada foi importado.");
inline const QString ContaSemCampoDoArquivo =
    QStringLiteral("O arquivo de retorno não pode ser conferido com a conta %1, que está sem %2 (no arquivo, %3). "
                   "Preencha o cadastro da conta e leia o arquivo de novo; nada foi importado.");

inline const QString ArquivoDeContaIndistinta =
    QStringLiteral("O arquivo de retorno não traz %1 (só %2) e pode ser tanto da conta %3 quanto da conta %4. "
                   "Peça ao banco o retorno com %1; nada foi importado.");

}  // namespace velkor::retorno
