#pragma once
// What the CNAB 400 writers and readers of the banks share: the frame of a
// remittance, the checks of a remittance of titles of the module's own bank
// and of a return whose header is a collection return of that bank, the
// reading of its details, and the small fields and tables more than one
// bank's lines have alike.

#include "bankslips/remessa.h"
#include "bankslips/titulo.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace velkor {

class CamposLinha;
class LinhaCnab;

// ErroBoleto for carteira "237-09": its slip number began with the year it
// was made in, so a December slip would be unknown to January's return;
// the message points to `carteiras`, the wallets the bank takes instead.
void RecusaCarteira23709(const TRLBTitulo &titulo, const QString &carteiras);
// ErroBoleto when the remittance has no titles.
void ConfereTitulosRemessa(const TRLBRemessa &cobranca);
// The refusal of a title whose command the bank has no code for, in either layout.
QString OcorrenciaInvalidaRemessa(const TRLBTitulo &titulo);
// The acceptance of a title as the remittances of both layouts write it: "A" or "N".
QString Aceite(const TRLBTitulo &titulo);
// ErroBoleto when the title's account is not of bank `banco` (named `nome`).
void ConfereBancoDoTitulo(const TRLBTitulo &titulo, const QString &banco, const QString &nome);
// Empties the titles; ErroBoleto when there is no line.
void IniciaLeituraRetorno(TRLBRemessa &cobranca, const QStringList &retorno);
// The above, then ErroBoleto unless the header starts "02RETORNO01COBRANCA"
// (the file's name followed by `naoRetorno`) and carries `banco` at 77-79. A
// header of another width than 400 is reported as line 1.
void ConfereCabecalhoRetorno400(TRLBRemessa &cobranca, const QStringList &retorno, const QString &banco,
                                const QString &nome, const QString &naoRetorno);
// The above after a first line not 400 wide was refused (layout laOutro);
// sets the layout laCNAB400.
void ConfereCabecalhoRetornoCNAB400(
    TRLBRemessa &cobranca, const QStringList &retorno, const QString &banco, const QString &nome,
    const QString &naoRetorno = QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
// Empties the titles and sets the layout from the first line's width: 400, or
// 240 when the bank has that layout at all; any other width is ErroBoleto.
TLayoutArquivo LayoutDoRetorno(TRLBRemessa &cobranca, const QStringList &retorno, bool temCnab240);
// The occurrence of a CNAB 400 return code as Sicoob and Unibanco read it.
TTipoOcorrencia TipoOcorrenciaRetorno400(int codigo);
// "01" natural person, "02" company, anything else other: the inscription
// type of a return line.
TTipoInscricao InscricaoLida(QStringView codigo);
// A two-digit code of a return through `texto`; blanks, or anything that is
// no number, give no text.
QString TextoDoCodigo(const QString &codigo, QString (*texto)(int));
// The header fields every CNAB 400 return carries (name at 47-76, the file's
// date at 95-100, its number at `posicaoNumero` over `larguraNumero`): the
// file's go to the container, the beneficiary's name and the bank `banco`
// into the title every detail starts from, so nothing of one payer reaches
// the next. Then each detail line starting `detalhe` goes to `le` with a
// fresh copy of that title already in the list; a bad line anywhere leaves no title.
void LeDetalhesRetorno400(TRLBRemessa &cobranca, const QStringList &retorno, const QString &banco, int posicaoNumero,
                          int larguraNumero, const std::function<void(CamposLinha &, TRLBTitulo &)> &le,
                          QChar detalhe = u'1');
// The amounts most CNAB 400 returns carry at the same places: IOF 215-227,
// rebate 228-240, discount 241-253, amount paid 254-266, interest 267-279 and
// other credits 280-292.
void LeValoresRetorno400(CamposLinha &l, TRLBTitulo &t);
// Whole days from the title's due date to `data` when both are set and
// `data` is later (a protest or write-off date); 0 otherwise.
qint64 DiasAposVencimento(const TRLBTitulo &titulo, const QDate &data);
// Positions 121 to 156 of a CNAB 400 remittance detail as most banks lay
// them: the due date, the amount, the bank of the title's account N 3,
// zeros (the collecting agency), the kind `especie`, the acceptance and the
// issue date.
LinhaCnab &VencimentoRemessa400(LinhaCnab &linha, const TRLBTitulo &titulo, const QString &especie);
// Positions 161 to 218 of the detail: the interest, the discount's date and
// amount, IOF (zeros for a bank whose file takes none) and the rebate.
LinhaCnab &ValoresRemessa400(LinhaCnab &linha, const TRLBTitulo &titulo, bool comIOF = true);
// The header of a CNAB 400 remittance up to position 26: "01REMESSA01",
// "COBRANCA" and blanks.
LinhaCnab CabecalhoRemessa400(const QString &nossoNumero);
// Positions 47 to 100 of that header: the beneficiary's name A 30, the bank
// of the first title's account N 3, the bank's name A 15 and the file's date.
LinhaCnab &EmpresaRemessa400(LinhaCnab &linha, const TRLBTitulo &primeiro, const QString &nomeBanco,
                             const QDate &data);
// The last line of a CNAB 400 remittance: "9", blanks and its line number.
QString TrailerRemessa400(int numeroLinha);
// The frame every bank's CNAB 400 remittance shares: ErroBoleto when there
// are no titles, then the header `cabecalho` makes of the first title, the
// lines `detalhes` appends for each title in turn (the next line's number is
// the list's size plus one) and the trailer made with the number of its own
// line. `remessa` is replaced only when every line was made.
bool GeraRemessa400(const TRLBRemessa &cobranca, QStringList &remessa,
                    const std::function<QString(const TRLBTitulo &primeiro)> &cabecalho,
                    const std::function<void(const TRLBTitulo &titulo, QStringList &linhas)> &detalhes,
                    const std::function<QString(int numeroLinha)> &trailer = TrailerRemessa400);
// The details of a bank that writes one line per title, made by its member
// `detalhe` given the line's number.
template <class Banco>
std::function<void(const TRLBTitulo &, QStringList &)> UmaLinhaPorTitulo(
    const Banco *banco, QString (Banco::*detalhe)(const TRLBTitulo &titulo, int numeroLinha) const)
{
    return [banco, detalhe](const TRLBTitulo &t, QStringList &linhas) {
        linhas.append((banco->*detalhe)(t, int(linhas.size()) + 1));
    };
}

// How a bank lays out the payer of its CNAB 400 remittance detail. All write
// the inscription type at 219, its number at 221, the name at 235, the
// address at 275 and the postcode at 327; they differ in the widths of the
// name and the address, what fills the rest of their fields, and where the
// district, city and state go.
struct FormaSacado400 {
    int larguraNome = 40;           // the name at 235; the rest up to 274 filled
    bool zerosAposNome = false;     // that rest zeros instead of blanks
    int larguraEndereco = 40;       // street, number and complement at 275; the rest up to 314 blank
    bool cidadeNoEndereco = false;  // district, city and state joined to the address, 315-326 blank
    bool estadoADireita = true;     // the state at 350 right-aligned (else as text, left-aligned)
};
// The payer's fields of the detail: 219 to 351, or to 334 when the city goes
// in the address (the bank's own fields follow from 335).
LinhaCnab &SacadoRemessa400(LinhaCnab &linha, const TRLPessoa &sacado, const FormaSacado400 &forma);

}  // namespace velkor
