#pragma once
// The installation's one configuration row (config, cfg_codigo = 1): every
// setting the configuration screen edits, loaded and saved as a record.

#include "core/base/desfecho.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace velkor {

class TDm;

struct Configuracao {
    // Chart-of-accounts entries; 0 = none (stored as null).
    int plcMensalidade = 0;
    int plcTxAdesao = 0;
    int plcRemocao = 0;
    int plcFuneral = 0;
    int plcTarBancaria = 0;
    int plcAbona = 0;
    int plcEmprestimo = 0;
    int tpImpReqMedica = 0;  // 0 "DIRETA (BEMATECH 4200)", 1 "JATO DE TINTA"

    // Pictures exactly as the files were read; empty = none (null).
    QByteArray logo;         // JPEG
    QByteArray imAux;        // JPEG
    QByteArray imReqMedica;  // bitmap

    int qtdePclAut = 0;
    int qtdePclImpCarne = 12;  // open monthly fees printed in one booklet
    int idadeLimite = 0;
    QString webSms;  // in clear here, enciphered in the row
    int tpAgendamento = 0;
    int tpOrdemCarne = 0;
    int qtdeDiaAtCad = 0;  // 0 stored as null
    int permLctoRetroativo = 0;
    bool cxNegativo = false;
    bool recAposRec = false;
    bool impRecMen = false;
    bool infAdRelFec = false;
    int qtdePclMon = 0;
    QString horaMon;  // "hh:mm:ss"; empty = null
    bool cpfObrigatorio = false;
    bool descRecebimento = false;
    bool modAgenda = false;
    bool modFuntalivex = false;
    bool modConvenio = false;
    bool modVenda = false;
    bool dtConcTransf = false;
    bool permiteTrocaConvenio = false;
    bool smsBoasVindas = false;
    bool permiteAltCarencia = false;
    bool buscarTodosAssociados = false;
    bool reaberturaCaixa = false;

    // The installation's own settings (the support session's tab).
    bool hrExpediente = false;     // working hours enforced at login
    int plcReneg = 0;              // chart entry of renegotiation titles; 0 = none (null)
    QString prtFilho;              // kinship codes that count as sons: "3,4"
    bool appCliente = false;       // client-app module
    QString codCliente;            // this installation's client code at the maker
    QString preConsulta;           // the pre-consultation's questions, one a line
    bool dtVctoDiaMovCc = false;   // the account statement opens on this month's due dates

    bool operator==(const Configuracao &) const = default;
};

// Row 1 of config; nothing when the row is missing.
std::optional<Configuracao> CarregaConfiguracao(TDm &dm);

// One update of row 1 in the caller's transaction. Throws ErroBanco on a
// database error and when row 1 is missing (no row changed).
void GravaConfiguracao(TDm &dm, const Configuracao &cfg);

// The screen's save in its own transaction: "Configuração realizada com
// sucesso.", a refusal naming the field that is wrong (nothing written), or after a failure (with its line in the error log) "Erro ao
// confirmar as configurações.".
Desfecho ConfirmaConfiguracao(TDm &dm, const Configuracao &cfg);

}  // namespace velkor
