/*
 * Keeps the periods in which a doctor has a commitment: their list, their reading and their
 * saving. What the user typed travels as text in Compromisso, is checked and converted into a
 * Periodo without the database, and from there becomes column values for an insert or an update.
 * Reading goes the other way, from a row back to the same text form, and keeps a copy of what was
 * read. On saving, that copy is handed over with the new values, both put through the same
 * conversion, so that they can be compared column by column.
 */
#include "clinic/compromissos.h"

#include "core/base/locale.h"
#include "core/base/sqlliterals.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/edicao.h"
#include "core/database/gravacao.h"
#include "core/database/linhas.h"
#include "core/database/listagem.h"
#include "core/database/medidascolunas.h"
#include "core/base/textos.h"

#include <QDate>
#include <QTime>

namespace velkor {

namespace {
const QString TabelaCompromisso = QStringLiteral("colaboradorcompromisso");
// These captions are more than wording: a refusal carries them in `campos` to point at the field,
// so the text here must be the one the screen knows the field by.
const QString RotuloColaborador = QStringLiteral("Colaborador");
const QString RotuloDataInicial = QStringLiteral("Data Inicial");
const QString RotuloDataFinal = QStringLiteral("Data Final");
const QString RotuloHoraInicial = QStringLiteral("Hora Inicial");
const QString RotuloHoraFinal = QStringLiteral("Hora Final");
const QString RotuloDescricao = QStringLiteral("Descrição");

// A refusal that puts the focus on the field it names.
Desfecho recusaCampo(const QString &motivo, const QString &rotulo)
{
    Desfecho d = Desfecho::recusado(motivo);
    d.campos = {rotulo};
    return d;
}

// A mask with nothing but its colon is blank, and is reported as missing instead of invalid.
bool horaEmBranco(const QString &texto) { return QString(texto).remove(u':').trimmed().isEmpty(); }

// The period's values once every check passed.
struct Periodo {
    // Not filled by confereDigitado, which merely requires some text: whoever calls it sets the
    // code afterwards.
    qint64 colaborador = 0;
    QDate dataInicial, dataFinal;
    QString horaInicial, horaFinal;
    QString descricao;
};

// What the user typed, checked without the database: everything given, the
// dates and hours real ones, neither end before its start.
std::optional<Desfecho> confereDigitado(const Compromisso &c, Periodo &p)
{
    // The missing fields are gathered and reported together; the later checks stop at the first
    // problem, since each puts the focus on one field.
    QStringList faltam;
    if (c.colaborador.trimmed().isEmpty()) faltam << RotuloColaborador;
    if (interpretaData(c.dataInicial).vazia()) faltam << RotuloDataInicial;
    if (interpretaData(c.dataFinal).vazia()) faltam << RotuloDataFinal;
    if (horaEmBranco(c.horaInicial)) faltam << RotuloHoraInicial;
    if (horaEmBranco(c.horaFinal)) faltam << RotuloHoraFinal;
    if (c.descricao.trimmed().isEmpty()) faltam << RotuloDescricao;
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);

