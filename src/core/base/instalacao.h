#pragma once
// Installation settings: secrets and addresses that used to be built into the
// program. Kept in a file only its owner can read; a value missing from it
// falls back to the default that existing installations rely on.

#include "core/base/sessao.h"

#include <QString>
#include <QVariant>

namespace velkor {

class Instalacao {
public:
    // The local database file's administrator password.
    static QString SenhaAdministradorLocal();
    // Key of the reversible cipher of stored settings (existing rows were
    // enciphered with the default).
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
    static void defineArquivo(const QString &caminho);
};

}  // namespace velkor
