/*
 * Sends the guide tables and the medicine price list to the client-app service. For the guide,
 * each step's query is run, turned into JSON and posted before the next one starts, and failures
 * are gathered into one message. For medicines, the file is decoded, split into lines and pieces,
 * held as a list and passed through a table model that gives the JSON its fields. Both paths ask
 * the client first whether it refuses to send, log what failed, and write the audit entry only
 * after success.
 */
#include "partners/postagemapp.h"

#include "core/base/logerro.h"
#include "core/base/textos.h"
#include "core/database/auditoria.h"
#include "core/database/dm.h"
#include "core/network/appcliente.h"
#include "core/network/exportacao.h"

#include <QDate>
#include <QFile>
#include <QSqlQuery>
#include <QStringDecoder>

namespace velkor {

namespace {

const QString FormGuia = QStringLiteral("Atualiza informações do APP");
const QString FormMedicamentos = QStringLiteral("Atualizar tabela de medicamentos");

// A published doctor: active, and shown unless told otherwise.
#define PUBLICADO "m.med_situacao = 1 and coalesce(m.med_divulgar, 1) = 1"

// A failure to write the log is swallowed, so it can't take the place of the failure being
// reported or stop the remaining steps.
void registra(const QString &texto, const QString &sql, const QString &form)
{
    try {
        GravaLogErro(texto, sql, form);
    } catch (const std::exception &) {
        // the user is told all the same
    }
}

// Makes the step's progress label into a line of the failure message: "Atualizando Cidade . . ."
// becomes "- Cidade (setguiacidade.php): " and the reason. One label has two blanks before its
// dots; the one left over goes with the trim.
QString linhaFalha(const EtapaGuiaApp &e, const QString &motivo)
{
    QString nome = e.rotulo;
    nome.remove(QStringLiteral("Atualizando ")).remove(QStringLiteral(" . . .")).replace(QStringLiteral("  "), QStringLiteral(" "));
    return QStringLiteral("- ") + nome.trimmed() + QStringLiteral(" (") + e.script + QStringLiteral("): ") + motivo;
}

// parou tells that steps after the failed one were not sent, and only then is the last sentence
// added.
Desfecho falhaGuia(const QStringList &falhas, bool parou)
{
    QString t = QStringLiteral("O aplicativo cliente não foi atualizado por completo.\nEtapas com falha:\n") +
                falhas.join(u'\n');
    if (parou) t += QStringLiteral("\nAs etapas seguintes não foram enviadas.");
    return Desfecho::erro(t);
}

QString semApostrofo(QString t) { return t.remove(u'\''); }

}  // namespace

const QList<EtapaGuiaApp> &EtapasGuiaApp()
{
    // PUBLICADO is a macro because the condition has to be joined to the neighbouring literals at
    // compile time. The position in this list is the step number given to TabelaEtapaGuiaApp and
    // to the progress callback, so moving an entry changes both. The clinics are also sorted by
    // column 8, the doctor's mobile number, which keeps the repeated rows of one clinic in a
    // steady order.
    static const QList<EtapaGuiaApp> etapas = {
        {QStringLiteral("Atualizando Cidade . . ."), QStringLiteral("setguiacidade.php"),
         QStringLiteral("select distinct c.cid_codigo as id, c.cid_descricao, c.cid_uf, 1 as cid_doguiamedico "
                        "from cidade c inner join clinica cl on (cl.cid_codigo = c.cid_codigo) "
                        "inner join medicoclinica mc on (mc.cli_codigo = cl.cli_codigo) "
                        "inner join medico m on (m.med_codigo = mc.med_codigo) where " PUBLICADO " order by 1"),
         false},
        {QStringLiteral("Atualizando especialidade . . ."), QStringLiteral("setguiaespecialidade.php"),
         QStringLiteral("select distinct e.esp_codigo as id, e.esp_descricao from especialidade e "
                        "inner join medicoespecialidade me on (me.esp_codigo = e.esp_codigo) "
                        "inner join medico m on (m.med_codigo = me.med_codigo) where " PUBLICADO " order by 1"),
         false},
        // A doctor without a situation counts here; a clinic is sent once per
        // distinct mobile number of its doctors.
        {QStringLiteral("Atualizando clínicas . . ."), QStringLiteral("setguiaclinica.php"),
         QStringLiteral("select distinct cl.cli_codigo as id, cl.cli_nome as cli_descricao, cl.cli_endereco, "
                        "cl.cli_numero, cl.cli_complemento, cl.cli_bairro, cl.cli_cep, m.med_celular as cli_fone1, "
                        "cast(null as varchar(20)) as cli_fone2, cast(null as varchar(20)) as cli_fone3, "
                        "cl.cid_codigo as id_cidade from clinica cl "
                        "inner join cidade c on (c.cid_codigo = cl.cid_codigo) "
                        "inner join medicoclinica mc on (mc.cli_codigo = cl.cli_codigo) "
                        "inner join medico m on (m.med_codigo = mc.med_codigo) "
                        "where coalesce(m.med_situacao, 1) = 1 and coalesce(m.med_divulgar, 1) = 1 order by 1, 8"),
         false},
        {QStringLiteral("Atualizando profissionais . . ."), QStringLiteral("setguiaprofissional.php"),
         QStringLiteral("select distinct m.med_codigo as id_profissional, me.esp_codigo as id_especialidade, "
                        "mc.cli_codigo as id_clinica, m.med_nome as pro_nome, m.med_crm as pro_registro, "
                        "m.med_rqe as pro_rqe from medico m "
                        "inner join medicoclinica mc on (mc.med_codigo = m.med_codigo) "
                        "inner join medicoespecialidade me on (me.med_codigo = m.med_codigo) "
                        "where " PUBLICADO " order by 1, 2, 3"),
         true},
        {QStringLiteral("Atualizando lista de emails . . ."), QStringLiteral("setemailcontato.php"),
         QStringLiteral("select emt_codigo as id, emt_titulo as eca_titulo, lower(emt_email) as eca_email, "
                        "lower(emt_cc) as eca_cc, emp_codigo from empresamailapp order by 1"),
         false},
        {QStringLiteral("Atualizando tipo de unidade . . ."), QStringLiteral("settipounidade.php"),
         QStringLiteral("select uti_codigo as id, uti_descricao as tiu_descricao from unidadetipo "
                        "where uti_codigo > 0 order by 1"),
         false},
        {QStringLiteral("Atualizando unidade . . ."), QStringLiteral("setunidade.php"),
         QStringLiteral("select uni_codigo as id, uni_descricao, uni_numero, uni_bairro, uni_complemento, uni_fone, "
                        "uni_foneplantao, uni_whatsapp, cid_codigo as id_cidade, uti_codigo as id_tipodaunidade, "
                        "uni_endereco from unidade where uni_codigo > 0 order by 1"),
         false},
        {QStringLiteral("Atualizando cidades das unidades  . . ."), QStringLiteral("setcidadeunidade.php"),
         QStringLiteral("select distinct c.cid_codigo as id from cidade c "
                        "inner join unidade u on (u.cid_codigo = c.cid_codigo) order by 1"),
         false},
    };
    return etapas;
}
#undef PUBLICADO

QString TabelaEtapaGuiaApp(TDm &dm, int etapa)
{
    // The step must be a valid index of the list; at() does not turn a wrong number into an error
    // result.
    const EtapaGuiaApp &e = EtapasGuiaApp().at(etapa);
    QSqlQuery q = dm.executa(e.sql);
    QString json = DataSetParaJson(q).json;
    // The asterisks are taken out of the finished JSON text, so the removal reaches every column
    // of the step, not just the names.
    return e.semAsterisco ? RemoveAsterisco(json) : json;
}

// Two kinds of failure end the update early: a query that throws and a post that gets no answer. A
// post answered with an error is only noted, and the loop goes on, so the final message may list
// several steps.
Desfecho AtualizaGuiaApp(TDm &dm, const ClienteAppCliente &cliente, const std::function<void(int)> &aoIniciar)
{
    const QString recusa = cliente.recusa();
    if (!recusa.isEmpty()) return Desfecho::recusado(recusa, MsgErro);
    const QList<EtapaGuiaApp> &etapas = EtapasGuiaApp();
    QStringList falhas;
    for (int i = 0; i < etapas.size(); ++i) {
        const EtapaGuiaApp &e = etapas[i];
        if (aoIniciar) aoIniciar(i);
        QString json;
        try {
            json = TabelaEtapaGuiaApp(dm, i);
        } catch (const std::exception &erro) {
            const QString motivo = QString::fromUtf8(erro.what());
            registra(motivo, e.sql, FormGuia);
            // For the last step, i is 7 and 8 < 8 is false, so the message does not speak of steps
            // left unsent.
            return falhaGuia(falhas << linhaFalha(e, motivo), i + 1 < etapas.size());
        }
        const RespostaAppCliente r = cliente.enviaJson(e.script, json);
        if (r.ok()) continue;
        // What was sent never goes to the log: it holds the guide's data.
        registra(cliente.endpoint(e.script).toString() + QStringLiteral(": ") + r.motivo(), QString(), FormGuia);
        falhas << linhaFalha(e, r.motivo());
        // No answer at all: the service is out of reach, the next steps would fail alike.
        if (r.status == 0) return falhaGuia(falhas, i + 1 < etapas.size());
    }
    // Here the loop has run through all the steps, so nothing was left unsent, though some were
    // turned down. The audit entry below is skipped in that case.
    if (!falhas.isEmpty()) return falhaGuia(falhas, false);
    GravaLogApp(QStringLiteral("ATUALIZAÇÃO DO APLICATIVO CLIENTE"), true);
    return Desfecho::feito(QStringLiteral("Aplicativo aplicativo cliente atualizado com sucesso atualizado com sucesso.\r"));
}

// Walks the line once, keeping the piece under construction and the quote that is open. The line
// a,"b,c",,d gives four pieces: a, then "b,c" with its quotes, then an empty one, then d. A quote
// that is never closed takes the rest of the line into its piece.
QStringList PartesLinhaMedicamento(const QString &linha)
{
    QStringList partes;
    QString atual;
    QChar aspa;  // the quote still open, null when none
    for (QChar c : linha) {
        if (!aspa.isNull()) {
            // Only the same kind of quote closes the piece, so an apostrophe between double quotes
            // is plain text.
            if (c == aspa) aspa = QChar();
        } else if (atual.isEmpty() && (c == u'"' || c == u'\'')) {
            // only a quote that opens a piece holds commas together
            aspa = c;
        } else if (c == u',') {
            partes << atual;
            atual.clear();
            continue;
        }
        atual += c;
    }
    // The last piece has no comma after it and is added here, even when empty: "a," gives two
    // pieces and an empty line gives one.
    partes << atual;
    return partes;
}

// The indexes count from 0, so p[4] is the fifth piece. When the line is too short, m is left
// untouched. A price piece '10,50' with its single quotes is turned into 10.50, and the medicine
// gets "De 10.50" or " Por 10.50".
bool LeLinhaMedicamento(const QString &linha, parceiros::Medicamento &m)
{
    const QStringList p = PartesLinhaMedicamento(linha);
    if (p.size() < 9) return false;
    // The lambdas take their text by value, so the replacements change a copy and not the pieces.
    const auto barras = [](QString t) { return semApostrofo(t.replace(u'\\', u'/')); };
    const auto preco = [](QString t) { return semApostrofo(t.replace(u',', u'.')); };
    m.descricao = barras(p[4] + QStringLiteral(" - ") + p[5]);
    m.laboratorio = barras(p[6]);
    m.de = QStringLiteral("De ") + preco(p[7]);
    m.por = QStringLiteral(" Por ") + preco(p[8]);
    return true;
}

// The table is flat: a valid parent is a cell, which has no rows or columns below it.
int ModeloMedicamentos::rowCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : int(m_linhas.size()); }

