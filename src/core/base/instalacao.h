#pragma once
// Installation settings: secrets and addresses of this installation. Kept in
// a file only its owner can read. The program holds no secret of its own: an
// installation makes its own the first time it needs them.

#include "core/base/sessao.h"

#include <QString>
#include <QVariant>

namespace velkor {

class Instalacao {
public:
    // The local database file's administrator password; made at random and
    // stored the first time it is asked for. The embedded engine checks no
    // password for a local file, so a new one locks no existing file out.
    static QString SenhaAdministradorLocal();
    // Key of the reversible cipher of stored settings ("cifra/chave"), empty
    // when the installation has none yet. Every workstation of a database
    // needs the same one: the start makes it, takes it from beside a local
    // database, or asks for a copy (core/custodia/chavecifra.h).
    static QString ChaveCifra();
    // Seconds a statement waits on a row held by another workstation.
    static int EsperaBloqueio();

    // The maker's default mail account (error reports) and its mailbox.
    static TInfoMail ContaEmailPadrao();
    static QString DestinatarioErros();

    static QVariant valor(const QString &chave, const QVariant &padrao = {});
    static void defineValor(const QString &chave, const QVariant &valor);
    static void removeValor(const QString &chave);

    // The settings file; another one for tests.
    static QString arquivo();
    // Where another user of this computer, at home in `casa`, keeps his: the
    // same place under his home as this user's under this one's. Empty when
    // this user's lies outside his home.
    static QString arquivoNaCasa(const QString &casa);
    static void defineArquivo(const QString &caminho);
};

}  // namespace velkor