    const auto data = [](const QString &texto, const QString &rotulo, QDate &destino) {
        const DataLida d = interpretaData(texto);
        // The destination is written even when the date is refused, so `p` is meaningful only when
        // confereDigitado returns nullopt.
        destino = d.data;
        return d.valida() ? std::nullopt : std::optional(recusaCampo(MensagemDataInvalida(rotulo, texto), rotulo));
    };
    const auto hora = [](const QString &texto, const QString &rotulo, QString &destino) {
        const QTime h = interpretaHora(texto);
        // The hour is kept as formataHora writes it, not as typed, so that the same time typed in
        // two ways is stored as one text.
        destino = formataHora(h);
        return h.isValid() ? std::nullopt : std::optional(recusaCampo(MensagemHoraInvalida(rotulo, texto), rotulo));
    };
    if (auto r = data(c.dataInicial, RotuloDataInicial, p.dataInicial)) return r;
    if (auto r = data(c.dataFinal, RotuloDataFinal, p.dataFinal)) return r;
    if (auto r = hora(c.horaInicial, RotuloHoraInicial, p.horaInicial)) return r;
    if (auto r = hora(c.horaFinal, RotuloHoraFinal, p.horaFinal)) return r;
    // Equal dates pass: a commitment may start and end on the same day.
    if (p.dataFinal < p.dataInicial)
        return recusaCampo(QStringLiteral("A \"Data Final\" não pode ser anterior à \"Data Inicial\"."),
                           RotuloDataFinal);
    // The hours are compared whatever the dates, so 22:00 on one day to 06:00 on the next is
    // refused. These are texts, and their order is that of the clock only while formataHora gives
    // a fixed width: "9:00" would sort after "10:00".
    if (p.horaFinal < p.horaInicial)
        return recusaCampo(QStringLiteral("A \"Hora Final\" não pode ser anterior à \"Hora Inicial\"."),
                           RotuloHoraFinal);
    // Converted here, before GravaCompromisso measures it, so that the length checked is that of
    // the text to be written.
    p.descricao = TextoValor(EmMaiusculas(c.descricao), false).toString();
    return std::nullopt;
}

ColunasValores colunasPeriodo(const Periodo &p)
{
    // The insert and the comparison of an update both use this list. A column added here also
    // needs its caption in rotuloColuna, its reading in compromissoDaLinha and its place in
    // LeCompromisso's select.
    return {{QStringLiteral("col_codigo"), p.colaborador},
            {QStringLiteral("cco_dtinicial"), p.dataInicial},
            {QStringLiteral("cco_dtfinal"), p.dataFinal},
            {QStringLiteral("cco_hrinicial"), p.horaInicial},
            {QStringLiteral("cco_hrfinal"), p.horaFinal},
            {QStringLiteral("cco_descricao"), p.descricao}};
}

QString rotuloColuna(const QString &coluna)
{
    static const QMap<QString, QString> rotulos{{QStringLiteral("col_codigo"), RotuloColaborador},
                                                {QStringLiteral("cco_dtinicial"), RotuloDataInicial},
                                                {QStringLiteral("cco_dtfinal"), RotuloDataFinal},
                                                {QStringLiteral("cco_hrinicial"), RotuloHoraInicial},
                                                {QStringLiteral("cco_hrfinal"), RotuloHoraFinal},
                                                {QStringLiteral("cco_descricao"), RotuloDescricao}};
    // A column without a caption is named by its own name, never by an empty text.
    return rotulos.value(coluna, coluna);
}

Compromisso compromissoDaLinha(const Linhas &l, int linha)
{
    // Produces the text form the screen edits, so that a stored row can go through the same
    // conversion as typed values. A null staff code reads as "0".
    Compromisso c;
    c.colaborador = QString::number(l.valor(linha, QStringLiteral("col_codigo")).toLongLong());
    c.dataInicial = formataData(l.valor(linha, QStringLiteral("cco_dtinicial")).toDate());
    c.dataFinal = formataData(l.valor(linha, QStringLiteral("cco_dtfinal")).toDate());
    c.horaInicial = LeColunaTexto(l.valor(linha, QStringLiteral("cco_hrinicial")));
    c.horaFinal = LeColunaTexto(l.valor(linha, QStringLiteral("cco_hrfinal")));
    c.descricao = LeColunaTexto(l.valor(linha, QStringLiteral("cco_descricao")));
    return c;
}

// A period as its save writes it (a stored one that would not pass the
// checks, written by other means, as it reads).
ValoresColunas comoGravadoPeriodo(const Compromisso &c)
{
    Periodo p;
    // A value returned means a refusal, and `p` may then be half filled: the five fields it would
    // set are all replaced by what can be read from the row, with hours and description left as
    // they are.
    if (confereDigitado(c, p)) {
        p.dataInicial = interpretaData(c.dataInicial).data;
        p.dataFinal = interpretaData(c.dataFinal).data;
        p.horaInicial = c.horaInicial;
        p.horaFinal = c.horaFinal;
        p.descricao = c.descricao;
    }
    // Needed on both paths, because the check leaves the code at 0 and a change of staff member
    // would otherwise go unnoticed.
    p.colaborador = c.colaborador.trimmed().toLongLong();
    return PorColuna(colunasPeriodo(p));
}
}  // namespace

