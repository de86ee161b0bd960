#include "clinic/prontuario.h"

#include "core/base/sqlliterals.h"
#include "clinic/copiasprontuario.h"
#include "core/base/carimbos.h"
#include "core/base/erros.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/database/gravacao.h"
#include "core/report/textorico.h"

#include <QSqlQuery>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace velkor::clinica {

namespace {

const QString FormProntuario = QStringLiteral("TFrmProntuario");

// Only the statements go to the error log, never the record's text.
const QString SqlLeTextoTravado = QStringLiteral("select pro_ficha from prontuario where pro_codigo = ? with lock");
const QString SqlGravaTexto = QStringLiteral("update prontuario set pro_ficha = ? where pro_codigo = ?");
const QString SqlCopia = QStringLiteral(
    "insert into prontuariobkp (pbk_codigo, pro_codigo, pes_codigo, dep_codigo, pro_paciente, pro_ficha, "
    "pro_alertaprontuario, pro_alertaprescricao, pro_data, pro_hora, pro_microlog, pbk_motivo) "
    "values (next value for gen_prontuariobkp, ?, ?, ?, ?, ?, ?, ?, current_date, ?, ?, ?) returning pbk_codigo");


bool chaveUnicaRecusada(const ErroBanco &e)
{
    return e.mensagem().contains(QStringLiteral("UNIQUE KEY"), Qt::CaseInsensitive);
}

QVariant blob(const QVariant &v) { return v.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : v; }

// Copies the row as stored (its text replaced by `ficha` when given), stamped
// `hora`; the copy's code.
qint64 copia(TDm &dm, qint64 proCodigo, int motivo, const QByteArray *ficha, const QString &hora = HoraAtual())
{
    QSqlQuery q = dm.executa(QStringLiteral("select pes_codigo, dep_codigo, pro_paciente, pro_ficha, "
                                            "pro_alertaprontuario, pro_alertaprescricao from prontuario "
                                            "where pro_codigo = ?"),
                             {proCodigo});
    if (!ProximaLinha(dm, q)) return 0;
    QSqlQuery c = dm.executa(SqlCopia, {proCodigo, q.value(0), q.value(1), q.value(2),
                                        ficha ? QVariant(*ficha) : blob(q.value(3)), blob(q.value(4)), blob(q.value(5)),
                                        hora, UsuarioLog(), motivo});
    return ProximaLinha(dm, c) ? c.value(0).toLongLong() : 0;
}

QByteArray leTravado(TDm &dm, qint64 proCodigo)
{
    QSqlQuery q = dm.executa(SqlLeTextoTravado, {proCodigo});
    if (!ProximaLinha(dm, q)) throw ErroBanco(QStringLiteral("Prontuário não encontrado."), SqlLeTextoTravado);
    return q.value(0).toByteArray();
}

void grava(TDm &dm, qint64 proCodigo, const QByteArray &texto)
{
    dm.executa(SqlGravaTexto, {texto, proCodigo});
}

QTextCharFormat formatoBloco(bool negrito)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{QStringLiteral("Courier New")});
    f.setFontPointSize(11);
    f.setFontWeight(negrito ? QFont::Bold : QFont::Normal);
    return f;
}

// The stored text holds the loaded one and paragraphs after it: the block
// number where they start, or -1.
int inicioDosAcrescimos(const QTextDocument &carregado, const QTextDocument &armazenado)
{
    const int n = carregado.blockCount();
    if (armazenado.blockCount() <= n) return -1;
    QTextBlock a = carregado.begin(), b = armazenado.begin();
    for (; a.isValid(); a = a.next(), b = b.next())
        if (!relatorio::MesmoParagrafo(a, b)) return -1;
    return n;
}

// How the paragraphs another workstation appended meanwhile join the
// editor's text: the editor's first `manter` paragraphs, the stored ones from
// `deOutro` on, then the rest of the editor's. What was saved first comes first.
struct Juncao {
    int manter = 0;
    int deOutro = 0;
};

Juncao juncao(const QTextDocument &carregado, const QTextDocument &editor)
{
    const int n = carregado.blockCount();
    int iguais = 0;  // the editor's leading paragraphs as loaded
    for (QTextBlock a = carregado.begin(), b = editor.begin(); a.isValid() && b.isValid(); a = a.next(), b = b.next()) {
        if (!relatorio::MesmoParagrafo(a, b)) break;
        ++iguais;
    }
    // Only appended to: the other's paragraphs, then the editor's new ones.
    if (iguais >= n) return {n, n};
    const QTextBlock ultimo = carregado.lastBlock();
    // Typed into the empty line the text ended with: all of that is new.
    if (iguais == n - 1 && ultimo.text().isEmpty()) return {n - 1, n - 1};
    // The last line continued, or a line above it corrected in place: the
    // other's paragraphs follow the loaded ones, the editor's new ones come after.
    if (editor.blockCount() >= n &&
        (iguais == n - 1 || relatorio::MesmoParagrafo(editor.findBlockByNumber(n - 1), ultimo)))
        return {n, n};
    // Paragraphs added or taken out above: the other's go at the end.
    return {editor.blockCount(), n};
}

