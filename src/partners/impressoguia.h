#pragma once
// The printed medical guide: "GUIA MÉDICO" in three columns filled column
// first. The whole guide opens each city and each speciality with a heading
// where it changes from the cell before; the print of a search shows the
// speciality and the city in every cell instead.

#include "core/base/desfecho.h"
#include "core/report/layout.h"
#include "partners/listamedica.h"

#include <memory>

namespace velkor {

class TDm;

// The headings of each row: the city and the speciality when they differ
// (trimmed) from the row before, else empty; the first row has both.
struct CabecalhoGuia {
    QString cidade, especialidade;
};
QList<CabecalhoGuia> CabecalhosGuiaMedico(const QList<LinhaListaMedica> &linhas);

enum class ModeloGuia { Completo, Consulta };
std::unique_ptr<relatorio::Relatorio> RelatorioGuiaMedico(const QList<LinhaListaMedica> &linhas, ModeloGuia modelo);

// The whole guide as a PDF file, for the e-mail; refused (nothing written)
// when no doctor is in the guide.
Desfecho SalvaGuiaMedicoPdf(TDm &dm, const QString &arquivo);

inline const QString SemMedicosGuia = QStringLiteral("Não foram encontrados médicos cadastrados para gerar o guia.");

}  // namespace velkor
