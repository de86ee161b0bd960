#include "core/custodia/chavecifra.h"

#include "core/base/cifra.h"
#include "core/base/instalacao.h"
#include "core/custodia/chavelocal.h"
#include "core/database/dm.h"
#include "core/database/estacoesbanco.h"
#include "core/database/linhas.h"
#include "core/database/rotinasbanco.h"

#include <QDir>
#include <QSqlQuery>

namespace velkor {

namespace {
const QString EntradaChave = QStringLiteral("cifra/chave");
const QString EntradaChaveNova = QStringLiteral("cifra/chave_nova");
// The keys of the other databases this installation opened (each local
// database has its own): the one it had is kept when another takes its place.
const QString EntradaOutras = QStringLiteral("cifra/outras_chaves");

// The key earlier versions had built in. It only deciphers what they stored,
// once, in the migration below, and never on a database whose settings an
// installation's key enciphered (cfg_cifrapropria); nothing is enciphered
// with it any more, and an installation that has it as its own gets a new one.
const QString ChaveAnterior = QStringLiteral(
    "FTVECPKFT9D9BHHC70LEKGLB7DNMHU2NLSDTYNVLLM6ZH8QJXWDN8VLXFLA6UXQQZOTPFWQQQZ0L4H31PCSTYKKR3Z2RT");

// The enciphered settings: table, key column, enciphered column.
struct Cifrado {
    const char *tabela, *chave, *coluna;
};
constexpr Cifrado Cifrados[] = {{"config", "cfg_codigo", "cfg_websms"}, {"empresa", "emp_codigo", "emp_mailsenha"}};

QString copieAChave()
{
    return QStringLiteral("Copie a linha \"chave=\" da seção [cifra] das configurações da instalação de uma estação que "
                          "já usa este banco de dados para a seção [cifra] do arquivo \"%1\" desta estação e abra o "
                          "sistema novamente.")
        .arg(Instalacao::arquivo());
}

// The key file beside a local database (none for a server's: each
// workstation keeps the key in its own settings).
struct AoLado {
    bool local = false;
    QString database;
    ChaveLocal lida;
    QString chave() const { return lida.estado == ChaveLocal::Estado::Lida ? lida.chave : QString(); }
};

AoLado chaveAoLado(TDm &dm)
{
    AoLado a;
    a.local = !ConexaoPeloServidor(dm);
    if (!a.local) return a;
    a.database = dm.database();
    a.lida = LeChaveLocal(a.database);
    return a;
}

// Where a workstation without the database's key finds it.
QString ondeEstaAChave(const AoLado &a)
{
    if (!a.local) return copieAChave();
    QString onde;
    switch (a.lida.estado) {
    case ChaveLocal::Estado::Lida:
        onde = QStringLiteral("O arquivo \"%1\", ao lado do banco de dados, tem a chave de outro banco de dados. %2")
                   .arg(QDir::toNativeSeparators(a.lida.arquivo), a.lida.quemTem);
        break;
    case ChaveLocal::Estado::SemLeitura: onde = a.lida.motivo + u'\n' + a.lida.quemTem; break;
    case ChaveLocal::Estado::Ausente:
    case ChaveLocal::Estado::Recusada: onde = (a.lida.motivo + u' ' + a.lida.quemTem).trimmed(); break;
    }
    return onde + u'\n' + copieAChave();
}

Desfecho semAChave(const AoLado &a)
{
    return Desfecho::recusado(QStringLiteral("As senhas guardadas neste banco de dados foram cifradas com a chave de "
                                             "outra estação, e esta instalação ainda não tem essa chave.\n") +
                                  ondeEstaAChave(a),
                              MsgErro);
}

// A key was made for the database and kept beside it, but this user may not
// read it: never a second one.
Desfecho chaveInacessivel(const AoLado &a)
{
    return Desfecho::recusado(QStringLiteral("A chave de cifra das senhas guardadas neste banco de dados já foi feita, "
                                             "e esta instalação ainda não a tem.\n") +
                                  ondeEstaAChave(a),
                              MsgErro);
}

Desfecho outraChave(const AoLado &a)
{
    return Desfecho::recusado(QStringLiteral("A chave de cifra desta instalação não é a deste banco de dados: as "
                                             "senhas guardadas nele não seriam lidas, e as gravadas por esta estação "
                                             "as outras não leriam.\n") +
                                  ondeEstaAChave(a),
                              MsgErro);
}

Desfecho naoGravou(const QString &detalhe)
{
    return Desfecho::recusado(
        QStringLiteral("Não foi possível conferir a chave de cifra desta instalação com o banco de dados: %1")
            .arg(detalhe),
        MsgErro);
}

// The key kept beside a local database; told, not refused, when it cannot be.
Desfecho guardaAoLado(const AoLado &a, const QString &chave)
{
    const QString erro = GuardaChaveLocal(a.database, chave);
    if (erro.isEmpty()) return Desfecho::feito();
    return Desfecho::feito(QStringLiteral("Os outros usuários deste computador que usam este banco de dados não "
                                          "encontrarão a chave de cifra dele: %1.")
                               .arg(erro));
}

// Stored and read back: the file may be read-only or its folder missing.
bool guarda(const QString &entrada, const QString &valor)
{
    Instalacao::defineValor(entrada, valor);
    return Instalacao::valor(entrada).toString() == valor;
}

// The key the database took becomes the installation's, and is kept beside
// a local database for the other users of the computer who share it (told,
// not refused, when it cannot be).
Desfecho fica(const AoLado &a, const QString &chave)
{
    const QString tinha = Instalacao::valor(EntradaChave).toString();
    if (tinha != chave) {
        QStringList outras = Instalacao::valor(EntradaOutras).toStringList();
        outras.removeAll(chave);
        if (!tinha.isEmpty() && tinha != ChaveAnterior && !outras.contains(tinha)) outras << tinha;
        if (outras.isEmpty())
            Instalacao::removeValor(EntradaOutras);
        else
            Instalacao::defineValor(EntradaOutras, outras);
        if (!guarda(EntradaChave, chave))
            return naoGravou(QStringLiteral("a chave não pôde ser gravada em \"%1\".").arg(Instalacao::arquivo()));
    }
    Instalacao::removeValor(EntradaChaveNova);
    if (!a.local) return Desfecho::feito();
    return guardaAoLado(a, chave);
}

// The check value, read under a lock on the configuration row: two
// workstations never both write one.
QString conferenciaTravada(TDm &dm)
{
    QSqlQuery q =
        dm.executa(QStringLiteral("select cfg_conferecifra from config where cfg_codigo = 1 with lock"));
    if (!ProximaLinha(dm, q)) throw ErroBanco(QStringLiteral("o banco de dados não tem a linha de configuração."), {});
    return q.value(0).toString().trimmed();
}

bool temMarcaCifraPropria(TDm &dm) { return CampoExiste(dm, QStringLiteral("CONFIG"), QStringLiteral("CFG_CIFRAPROPRIA")); }

void gravaConferencia(TDm &dm, const QString &chave)
{
    dm.executa(QStringLiteral("update config set cfg_conferecifra = ? where cfg_codigo = 1"),
               {ConferenciaChaveCifra(chave)});
    if (temMarcaCifraPropria(dm))
        dm.executa(QStringLiteral("update config set cfg_cifrapropria = 1 where cfg_codigo = 1"));
}

// The database's settings were enciphered with an installation's key: the
// old built-in one must never decipher them again.
bool cifraPropria(TDm &dm)
{
    if (!temMarcaCifraPropria(dm)) return false;
    QSqlQuery q = dm.executa(QStringLiteral("select coalesce(cfg_cifrapropria, 0) from config where cfg_codigo = 1"));
    return ProximaLinha(dm, q) && q.value(0).toInt() == 1;
}

// A database that had its check value before the mark existed gets the mark once.
void marcaCifraPropria(TDm &dm)
{
    if (!temMarcaCifraPropria(dm) || cifraPropria(dm)) return;
    try {
        Transacao t(dm);
        dm.executa(QStringLiteral("update config set cfg_cifrapropria = 1 where cfg_codigo = 1 "
                                  "and cfg_conferecifra is not null and cfg_conferecifra <> ''"));
        t.confirma();
    } catch (const ErroBanco &) {
        // Another workstation holds the row: the next start marks it.
    }
}

// Every setting earlier versions enciphered, enciphered again with the new key.
void cifraDeNovo(TDm &dm, const QString &chave)
{
    for (const Cifrado &c : Cifrados) {
        const QString tabela = QString::fromLatin1(c.tabela), codigo = QString::fromLatin1(c.chave),
                      coluna = QString::fromLatin1(c.coluna);
        const Linhas linhas = LeLinhas(dm, QStringLiteral("select %1, %2 from %3 where %2 is not null and %2 <> ''")
                                               .arg(codigo, coluna, tabela));
        for (int i = 0; i < linhas.tamanho(); ++i) {
            const QString claro = Criptografa(QStringLiteral("D"), linhas.valores[i][1].toString(), ChaveAnterior);
            if (claro.isEmpty()) continue;  // not a text of the cipher: left as it is
            dm.executa(QStringLiteral("update %1 set %2 = ? where %3 = ?").arg(tabela, coluna, codigo),
                       {Criptografa(QStringLiteral("C"), claro, chave), linhas.valores[i][0]});
        }
    }
}

// The key of a local database could not be kept beside it: it marks nothing.
Desfecho naoGuardou(const QString &erro)
{
    return Desfecho::recusado(QStringLiteral("A chave de cifra das senhas guardadas neste banco de dados não pôde ser "
                                             "guardada ao lado dele, onde os outros usuários deste computador que o "
                                             "usam a leem: %1\nNada foi alterado: o banco de dados não é marcado com uma "
                                             "chave que eles não teriam.")
                                  .arg(erro),
                              MsgErro);
}

// What the database found without a check value takes.
struct Escolhida {
    QString chave;
    Desfecho falha = Desfecho::feito();  // refused when no key could be had
};

// The key a database without a check value takes: the one beside a local
// database first (the key its other users find), then the installation's
// own, then one kept aside by a run that stopped, then a new one (none for a
// database an installation's key enciphered: `propria`). A local database's
// is kept beside it before anything is marked: a key file another run made
// meanwhile wins; a server's new key is kept aside in the settings.
Escolhida escolhe(const AoLado &a, const QString &daInstalacao, bool propria)
{
    Escolhida e;
    e.chave = a.chave();
    if (e.chave.isEmpty()) e.chave = daInstalacao;
    if (e.chave.isEmpty()) e.chave = Instalacao::valor(EntradaChaveNova).toString();
    if (e.chave.isEmpty()) {
        if (propria) {
            // A key made long ago whose check value was emptied: no new one.
            e.falha = semAChave(a);
            return e;
        }
        try {
            e.chave = GeraChaveCifra();
        } catch (const ErroComMensagem &ex) {
            e.falha = naoGravou(ex.mensagem());
            return e;
        }
        if (!a.local && !guarda(EntradaChaveNova, e.chave)) {
            e.falha = naoGravou(QStringLiteral("a chave não pôde ser gravada em \"%1\"; nada foi alterado.")
                                    .arg(Instalacao::arquivo()));
            return e;
        }
    }
    if (a.local && a.lida.estado != ChaveLocal::Estado::Lida) {
        if (const QString erro = GuardaChaveNovaLocal(a.database, &e.chave); !erro.isEmpty()) e.falha = naoGuardou(erro);
    }
    return e;
}

// A database without a check value takes the key `escolhe` gives it, in one
// transaction: the settings an earlier version enciphered with its built-in
// key (a database no installation's key enciphered yet) enciphered again with
// it first, then its check value. Another run that marked it meanwhile is
// followed (`*conferencia` then holds its check value).
Desfecho marca(TDm &dm, const AoLado &a, const QString &daInstalacao, QString *conferencia)
{
    bool propria = false;
    try {
        propria = cifraPropria(dm);
    } catch (const ErroBanco &e) {
        return naoGravou(e.mensagem());
    }
    const Escolhida e = escolhe(a, daInstalacao, propria);
    if (!e.falha.ok()) return e.falha;
    try {
        Transacao t(dm);
        *conferencia = conferenciaTravada(dm);
        if (!conferencia->isEmpty()) return Desfecho::feito();
        if (!propria) cifraDeNovo(dm, e.chave);
        gravaConferencia(dm, e.chave);
        t.confirma();
    } catch (const ErroBanco &ex) {
        // A key kept aside stays: a commit whose answer was lost may have taken it.
        return naoGravou(ex.mensagem() + QStringLiteral("\nNada foi alterado."));
    }
    return fica(a, e.chave);
}

// Of every key this run knows of (the installation's, the one beside the
// database, one kept aside, those of the other databases it opened), the one
// that matches the check value; empty when none does.
QString chaveDaConferencia(const AoLado &a, const QString &daInstalacao, const QString &conferencia)
{
    const QStringList conhecidas = QStringList{daInstalacao, a.chave(), Instalacao::valor(EntradaChaveNova).toString()} +
                                   Instalacao::valor(EntradaOutras).toStringList();
    for (const QString &chave : conhecidas)
        if (!chave.isEmpty() && ConferenciaChaveCifra(chave) == conferencia) return chave;
    return {};
}

// The database has a check value: the key that matches it, from whichever
// place holds it.
Desfecho confere(TDm &dm, const AoLado &a, const QString &conferencia, const QString &daInstalacao)
{
    if (const QString chave = chaveDaConferencia(a, daInstalacao, conferencia); !chave.isEmpty()) {
        marcaCifraPropria(dm);
        return fica(a, chave);
    }
    Instalacao::removeValor(EntradaChaveNova);
    return daInstalacao.isEmpty() ? semAChave(a) : outraChave(a);
}

// What a start finds: the installation's key, the database's check value
// and the file beside it.
struct Achado {
    bool semConferencia = false;  // a database not yet updated to keep one
    QString daInstalacao, conferencia;
    AoLado aoLado;
};

Achado acha(TDm &dm)
{
    Achado x;
    x.daInstalacao = Instalacao::ChaveCifra();
    if (x.daInstalacao == ChaveAnterior) x.daInstalacao.clear();  // known to everyone who had an earlier version
    if (!CampoExiste(dm, QStringLiteral("CONFIG"), QStringLiteral("CFG_CONFERECIFRA"))) {
        x.semConferencia = true;
        return x;
    }
    QSqlQuery q = dm.executa(QStringLiteral("select cfg_conferecifra from config where cfg_codigo = 1"));
    if (ProximaLinha(dm, q)) x.conferencia = q.value(0).toString().trimmed();
    x.aoLado = chaveAoLado(dm);
    return x;
}
}  // namespace

Desfecho PreparaChaveCifra(TDm &dm)
{
    Achado x;
    try {
        x = acha(dm);
        if (x.semConferencia) {
            // Nothing to check against until the database is brought up to date.
            if (!x.daInstalacao.isEmpty()) return Desfecho::feito();
            return Desfecho::recusado(QStringLiteral("O banco de dados ainda não foi atualizado para esta versão do "
                                                     "sistema. Atualize-o (velkor-dbinit) e abra o sistema novamente."),
                                      MsgErro);
        }
        if (!x.conferencia.isEmpty()) return confere(dm, x.aoLado, x.conferencia, x.daInstalacao);
    } catch (const ErroBanco &e) {
        return naoGravou(e.mensagem());
    }
    // A key file beside the database this user may not read: a key was made
    // for it, never a second one.
    if (x.aoLado.lida.estado == ChaveLocal::Estado::SemLeitura) return chaveInacessivel(x.aoLado);
    const Desfecho d = marca(dm, x.aoLado, x.daInstalacao, &x.conferencia);
    // Another workstation marked it first: its key, when this run knows it.
    if (!x.conferencia.isEmpty()) return confere(dm, x.aoLado, x.conferencia, x.daInstalacao);
    return d;
}

Desfecho GuardaChaveAoLadoDoBanco(TDm &dm)
{
    Achado x;
    try {
        x = acha(dm);
    } catch (const ErroBanco &e) {
        return Desfecho::feito(naoGravou(e.mensagem()).texto);
    }
    const AoLado &a = x.aoLado;
    if (x.semConferencia || !a.local) return Desfecho::feito();
    if (!x.conferencia.isEmpty()) {
        if (const QString chave = chaveDaConferencia(a, x.daInstalacao, x.conferencia); !chave.isEmpty())
            return guardaAoLado(a, chave);
        return Desfecho::feito(semAChave(a).texto);
    }
    if (!a.chave().isEmpty()) return guardaAoLado(a, a.chave());
    if (a.lida.estado == ChaveLocal::Estado::SemLeitura) return Desfecho::feito(chaveInacessivel(a).texto);
    try {
        // An installation's key enciphered its settings: a new one would be
        // taken by the next start and decipher nothing.
        if (cifraPropria(dm)) return Desfecho::feito(semAChave(a).texto);
    } catch (const ErroBanco &e) {
        return Desfecho::feito(naoGravou(e.mensagem()).texto);
    }
    // A new key for the first start to take, never over a key file there.
    QString nova;
    try {
        nova = GeraChaveCifra();
    } catch (const ErroComMensagem &e) {
        return Desfecho::feito(naoGravou(e.mensagem()).texto);
    }
    if (const QString erro = GuardaChaveNovaLocal(a.database, &nova); !erro.isEmpty())
        return Desfecho::feito(naoGuardou(erro).texto);
    return Desfecho::feito();
}

}  // namespace velkor