// The editor's text with the stored paragraphs from `j.deOutro` put in after
// its first `j.manter` paragraphs.
std::unique_ptr<QTextDocument> junta(const QTextDocument &editor, const QTextDocument &armazenado, Juncao j)
{
    if (j.manter == 0) {
        std::unique_ptr<QTextDocument> junto(armazenado.clone());
        relatorio::AcrescentaParagrafos(*junto, editor, 0);
        return junto;
    }
    std::unique_ptr<QTextDocument> junto(editor.clone());
    if (j.manter < junto->blockCount()) {
        const QTextBlock ultimo = junto->findBlockByNumber(j.manter - 1);
        QTextCursor c(junto.get());
        c.setPosition(ultimo.position() + ultimo.length() - 1);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    relatorio::AcrescentaParagrafos(*junto, armazenado, j.deOutro);
    relatorio::AcrescentaParagrafos(*junto, editor, j.manter);
    return junto;
}

}  // namespace

qint64 BuscaProntuario(TDm &dm, qint64 pesCodigo, int depCodigo, const QString &paciente)
{
    const QString busca = QStringLiteral("select pro_codigo from prontuario where pes_codigo = ? and dep_codigo = ?");
    for (int tentativa = 0;; ++tentativa) {
        QSqlQuery q = dm.executa(busca, {pesCodigo, depCodigo});
        if (ProximaLinha(dm, q)) return q.value(0).toLongLong();
        try {
            Transacao t(dm);
            const qint64 codigo = dm.GeraCodigo(QStringLiteral("gen_prontuario"));
            dm.executa(QStringLiteral("insert into prontuario (pro_codigo, pes_codigo, dep_codigo, pro_paciente) "
                                      "values (?, ?, ?, ?)"),
                       {codigo, pesCodigo, depCodigo, CortaComoGravado(paciente.trimmed(), 100)});
            t.confirma();
            return codigo;
        } catch (const ErroBanco &e) {
            // Another workstation created it first: its row is the record.
            if (tentativa > 0 || !chaveUnicaRecusada(e)) throw;
        }
    }
}

ProntuarioCarregado CarregaProntuario(TDm &dm, qint64 proCodigo)
{
    ProntuarioCarregado r;
    r.codigo = proCodigo;
    QSqlQuery q = dm.executa(QStringLiteral("select pro_ficha from prontuario where pro_codigo = ?"), {proCodigo});
    if (ProximaLinha(dm, q)) r.ficha = q.value(0).toByteArray();
    // The copy is of the bytes loaded, not of a fresh read.
    const Desfecho d = ExecutaGravacao(dm, FormProntuario, [&] {
        copia(dm, proCodigo, CopiaDaCarga, &r.ficha);
        return Desfecho::feito();
    });
    r.copiaFeita = d.ok();
    return r;
}

QString CabecalhoBloco(const QString &titulo, const QDateTime &quando)
{
    return QStringLiteral("*** ") + titulo + QStringLiteral(" EM ") + quando.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" AS ") + quando.toString(QStringLiteral("HH:mm"));
}

void AcrescentaLinhasNegrito(QTextDocument &doc, const QString &negrito, const QStringList &linhas, bool linhasNegrito)
{
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::End);
    const QTextCharFormat normal = formatoBloco(false), forte = formatoBloco(true);
    c.insertBlock(QTextBlockFormat(), normal);
    c.insertBlock(QTextBlockFormat(), forte);
    c.insertText(negrito, forte);
    const QTextCharFormat itens = linhasNegrito ? forte : normal;
    for (const QString &linha : linhas) {
        c.insertBlock(QTextBlockFormat(), itens);
        c.insertText(linha, itens);
    }
}

void AcrescentaBloco(QTextDocument &doc, const BlocoProntuario &bloco, const QDateTime &quando)
{
    AcrescentaLinhasNegrito(doc, CabecalhoBloco(bloco.titulo, quando), bloco.itens, bloco.todoNegrito);
}

