#pragma once
// What every bank's CNAB 240 files share. Writing: the frame of a remittance
// (file header, one lot with its header, each title's segments numbered from
// 1 in the order they are written, the lot and file trailers with their
// record counts), the bank giving only the lines' contents. Reading: the
// checks of a collection return's headers and one loop over its details that
// always moves on, pairs a segment T only with the segment U right after it,
// passes over every other record (other segments, a second lot's header and
// trailer), and reports as bad lines a T without its U, a U without its T, a
// detail out of its lot's numbering (one missing, repeated or out of place),
// a trailer whose counts disagree with the lines and a file cut before its
// trailer.

#include "bankslips/linhacnab.h"
#include "bankslips/modulobanco.h"
#include "bankslips/remessa.h"
#include "bankslips/titulo.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velkor {

class CamposLinha;

// A bank that writes and reads both CNAB 240 and CNAB 400: the remittance by
// the container's layout (false, nothing written, for another), the return by
// the width of its first line.
class TRLBancoCnab240e400 : public TRLBancoModulo {
public:
    bool GerarRemessa(TRLBRemessa &cobranca, QStringList &remessa) const final;
    bool LerRetorno(TRLBRemessa &cobranca, const QStringList &retorno) const final;

    virtual bool GerarRemessaCNAB240(TRLBRemessa &cobranca, QStringList &remessa) const = 0;
    virtual bool GerarRemessaCNAB400(TRLBRemessa &cobranca, QStringList &remessa) const = 0;
    virtual bool LerRetornoCNAB240(TRLBRemessa &cobranca, const QStringList &retorno) const = 0;
    virtual bool LerRetornoCNAB400(TRLBRemessa &cobranca, const QStringList &retorno) const = 0;
};

// The bank's part of a CNAB 240 remittance.
struct PartesRemessa240 {
    QString banco;  // three digits: every title's account must be of this bank
    QString nome;   // the bank's name in the messages
    // File and lot headers, from the first title of the file.
    std::function<QString(const TRLBTitulo &primeiro)> cabecalhoArquivo, cabecalhoLote;
    // The segments of a title, the first of them numbered `sequencia` and each
    // next one the number after. ErroBoleto for a title the bank does not take.
    std::function<QStringList(const TRLBTitulo &titulo, int sequencia)> segmentos;
    // The trailers, given the records they count: the lot's (its header, the
    // segments and the trailer itself) and the file's (every line, the file
    // trailer included). Without a file trailer of the bank's own, the file
    // ends with TrailerArquivo240 and blanks.
    std::function<QString(const TRLBTitulo &primeiro, int registrosLote)> trailerLote;
    std::function<QString(const TRLBTitulo &primeiro, int registrosArquivo)> trailerArquivo;
};

// Replaces `remessa` with the whole file; on ErroBoleto (no titles, a title
// of another bank, a segment numbered out of order) the lines are left as
// they were.
bool GeraRemessa240(const TRLBRemessa &cobranca, QStringList &remessa, const PartesRemessa240 &partes);

// The file header up to position 17: bank, "0000", "0" and blanks.
LinhaCnab CabecalhoArquivo240(const QString &banco, const QString &nossoNumero);
// Positions 103 to 163 of the file header: the bank's name A 30, blanks, "1"
// (a remittance), the file's date, its time (hhmmss, zeros without one) and its number.
LinhaCnab &GeracaoArquivo240(LinhaCnab &linha, const QString &nomeBanco, const TRLBRemessa &cobranca);
// The header of lot 1 of a collection remittance up to position 17: bank,
// "0001", "1", "R", "01", blanks, the layout's version and a blank.
LinhaCnab CabecalhoLote240(const QString &banco, const QString &nossoNumero, const QString &versao);

// A detail line of lot 1 up to its segment letter: bank, "0001", "3",
// the sequence number N 5, the letter.
LinhaCnab Segmento240(const QString &banco, int sequencia, QChar segmento, const QString &nossoNumero);

// Positions 78 to 195 of segment P: the due date, the amount, zeros and a
// blank (the collecting agency), the kind `especie`, the acceptance, the
// issue date, the interest ("1", its date and amount; without any,
// `semJuros` and zeros), the discount ("1", its date and amount; without
// any, "0" and zeros), IOF and rebate.
LinhaCnab &ValoresSegmentoP240(LinhaCnab &linha, const TRLBTitulo &titulo, const QString &especie,
                               const QString &semJuros);

// The lot trailer up to position 23: bank, "0001", "5", blanks and the
// records of the lot N 6.
LinhaCnab TrailerLote240(const QString &banco, const QString &nossoNumero, int registros);

