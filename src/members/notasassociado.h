#pragma once
// The free history notes of a member and the confirmation of his contact
// data (address and phones), which the periodic status check asks for.

#include "core/base/desfecho.h"
#include "core/database/edicao.h"

#include <QString>

#include <optional>

namespace velkor {

class TDm;

// A note: "Título" and "Texto" mandatory, both kept in capitals.
Desfecho IncluiHistorico(TDm &dm, qint64 membro, const QString &titulo, const QString &texto);

struct ContatoAssociado {
    QString cep, endereco, numero, referencia, fone, whatsapp;
    qint64 bairro = 0, cidade = 0;
    Lido<ContatoAssociado> lido;  // as CarregaContato read it
};
std::optional<ContatoAssociado> CarregaContato(TDm &dm, qint64 membro);
// The captions the contact update requires and finds empty.
QStringList ContatoIncompleto(const ContatoAssociado &c);
// Stores the fields changed since `c.lido` (each while no other desk changed
// it: a member's editor saving at the same moment is waited for, and a field
// it changed too refuses the whole update, naming it), stamps pes_dtultatcad
// with today and writes the event "ATUALIZAÇÃO CADASTRAL" with the whole
// contact; the descriptions go into the event's text.
Desfecho AtualizaContato(TDm &dm, qint64 membro, const ContatoAssociado &c, const QString &bairro,
                         const QString &cidade, const QString &tela);
// Only the event "CANCELAMENTO DE ATUALIZAÇÃO": the check asks again next time.
Desfecho CancelaAtualizacaoContato(TDm &dm, qint64 membro, const QString &tela);

}  // namespace velkor
