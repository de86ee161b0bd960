#pragma once
// The self-update: what the maker's update service says about this
// installation, when an update is due, and bringing the database scripts and
// the executable up to date from the FTP server.
//
// The service is a manifest on the FTP server: "<client code>.ini" in the base
// folder of the installation settings, with
//   [atualizacao]
//   versao_sistema=2147      ; newest program version (file version digits)
//   versao_banco=123         ; newest database script
//   revisao=9                ; revision of that program version
//   automatica=1             ; automatic updates enabled for this client
//   obrigatoria=0
//   pasta=clientes/x/15      ; folder of the scripts "<n>.sql" and the executable
//   registro=...             ; identification text shown by the main window
//   executavel=velkor        ; executable's file name in that folder
//   sha256_executavel=<hex>  ; the executable is swapped only when it matches
//   [sha256_scripts]
//   121=<hex>                ; each script "<n>.sql" runs only when it matches;
//   122=<hex>                ; one that does not (or has no line) stops them all

#include "core/database/migracao.h"
#include "core/custodia/preparabanco.h"
#include "core/network/transferencia.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace velkor {

class TDm;

// This program's own revision of its version.
constexpr int RevisaoPrograma = 9;

struct InfoAtualizacao {
    int versaoSistema = 0;  // Reg_VersaoSis
    int versaoBanco = 0;    // Reg_VersaoBD
    int revisao = 0;        // Reg_VersaoAux
    bool automatica = false;
    bool obrigatoria = false;
    QString pastaFtp;
    QString registro;
    QString executavel = QStringLiteral("velkor");
    QString sha256Executavel;
    QHash<int, QString> sha256Scripts;  // by script number, lower-case hex
};

class ServicoAtualizacao {
public:
    virtual ~ServicoAtualizacao() = default;
    // Nothing when the service cannot be reached.
    virtual std::optional<InfoAtualizacao> consulta(const QString &codCliente) = 0;
    // Where the files of an installation folder are fetched from.
    virtual AcessoFtp acesso(const QString &pasta) const = 0;
};

// The manifest service on an FTP server.
class ServicoAtualizacaoFtp : public ServicoAtualizacao {
public:
    explicit ServicoAtualizacaoFtp(AcessoFtp base) : m_base(std::move(base)) {}
    std::optional<InfoAtualizacao> consulta(const QString &codCliente) override;
    AcessoFtp acesso(const QString &pasta) const override;

private:
    AcessoFtp m_base;
};

// The service of the installation settings ("atualizacao/url", "usuario",
// "senha"); null when none is configured, which counts as unreachable.
std::unique_ptr<ServicoAtualizacao> ServicoAtualizacaoConfigurado();

InfoAtualizacao LeManifesto(const QByteArray &ini);

struct DecisaoAtualizacao {
    bool banco = false;
    bool executavel = false;
    int versaoBanco = 0;  // the scripts to apply go up to this one
    // The service has scripts beyond what this program works on: they wait
    // for a newer program.
    bool bancoPedeSistemaNovo = false;
    bool devida() const { return banco || executavel; }
};
// The database is behind the newest script this program works on
// (versaoBancoAceita, its own scripts' version: a newer database is refused
// by it, so no script beyond it is ever applied here); or the program is
// behind the newest version, or it is that version and the maker republished
// it with a revision of 10 or more.
DecisaoAtualizacao AtualizacaoDevida(int versaoBancoLocal, int versaoPrograma, int versaoBancoAceita,
                                     const InfoAtualizacao &info);
// Why the service's newest scripts were left alone.
QString MensagemBancoPedeSistemaNovo(int versaoPublicada, int versaoBancoAceita);

struct ResultadoAtualizacao {
    bool ok = false;
    bool reiniciar = false;  // something changed: the program starts again
    QString mensagem;        // what went wrong, for the user
    // What the database's scripts left for the office to look at, oldest
    // first: shown by this workstation, the one that ran them.
    QStringList avisos;
};

// Fetches and applies what is due (the scripts up to decisao.versaoBanco). The scripts run only when every one of
// them matches its SHA-256 in the manifest, through the migration runner with
// a backup (MigraComCopia: one transaction each; on a failure the database
// goes back to the backup, kept; after a success it is removed unless
// the installation keeps it: CopiaDaInstalacao); the new executable replaces the running one only
// when its SHA-256 matches the manifest's, keeping the previous one as "<name>.old".
class Atualizador {
public:
    Atualizador(TDm &dm, ServicoAtualizacao &servico, QString pastaPrograma, QString executavelAtual);

    std::function<void(const QString &)> aoMudarPasso;
    ProgressoTransferencia aoProgredir;

    ResultadoAtualizacao executa(const InfoAtualizacao &info, const DecisaoAtualizacao &decisao);

private:
    ResultadoAtualizacao atualizaBanco(const InfoAtualizacao &info, int versaoBanco, const AcessoFtp &acesso);
    ResultadoAtualizacao atualizaExecutavel(const InfoAtualizacao &info, const AcessoFtp &acesso);
    void passo(const QString &texto);

    TDm &m_dm;
    ServicoAtualizacao &m_servico;
    QString m_pasta;
    QString m_executavel;
};

// SHA-256 of a file as lower-case hex; empty when it cannot be read.
QString Sha256Arquivo(const QString &caminho);

}  // namespace velkor
