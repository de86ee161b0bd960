#include "core/base/arquivotexto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#endif

namespace velkor {

namespace {
constexpr qsizetype TamanhoBloco = 1 << 20;

// The characters of bytes 0x80-0x9F; 0 where the code page has none.
constexpr char16_t Alto1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString nativo(const QString &caminho) { return QDir::toNativeSeparators(caminho); }

#ifdef Q_OS_UNIX
// The user's file-creation mask, read without changing it where the system
// tells it (another thread may be creating files meanwhile).
mode_t MascaraCriacao()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (QByteArray linha = status.readLine(); !linha.isEmpty(); linha = status.readLine())
            if (linha.startsWith("Umask:")) {
                bool ok = false;
                const uint m = linha.mid(6).trimmed().toUInt(&ok, 8);
                if (ok) return mode_t(m);
            }
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

mode_t ModoArquivoNovo() { return 0666 & ~MascaraCriacao(); }
#endif

// Writes the line's bytes at `p`; returns how many of its characters became "?".
qint64 paraWindows1252(QStringView linha, char *p)
{
    qint64 substituidos = 0;
    const char16_t *c = reinterpret_cast<const char16_t *>(linha.data());
    for (const char16_t *fim = c + linha.size(); c < fim; ++c) {
        if (char16_t(*c - 0x20) < 0x5f) {  // printable ASCII, nearly every character
            *p++ = char(*c);
            continue;
        }
        const char b = ByteWindows1252(QChar(*c));
        if (b == 0) ++substituidos;
        *p++ = b == 0 ? '?' : b;
    }
    return substituidos;
}
}  // namespace

bool PoeModoDeArquivoNovo(const QString &caminho)
{
#ifdef Q_OS_UNIX
    return ::chmod(QFile::encodeName(caminho).constData(), ModoArquivoNovo()) == 0;
#else
    Q_UNUSED(caminho);
    return true;
#endif
}

char ByteWindows1252(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= 0x20 && u < 0x7f) || (u >= 0xa0 && u <= 0xff)) return char(u);
    if (u < 0x100) return 0;
    for (int i = 0; i < 32; ++i)
        if (Alto1252[i] == u) return char(0x80 + i);
    return 0;
}

QString AvisoSubstituidos(qint64 quantidade)
{
    if (quantidade <= 0) return {};
    return QStringLiteral("%1 caractere(s) que o arquivo não comporta foram gravados como \"?\".").arg(quantidade);
}

ArquivoTexto::ArquivoTexto(const QString &caminho, Existente existente, const QString &marcaTemporario)
    : m_caminho(QFileInfo(caminho).absoluteFilePath()), m_existente(existente)
{
    const QFileInfo destino(m_caminho);
    if (!destino.absoluteDir().exists())
        throw Erro(Erro::Tipo::PastaInexistente, QStringLiteral("A pasta %1 não existe: o arquivo %2 não foi gravado.")
                                                     .arg(nativo(destino.absolutePath()), destino.fileName()));
    if (m_existente == Existente::Recusa && destino.exists())
        throw Erro(Erro::Tipo::NomeOcupado,
                   QStringLiteral("Já existe um arquivo %1: ele não foi substituído.").arg(nativo(m_caminho)));
    const QString marca = marcaTemporario.isEmpty() ? QString() : u'-' + marcaTemporario;
    m_tmp = std::make_unique<QTemporaryFile>(destino.absoluteDir().filePath(QStringLiteral(".") + destino.fileName() +
                                                                            marca + QStringLiteral("-XXXXXX")));
    if (!m_tmp->open()) falhaGravacao();
#ifdef Q_OS_UNIX
    // Held until the file is concluded or goes: a later run that finds the
    // file unlocked knows it was left behind. One that took it in the
    // instant before this lock may have removed it: then the name is no
    // longer this file.
    struct stat nosso {}, doNome {};
    const QByteArray nome = QFile::encodeName(m_tmp->fileName());
    if (::flock(m_tmp->handle(), LOCK_EX | LOCK_NB) != 0 || ::fstat(m_tmp->handle(), &nosso) != 0 ||
        ::stat(nome.constData(), &doNome) != 0 || nosso.st_ino != doNome.st_ino || nosso.st_dev != doNome.st_dev)
        throw Erro(Erro::Tipo::Gravacao,
                   QStringLiteral("Não foi possível gravar o arquivo %1: o arquivo temporário foi tomado por outro "
                                  "processo.")
                       .arg(nativo(m_caminho)));
#endif
    m_bloco.reserve(TamanhoBloco + 4096);
}

ArquivoTexto::~ArquivoTexto() = default;  // QTemporaryFile removes a file not renamed

void ArquivoTexto::falhaGravacao()
{
    const QString detalhe = m_tmp ? m_tmp->errorString() : QString();
    throw Erro(Erro::Tipo::Gravacao, QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(nativo(m_caminho), detalhe),
               detalhe);
}

void ArquivoTexto::confereLargura(qsizetype tamanho, int largura) const
{
    if (largura > 0 && tamanho != largura)
        throw Erro(Erro::Tipo::Largura, QStringLiteral("A linha %1 do arquivo %2 tem %3 posições, mas o leiaute pede %4: "
                                                       "o arquivo não foi gravado.")
                                            .arg(m_linhas + 1)
                                            .arg(nativo(m_caminho))
                                            .arg(tamanho)
                                            .arg(largura));
}

// Room for a line of `tamanho` bytes and its end, at the end of the block.
char *ArquivoTexto::acrescenta(qsizetype tamanho)
{
    const qsizetype inicio = m_bloco.size();
    m_bloco.resize(inicio + tamanho + 2);
    return m_bloco.data() + inicio;
}

