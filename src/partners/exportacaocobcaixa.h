#pragma once
// The files of the Cob-Caixa collection program: "ASSOCIADOS.TXT", one payer
// line of 256 characters per listed member, and "TITULOS.TXT", one title line
// of 449 characters per open monthly fee of those members, numbered by a
// counter that runs across members.

#include "core/base/desfecho.h"
#include "core/base/progresso.h"
#include "partners/associadoexportacao.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace velkor {

class TDm;

inline constexpr int LarguraAssociadoCobCaixa = 256;
inline constexpr int LarguraTituloCobCaixa = 449;
inline const QString ArquivoAssociadosCobCaixa = QStringLiteral("ASSOCIADOS.TXT");
inline const QString ArquivoTitulosCobCaixa = QStringLiteral("TITULOS.TXT");

// The payer line of a member.
QString LinhaAssociadoCobCaixa(const AssociadoExportacao &a);
// "COBRAR 50,00% DO SALARIO MINIMO".
QString MensagemTaxaCobCaixa(const Taxa &taxa);

// What "Gerar" asks before the folder: a list and at least one file.
Desfecho ConfereExportacaoCobCaixa(qsizetype associados, bool associadosMarcado, bool titulosMarcado);

// Each writes its file into `pasta` (an earlier file of the name is replaced
// only once the new one is whole), one progress step per member, and says
// "Associados exportados com sucesso" / "Titulos exportados com sucesso"
// (with the count of characters written as "?", when any); `substituidos`
// gets that count. A failure is an error outcome with its reason, and no
// file of that name was written.
Desfecho ExportaAssociadosCobCaixa(const QList<AssociadoExportacao> &lista, const QString &pasta,
                                   const Progresso &progresso = {}, qint64 *substituidos = nullptr);
// `titulos` gets the count of title lines written.
Desfecho ExportaTitulosCobCaixa(TDm &dm, const QList<AssociadoExportacao> &lista, const QString &pasta,
                                const QDate &hoje, const Progresso &progresso = {}, qint64 *substituidos = nullptr,
                                qint64 *titulos = nullptr);

// "Gerar": the files chosen, members first; one outcome for the whole export,
// with the count of each file ("Exportação concluída com êxito.", "Associados
// exportados: 2.", "Títulos exportados: 5."), or the first failure. `antes`
// runs before each file (the screen empties its progress bar).
Desfecho ExportaCobCaixa(TDm &dm, const QList<AssociadoExportacao> &lista, const QString &pasta, const QDate &hoje,
                         bool associados, bool titulos, const Progresso &progresso = {},
                         const std::function<void()> &antes = {});

}  // namespace velkor
