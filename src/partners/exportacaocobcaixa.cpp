/*
 * Writes two fixed-width text files for a collection program: one payer line per member and one
 * title line per open monthly fee. ExportaCobCaixa runs the chosen exports in turn and merges
 * their counts into one message. Payer lines are built field by field from the list in hand, while
 * title lines come from a template per member whose bytes are patched for each fee read from the
 * database. In both exports the counts and the success message are taken only after conclui()
 * returns, and the exceptions caught become error outcomes.
 */
#include "partners/exportacaocobcaixa.h"

#include "core/base/arquivotexto.h"
#include "core/base/erros.h"
#include "core/base/textos.h"
#include "core/database/dm.h"
#include "partners/linhafixa.h"

#include <QDir>

#include <cstring>

namespace velkor {

namespace {
const QString Zeros15 = QStringLiteral("000000000000000");

// With a count of 0 the text goes out unchanged; otherwise the notice follows on a line of its
// own.
QString mensagemConcluida(const QString &texto, qint64 substituidos)
{
    return substituidos > 0 ? texto + u'\n' + AvisoSubstituidos(substituidos) : texto;
}
}  // namespace

QString MensagemTaxaCobCaixa(const Taxa &taxa)
{
    // Two decimals with a comma, no thousands separator.
    QString valor = taxa.to<2>().toSql();
    // A rate of 50 arrives as 50.00 and becomes 50,00; the whole message then takes 31 of the 40
    // positions of each field it is written to.
    valor.replace(u'.', u',');
    return QStringLiteral("COBRAR ") + valor + QStringLiteral("% DO SALARIO MINIMO");
}

QString LinhaAssociadoCobCaixa(const AssociadoExportacao &a)
{
    // The widths add up to the line's 256: 15 + 40 + 40 + 10 + 4 + 20 + 40 + 15 + 15 + 2 + 8 + 20
    // + 27. Resizing one field shifts all that follow it, so the sum has to be kept. The name
    // fills two fields. Plan 7 is written as 007 before its field is filled to 10, and a plan of
    // four digits stays whole.
    LinhaFixa l(LarguraAssociadoCobCaixa);
    l.texto(QString::number(a.contrato), 15)
        .texto(a.nome, 40)
        .texto(a.nome, 40)
        .texto(QString::number(a.plano).rightJustified(3, u'0'), 10)
        .literal(u"F000")
        .texto(SomenteDigitos(a.cpf), 20)
        .texto(a.endereco, 40)
        .texto(a.bairro, 15)
        .texto(a.cidade, 15)
        .texto(a.uf, 2)
        .texto(SomenteDigitos(a.cep), 8)
        .texto(a.fone, 20)
        .literal(u"000000000000000000000000000");
    return std::move(l).linha();
}

namespace {
// The positions a fee fills in its member's line (0-based).
constexpr int PosNumero = 15, PosVencimento1 = 54, PosVencimento2 = 102, PosVencimento3 = 140;

// The title line of one open fee is the member's line (the same for all his
// fees), made and encoded once per member, with the fee's number and due
// dates filled into its bytes; `contador` numbers the file's lines from 1,
// `ano` is today's year.
QString modeloTitulo(const AssociadoExportacao &a, const QDate &hoje)
{
    const QString mensagem = MensagemTaxaCobCaixa(a.taxa);
    // The blanks marked with a comment are the gaps preencheTitulo fills, and each Pos constant is
    // the sum of the widths before its gap: the first due date stands at 15 + 15 + 11 + 4 + 1 + 2
    // + 1 + 4 + 1 = 54. Adding or resizing a field ahead of a gap means changing its constant too,
    // or the dates land on other fields.
    LinhaFixa l(LarguraTituloCobCaixa);
    l.texto(QString::number(a.contrato), 15)
        .brancos(15)  // the member code, the year and the counter
        .literal(u"00000000000")
        .literal(u"0014")
        .literal(u"N")
        .literal(u"02")
        .literal(u"1")
        .literal(u"0060")
        .literal(u"1")
        .brancos(8)  // the due date
        .dataDdMmAaaa(hoje)
        .literal(u"09")
        .literal(Zeros15)
        .literal(Zeros15)
        .brancos(8)  // the due date
        .literal(Zeros15)
        .literal(Zeros15)
        .brancos(8)  // the due date
        .literal(Zeros15)
        .literal(u"2")
        .literal(u"S")
        .literal(u"001")
        .brancos(20)
        .literal(u"1")
        .brancos(20)
        .texto(mensagem, 40)
        .brancos(40)
        .texto(mensagem, 40)
        .texto(mensagem, 40)
        .texto(mensagem, 40)
        .texto(mensagem, 40);
    return std::move(l).linha();
}

// Overwrites the four gaps of an encoded title line in place, so `p` must point at a whole line in
// which one byte is one position. Each call rewrites every gap in full, which lets one buffer
// serve a member's fees in turn. Member 123, year 2025 and counter 7 give 123/2025007 and four
// blanks.
void preencheTitulo(char *p, qint64 codigo, qint64 contador, const QDate &vencimento, int ano)
{
    // Member code, "/", the year in four digits and the counter in three at
    // least, cut to the field's 15 positions.
    char numero[64];
    int n = 0;
    // The divisions yield the last digit first, so the digits gather in `inv` and are copied
    // backwards. The do loop gives 0 its one digit; 7 with a minimum of 3 gathers 7, 0, 0 and is
    // written 007. Values must not be negative. The 20 places hold the 19 digits of the largest
    // qint64.
    const auto digitos = [&](qint64 valor, int minimo) {
        char inv[20];
        int k = 0;
        do {
            inv[k++] = char('0' + valor % 10);
            valor /= 10;
        } while (valor > 0);
        while (k < minimo) inv[k++] = '0';
        while (k > 0) numero[n++] = inv[--k];
    };
    digitos(codigo, 1);
    numero[n++] = '/';
    digitos(ano, 4);
    digitos(contador, 3);
    for (int i = 0; i < 15; ++i) p[PosNumero + i] = i < n ? numero[i] : ' ';
    EscreveDdMmAaaa(p + PosVencimento1, vencimento);
    std::memcpy(p + PosVencimento2, p + PosVencimento1, 8);
    std::memcpy(p + PosVencimento3, p + PosVencimento1, 8);
}
}  // namespace

Desfecho ConfereExportacaoCobCaixa(qsizetype associados, bool associadosMarcado, bool titulosMarcado)
{
    // The list is tested first, so with no member and no file chosen the answer is about the list.
    if (associados == 0) return Desfecho::recusado(ListaExportacaoVazia);
    if (!associadosMarcado && !titulosMarcado)
        return Desfecho::recusado(QStringLiteral("Selecione o tipo de exportação."));
    return Desfecho::feito();
}

Desfecho ExportaAssociadosCobCaixa(const QList<AssociadoExportacao> &lista, const QString &pasta,
                                   const Progresso &progresso, qint64 *substituidos)
{
    // This export reads no database, so it has no ErroBanco to turn into an outcome, unlike the
    // title export.
    try {
        ArquivoTexto arquivo(QDir(pasta).filePath(ArquivoAssociadosCobCaixa));
        int passo = 0;
        for (const AssociadoExportacao &a : lista) {
            arquivo.escreve(LinhaAssociadoCobCaixa(a), LarguraAssociadoCobCaixa);
            progresso.mostraPasso({}, ++passo, int(lista.size()));
        }
        // A failure in here goes to the catch, so `substituidos` is left untouched unless the file
        // was finished.
        arquivo.conclui();
        if (substituidos) *substituidos = arquivo.substituidos();
        return Desfecho::feito(
            mensagemConcluida(QStringLiteral("Associados exportados com sucesso"), arquivo.substituidos()));
    } catch (const ErroComMensagem &e) {
        return Desfecho::erro(e.mensagem());
    }
}

Desfecho ExportaTitulosCobCaixa(TDm &dm, const QList<AssociadoExportacao> &lista, const QString &pasta,
                                const QDate &hoje, const Progresso &progresso, qint64 *substituidos, qint64 *titulos)
{
    try {
        ArquivoTexto arquivo(QDir(pasta).filePath(ArquivoTitulosCobCaixa));
        qint64 contador = 0;
        const int ano = hoje.year();
        // The member whose template is in `linha`, known by address. This needs the callback to
        // receive the elements of `lista` themselves, not copies, and so does the pointer
        // difference that gives the progress step.
        const AssociadoExportacao *anterior = nullptr;
        ArquivoTexto::Codificada linha;  // the member's line, its fee's fields filled for each fee
        PercorreMensalidadesAbertas(dm, lista, [&](const AssociadoExportacao &a, const QDate &vencimento) {
            if (&a != anterior) {
                anterior = &a;
                linha = ArquivoTexto::codifica(modeloTitulo(a, hoje));
                progresso.mostraPasso({}, int(&a - lista.constData()) + 1, int(lista.size()));
            }
            // The counter rises before use and is not reset when the member changes: three fees of
            // one member and two of the next are numbered 1 to 5. At the end it is also the count
            // of titles written.
            preencheTitulo(linha.bytes.data(), a.codigo, ++contador, vencimento, ano);
            arquivo.escreve(linha, LarguraTituloCobCaixa);
        });
        // A member without open fees never reaches the callback, so the steps may skip some and
        // stop short of the total; this call brings the progress to its end.
        progresso.mostraPasso({}, int(lista.size()), int(lista.size()));
        arquivo.conclui();
        if (substituidos) *substituidos = arquivo.substituidos();
        if (titulos) *titulos = contador;
        return Desfecho::feito(
            mensagemConcluida(QStringLiteral("Titulos exportados com sucesso"), arquivo.substituidos()));
    } catch (const ErroComMensagem &e) {
        return Desfecho::erro(e.mensagem());
    } catch (const ErroBanco &e) {
        return Desfecho::erro(e.mensagem());
    }
}

Desfecho ExportaCobCaixa(TDm &dm, const QList<AssociadoExportacao> &lista, const QString &pasta, const QDate &hoje,
                         bool associados, bool titulos, const Progresso &progresso, const std::function<void()> &antes)
{
    // Neither an empty list nor an empty choice is refused here; ConfereExportacaoCobCaixa has to
    // be asked beforehand.
    QStringList linhas{QStringLiteral("Exportação concluída com êxito.")};
    qint64 trocados = 0, totalTrocados = 0;
    if (associados) {
        if (antes) antes();
        const Desfecho d = ExportaAssociadosCobCaixa(lista, pasta, progresso, &trocados);
        if (!d.ok()) return d;
        totalTrocados += trocados;
        linhas << QStringLiteral("Associados exportados: %1.").arg(lista.size());
    }
    if (titulos) {
        if (antes) antes();
        qint64 quantos = 0;
        const Desfecho d = ExportaTitulosCobCaixa(dm, lista, pasta, hoje, progresso, &trocados, &quantos);
        // When the titles fail, the members' file finished before them stays in the folder, and
        // the outcome is the titles' error alone.
        if (!d.ok()) return d;
        totalTrocados += trocados;
        linhas << QStringLiteral("Títulos exportados: %1.").arg(quantos);
    }
    // The two exports' own messages are dropped, so their replaced characters are summed and
    // reported in one notice.
    return Desfecho::feito(mensagemConcluida(linhas.join(u'\n'), totalTrocados));
}

}  // namespace velkor
