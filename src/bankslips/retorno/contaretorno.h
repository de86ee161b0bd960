#pragma once
// Whose return file it is. Slip numbers repeat from one slip account to the
// next, so a file read under another account would settle that account's
// titles: the file's header must name the bank of the account chosen and,
// where the bank's layout carries them, its agency, account and agreement or
// beneficiary code; an account that lacks what the file names cannot be told
// from another and takes no file. One bank account may be kept under several
// slip registers (a carteira or agreement each, or a printed form): each line
// of its file is then the register's its own carteira or agreement names.

#include "bankslips/contaboleto.h"
#include "bankslips/remessa.h"

#include <QList>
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

// Whose title a line of the file is, among the office's slip registers of
// its bank that the file's fields do not refuse (DivergenciaContaRetorno):
// those of the slip list and those taken off it that still hold slip
// numbers (their slips may still be paid).
enum class DonoDaLinha {
    // The register read's, or a register's equal to it in every field the
    // line carries: the open title its number names among them tells which
    // (none when it names open titles in several).
    Escolhida,
    // Another register's: its own fields name it rather than the one read.
    Outra,
    // Its fields cannot tell the register read from another.
    Indefinida,
};
struct RegistroDaLinha {
    DonoDaLinha dono = DonoDaLinha::Escolhida;
    // Escolhida: the register read first, then those equal to it for the
    // file; Outra: the registers the line is of; Indefinida: those it may be
    // of, the one read first.
    QList<TInfoCta> contas;
    // Escolhida with more than one register: how they differ, in fields the
    // file never carries ("diferentes só em ..."). Indefinida: what the line
    // gives where the registers differ, and what each holds there.
    QString motivo;
};
struct ContasDoArquivo {
    QString recusa;                 // the file refused whole (nothing else is said then)
    QList<RegistroDaLinha> linhas;  // one a title of the file, in its order
    // The other registers of the file's bank account: those of its bank that
    // its fields do not refuse.
    QList<TInfoCta> outras;
};

// Each title's register. A field of the file counts for a register where the
// register's number stands there; a line is a register's when that one's
// numbers stand wherever another's do, and in more places (the headers, which
// name the bank account, count for every line alike; a detail's own carteira
// or agreement tells its title's). Registers equal in every field the file's
// layout can carry are one for the file. The file is refused whole, naming
// what it gives where the other register's numbers stand, when every line is
// another register's; and, naming the registers and the fields in which they
// differ, when no line can be told. A file whose titles could not be read is
// judged whole, a detail field counting where every line that fills it names
// the register. Caixa's CNAB 240 modality, where a line gives it, then keeps
// among registers equal for the file those of that modality.
ContasDoArquivo ContasDasLinhas(TDm &dm, const TRLBRemessa &retorno, const TInfoCta &conta);
// The registers' descriptions, `separador` between them.
QString NomesDasContas(const QList<TInfoCta> &contas, const QString &separador);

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
