#pragma once
// The medical record's printout: a title band with the patient's header
// lines, the clock and the heading, then the record's stored text, which
// runs over as many pages as it needs.

#include "core/report/layout.h"

#include <QDateTime>

#include <memory>

namespace velkor {

class TDm;

// The header lines as the record screen shows them.
struct CabecalhoProntuario {
    QString paciente, endereco, cidade;
};

std::unique_ptr<relatorio::Relatorio> RelatorioProntuario(const QByteArray &ficha, const CabecalhoProntuario &cabecalho,
                                                          const QDateTime &agora);
// The text read again from the record `proCodigo`: what the editor has not
// saved is not printed.
std::unique_ptr<relatorio::Relatorio> RelatorioProntuario(TDm &dm, qint64 proCodigo, const CabecalhoProntuario &cabecalho,
                                                          const QDateTime &agora = QDateTime::currentDateTime());

}  // namespace velkor