void AcrescentaBlocoTravando(TDm &dm, qint64 proCodigo, const BlocoProntuario &bloco, const QDateTime &quando)
{
    const QByteArray atual = leTravado(dm, proCodigo);
    QTextDocument doc;
    // A picture or object the text ended inside goes back closed: the text
    // as it was stays in the copies.
    if (!relatorio::LeTextoRico(atual, doc)) copia(dm, proCodigo, CopiaReparada, &atual);
    AcrescentaBloco(doc, bloco, quando);
    grava(dm, proCodigo, relatorio::GravaTextoRico(doc));
}

Desfecho AcrescentaBlocoProntuario(TDm &dm, qint64 proCodigo, const BlocoProntuario &bloco, const QDateTime &quando)
{
    OpcoesGravacao o;
    o.form = FormProntuario;
    return ExecutaGravacaoRepetindo(dm, o, [&] {
        AcrescentaBlocoTravando(dm, proCodigo, bloco, quando);
        return Desfecho::feito();
    });
}

GravacaoProntuario GravaProntuario(TDm &dm, qint64 proCodigo, const QByteArray &carregado, QTextDocument &editor)
{
    GravacaoProntuario r;
    OpcoesGravacao o;
    o.form = FormProntuario;
    r.desfecho = ExecutaGravacaoRepetindo(dm, o, [&] {
        const QByteArray atual = leTravado(dm, proCodigo);
        if (atual == carregado) {
            r.caso = CasoGravacao::Direta;
            r.gravado = relatorio::GravaTextoRico(editor);
        } else {
            QTextDocument antes;
            relatorio::LeTextoRico(carregado, antes);
            QTextDocument armazenado;
            const bool inteiro = relatorio::LeTextoRico(atual, armazenado);
            if (inicioDosAcrescimos(antes, armazenado) >= 0) {
                r.caso = CasoGravacao::ComAcrescimos;
                // The stored text goes back closed where it was cut short: as it was, it stays in the copies.
                if (!inteiro) copia(dm, proCodigo, CopiaReparada, &atual);
                r.gravado = relatorio::GravaTextoRico(*junta(editor, armazenado, juncao(antes, editor)));
            } else {
                r.caso = CasoGravacao::Substituida;
                const QString hora = HoraAtual();
                r.copia = QDateTime(QDate::currentDate(), QTime::fromString(hora, QStringLiteral("HH:mm")));
                r.codigoCopia = copia(dm, proCodigo, CopiaSubstituida, &atual, hora);
                r.gravado = relatorio::GravaTextoRico(editor);
            }
        }
        grava(dm, proCodigo, r.gravado);
        return Desfecho::feito();
    });
    // The editor shows what is stored now: the other's paragraphs in their place.
    if (r.desfecho.ok() && r.caso == CasoGravacao::ComAcrescimos) relatorio::LeTextoRico(r.gravado, editor);
    return r;
}

Desfecho RestauraCopiaProntuario(TDm &dm, qint64 proCodigo, qint64 pbkCodigo)
{
    OpcoesGravacao o;
    o.form = FormProntuario;
    return ExecutaGravacaoRepetindo(dm, o, [&] {
        const std::optional<QByteArray> texto = TextoCopiaProntuario(dm, proCodigo, pbkCodigo);
        if (!texto) return Desfecho::recusado(QStringLiteral("Essa cópia não pertence a este prontuário."));
        // What the copy replaces is kept as well: a restore can be undone.
        const QByteArray atual = leTravado(dm, proCodigo);
        copia(dm, proCodigo, CopiaRestaurada, &atual);
        grava(dm, proCodigo, *texto);
        return Desfecho::feito();
    });
}

QString AvisoGravacao(CasoGravacao caso, const QDateTime &copia)
{
    const QString quando = copia.isValid() ? QStringLiteral(" em ") + copia.toString(QStringLiteral("dd/MM/yyyy")) +
                                                 QStringLiteral(" às ") + copia.toString(QStringLiteral("HH:mm"))
                                           : QString();
    switch (caso) {
    case CasoGravacao::ComAcrescimos:
        return QStringLiteral("O prontuário recebeu novos registros em outra estação enquanto estava aberto. "
                              "Eles foram acrescentados ao texto e gravados junto.");
    case CasoGravacao::Substituida:
        return QStringLiteral("O prontuário foi alterado em outra estação enquanto estava aberto. O seu texto foi "
                              "gravado e a versão da outra estação foi guardada nas cópias do prontuário") +
               quando + u'.';
    case CasoGravacao::Direta:
        break;
    }
    return {};
}

}  // namespace velkor::clinica
