/*
 * Reads the published manifest, decides whether the database or the program is behind it, and
 * brings both up to date from FTP. ServicoAtualizacaoFtp::consulta supplies the InfoAtualizacao,
 * AtualizacaoDevida turns it into a decision, and Atualizador::executa carries that out, database
 * first and executable second. Downloads are compared with the manifest's SHA-256 values before
 * they are used. Failures inside the update steps come back as a message in ResultadoAtualizacao,
 * and the restart is left to the caller.
 */
#include "core/network/atualizacao.h"

#include "core/database/dm.h"
#include "core/base/instalacao.h"
#include "core/custodia/preparabanco.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryFile>

#include <algorithm>

namespace velkor {

namespace {
// Accepts a single path component: with no slash in the allowed set, a name cannot reach another
// folder. "." and ".." fit the pattern and so are excluded by hand; an empty name fails it.
bool nomeSeguro(const QString &nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    return re.match(nome).hasMatch() && nome != u"." && nome != u"..";
}

// Checks each component by itself: "clientes/x/15" passes and "a/../b" does not. An empty folder
// passes and means the base folder.
bool pastaSegura(const QString &pasta)
{
    for (const QString &parte : pasta.split(u'/', Qt::SkipEmptyParts))
        if (!nomeSeguro(parte)) return false;
    return true;
}
}  // namespace

// QSettings reads INI data from a file, so the bytes go through a temporary one that is removed on
// return. Missing keys give zero, false or empty values, and so does a failure to create the file;
// the caller gets no separate error.
InfoAtualizacao LeManifesto(const QByteArray &ini)
{
    QTemporaryFile arquivo;
    InfoAtualizacao info;
    if (!arquivo.open()) return info;
    arquivo.write(ini);
    // Closing flushes the bytes to disk before QSettings opens the file by name; the file itself
    // remains until the object is destroyed.
    arquivo.close();
    QSettings s(arquivo.fileName(), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("atualizacao"));
    info.versaoSistema = s.value(QStringLiteral("versao_sistema")).toInt();
    info.versaoBanco = s.value(QStringLiteral("versao_banco")).toInt();
    info.revisao = s.value(QStringLiteral("revisao")).toInt();
    info.automatica = s.value(QStringLiteral("automatica")).toInt() == 1;
    info.obrigatoria = s.value(QStringLiteral("obrigatoria")).toInt() != 0;
    info.pastaFtp = s.value(QStringLiteral("pasta")).toString().trimmed();
    info.registro = s.value(QStringLiteral("registro")).toString();
    // The default applies only when the key is absent. A key present but empty stays empty, and
    // consulta then refuses the manifest.
    info.executavel = s.value(QStringLiteral("executavel"), QStringLiteral("velkor")).toString().trimmed();
    // Lower case because it is compared as text with the output of toHex, which is lower case.
    info.sha256Executavel = s.value(QStringLiteral("sha256_executavel")).toString().trimmed().toLower();
    s.endGroup();
    s.beginGroup(QStringLiteral("sha256_scripts"));
    for (const QString &chave : s.childKeys()) {
        bool numero = false;
        const int n = chave.toInt(&numero);
        // Keys that are not whole numbers are skipped; a script left without an entry is later
        // refused by atualizaBanco.
        if (numero) info.sha256Scripts.insert(n, s.value(chave).toString().trimmed().toLower());
    }
    return info;
}

// An unacceptable client code, a failed transfer and a manifest with unacceptable names all give
// the same empty result, so the caller cannot tell them apart.
std::optional<InfoAtualizacao> ServicoAtualizacaoFtp::consulta(const QString &codCliente)
{
    const QString cliente = codCliente.trimmed();
    if (!nomeSeguro(cliente)) return std::nullopt;
    try {
        InfoAtualizacao info = LeManifesto(BaixaConteudoFtp(m_base, cliente + QStringLiteral(".ini")));
        // Both values come from the server and go into the paths fetched later, so the manifest is
        // refused as a whole if either is unacceptable.
        if (!pastaSegura(info.pastaFtp) || !nomeSeguro(info.executavel)) return std::nullopt;
        return info;
    } catch (const ErroTransferencia &) {
        return std::nullopt;
    }
}

AcessoFtp ServicoAtualizacaoFtp::acesso(const QString &pasta) const
{
    AcessoFtp a = m_base;
    QString base = a.url;
    if (base.endsWith(u'/')) base.chop(1);
    if (!pasta.isEmpty()) a.url = base + u'/' + pasta;
    return a;
}

std::unique_ptr<ServicoAtualizacao> ServicoAtualizacaoConfigurado()
{
    const QString url = Instalacao::valor(QStringLiteral("atualizacao/url")).toString().trimmed();
    if (url.isEmpty()) return nullptr;
    return std::make_unique<ServicoAtualizacaoFtp>(
        AcessoFtp{url, Instalacao::valor(QStringLiteral("atualizacao/usuario")).toString(),
                  Instalacao::valor(QStringLiteral("atualizacao/senha")).toString()});
}

// With the local database at 120, scripts accepted up to 122 and 125 published, the target is 122,
// banco is true and bancoPedeSistemaNovo is true. Once the database is at 122, banco turns false
// but the other flag stays true until a newer program is installed.
DecisaoAtualizacao AtualizacaoDevida(int versaoBancoLocal, int versaoPrograma, int versaoBancoAceita,
                                     const InfoAtualizacao &info)
{
    DecisaoAtualizacao d;
    d.versaoBanco = std::min(info.versaoBanco, versaoBancoAceita);
    d.banco = versaoBancoLocal < d.versaoBanco;
    d.bancoPedeSistemaNovo = versaoBancoLocal < info.versaoBanco && info.versaoBanco > versaoBancoAceita;
    // The revision counts only between equal versions: with RevisaoPrograma at 9, revision 10 of
    // the same version is due, while a higher revision of an older version is not.
    d.executavel = versaoPrograma < info.versaoSistema ||
                   (info.revisao > RevisaoPrograma && versaoPrograma == info.versaoSistema);
    return d;
}

QString MensagemBancoPedeSistemaNovo(int versaoPublicada, int versaoBancoAceita)
{
    return QStringLiteral("Há uma atualização do banco de dados (versão %1) que esta versão do sistema não aceita: ela "
                          "trabalha com o banco até a versão %2. Instale antes uma versão mais nova do sistema; até "
                          "lá o banco de dados não é alterado e o sistema continua funcionando.")
        .arg(versaoPublicada)
        .arg(versaoBancoAceita);
}

// Reads through the device instead of loading the whole file. An unreadable file gives an empty
// text, which would equal a missing manifest value, so atualizaExecutavel first checks that the
// expected hash is not empty.
QString Sha256Arquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f)) return {};
    return QString::fromLatin1(h.result().toHex());
}

