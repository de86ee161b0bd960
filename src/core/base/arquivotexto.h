#pragma once
// A text file another program reads: Windows-1252, one byte a character,
// every line ended by CR LF. It is written into a temporary file beside its
// final name and renamed to it only when whole, so a run that dies or fails
// midway never leaves a half file under that name (an earlier file of the
// name stays as it was). Lines are written as they come, in large blocks, so
// a file of a million lines never sits whole in memory.

#include "core/base/erros.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>

class QTemporaryFile;

namespace velkor {

class ArquivoTexto {
public:
    // What happens to a file already under the final name.
    enum class Existente { Substitui, Recusa };

    class Erro : public ErroComMensagem {
    public:
        enum class Tipo { PastaInexistente, Gravacao, NomeOcupado, Largura };
        Erro(Tipo tipo, const QString &mensagem, const QString &detalhe = {})
            : ErroComMensagem(mensagem), m_tipo(tipo), m_detalhe(detalhe)
        {
        }
        Tipo tipo() const { return m_tipo; }
        // The system's own text of a failed write; empty for the others.
        QString detalhe() const { return m_detalhe; }

    private:
        Tipo m_tipo;
        QString m_detalhe;
    };

    // Opens the temporary file beside `caminho` (".<name>-XXXXXX", or
    // ".<name>-<marca>-XXXXXX" with a mark that lets a later run tell whose it
    // was) and holds a lock on it while this object lives. Throws Erro when
    // the folder is missing or cannot be written.
    explicit ArquivoTexto(const QString &caminho, Existente existente = Existente::Substitui,
                          const QString &marcaTemporario = {});
    // Unless concluded, the temporary file goes and the final name is untouched.
    ~ArquivoTexto();
    ArquivoTexto(const ArquivoTexto &) = delete;
    ArquivoTexto &operator=(const ArquivoTexto &) = delete;

    // One line without its end. With `largura` above 0 the line must have
    // exactly that many characters: otherwise Erro (Largura) and nothing of it
    // is written. A character Windows-1252 cannot hold, or a control
    // character that would break the line, is written as "?" and counted.
    void escreve(QStringView linha, int largura = 0);

    // A line already in the file's bytes, for a line made once and written
    // many times with only ASCII fields changed between writes.
    struct Codificada {
        QByteArray bytes;
        qint64 substituidos = 0;  // its characters written as "?"
    };
    static Codificada codifica(QStringView linha);
    // As escreve above; each write counts the line's "?" again.
    void escreve(const Codificada &linha, int largura = 0);
    // Writes what is left and makes it durable, still under its temporary
    // name. Throws Erro.
    void tornaDuravel();
    // Writes what is left, makes it durable and gives the file its final
    // name. Throws Erro; the file is then not under its final name.
    void conclui();
    // The temporary file is kept when this object goes, for a caller that
    // could not conclude it and must not lose it.
    void conserva();

    QString temporario() const;
    QString caminho() const { return m_caminho; }
    qint64 linhas() const { return m_linhas; }
    qint64 substituidos() const { return m_substituidos; }

private:
    void confereLargura(qsizetype tamanho, int largura) const;
    char *acrescenta(qsizetype tamanho);
    void terminaLinha();
    void descarrega();
    [[noreturn]] void falhaGravacao();

    QString m_caminho;
    Existente m_existente;
    std::unique_ptr<QTemporaryFile> m_tmp;
    QByteArray m_bloco;
    qint64 m_gravados = 0;  // bytes handed to the file so far
    qint64 m_linhas = 0;
    qint64 m_substituidos = 0;
    bool m_concluido = false;
    bool m_duravel = false;
};

// A temporary file of ArquivoTexto that a run left behind: the run held its
// lock while alive, so a file whose lock is free here was abandoned (the run
// died or gave it up). The lock is held while this object lives.
class TemporarioAbandonado {
public:
    explicit TemporarioAbandonado(const QString &caminho);  // never waits for the lock
    ~TemporarioAbandonado();
    TemporarioAbandonado(const TemporarioAbandonado &) = delete;
    TemporarioAbandonado &operator=(const TemporarioAbandonado &) = delete;

    // False while a living run holds it (or it is gone).
    bool abandonado() const { return m_descritor >= 0; }
    // Gives it the name `destino` (where it is from then on), never replacing
    // a file of that name. False with the reason in `erro`.
    bool renomeia(const QString &destino, QString *erro);
    bool remove();

private:
    QString m_caminho;
    int m_descritor = -1;
};

// A file for other programs and other users of the office, written under a
// temporary file's name (which only its writer may read), takes the mode the
// user's creation mask gives any new file: 0666 less the mask. False when it
// could not.
bool PoeModoDeArquivoNovo(const QString &caminho);

// The Windows-1252 byte of a character; 0 when it has none (or when it is a
// control character, which has no place inside a line of these files).
char ByteWindows1252(QChar c);

// " 3 caractere(s) que o arquivo não comporta foram gravados como \"?\"."
// for a count above 0; empty for 0.
QString AvisoSubstituidos(qint64 quantidade);

}  // namespace velkor
