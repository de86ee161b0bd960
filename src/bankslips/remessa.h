#pragma once
// A remittance or a return file: its name, number, date, layout and direction
// and the titles written to it or read from it. The bank module of the first
// title writes a remittance; the module named in a return file's header reads
// it. Files are Latin-1 text, one byte a position, lines ended by CR LF.

#include "bankslips/titulo.h"
#include "core/base/arquivotexto.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace velkor {

enum class TLayoutArquivo { laCNAB240, laCNAB400, laOutro };
enum class TTipoMovimento { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

// A line of a return file that its module could not read (numbered from 1;
// 0 for the file as a whole, such as a missing trailer).
struct LinhaRejeitada {
    int linha = 0;
    QString motivo;
};

class TRLBRemessa {
public:
    QString NomeArquivo;
    int NumeroArquivo = 0;
    QDateTime DataArquivo;
    TLayoutArquivo LayoutArquivo = TLayoutArquivo::laCNAB400;
    TTipoMovimento TipoMovimento = TTipoMovimento::tmRetorno;
    TRLTituloList Titulos;
    // The lines the last read refused; a read gives titles or these, never both.
    QList<LinhaRejeitada> LinhasRejeitadas;
    // The first line of the last return read, as it stands: its header, which
    // names the bank and, in most layouts, the beneficiary's account.
    QString Cabecalho;
    // Its second line, a CNAB 240 file's lot header (some banks name the
    // beneficiary there alone); empty for CNAB 400.
    QString CabecalhoLote;
    // Every line of the last return read, as it stands: the detail lines of
    // some layouts name the account (and its agreement or carteira) in fields
    // the bank's module does not keep.
    QStringList Linhas;
    // The line of the file (from 1) each title of the last return read came
    // from (a CNAB 240 title's segment T), where its bank's reader walks the
    // lines one by one; empty otherwise. A reader may pass a detail line over
    // (a tariff, a number of the bank's own), so the titles' order alone does
    // not tell their lines.
    QList<int> LinhasDosTitulos;

    // Writes NomeArquivo for the titles through the first title's bank module.
    // False when the module writes nothing for this layout. Throws ErroBoleto
    // for no titles, a missing module, a line not of the layout's exact width
    // or a file name already taken; nothing is left on disk unless the whole
    // file was written.
    bool GerarRemessa();
    // The same in two steps, for a file that must not carry its name before
    // the database recorded it: written whole and durable under a temporary
    // name beside NomeArquivo (holding `marca`), which the caller gives its
    // name with ConcluiRemessa. Null when the module writes nothing.
    std::unique_ptr<ArquivoTexto> GerarRemessaPendente(const QString &marca);
    // Throws ErroBoleto (a name taken meanwhile); the file then stays where it was.
    void ConcluiRemessa(ArquivoTexto &arquivo) const;
    // Reads the return file NomeArquivo into Titulos (emptied first). False,
    // without titles, for a file of fewer than three lines, one with a NUL
    // byte or one with lines its module refused (LinhasRejeitadas). Throws ErroBoleto for a missing
    // file, a header of no known layout or bank without module; a failed read
    // leaves Titulos empty.
    bool LerRetorno();
    // The same on the file's bytes; NomeArquivo only names it in the messages.
    bool LerRetornoDados(const QByteArray &dados);

    // For the modules: a detail line that cannot be read.
    void RejeitaLinha(int linha, const QString &motivo) { LinhasRejeitadas.append({linha, motivo}); }

    // A description of the file and every title, one text a line.
    QStringList GerarRelatorio() const;
    QStringList Relatorio() const { return GerarRelatorio(); }

    // Width of the lines of a layout: 240, 400, or 0 for laOutro.
    static int LarguraLayout(TLayoutArquivo layout);
};

// "Linha 12: valor pago (254-266) não numérico"; a fault of the whole file
// (line 0) is its reason alone.
QString TextoLinhaRejeitada(const LinhaRejeitada &l);

// The text of an occurrence kind in the file report.
QString TextoTipoOcorrencia(TTipoOcorrencia tipo);

}  // namespace velkor
