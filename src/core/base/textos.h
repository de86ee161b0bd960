#pragma once
// Small text and number conversions the screens share, and the fixed word
// tables (natures, banks, marital states, weekdays, months).

#include "core/base/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace velkor {

// Substring from a 1-based position, as the screens count characters.
QString Copia(const QString &texto, int inicio, int quantidade);
QString CopiaTrecho(const QString &texto, int inicio, int quantidade);
int ContaOcorrencias(QChar caractere, const QString &texto);
// The digit at a position counted from 1; `padrao` where there is none.
int DigitoNaPosicao(const QString &texto, int posicao, int padrao = 0);

// Without ".", "/", "-", "(", ")", blanks and ","; other characters stay.
QString SomenteDigitos(const QString &texto);
// A Brazilian phone from its digits (at most eleven): the area code, then a
// landline's eight digits "(41) 3222-1111" or a mobile's nine
// "(41) 99999-8888"; fewer digits are laid out as far as they go ("(41) 32").
QString FormataFone(const QString &texto);
// Without "'" and ",".
QString LimpaTextoPesquisa(const QString &texto);
// The text in capitals the database can store: every letter of ISO-8859-1
// whose capital is in it too ("á" is "Á"); "µ" and "ÿ", whose capitals lie
// outside it, and "ß", whose capital is two letters, stay as they are.
// Every text the program writes in capitals goes through it (not a
// password's hash, whose stored form keeps its own rule).
QString EmMaiusculas(const QString &texto);
// A person's name (a member, a dependant, a patient) as it is stored and as
// a search for it is typed: plain, every apostrophe (typed "'", "’" or "`")
// as the stored "´", trimmed, in capitals (EmMaiusculas). "d’ávila " is
// "D´ÁVILA".
QString TextoNome(const QString &texto);
// Trimmed, blanks turned into "%" (search by parts of a name).
QString MontaTextoPartes(const QString &texto);
QString RemoveAcentos(const QString &texto);
QString RemoveAsterisco(const QString &texto);
// Trimmed, each occurrence of the character replaced.
QString TrocaCaractere(const QString &texto, QChar caractere, const QString &substituto);
QString ParteAntesHifen(const QString &texto);
// After the first "-", further hyphens left out; "0" without a hyphen.
QString ParteDepoisHifen(const QString &texto);
// Pads to the width: side "D" fills on the right, any other side on the left.
// With somenteDigitos "S" the text goes through SomenteDigitos first.
QString AlinhaTexto(const QString &texto, const QString &lado, const QString &preenche,
                    const QString &somenteDigitos, int largura);
// Mode "d" appends, "e" prepends, anything else alternates (centres, right first).
QString CompletaTexto(const QString &modo, const QString &preenche, const QString &texto, int tamanho);

bool TextoPreenchido(qint64 valor);
// Pt-BR number text, read as NumeroValor reads it; 0 for empty; throws ErroConversao.
double TextoParaFloat(const QString &texto);
bool MaiorQueZero(double valor);
int BoolParaInt(bool valor);
bool IntParaBool(int valor);
// Truncated toward zero to 2, 3 or 4 decimals; other counts leave it alone.
Taxa TruncaValor(int casas, Taxa valor);
bool DataVazia(const QString &texto);
bool HoraVazia(const QString &texto);
// 0 payable ("D"), 1 receivable.
int TipoTituloNatureza(const QString &natureza);

// Word tables; an unknown code gives an empty text.
QString DescricaoNatureza(int natureza);
QString CodigoBanco(int indice);
// The wallets a bank's slip agreement offers, by its three-digit code; none
// for a bank without wallets or an unknown code.
QStringList CarteirasBanco(const QString &codigo);
// Banks 001, 756 and 748 identify the agreement by its own number ("Convênio").
bool BancoUsaConvenio(const QString &codigo);
// An instalment's label "01/12": number and count, each with at least two digits.
QString RotuloParcela(int parcela, int quantidade);
QString EstadoCivil(int codigo);
// 1 Sunday .. 7 Saturday.
QString DiaSemana(int dia);
QString DiaSemana(const QDate &data);
// A date, a month number or a text holding one.
QString MesExtenso(const QVariant &valor);
// "jan".."dez" -> "01".."12".
QString NumeroMesAbreviado(const QString &abreviado);

}  // namespace velkor
