#pragma once
// "ListaMedicaVELKOR.txt", the medical guide the web site imports: one line
// per city (01), speciality (02), clinic (03), published active doctor (04),
// doctor-clinic link (05) and doctor-speciality link (06), in that order,
// codes zero-filled to 11, texts cut or filled with blanks to their widths,
// so each record type has one width: 75, 73, 329, 113, 24 and 24.

#include "core/base/desfecho.h"
#include "core/base/progresso.h"

#include <QString>

namespace velkor {

class TDm;

inline const QString ArquivoListaMedicaSite = QStringLiteral("ListaMedicaVELKOR.txt");

enum class RegistroSite { Cidade = 1, Especialidade, Clinica, Medico, MedicoClinica, MedicoEspecialidade };
int LarguraRegistroSite(RegistroSite tipo);

struct ClinicaSite {
    qint64 codigo = 0;
    QString nome, endereco, complemento, numero, bairro, cep, fone1, fone2, fone3;
    qint64 cidade = 0;
};

QString LinhaCidadeSite(qint64 codigo, const QString &descricao, const QString &uf);
QString LinhaEspecialidadeSite(qint64 codigo, const QString &descricao);
QString LinhaClinicaSite(const ClinicaSite &c);
QString LinhaMedicoSite(qint64 codigo, const QString &nome, const QString &crm, const QString &rqe);
QString LinhaMedicoClinicaSite(qint64 medico, qint64 clinica);
QString LinhaMedicoEspecialidadeSite(qint64 medico, qint64 especialidade);

// Writes the file into `pasta` section by section (the phase shows each
// section's text, the step its rows); an earlier file is replaced only once
// the new one is whole. Done: "Lista médica exportada com sucesso.". A
// failure: "Erro ao exportar lista médica." with its reason, and no file.
Desfecho ExportaListaMedicaSite(TDm &dm, const QString &pasta, const Progresso &progresso = {});

}  // namespace velkor
