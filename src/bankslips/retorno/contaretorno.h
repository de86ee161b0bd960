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

// Empty when the file is the account's rather than any other slip account's
// of the office that the file's fields do not refuse (DivergenciaContaRetorno
// empty for it too). Each account is matched with every field of the file
// that names one (headers and detail lines: agency, account, agreement or
// beneficiary code, carteira): a field counts for an account where the
// account's number stands there. The file is the account's when every other
// account's numbers stand in fewer of the places its own do. Otherwise the
// refusal: that the file is not the account's, naming what the file gives
// where another account's numbers stand; or, where nothing the file gives
// tells the accounts apart (two carteiras of one account and a file naming
// none), naming them all and the fields of their register to check.
QString ContaIndistintaRetorno(TDm &dm, const TRLBRemessa &retorno, const TInfoCta &conta);

inline const QString ArquivoDeOutraConta =
    QStringLiteral("O arquivo de retorno não é da conta %1: no arquivo, %2; na conta, %3. Escolha a conta do "
                   "arquivo e leia-o de novo; nada foi importado.");
inline const QString ContaSemCampoDoArquivo =
    QStringLiteral("O arquivo de retorno não pode ser conferido com a conta %1, que está sem %2 (no arquivo, %3). "
                   "Preencha o cadastro da conta e leia o arquivo de novo; nada foi importado.");

inline const QString ArquivoDeContaIndistinta =
    QStringLiteral("O arquivo de retorno pode ser tanto da conta %1 quanto da conta %2: nada do que ele traz (%3) "
                   "distingue essas contas. Confira no cadastro das contas %4; se estiverem certos, as contas diferem "
                   "só no que o arquivo não traz e ele não pode ser lido em nenhuma delas. Nada foi importado.");

}  // namespace velkor::retorno