// The payer as every bank's segment Q carries it, positions 18-169: the
// inscription ("1" person, "2" company, "9" other), CPF/CNPJ N 15, name A 40,
// street, number and complement A 40, district A 15, CEP 8 (zero-filled on
// the right), city A 15, state 2, "0" and 15 zeros.
LinhaCnab &SacadoSegmentoQ240(LinhaCnab &linha, const TRLPessoa &sacado);

// The inscription type read back from a CNAB 240 line: "1" natural person,
// "2" company, anything else tiOutro.
TTipoInscricao InscricaoLida240(QStringView codigo);

// The title every detail of a return starts from, for the banks that place
// the beneficiary where the common layout does in the file header
// (inscription 18, CPF/CNPJ 19-32, code 33-48, agency 53-58, account 59-71,
// name 73-102, bank 1-3); the lot header's date (192-199) and file number
// (184-191) go to the container. Call after the headers were checked.
TRLBTitulo CedenteRetorno240(TRLBRemessa &cobranca, const QStringList &retorno);

// A title's segment Q up to position 169: the movement code, the payer's
// inscription (type "9" for another kind), name, address, district, CEP,
// city and state, and no guarantor ("0" and 15 zeros).
LinhaCnab SegmentoQ240(const QString &banco, int sequencia, const TRLBTitulo &t, const QString &movimento);

// Empties the titles and checks the return's first two lines, each refusal
// with the message the banks share: no line; a first line not 240 wide
// (layout laOutro); a header that is no return (position 143 "2"), not of
// `banco` (1-3) or no file header (position 8 "0"); a second line that is no
// collection lot ("T01" at 9-11). Sets the layout laCNAB240.
void ConfereCabecalhoRetorno240(TRLBRemessa &cobranca, const QStringList &retorno, const QString &banco,
                                const QString &nome);

// The occurrence of a CNAB 240 movement code (segments T and U).
TTipoOcorrencia TipoOcorrenciaRetorno240(int codigo);

// The amounts and dates every bank's segment U carries where the layout puts
// them: interest 18-32, discount 33-47, rebate 48-62, IOF 63-77, amount paid
// 78-92, other charges 108-122, other credits 123-137, the occurrence's date
// 138-145 and the credit's 146-153.
void LeSegmentoU240(CamposLinha &u, TRLBTitulo &titulo);

// The movement code of a segment T (16-17): kept as it stands, and when it
// is a number, its occurrence, its text through `texto` and whether it
// settles the title (06 alone). The code, or nothing for one that is no number.
std::optional<int> LeMovimentoT240(CamposLinha &t, TRLBTitulo &titulo, QString (*texto)(int));

// Reads one T/U pair into a title that starts as a copy of the base; false
// leaves the pair out of the titles (a tariff pair, for a bank that has one).
using LeParTU = std::function<bool(CamposLinha &t, CamposLinha &u, TRLBTitulo &titulo)>;

// The details of the return after its two header lines, blank lines at its
// end ignored. Every pair goes to `le`; every fault of the file is reported
// to the container, and a file with any leaves no title.
void LeSegmentosRetorno240(TRLBRemessa &cobranca, const QStringList &retorno, const TRLBTitulo &base,
                           const LeParTU &le);
// The same for a bank whose every pair is a title.
void LeSegmentosRetorno240(TRLBRemessa &cobranca, const QStringList &retorno, const TRLBTitulo &base,
                           void (*le)(CamposLinha &t, CamposLinha &u, TRLBTitulo &titulo));

// The inscription of a CNAB 240 line: "1" natural person, "2" company,
// `outro` anything else.
QString Inscricao240(TTipoInscricao tipo, const char *outro);
// Who issues the slip and who delivers it, as segment P carries them at
// 61-62: "11" the bank, "22" the beneficiary, "41" the bank again, "52"
// the bank that does not issue it again.
QString EmissaoSegmentoP240(const TRLBTitulo &titulo);
// A number field of a title's line, N `largura`, named `campo` in the
// message of a value that is no number or does not fit.
QString NumeroDoTitulo(const TRLBTitulo &titulo, const QString &valor, int largura, const char *campo);
// A check digit as a field of one character: as it stands (an account's may
// be a letter, "X"), "0" when there is none.
QString DigitoCnab(const QString &digito);
// The file trailer of a one-lot remittance up to position 29: bank, "9999",
// "9", blanks, one lot and the records of the file.
LinhaCnab TrailerArquivo240(const QString &banco, const QString &nossoNumero, int registros);

}  // namespace velkor