int ModeloMedicamentos::columnCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : 4; }

// The price columns come as "Por" and then "De". The order must match the two name arrays in
// headerData, or prices would go out under the wrong field.
QVariant ModeloMedicamentos::data(const QModelIndex &indice, int papel) const
{
    if (papel != Qt::DisplayRole || !indice.isValid() || indice.row() >= m_linhas.size()) return {};
    const parceiros::Medicamento &m = m_linhas[indice.row()];
    switch (indice.column()) {
    case 0: return m.descricao;
    case 1: return m.laboratorio;
    case 2: return m.por;
    case 3: return m.de;
    default: return {};
    }
}

// Each column has two names: the field name under PapelNomeCampo and the readable title under the
// display role. A new column needs an entry in both arrays, a case in data, and the limits here
// and in columnCount raised.
QVariant ModeloMedicamentos::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    static const char *nomes[] = {"MED_DESCRICAO", "MED_LABORATORIO", "MED_POR", "MED_DE"};
    static const char *titulos[] = {"Descrição", "Laboratório", "Por", "De"};
    if (orientacao != Qt::Horizontal || secao < 0 || secao > 3) return {};
    if (papel == PapelNomeCampo) return QString::fromLatin1(nomes[secao]);
    if (papel == PapelTagCampo) return 0;
    if (papel == Qt::DisplayRole) return QString::fromUtf8(titulos[secao]);
    return {};
}