void ArquivoTexto::terminaLinha()
{
    char *fim = m_bloco.data() + m_bloco.size();
    fim[-2] = '\r';
    fim[-1] = '\n';
    ++m_linhas;
    if (m_bloco.size() >= TamanhoBloco) descarrega();
}

void ArquivoTexto::escreve(QStringView linha, int largura)
{
    confereLargura(linha.size(), largura);
    m_substituidos += paraWindows1252(linha, acrescenta(linha.size()));
    terminaLinha();
}

ArquivoTexto::Codificada ArquivoTexto::codifica(QStringView linha)
{
    Codificada c;
    c.bytes.resize(linha.size());
    c.substituidos = paraWindows1252(linha, c.bytes.data());
    return c;
}

void ArquivoTexto::escreve(const Codificada &linha, int largura)
{
    confereLargura(linha.bytes.size(), largura);
    std::memcpy(acrescenta(linha.bytes.size()), linha.bytes.constData(), size_t(linha.bytes.size()));
    m_substituidos += linha.substituidos;
    terminaLinha();
}

void ArquivoTexto::descarrega()
{
    if (m_bloco.isEmpty()) return;
    if (m_tmp->write(m_bloco) != m_bloco.size() || !m_tmp->flush()) falhaGravacao();
#ifdef Q_OS_LINUX
    // The disk starts on the block now, while the next one is made: the
    // final fsync then waits for little.
    (void)::sync_file_range(m_tmp->handle(), m_gravados, m_bloco.size(), SYNC_FILE_RANGE_WRITE);
#endif
    m_gravados += m_bloco.size();
    m_bloco.resize(0);
}

void ArquivoTexto::tornaDuravel()
{
    if (m_duravel || m_concluido) return;
    descarrega();  // it leaves nothing in the file's own buffer
#ifdef Q_OS_UNIX
    // The temporary file was made readable by its writer alone; the file is
    // for other programs, so it takes the mode any new file of the user has.
    if (::fchmod(m_tmp->handle(), ModoArquivoNovo()) != 0) falhaGravacao();
    if (::fsync(m_tmp->handle()) != 0) falhaGravacao();
#endif
    m_duravel = true;
}

void ArquivoTexto::conserva()
{
    if (m_tmp) m_tmp->setAutoRemove(false);
}

QString ArquivoTexto::temporario() const { return m_tmp ? m_tmp->fileName() : QString(); }

void ArquivoTexto::conclui()
{
    if (m_concluido) return;
    tornaDuravel();
#ifdef Q_OS_LINUX
    // Renamed while still open and locked, so no other run takes it midway.
    if (m_existente == Existente::Recusa) {
        const QByteArray de = QFile::encodeName(m_tmp->fileName()), para = QFile::encodeName(m_caminho);
        if (::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, para.constData(), RENAME_NOREPLACE) == 0) {
            m_tmp->setAutoRemove(false);
            m_concluido = true;
            return;
        }
        if (errno == EEXIST)
            throw Erro(Erro::Tipo::NomeOcupado,
                       QStringLiteral("Já existe um arquivo %1: ele não foi substituído.").arg(nativo(m_caminho)));
        // A file system without the no-replace rename: Qt's own below.
    }
#endif
    if (m_existente == Existente::Substitui) {
        // Replaces an earlier file in one step: the name always holds a whole file.
        const QString temporario = m_tmp->fileName();
        m_tmp->close();
        std::error_code erro;
        std::filesystem::rename(std::filesystem::path(temporario.toStdU16String()),
                                std::filesystem::path(m_caminho.toStdU16String()), erro);
        if (erro)
            throw Erro(Erro::Tipo::Gravacao,
                       QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                           .arg(nativo(m_caminho), QString::fromLocal8Bit(erro.message())),
                       QString::fromLocal8Bit(erro.message()));
    } else if (!m_tmp->rename(m_caminho)) {
        if (QFileInfo::exists(m_caminho))
            throw Erro(Erro::Tipo::NomeOcupado,
                       QStringLiteral("Já existe um arquivo %1: ele não foi substituído.").arg(nativo(m_caminho)));
        falhaGravacao();
    }
    m_tmp->setAutoRemove(false);
    m_concluido = true;
}

TemporarioAbandonado::TemporarioAbandonado(const QString &caminho) : m_caminho(caminho)
{
#ifdef Q_OS_UNIX
    m_descritor = ::open(QFile::encodeName(caminho).constData(), O_RDWR | O_CLOEXEC);
    if (m_descritor >= 0 && ::flock(m_descritor, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_descritor);
        m_descritor = -1;
    }
#endif
}

TemporarioAbandonado::~TemporarioAbandonado()
{
#ifdef Q_OS_UNIX
    if (m_descritor >= 0) ::close(m_descritor);
#endif
}

bool TemporarioAbandonado::renomeia(const QString &destino, QString *erro)
{
    if (m_descritor < 0) return false;
    const QByteArray de = QFile::encodeName(m_caminho), para = QFile::encodeName(destino);
#ifdef Q_OS_LINUX
    if (::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, para.constData(), RENAME_NOREPLACE) == 0) {
        m_caminho = destino;
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        if (erro) *erro = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
#endif
    // Without the no-replace rename: a link fails on a name taken.
    if (::link(de.constData(), para.constData()) != 0) {
        if (erro) *erro = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    ::unlink(de.constData());
    m_caminho = destino;
    return true;
}

bool TemporarioAbandonado::remove() { return m_descritor >= 0 && QFile::remove(m_caminho); }

}  // namespace velkor
