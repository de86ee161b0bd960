#pragma once
// The bank statement in the OFC format: a tagged text file, one tag a line,
// whose <STMTTRN> blocks are the statement lines. Tags are found in any case
// and anywhere in a line; a tag's value is what follows the line's first ">".
// The text is Windows-1252. Nothing here touches the database or a widget.

#include "core/base/erros.h"
#include "core/base/money.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <vector>

namespace velkor {

// A statement file that cannot be read: the message names the line.
class ErroOFC : public ErroComMensagem {
public:
    using ErroComMensagem::ErroComMensagem;
};

struct TOFCItem {
    int MovType = 0;   // <TRNTYPE>, 0 when not a whole number
    QDate MovDate;     // <DTPOSTED>, yyyymmdd and anything after
    Money Value;       // <TRNAMT>, signed
    QString ID;        // <FITID>
    QString Document;  // <CHKNUM>
    QString Desc;      // <MEMO>
};

class TYMOFCReader {
public:
    QString OFCFile;
    int BankID = 0;  // <CLTID>, 0 when not a whole number
    QString AccountID;
    QString AccountType;
    Money FinalBalance;    // <LEDGER>
    Money InitialBalance;  // FinalBalance less the sum of the lines

    // Reads OFCFile. False when the file is missing or holds no "<OFC>"
    // line. A file that cannot be read (an amount, balance or date that is
    // none, a line without its amount, a second balance, a line left open)
    // throws ErroOFC and leaves no line and no header value behind: every
    // reading starts from nothing. A message quotes only the start of a
    // long bad value.
    bool Process();
    // The same over the file's bytes.
    bool ProcessaDados(const QByteArray &dados);

    int Count() const { return int(m_itens.size()); }
    // Throws ErroOFC outside 0..Count()-1.
    const TOFCItem &Get(int indice) const;
    const std::vector<TOFCItem> &Itens() const { return m_itens; }

private:
    void limpa();
    std::vector<TOFCItem> m_itens;
};

// Windows-1252 bytes as text (the 0x80-0x9F block holds the euro sign,
// typographic quotes and dashes; unassigned codes stay as they are).
QString TextoWindows1252(const QByteArray &bytes);

inline const QString OFCArquivoNaoEncontrado = QStringLiteral("Arquivo de extrato não encontrado: %1");
inline const QString OFCArquivoIlegivel = QStringLiteral("Não foi possível ler o arquivo de extrato: %1");
inline const QString OFCSemCabecalho =
    QStringLiteral("O arquivo não é um extrato bancário OFC: nenhuma linha com <OFC> foi encontrada.");

}  // namespace velkor