// The swap stands between the two reset calls so that attached views drop their old indexes before
// reading the new rows.
void ModeloMedicamentos::define(QList<parceiros::Medicamento> linhas)
{
    beginResetModel();
    m_linhas = std::move(linhas);
    endResetModel();
}

// The file is read whole and decoded before it is split. When it can't be opened, the result has
// only erro set and aoLer is not called. The caller must look at erro itself, since
// TextoCargaMedicamentos does not.
CargaMedicamentos LeArquivoMedicamentos(const QString &caminho, const std::function<void(qint64)> &aoLer)
{
    CargaMedicamentos c;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        c.erro = QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(caminho, f.errorString());
        return c;
    }
    const QByteArray bytes = f.readAll();
    // Stateless makes a UTF-8 sequence cut off at the end of the file count as an error, instead
    // of being kept for a next call that never comes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError()) {
        // Not every Qt build knows this code page by name; Latin-1 is the fallback because it
        // gives a character for any byte.
        QStringDecoder ansi("windows-1252");
        texto = ansi.isValid() ? ansi.decode(bytes) : QString::fromLatin1(bytes);
    }
    // A byte order mark left in place would stand before a quote opening the first line, the quote
    // would no longer open its piece, and commas inside would split it and shift the pieces after
    // it.
    if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
    qint64 lidos = 0;
    for (QString linha : texto.split(u'\n')) {
        lidos += linha.size() + 1;
        // Lines ended by CR LF keep the CR after the split at LF; left there, it would end up in
        // the line's last piece, which may be the price.
        if (linha.endsWith(u'\r')) linha.chop(1);
        if (!linha.trimmed().isEmpty()) {
            parceiros::Medicamento m;
            if (LeLinhaMedicamento(linha, m))
                c.medicamentos << m;
            else
                ++c.ignoradas;
        }
        if (aoLer) aoLer(lidos);
    }
    return c;
}

