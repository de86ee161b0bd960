#pragma once
// Paths on the disk the program writes, removes or locks: what a name
// resolves to, and the removal of a folder the program made itself that never
// follows a link another user may have planted in its place.

#include <QString>
#include <QStringList>

namespace velkor {

// A file descriptor this process opened, closed when this goes (a lock held
// on it with it).
class DescritorAberto {
public:
    explicit DescritorAberto(int fd) : m_fd(fd) {}
    ~DescritorAberto();
    DescritorAberto(const DescritorAberto &) = delete;
    DescritorAberto &operator=(const DescritorAberto &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// The system's reason for a failed file operation (errno), in Portuguese for
// the ones a user can act on.
QString TextoDoErroDoSistema(int erro);

// What the link `link` holds, as written in it (not resolved); empty when it
// is no link.
QString AlvoDoLink(const QString &link);

// The real path of a file, also of one not created yet: the real path of its
// nearest folder that exists, with the rest of the name after it. A name that
// is a link (or passes through one) gives the file the link leads to. Empty
// when nothing of it exists.
QString CaminhoReal(const QString &arquivo);

// Removes `pasta` with the entries named in `conteudo` (relative names, a
// folder before what it holds, such as "intl" and "intl/x"), only when it is
// what a routine of this program made there: a folder (not a link to one) of
// this process's user holding nothing but those entries, each a file, a link
// or, when something below it is named, a folder (never a link to one). Links
// are removed as links, never followed. Anything else leaves everything as it
// is. True when it is gone (or was never there).
bool RemovePastaPropria(const QString &pasta, const QStringList &conteudo);

}  // namespace velkor
