#pragma once
// The cipher key of a local database file, kept beside it for every user of
// the computer who shares the database: "<real file>.chave", holding the
// line "chave=" of the installation settings' section [cifra]. It takes the
// database's owner and group, with reading for the group when the database
// has it, never for other users: whoever may open the database finds its
// key, nobody else. Read only as the custody trusts a file beside the
// database (RecusaAoLado: a plain file of the database's owner, of a member
// of its group or of the system's administrator; a link is never followed),
// that no other user may change and that reaches nobody the database does
// not.

#include <QString>

#include <sys/types.h>

namespace velkor {

// The key file of a local database; empty when the name leads nowhere on
// this computer.
QString ArquivoChaveLocal(const QString &database);

struct ChaveLocal {
    enum class Estado {
        Lida,        // `chave` holds it
        Ausente,     // no file under the name
        SemLeitura,  // this user may not read it
        Recusada,    // not a file to trust (or it holds no key)
    };
    Estado estado = Estado::Ausente;
    QString arquivo;
    QString chave;
    // Why it gave no key, naming the file, its owner and group and what to
    // do (empty when Lida).
    QString motivo;
    // Who has the key otherwise, and where: the owner of a key file this user
    // may not read, and the installations of those who opened the database.
    QString quemTem;
};
ChaveLocal LeChaveLocal(const QString &database);

// Makes the key file hold `chave`: written when missing, or when it holds
// another key or is not one to read (replaced in one step, never written
// through); given the database's owner, group and mode as far as this user
// may. Empty when the file holds the key, otherwise why not.
QString GuardaChaveLocal(const QString &database, const QString &chave);

// A key not yet the database's (one a start is about to mark it with, or the
// administrator's tool leaves for the first start): written only where no
// key file is, never over one. When another run kept a key there first, that
// one is read into `*chave` instead. Empty when the file holds `*chave`,
// otherwise why not.
QString GuardaChaveNovaLocal(const QString &database, QString *chave);

}  // namespace velkor
