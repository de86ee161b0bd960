/*
 * Stores files against a member as blobs and writes them back to disk when one is opened.
 * Including reads the file first, then inserts the row and its member event in one write;
 * excluding only sets a flag and leaves its own event. Opening reads the blob, cleans the stored
 * extension again and puts the file in the folder given by PastaAnexos(), which a process-wide
 * override can redirect. The extension helpers work on plain text and touch neither disk nor
 * database.
 */
#include "members/anexosassociado.h"

#include "core/base/sqlliterals.h"
#include "core/base/carimbos.h"
#include "core/database/auditoria.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/medidascolunas.h"
#include "core/base/textos.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

namespace velkor {

namespace {
// Process-wide override of the folder; while it is empty, PastaAnexos() works out the per-user
// default.
QString g_pastaAnexos;

// An attachment as it is read back: its member (as text), title and file.
struct AnexoLido {
    QString membro, titulo, extensao;
    QByteArray documento;
};
// One mapping serves two selects with different columns: the delete reads member and title, the
// opening reads file and extension. A new select should rely only on the fields whose columns it
// names.
const ColunasRegistro<AnexoLido> &colunasAnexo()
{
    static const ColunasRegistro<AnexoLido> c = [] {
        ColunasRegistro<AnexoLido> t;
        t.leitura(QStringLiteral("pes_codigo"), [](AnexoLido &a, const QVariant &v) { a.membro = v.toString(); })
            .texto(QStringLiteral("pan_titulo"), &AnexoLido::titulo)
            .texto(QStringLiteral("pan_ext"), &AnexoLido::extensao)
            .leitura(QStringLiteral("pan_documento"),
                     [](AnexoLido &a, const QVariant &v) { a.documento = v.toByteArray(); });
        return t;
    }();
    return c;
}
}  // namespace

// The directory part is cut before the dot is looked for, so a dot in a folder name does not
// count: "pasta.d/arquivo" gives "", while "a.tar.gz" gives ".gz".
QString ExtensaoSegura(const QString &nomeArquivo)
{
    // Both separators are looked for whatever the platform; with neither present the result is -1,
    // and mid(0) keeps the whole name.
    const int barra = std::max(nomeArquivo.lastIndexOf(u'/'), nomeArquivo.lastIndexOf(u'\\'));
    const QString nome = nomeArquivo.mid(barra + 1);
    const int ponto = nome.lastIndexOf(u'.');
    if (ponto < 0) return {};
    QString ext;
    // Characters outside ASCII are dropped one by one, not refused: "x.p-d f" becomes ".pdf".
    // Nothing left after the dot counts as no extension.
    for (const QChar c : nome.mid(ponto + 1))
        if (c.unicode() < 128 && c.isLetterOrNumber()) ext += c;
    return ext.isEmpty() ? QString() : QStringLiteral(".") + ext.left(10);
}

// Takes the extension with or without its dot and in any case: ".EXE" and "exe" both match. An
// empty extension is not in the set and gives false.
bool ExtensaoExecutavel(const QString &extensao)
{
    static const QSet<QString> executaveis = {
        QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"),
        QStringLiteral("scr"), QStringLiteral("pif"), QStringLiteral("msi"), QStringLiteral("msp"),
        QStringLiteral("cpl"), QStringLiteral("hta"), QStringLiteral("jar"), QStringLiteral("js"),
        QStringLiteral("jse"), QStringLiteral("vbs"), QStringLiteral("vbe"), QStringLiteral("wsf"),
        QStringLiteral("wsh"), QStringLiteral("ps1"), QStringLiteral("psm1"), QStringLiteral("lnk"),
        QStringLiteral("reg"), QStringLiteral("sh"), QStringLiteral("run"), QStringLiteral("bin"),
        QStringLiteral("desktop"), QStringLiteral("appimage"), QStringLiteral("py"), QStringLiteral("pl"),
        QStringLiteral("apk"), QStringLiteral("dll")};
    QString e = extensao.toLower();
    if (e.startsWith(u'.')) e.remove(0, 1);
    return executaveis.contains(e);
}

// The file is read whole before the transaction opens, so an unreadable path is refused without
// touching the database, and the write block works from bytes already in memory.
Desfecho IncluiAnexo(TDm &dm, qint64 membro, const QString &titulo, const QString &caminho, const QString &tela)
{
    QStringList faltam;
    if (titulo.trimmed().isEmpty()) faltam << QStringLiteral("Título");
    if (caminho.trimmed().isEmpty()) faltam << QStringLiteral("Caminho");
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return Desfecho::recusado(QStringLiteral("Não foi possível ler o arquivo ") + caminho + QStringLiteral(": ") +
                                      arquivo.errorString(),
                                  MsgErro);
    const QByteArray bytes = arquivo.readAll();
    arquivo.close();
    // Trimmed, upper-cased and cut to 80 characters once, so the row and the event carry the same
    // title.
    const QString tituloMaiusculo = CortaComoGravado(EmMaiusculas(titulo.trimmed()), 80);
    OpcoesGravacao o;
    o.form = tela;
    o.falha = QString();  // the database's own message
    const RotulosDaGravacao rotulos(dm, {{"pan_titulo", "Título"}});
    return ExecutaGravacao(dm, o, [&]() -> Desfecho {
        dm.executa(QStringLiteral("insert into pessoaanexo (pes_codigo, pan_codigo, pan_titulo, pan_documento, "
                                  "pan_data, pan_hora, pan_ext) values (?, gen_id(gen_pessoaanexo,1), ?, ?, ?, ?, ?)"),
                   {membro, tituloMaiusculo, QVariant(bytes), QDate::currentDate(), HoraAtual(),
                    ExtensaoSegura(caminho)});
        GravaEventoPessoa(QString::number(membro), tela, QStringLiteral("INCLUSÃO DE ANEXO"), false,
                          QStringLiteral("0"),
                          // Where the file came from only informs: its name may hold any character.
                          QStringLiteral("\rTITULO : ") + tituloMaiusculo + QStringLiteral("\rARQUIVO : ") +
                              TextoInformativo(caminho));
        return Desfecho::feito();
    });
}

// The row is locked as it is read, and a null flag counts as not excluded. A second delete of the
// same attachment finds the flag set and is refused, so the event is not recorded twice.
Desfecho ExcluiAnexo(TDm &dm, qint64 anexo, const QString &tela)
{
    return ExecutaGravacao(dm, tela, [&]() -> Desfecho {
        const auto lido = colunasAnexo().primeiro(
            dm,
            QStringLiteral("select pes_codigo, pan_titulo from pessoaanexo where pan_codigo = ? "
                           "and coalesce(pan_excluido,0) = 0 with lock"),
            {anexo});
        if (!lido) return Desfecho::recusado(QStringLiteral("Esse anexo já foi excluído."));
        dm.executa(QStringLiteral("update pessoaanexo set pan_excluido = 1 where pan_codigo = ?"), {anexo});
        GravaEventoPessoa(lido->membro, tela, QStringLiteral("EXCLUSÃO DE ANEXO"), false, QStringLiteral("0"),
                          lido->titulo);
        return Desfecho::feito();
    });
}

// Only works out the path; the folder itself is created by SalvaAnexoTemporario.
QString PastaAnexos()
{
    if (!g_pastaAnexos.isEmpty()) return g_pastaAnexos;
    // the cache location is the user's own; the shared temporary folder is not
    QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // Without a cache location the path falls back to the shared temporary folder, where the
    // user's name in it keeps each user's folder apart.
    if (base.isEmpty()) base = QDir::tempPath() + QStringLiteral("/velkor-") + qEnvironmentVariable("USER");
    return base + QStringLiteral("/anexos");
}

void DefinePastaAnexos(const QString &pasta) { g_pastaAnexos = pasta; }

QString SalvaAnexoTemporario(TDm &dm, qint64 anexo, QString *erro)
{
    // Fills `erro` when the caller passed one and returns the empty path, so a failure is a single
    // return statement.
    const auto falha = [&](const QString &m) {
        if (erro) *erro = m;
        return QString();
    };
    try {
        const auto lido = colunasAnexo().primeiro(
            dm, QStringLiteral("select pan_documento, pan_ext from pessoaanexo where pan_codigo = ?"), {anexo});
        if (!lido) return falha(QStringLiteral("Anexo não encontrado."));
        const QByteArray &bytes = lido->documento;
        // Cleaned again because the column's content becomes part of a file name. A stored ".JPG"
        // passes unchanged, so attachment 12 is written as "12.JPG".
        const QString ext = ExtensaoSegura(lido->extensao);
        const QString pasta = PastaAnexos();
        if (!QDir().mkpath(pasta)) return falha(QStringLiteral("Não foi possível criar a pasta ") + pasta);
        // mkpath also succeeds on a folder that already exists, so the owner-only rights are set
        // again at every opening.
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString caminho = QDir(pasta).filePath(QString::number(anexo) + ext);
        // QSaveFile writes to a temporary file and puts it in place at commit. A failed write
        // makes commit() return false, which is why write() needs no check of its own, and an
        // earlier copy survives the failure.
        QSaveFile f(caminho);
        if (!f.open(QIODevice::WriteOnly)) return falha(f.errorString());
        f.write(bytes);
        if (!f.commit()) return falha(f.errorString());
        QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return caminho;
    } catch (const std::exception &e) {
        return falha(QString::fromUtf8(e.what()));
    }
}

}  // namespace velkor