DescricaoRegistro DescricaoCompromisso()
{
    DescricaoRegistro d = DescricaoPadrao(QStringLiteral("Compromisso"), TabelaCompromisso, QStringLiteral("cco"));
    // The same generator GravaCompromisso draws new codes from; the two must stay equal.
    d.gerador = QStringLiteral("gen_colaboradorcompromisso");
    d.tamanhoDescricao = 60;
    d.tituloLista = QStringLiteral("Compromisso");
    d.tituloEditor = QStringLiteral("Cadastro de compromisso");
    d.linhaPermissao = PermissaoCompromisso;
    d.condicaoLista = QStringLiteral("cco_codigo > 0");
    // Only periods of an existing staff member are listed, with his name.
    d.origemLista = QStringLiteral(
        "(select colaboradorcompromisso.*, colaborador.col_nome from colaboradorcompromisso "
        "inner join colaborador on (colaborador.col_codigo = colaboradorcompromisso.col_codigo)) lista");
    // `col_nome` is not a column of the commitments' table: it exists for the list because the
    // joined source above brings it.
    d.colunas = {{QStringLiteral("cco_codigo"), QStringLiteral("Código"), 1, {}},
                 {QStringLiteral("cco_descricao"), QStringLiteral("Compromisso"), 2, {}},
                 {QStringLiteral("col_nome"), QStringLiteral("Colaborador"), 2, {}},
                 {QStringLiteral("cco_dtinicial"), QStringLiteral("Dt.Inicial"), 0, {}},
                 {QStringLiteral("cco_hrinicial"), QStringLiteral("Hr.Inicial"), 0, {}},
                 {QStringLiteral("cco_dtfinal"), QStringLiteral("Dt.Final"), 0, {}},
                 {QStringLiteral("cco_hrfinal"), QStringLiteral("Hr.Final"), 0, {}}};
    return d;
}

std::optional<Compromisso> LeCompromisso(TDm &dm, qint64 codigo)
{
    // compromissoDaLinha looks the values up by name, so each column it asks for has to be
    // selected here.
    const Linhas l = LeLinhas(dm,
                              QStringLiteral("select col_codigo, cco_dtinicial, cco_dtfinal, cco_hrinicial, "
                                             "cco_hrfinal, cco_descricao from colaboradorcompromisso "
                                             "where cco_codigo = ?"),
                              {codigo});
    if (l.vazio()) return std::nullopt;
    Compromisso c = compromissoDaLinha(l, 0);
    // Taken once every field is filled, since this copy is what a later save treats as the state
    // the user started from.
    c.lido.guarda(c);
    return c;
}

Desfecho GravaCompromisso(TDm &dm, ModoCadastro modo, qint64 &codigo, const Compromisso &c)
{
    Periodo p;
    if (const auto recusa = confereDigitado(c, p)) return *recusa;
    // A mode that does not edit ends here as done: the typed values were checked, and nothing is
    // written.
    if (!Editando(modo)) return Desfecho::feito();
    // The limit comes from the database's own column, looked up by its upper-case name. If the
    // measure is not found, the length is not checked here.
    const auto medidas = MedidasDasColunas(dm, TabelaCompromisso);
    if (const auto m = medidas.find(QStringLiteral("CCO_DESCRICAO")); m != medidas.end())
        if (const QString excesso = ExcessoNaColuna(m->second, RotuloDescricao, p.descricao); !excesso.isEmpty())
            return recusaCampo(excesso, RotuloDescricao);

    // The new code is worked on in a local copy, so a failed insert does not leave the caller
    // holding the code of a row that was not saved.
    qint64 chave = codigo;
    const Desfecho r = ExecutaGravacao(dm, QStringLiteral("FrmCadCompromisso"), [&] {
        // Looked up inside the transaction: a doctor, and still one.
        const ResultadoBusca medico = BuscaDescricao(QStringLiteral("ColaboradorMedico"), c.colaborador.trimmed());
        if (!medico.achou) return recusaCampo(medico.mensagem, RotuloColaborador);
        // Set after the lookup has accepted the code, and before either branch turns `p` or `c`
        // into column values.
        p.colaborador = c.colaborador.trimmed().toLongLong();
        if (modo == ModoCadastro::Inclusao) {
            chave = dm.GeraCodigo(QStringLiteral("gen_colaboradorcompromisso"));
            ColunasValores v{{QStringLiteral("cco_codigo"), chave}};
            // The key goes first and the period's columns follow; the temporary list lives until
            // the loop ends, so its items can be moved out.
            for (auto &coluna : colunasPeriodo(p)) v.push_back(std::move(coluna));
            const ComandoSql insercao = ComandoInsercao(TabelaCompromisso, v);
            dm.executa(insercao.sql, insercao.valores);
            return Desfecho::feito();
        }
        // The update is given both states, the one read and the one typed. Without a kept copy the
        // former is null. The typed `c` is passed, not `p`, because comoGravadoPeriodo does the
        // conversion for each state itself.
        return GravaAlteracaoLinha(dm, AlteracaoPorForma<Compromisso>(TabelaCompromisso, QStringLiteral("cco_codigo"),
                                                                      chave, c.lido ? &*c.lido : nullptr, c,
                                                                      comoGravadoPeriodo, compromissoDaLinha, rotuloColuna));
    });
    // For an insert this is where the caller learns the generated code; for an update the value is
    // unchanged.
    if (r.ok()) codigo = chave;
    return r;
}

}  // namespace velkor
