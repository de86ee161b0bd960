#pragma once
// The medical guide ("guia médico"): the search of the active accredited
// doctors the counter answers members with, and the rows of the printed
// guide (active and published doctors, by city, speciality and name).

#include "core/base/money.h"
#include "core/database/rotinasbanco.h"

#include <QList>
#include <QString>

namespace velkor {

class TDm;

// What the search screen filters by; each part only when filled.
struct FiltroListaMedica {
    QString especialidade;  // the speciality begins with it
    QString medico;         // the name contains it
    QString cidade;         // the city's name contains it
    QList<qint64> cidades;  // the ticked cities ("Região")
};

// A row of the search or of the guide: a doctor in one clinic and speciality.
struct LinhaListaMedica {
    qint64 codigo = 0;
    QString nome;           // the search: the name; the guide: the registration block
    QString especialidade, clinica, fone1, fone2, fone3, celular;
    QString cidade, endereco;
    qint64 codigoCidade = 0;
    Money vlrPlano, vlrParticular;
};

// The columns the search may be sorted by, as the grid shows them:
// "Cód.Médico", "Médico", "Especialidade", "Vlr.Plano", "Vlr.Particular".
QString ColunaOrdemListaMedica(int coluna);

// Active doctors (a null status counts as active), one row per clinic and
// speciality, sorted by the grid's column.
QList<LinhaListaMedica> PesquisaListaMedica(TDm &dm, const FiltroListaMedica &filtro, int colunaOrdem);

// The printed guide: active and published doctors with a clinic in a city and
// a speciality, by city, speciality and name; with a filter, those of the
// search only.
QList<LinhaListaMedica> LinhasGuiaMedico(TDm &dm, const FiltroListaMedica *filtro = nullptr);

// The cities the "Região" list offers: not excluded, by name.
struct CidadeGuia {
    qint64 codigo = 0;
    QString descricao;
};
QList<CidadeGuia> CidadesGuiaMedico(TDm &dm);

// The doctor's registration as the guide prints it: the name and, on a second
// line, the council (" CRM" when none) and number and/or the RQE.
QString BlocoRegistroMedico(const QString &nome, const QString &conselho, const QString &crm, const QString &rqe);
// "street, number - district", a missing part as empty.
QString EnderecoClinica(const QString &rua, const QString &numero, const QString &bairro);

}  // namespace velkor
