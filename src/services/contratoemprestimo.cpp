/*
 * Builds a loan's contract by filling the text parts of a Word package in memory and writing them
 * into a fresh copy of the template. The loan, its holder and its first item are read into
 * placeholder and value pairs, and these are applied to the body, headers and footers taken from
 * the template. The filled parts carry their entry index, which is how they find their place in
 * the copy, so the copy must hold the same package the parts were read from. Reading and checking
 * come before any write to the contracts folder, and the member event is recorded last, once the
 * document has its final name.
 */
#include "services/contratoemprestimo.h"

#include "core/base/arquivotexto.h"
#include "core/base/programa.h"
#include "core/base/textos.h"
#include "core/database/auditoria.h"
#include "core/database/linhas.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "services/textoword.h"

#include <zip.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <memory>
#include <optional>

namespace velkor {

namespace {

// Names the screen both to the write wrapper and in the member event, so the two agree.
const QString Tela = QStringLiteral("FRM_EMPRESTIMO");

using Campos = QList<QPair<QString, QString>>;

// The holder and the loan as the contract prints them; texts trimmed.
struct TitularEmprestimo {
    // Handed back to the caller through camposDoContrato, because the event recorded at the end
    // belongs to the member and not to the loan.
    qint64 membro = 0;
    QDate data;
    // Kept as a QVariant so that a null column stays distinct from code 0: null prints as blank,
    // while a stored 0 goes through EstadoCivil.
    QVariant estadoCivil;
    QString contrato, nome, profissao, endereco, numero, rg, cpf, bairro, cidade, uf, cep;
};
const ColunasRegistro<TitularEmprestimo> &colunasTitular()
{
    // Built on the first call and shared afterwards; the column table does not depend on the loan.
    static const ColunasRegistro<TitularEmprestimo> c = [] {
        using T = TitularEmprestimo;
        ColunasRegistro<T> t;
        t.inteiro(QStringLiteral("pes_codigo"), &T::membro)
            .data(QStringLiteral("ept_dtemprestimo"), &T::data)
            .leitura(QStringLiteral("pes_estcivil"), [](T &t, const QVariant &v) { t.estadoCivil = v; });
        // Pairs each text column with the member that receives it, so a new trimmed text needs one
        // entry here, the column in the select and its placeholder in camposDoContrato.
        const std::pair<const char *, QString T::*> textos[] = {
            {"pes_contrato", &T::contrato}, {"pes_nome", &T::nome},       {"pes_profissao", &T::profissao},
            {"pes_endereco", &T::endereco}, {"pes_numero", &T::numero},   {"pes_rgie", &T::rg},
            {"pes_cpfcnpj", &T::cpf},       {"bai_descricao", &T::bairro}, {"cid_descricao", &T::cidade},
            {"cid_uf", &T::uf},             {"pes_cep", &T::cep}};
        // The member pointer is captured by value because the readers outlive this local array.
        for (const auto &[coluna, membro] : textos)
            t.leitura(QString::fromLatin1(coluna),
                      [membro](T &t, const QVariant &v) { t.*membro = LeColunaTexto(v).trimmed(); });
        return t;
    }();
    return c;
}

// The placeholders in the order they are replaced, with the holder's and the
// loan's data; none when the loan (or its holder) does not exist.
std::optional<Campos> camposDoContrato(TDm &dm, qint64 emprestimo, qint64 *membro)
{
    // The holder and the loan's item of one moment (LeituraDeUmMomento).
    LeituraDeUmMomento momento(dm);
    // The person is joined strictly, so a loan whose holder is not of nature 1 counts as not
    // found. Neighbourhood and city are left joins: a holder without them still gets a contract,
    // with those places blank.
    const auto titular = colunasTitular().primeiro(
        dm,
        QStringLiteral("select p.pes_contrato, p.pes_codigo, p.pes_nome, p.pes_estcivil, p.pes_profissao, "
                       "e.ept_dtemprestimo, p.pes_endereco, p.pes_numero, p.pes_fone, p.pes_rgie, p.pes_cpfcnpj, "
                       "b.bai_descricao, c.cid_descricao, c.cid_uf, p.pes_cep, e.ept_codigo "
                       "from emprestimo e "
                       "join pessoa p on p.pes_codigo = e.pes_codigo and p.pes_natureza = 1 "
                       "left join bairro b on b.bai_codigo = p.bai_codigo "
                       "left join cidade c on c.cid_codigo = p.cid_codigo "
                       "where e.ept_codigo = ?"),
        {emprestimo});
    // Leaves `membro` untouched, and the caller stops before using it.
    if (!titular) return std::nullopt;
    *membro = titular->membro;
    const QDate data = titular->data;
    const QVariant &estado = titular->estadoCivil;

    // Only the item with the lowest epr_codigo is printed. A loan with items 1 and 2 shows the
    // product of item 1, and a loan with none leaves @produto blank.
    QSqlQuery item = dm.executa(QStringLiteral("select first 1 pr.pro_descricao from emprestimoproduto ep "
                                               "join produto pr on pr.pro_codigo = ep.pro_codigo "
                                               "where ep.ept_codigo = ? order by ep.epr_codigo"),
                                {emprestimo});
    const QString produto = ProximaLinha(dm, item) ? LeColunaTexto(item.value(0)).trimmed() : QString();

    // The position in this list decides the mark each placeholder gets in preenche: @nome is 0 and
    // becomes U+FDD0, @cpf is 1 and becomes U+FDD1, and @produto, the sixteenth, becomes U+FDDF.
    // The block of noncharacters ends at U+FDEF, so the list can hold at most 32 pairs.
    return Campos{
        {QStringLiteral("@nome"), titular->nome},
        {QStringLiteral("@cpf"), titular->cpf},
        {QStringLiteral("@rg"), titular->rg},
        {QStringLiteral("@endereco"), titular->endereco},
        {QStringLiteral("@numero"), titular->numero},
        {QStringLiteral("@bairro"), titular->bairro},
        {QStringLiteral("@cep"), titular->cep},
        {QStringLiteral("@cidade"), titular->cidade},
        {QStringLiteral("@uf"), titular->uf},
        {QStringLiteral("@estcivil"), estado.isNull() ? QString() : EstadoCivil(estado.toInt())},
        {QStringLiteral("@profissao"), titular->profissao},
        {QStringLiteral("@contrato"), titular->contrato},
        {QStringLiteral("@dia"), data.isValid() ? data.toString(QStringLiteral("dd")) : QString()},
        {QStringLiteral("@mes"), MesExtenso(data)},
        {QStringLiteral("@ano"), data.isValid() ? data.toString(QStringLiteral("yyyy")) : QString()},
        {QStringLiteral("@produto"), produto},
    };
}

// Every placeholder first becomes a mark of its own (a noncharacter, which
// Unicode keeps for a program's internal use and no document holds), then
// each mark its value: so a value that happens to hold a placeholder's text
// ("@uf" in an address) is written as it stands instead of being replaced in
// its turn.
QString marca(qsizetype k) { return QString(QChar(0xFDD0 + int(k))); }

void preenche(QString &xml, const Campos &campos)
{
    // This pass has to finish for the whole list before any value is written; a single pass would
    // let a later placeholder match inside a value already inserted.
    for (qsizetype k = 0; k < campos.size(); ++k) SubstituiTextoWord(xml, campos[k].first, marca(k), SubstituiTodas);
    static const QRegularExpression marcas(QStringLiteral("[\\x{FDD0}-\\x{FDEF}]"));
    for (qsizetype k = 0; k < campos.size(); ++k) {
        QString valor = campos[k].second;
        // A stray mark inside a value would be taken for a placeholder further on: a name holding
        // U+FDD1 would receive the CPF in the next turn of the loop.
        valor.remove(marcas);
        SubstituiTextoWord(xml, marca(k), valor, SubstituiTodas | DiferenciaMaiusculas);
    }
}

// Discarding closes the archive without writing its pending changes, so an early return in either
// function below leaves the file on disk as it was.
struct FechaZip {
    void operator()(zip_t *z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, FechaZip>;

// Yields a null pointer when the file cannot be opened as a zip; the error code is not passed on.
// Mode 0 opens an existing archive for changes and does not create a missing one.
Zip abreZip(const QString &arquivo, int modo)
{
    int erro = 0;
    return Zip(zip_open(QFile::encodeName(arquivo).constData(), modo, &erro));
}

// The parts of the package the text lives in: the body, the headers and the footers.
bool parteComTexto(const QString &nome)
{
    // Anchored at both ends, so "word/header2.xml" matches while "word/_rels/document.xml.rels"
    // and "word/footnotes.xml" do not. Text in parts outside this pattern keeps its placeholders.
    static const QRegularExpression partes(QStringLiteral("^word/(document|header\\d*|footer\\d*)\\.xml$"));
    return partes.match(nome).hasMatch();
}

// `indice` is the entry's position in the template's archive, and `dados` the whole part as UTF-8,
// already filled.
struct Parte {
    zip_uint64_t indice;
    QByteArray dados;
};

// The filled text parts of the template; none when it is not a Word package.
std::optional<QList<Parte>> partesPreenchidas(const QString &modelo, const Campos &campos)
{
    Zip z = abreZip(modelo, ZIP_RDONLY);
    // Any zip file would open, so the presence of the body is what tells a Word package from
    // another archive.
    if (!z || zip_name_locate(z.get(), "word/document.xml", 0) < 0) return std::nullopt;
    QList<Parte> r;
    const zip_int64_t total = zip_get_num_entries(z.get(), 0);
    for (zip_uint64_t i = 0; i < zip_uint64_t(total); ++i) {
        const char *nome = zip_get_name(z.get(), i, 0);
        if (!nome || !parteComTexto(QString::fromUtf8(nome))) continue;
        zip_stat_t st;
        // A part that cannot be read refuses the whole template; skipping it would give a contract
        // with placeholders left in that part.
        if (zip_stat_index(z.get(), i, 0, &st) != 0) return std::nullopt;
        zip_file_t *f = zip_fopen_index(z.get(), i, 0);
        if (!f) return std::nullopt;
        QByteArray dados(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t lidos = zip_fread(f, dados.data(), st.size);
        zip_fclose(f);
        // The buffer is created uninitialised, so a short read must not go on: its tail would be
        // garbage decoded as text.
        if (lidos < 0 || zip_uint64_t(lidos) != st.size) return std::nullopt;
        QString xml = QString::fromUtf8(dados);
        preenche(xml, campos);
        r.append(Parte{i, xml.toUtf8()});
    }
    return r;
}

// Writes the parts into the copy of the template; false when the package could not be written.
bool gravaPartes(const QString &copia, const QList<Parte> &partes)
{
    Zip z = abreZip(copia, 0);
    if (!z) return false;
    for (const Parte &p : partes) {
        // The buffers live until the package is closed below.
        zip_source_t *fonte = zip_source_buffer(z.get(), p.dados.constData(), zip_uint64_t(p.dados.size()), 0);
        if (!fonte) return false;
        // On success the archive takes over the source; on failure it still belongs to this
        // function and has to be freed here.
        if (zip_file_replace(z.get(), p.indice, fonte, 0) != 0) {
            zip_source_free(fonte);
            return false;
        }
    }
    // The replacements reach the disk only in this call. When it fails the archive is still open
    // and FechaZip discards it; when it succeeds the handle is already freed, so it is released to
    // avoid a second free.
    if (zip_close(z.get()) != 0) return false;
    z.release();
    return true;
}

}  // namespace

QString PastaContratosEmprestimo()
{
    return QDir(PastaDadosUsuario()).filePath(QStringLiteral("contrato"));
}

Desfecho GeraContratoEmprestimo(TDm &dm, qint64 emprestimo, const QString &modelo, QString *documento)
{
    const QDir programa(PastaPrograma());
    // filePath returns an absolute path unchanged, which is what lets `modelo` be either a name or
    // a path.
    const QString arquivoModelo = programa.filePath(modelo);
    const QString nomeModelo = QFileInfo(modelo).fileName();

    qint64 membro = 0;
    const std::optional<Campos> campos = camposDoContrato(dm, emprestimo, &membro);
    if (!campos) return Desfecho::recusado(QStringLiteral("Empréstimo não encontrado."), MsgAlerta);

    QFile origem(arquivoModelo);
    if (!QFileInfo(arquivoModelo).isFile())
        return Desfecho::recusado(QStringLiteral("O Arquivo %1 não foi encontrado, verifique se o arquivo está na "
                                                 "mesma pasta do sistema.")
                                      .arg(nomeModelo),
                                  MsgAlerta);
    if (!origem.open(QIODevice::ReadOnly))
        return Desfecho::recusado(QStringLiteral("O arquivo %1 não pôde ser lido: %2").arg(nomeModelo, origem.errorString()),
                                  MsgAlerta);
    // The whole template is kept in memory and becomes the copy byte for byte, which keeps the
    // entry indexes of the filled parts valid.
    const QByteArray pacote = origem.readAll();
    origem.close();
    const std::optional<QList<Parte>> partes = partesPreenchidas(arquivoModelo, *campos);
    if (!partes)
        return Desfecho::recusado(
            QStringLiteral("O arquivo %1 não é um documento do Word (.docx) válido.").arg(nomeModelo), MsgAlerta);

    // Nothing is touched before here: the loan and the template are sound.
    const QString pasta = PastaContratosEmprestimo();
    // One file per loan: loan 1234 is written to "1234.docx".
    const QString destino = QDir(pasta).filePath(QString::number(emprestimo) + QStringLiteral(".docx"));
    const QString semGravacao =
        QStringLiteral("Não foi possível gravar o contrato na pasta %1. Verifique se a pasta pode ser gravada.")
            .arg(QDir::toNativeSeparators(pasta));
    if (!QDir().mkpath(pasta)) return Desfecho::erro(semGravacao);
    // The rename further down does not overwrite an existing file, so the earlier contract has to
    // go first.
    if (QFileInfo::exists(destino) && !QFile::remove(destino))
        return Desfecho::erro(QStringLiteral("O contrato anterior %1 não pôde ser substituído. Feche-o se estiver "
                                             "aberto e tente novamente.")
                                  .arg(QDir::toNativeSeparators(destino)));

    // The copy is filled under a passing name and takes the loan's name only
    // when whole: a failure leaves no document behind.
    QTemporaryFile copia(QDir(pasta).filePath(QString::number(emprestimo) + QStringLiteral("-XXXXXX.tmp")));
    // The flush matters because gravaPartes reopens the file by name and would otherwise miss
    // bytes still in Qt's buffer. Created in the destination folder, the copy only needs a rename
    // to take its place.
    if (!copia.open() || copia.write(pacote) != pacote.size() || !copia.flush()) return Desfecho::erro(semGravacao);
    copia.close();
    if (!gravaPartes(copia.fileName(), *partes) || !PoeModoDeArquivoNovo(copia.fileName()) || !copia.rename(destino))
        return Desfecho::erro(semGravacao);
    // The object follows the file to its new name, so its destructor would delete the finished
    // contract. Until this line that same removal cleans up after each failed step.
    copia.setAutoRemove(false);

    ExecutaGravacao(dm, Tela, [&] {
        GravaEventoPessoa(QString::number(membro), Tela, QStringLiteral("CONTRATO EMPRÉSTIMO"), false,
                          QStringLiteral("0"),
                          QStringLiteral("IMPRESSÃO DE CONTRATO PARA O EMPRESTIMO COD. ") + QString::number(emprestimo));
        return Desfecho::feito();
    });
    // Written only on success; a refusal or an error leaves the caller's string as it was.
    if (documento) *documento = destino;
    return Desfecho::feito();
}

}  // namespace velkor