// The database and the service are held by reference and must outlive this object.
Atualizador::Atualizador(TDm &dm, ServicoAtualizacao &servico, QString pastaPrograma, QString executavelAtual)
    : m_dm(dm), m_servico(servico), m_pasta(std::move(pastaPrograma)), m_executavel(std::move(executavelAtual))
{
}

void Atualizador::passo(const QString &texto)
{
    if (aoMudarPasso) aoMudarPasso(texto);
}

// A database failure stops everything before the executable is touched, so a new program is not
// installed over a database that failed to update. With nothing due the result is ok with no
// restart.
ResultadoAtualizacao Atualizador::executa(const InfoAtualizacao &info, const DecisaoAtualizacao &decisao)
{
    QDir().mkpath(m_pasta);
    const AcessoFtp acesso = m_servico.acesso(info.pastaFtp);
    ResultadoAtualizacao r;
    r.ok = true;
    if (decisao.banco) {
        r = atualizaBanco(info, decisao.versaoBanco, acesso);
        if (!r.ok) return r;
    }
    if (decisao.executavel) {
        ResultadoAtualizacao e = atualizaExecutavel(info, acesso);
        // The database part may already be done at this point. Its notices are carried over, since
        // the scripts will not run again to produce them.
        if (!e.ok) {
            e.avisos = r.avisos;  // the database's scripts are in all the same
            return e;
        }
    }
    r.reiniciar = decisao.devida();
    return r;
}