// With no skipped line the text is just the ready message; one line and several have their own
// wording.
QString TextoCargaMedicamentos(const CargaMedicamentos &carga)
{
    QString t = QStringLiteral("Pronto para atualizar . . .");
    if (carga.ignoradas == 1) t += QStringLiteral(" (1 linha ignorada: menos de nove campos)");
    if (carga.ignoradas > 1)
        t += QStringLiteral(" (%1 linhas ignoradas: menos de nove campos)").arg(carga.ignoradas);
    return t;
}

// The model lives only for this call, to give the converter the rows with their field names.
QString TabelaMedicamentos(const QList<parceiros::Medicamento> &medicamentos)
{
    ModeloMedicamentos modelo;
    modelo.define(medicamentos);
    return ClientDataSetParaJson(modelo).json;
}

// A failed post is logged with the address and the reason, without the list itself. On success the
// service's own answer is added to the message, and today's date goes along with the form.
Desfecho EnviaListaMedicamentos(const ClienteAppCliente &cliente, const QList<parceiros::Medicamento> &medicamentos)
{
    const QString recusa = cliente.recusa();
    if (!recusa.isEmpty()) return Desfecho::recusado(recusa, MsgErro);
    const QString script = QStringLiteral("setmedicamento.php");
    const RespostaAppCliente r =
        cliente.enviaFormulario(script, TabelaMedicamentos(medicamentos), QDate::currentDate());
    if (!r.ok()) {
        registra(cliente.endpoint(script).toString() + QStringLiteral(": ") + r.motivo(), QString(), FormMedicamentos);
        return Desfecho::erro(QStringLiteral("A lista de medicamentos não foi atualizada: ") + r.motivo());
    }
    GravaLogApp(QStringLiteral("ATUALIZAÇÃO DA LISTA DE MEDICAMENTOS"), true);
    return Desfecho::feito(QStringLiteral("Lista de medicamentos atualizada com sucesso.\r") + r.texto);
}

}  // namespace velkor
