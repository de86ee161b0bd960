/*
 * Exports a medical guide as a text file in which each record starts with a two-digit type and an
 * eleven-digit code. ExportaListaMedicaSite goes through a table of sections, each pairing a query
 * with the function that formats its rows, and writes them in the table's order. The formatting
 * functions share inicio(), which writes the prefix and takes the record's width from
 * LargurasSite. All the queries run inside one LeituraDeUmMomento, and an ErroComMensagem or
 * ErroBanco on the way ends the export as an error outcome.
 */
#include "partners/exportacaolistamedica.h"

#include "core/base/arquivotexto.h"
#include "core/base/erros.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "partners/linhafixa.h"

#include <QDir>
#include <QSqlQuery>

#include <functional>

namespace velkor {

namespace {
// Indexed by the type's number less 1, so the order must follow RegistroSite. Each width is the
// prefix's 13 plus the fields its function adds: a city has 13 + 60 + 2 = 75, a clinic 13 + 60 +
// 60 + 60 + 10 + 60 + 10 + 15 + 15 + 15 + 11 = 329. A field changed there needs its width changed
// here.
constexpr int LargurasSite[] = {75, 73, 329, 113, 24, 24};

// City 12 starts with 0100000000012: the type in two digits, then the code in eleven.
LinhaFixa inicio(RegistroSite tipo, qint64 codigo)
{
    LinhaFixa l(LarguraRegistroSite(tipo));
    l.zeros(int(tipo), 2).zeros(codigo, 11);
    return l;
}

// `linha` reads the columns by position, so a change to the select list in `sql` has to be made
// there as well.
struct Secao {
    RegistroSite tipo;
    const char *fase;
    const char *sql;
    std::function<QString(const QSqlQuery &)> linha;
};

// A null column gives an empty text, which leaves its field blank.
QString texto(const QSqlQuery &q, int i) { return q.value(i).toString(); }
// A null column gives 0, so a clinic without a city is written with eleven zeros as its city code.
qint64 codigo(const QSqlQuery &q, int i) { return q.value(i).toLongLong(); }
}  // namespace

int LarguraRegistroSite(RegistroSite tipo) { return LargurasSite[int(tipo) - 1]; }

QString LinhaCidadeSite(qint64 codigo, const QString &descricao, const QString &uf)
{
    // The chained calls hand back a reference to the temporary from inicio(), so std::move is
    // needed to call linha() on it as an rvalue. The temporary lives until the end of the full
    // expression, which is long enough for linha() to return its text.
    return std::move(inicio(RegistroSite::Cidade, codigo).texto(descricao, 60).texto(uf, 2)).linha();
}

QString LinhaEspecialidadeSite(qint64 codigo, const QString &descricao)
{
    return std::move(inicio(RegistroSite::Especialidade, codigo).texto(descricao, 60)).linha();
}

QString LinhaClinicaSite(const ClinicaSite &c)
{
    // The three phones keep their 15 positions even when empty, so the city's code starts at
    // position 318, counted from 0.
    return std::move(inicio(RegistroSite::Clinica, c.codigo)
                         .texto(c.nome, 60)
                         .texto(c.endereco, 60)
                         .texto(c.complemento, 60)
                         .texto(c.numero, 10)
                         .texto(c.bairro, 60)
                         .texto(c.cep, 10)
                         .texto(c.fone1, 15)
                         .texto(c.fone2, 15)
                         .texto(c.fone3, 15)
                         .zeros(c.cidade, 11))
        .linha();
}

QString LinhaMedicoSite(qint64 codigo, const QString &nome, const QString &crm, const QString &rqe)
{
    return std::move(inicio(RegistroSite::Medico, codigo).texto(nome, 60).texto(crm, 20).texto(rqe, 20)).linha();
}

QString LinhaMedicoClinicaSite(qint64 medico, qint64 clinica)
{
    // The doctor takes the prefix's code and the clinic follows: doctor 7 at clinic 3 is 05,
    // 00000000007 and 00000000003.
    return std::move(inicio(RegistroSite::MedicoClinica, medico).zeros(clinica, 11)).linha();
}

QString LinhaMedicoEspecialidadeSite(qint64 medico, qint64 especialidade)
{
    return std::move(inicio(RegistroSite::MedicoEspecialidade, medico).zeros(especialidade, 11)).linha();
}

Desfecho ExportaListaMedicaSite(TDm &dm, const QString &pasta, const Progresso &progresso)
{
    // The table's order is the file's order, with the link records after the cities, specialities,
    // clinics and doctors. Rows whose leading code is 0 or less are left out. For doctors, a null
    // med_situacao or med_divulgar counts as 1, so only another stored value keeps one out.
    const Secao secoes[] = {
        {RegistroSite::Cidade, "Exportando cadastro de cidades . . . ",
         "select cid_codigo, cid_descricao, cid_uf from cidade where cid_codigo > 0 order by cid_codigo",
         [](const QSqlQuery &q) { return LinhaCidadeSite(codigo(q, 0), texto(q, 1), texto(q, 2)); }},
        {RegistroSite::Especialidade, "Exportando cadastro de especialidade . . . ",
         "select esp_codigo, esp_descricao from especialidade where esp_codigo > 0 order by esp_codigo",
         [](const QSqlQuery &q) { return LinhaEspecialidadeSite(codigo(q, 0), texto(q, 1)); }},
        {RegistroSite::Clinica, "Exportando cadastro de clínicas . . . ",
         "select cli_codigo, cli_nome, cli_endereco, cli_complemento, cli_numero, cli_bairro, cli_cep, cli_fone1, "
         "cli_fone2, cli_fone3, cid_codigo from clinica where cli_codigo > 0 order by cli_codigo",
         [](const QSqlQuery &q) {
             // The values fill ClinicaSite by position, so its members, this list and the query's
             // columns must keep the same order.
             return LinhaClinicaSite({codigo(q, 0), texto(q, 1), texto(q, 2), texto(q, 3), texto(q, 4), texto(q, 5),
                                      texto(q, 6), texto(q, 7), texto(q, 8), texto(q, 9), codigo(q, 10)});
         }},
        {RegistroSite::Medico, "Exportando cadastro de médicos . . . ",
         "select med_codigo, med_nome, med_crm, med_rqe from medico where med_codigo > 0 "
         "and coalesce(med_situacao, 1) = 1 and coalesce(med_divulgar, 1) = 1 order by med_codigo",
         [](const QSqlQuery &q) { return LinhaMedicoSite(codigo(q, 0), texto(q, 1), texto(q, 2), texto(q, 3)); }},
        {RegistroSite::MedicoClinica, "Exportando cadastro de medicos/clinicas . . . ",
         "select med_codigo, cli_codigo from medicoclinica where med_codigo > 0 order by med_codigo, cli_codigo",
         [](const QSqlQuery &q) { return LinhaMedicoClinicaSite(codigo(q, 0), codigo(q, 1)); }},
        {RegistroSite::MedicoEspecialidade, "Exportando cadastro de medicos/especialidade . . . ",
         "select med_codigo, esp_codigo from medicoespecialidade where med_codigo > 0 "
         "order by med_codigo, esp_codigo",
         [](const QSqlQuery &q) { return LinhaMedicoEspecialidadeSite(codigo(q, 0), codigo(q, 1)); }},
    };
    const QString falha = QStringLiteral("Erro ao exportar lista médica.");
    try {
        // Every section of one moment (LeituraDeUmMomento): no doctor's clinic
        // or specialty the file does not list.
        LeituraDeUmMomento momento(dm);
        ArquivoTexto arquivo(QDir(pasta).filePath(ArquivoListaMedicaSite));
        for (const Secao &s : secoes) {
            progresso.mostraFase(QString::fromUtf8(s.fase));
            // Read whole first, so the step knows its count.
            QList<QString> linhas;
            // The query belongs to one turn of the loop, so its result is released before the next
            // section is read.
            QSqlQuery q = dm.executa(QString::fromUtf8(s.sql), {}, true);
            while (ProximaLinha(dm, q)) linhas.append(s.linha(q));
            const int largura = LarguraRegistroSite(s.tipo);
            // A section without rows shows its phase but writes no line and no step.
            for (qsizetype i = 0; i < linhas.size(); ++i) {
                arquivo.escreve(linhas[i], largura);
                progresso.mostraPasso({}, int(i + 1), int(linhas.size()));
            }
        }
        // Reached only when every section was written; an exception before it goes to the catches,
        // which put `falha` ahead of the reason.
        arquivo.conclui();
        QString feito = QStringLiteral("Lista médica exportada com sucesso.");
        if (arquivo.substituidos() > 0) feito += u'\n' + AvisoSubstituidos(arquivo.substituidos());
        return Desfecho::feito(feito);
    } catch (const ErroComMensagem &e) {
        return Desfecho::erro(falha + u'\n' + e.mensagem());
    } catch (const ErroBanco &e) {
        return Desfecho::erro(falha + u'\n' + e.mensagem());
    }
}

}  // namespace velkor