// Every script is downloaded and checked before the first one runs, so a bad or missing file
// leaves none of them applied.
ResultadoAtualizacao Atualizador::atualizaBanco(const InfoAtualizacao &info, int versaoBanco, const AcessoFtp &acesso)
{
    ResultadoAtualizacao r;
    // The scripts to fetch start after the version the database really has.
    const ResultadoRecuperacao recuperacao = RecuperaMigracaoInterrompida(m_dm);
    if (!recuperacao.ok) {
        r.mensagem = recuperacao.mensagem;
        return r;
    }
    // Read only after the recovery above, which may change the version. With 120 here and a target
    // of 123, the loop fetches 121.sql, 122.sql and 123.sql in that order.
    const int local = VersaoBanco(m_dm);
    QList<ScriptBanco> scripts;
    QStringList baixados;
    try {
        passo(QStringLiteral("Fazendo download de atualizações para o banco de dados..."));
        for (int k = local + 1; k <= versaoBanco; ++k) {
            const QString nome = QStringLiteral("%1.sql").arg(k);
            const QString destino = QDir(m_pasta).filePath(nome);
            BaixaArquivoFtp(acesso, nome, destino, aoProgredir);
            baixados.append(destino);
            QFile f(destino);
            if (!f.open(QIODevice::ReadOnly)) throw ErroTransferencia(QStringLiteral("Não foi possível ler %1").arg(destino));
            const QByteArray conteudo = f.readAll();
            // Code that changes the office's database runs only as published.
            const QString sha = info.sha256Scripts.value(k);
            if (sha.isEmpty() ||
                QString::fromLatin1(QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex()) != sha)
                throw ErroTransferencia(QStringLiteral("O script %1 do banco de dados baixado não confere com o "
                                                       "publicado; o banco de dados não foi alterado.")
                                            .arg(k));
            // The hash was taken over the raw bytes; decoding to text comes only after the match.
            scripts.append({k, nome, QString::fromUtf8(conteudo), true});
        }
    } catch (const ErroTransferencia &e) {
        for (const QString &b : baixados) QFile::remove(b);
        r.mensagem = e.mensagem();
        return r;
    }

    passo(QStringLiteral("Atualizando o banco de dados..."));
    // The backup goes once the scripts applied, unless the installation keeps it.
    const ResultadoMigracao m =
        MigraComCopia(m_dm, scripts, {}, CopiaDaInstalacao());
    // The scripts are already in memory, so the files go whether or not the migration succeeded.
    for (const QString &b : baixados) QFile::remove(b);
    if (!m.ok()) {
        r.mensagem = MensagemMigracao(m);
        return r;
    }
    r.ok = true;
    r.avisos = m.avisos;
    return r;
}

// The new file is downloaded beside the current one and checked, and then two renames swap them.
// Until the first rename the installed program is untouched.
ResultadoAtualizacao Atualizador::atualizaExecutavel(const InfoAtualizacao &info, const AcessoFtp &acesso)
{
    ResultadoAtualizacao r;
    const QDir pasta(m_pasta);
    const QString novo = pasta.filePath(m_executavel + QStringLiteral(".update"));
    const QString antigo = pasta.filePath(m_executavel + QStringLiteral(".old"));
    const QString atual = pasta.filePath(m_executavel);
    // QFile::rename does not overwrite, so a copy left by an earlier update would make the first
    // rename fail.
    QFile::remove(antigo);
    passo(QStringLiteral("Fazendo download do aplicativo..."));
    try {
        // The published name is used only for the download; the file is saved under the name of
        // the installed executable, which may differ.
        BaixaArquivoFtp(acesso, info.executavel, novo, aoProgredir);
    } catch (const ErroTransferencia &e) {
        r.mensagem = e.mensagem();
        return r;
    }
    // Only a file that is exactly the published one may replace the program.
    if (info.sha256Executavel.isEmpty() || Sha256Arquivo(novo) != info.sha256Executavel) {
        QFile::remove(novo);
        r.mensagem = QStringLiteral("O aplicativo baixado não confere com o publicado; a versão atual foi mantida.");
        return r;
    }
    // A downloaded file normally lacks the execute permission. The permissions are read from the
    // current file, so this has to come before it is renamed.
    QFile::setPermissions(novo, QFile::permissions(atual) | QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner);
    // Windows lets a running program be renamed but not overwritten, hence moving it aside instead
    // of replacing it directly.
    if (!QFile::rename(atual, antigo)) {
        QFile::remove(novo);
        r.mensagem = QStringLiteral("Não foi possível substituir o aplicativo em %1.").arg(m_pasta);
        return r;
    }
    if (!QFile::rename(novo, atual)) {
        // Puts the previous program back under its own name, since otherwise nothing would be left
        // to start.
        QFile::rename(antigo, atual);
        r.mensagem = QStringLiteral("Não foi possível substituir o aplicativo em %1.").arg(m_pasta);
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace velkor
