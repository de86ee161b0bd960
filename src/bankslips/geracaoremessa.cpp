#include "bankslips/geracaoremessa.h"

#include "bankslips/erroboleto.h"
#include "bankslips/remessa.h"
#include "core/base/erros.h"
#include "core/base/locale.h"
#include "core/base/textos.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/linhas.h"
#include "core/database/rotinasbanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace velkor {

namespace {
const QString kForm = QStringLiteral("FrmRemessaBanco");

// Members without a district or a city are listed all the same: their titles
// must reach the bank like any other. A title of a supplier that shares the
// member's code is the supplier's (an older title without a nature, the
// member's).
const QString kTitulos = QStringLiteral(
    "select pessoa.pes_nome pes_razao, pessoa.pes_endereco, pessoa.pes_numero, pessoa.pes_cpfcnpj, pessoa.pes_cep, "
    "recpag.rpg_pcldesc, recpag.rpg_dtemissao, recpag.rpg_dtvencimento, recpag.rpg_valor, recpag.rpg_nossonumero, "
    "cidade.cid_descricao, cidade.cid_uf, bairro.bai_descricao pes_bairro, recpag.rpg_codigo, recpag.rpg_parcela, "
    "recpag.cta_codigo, pessoa.pes_contrato "
    "from recpag inner join pessoa on (recpag.pes_codigo = pessoa.pes_codigo and pessoa.pes_natureza = 1) "
    "left join cidade on (cidade.cid_codigo = pessoa.cid_codigo) "
    "left join bairro on (bairro.bai_codigo = pessoa.bai_codigo) "
    "where recpag.rpg_tipo = 1 and coalesce(recpag.pes_natureza,1) = 1 and coalesce(recpag.rpg_agrupamento,0) = 0 "
    "and recpag.rpg_codigo > 0 and coalesce(pessoa.pes_situacao,0) > 0");

// A name of the folder is taken by a file, or by a generation that wrote its
// file and has not given it the name yet (its temporary name holds it);
// `proprio`, the temporary file of the caller, holds nothing for itself.
bool nomeOcupado(const QDir &dir, const QString &nome, const QString &proprio = {})
{
    if (QFileInfo::exists(dir.filePath(nome))) return true;
    QStringList reservas = dir.entryList({u'.' + nome + QStringLiteral("-remessa*")}, QDir::Files | QDir::Hidden);
    reservas.removeAll(proprio);
    return !reservas.isEmpty();
}

// The day's later files: "201007-2.REM", "201007-3.REM"... the first free
// after `nome` (a name of the day, with or without its counter).
QString proximoNomeLivre(const QDir &dir, const QString &nome, const QString &proprio = {})
{
    static const QRegularExpression contador(QStringLiteral("-\\d+$"));
    const QFileInfo base(nome);
    const QString dia = base.completeBaseName().remove(contador);
    for (int n = 2;; ++n) {
        const QString outro = QStringLiteral("%1-%2.%3").arg(dia).arg(n).arg(base.suffix());
        if (!nomeOcupado(dir, outro, proprio)) return outro;
    }
}

// A name that names a file of the folder, nothing else.
bool nomeSimples(const QString &nome)
{
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9.-]*$"));
    return simples.match(nome).hasMatch();
}

// Bank 748's files (the only ones named ".CRM") are read by their name,
// which takes no counter.
bool nomeLidoPeloBanco(const QString &nome) { return nome.endsWith(QStringLiteral(".CRM"), Qt::CaseInsensitive); }

// The turn to choose a file's name, held to the commit: a generation or a
// renaming on another workstation waits here, and then finds this one's file
// in the folder.
void tomaVezDoNome(TDm &dm)
{
    dm.executaComando(QStringLiteral("update remessavez set rvz_codigo = rvz_codigo where rvz_codigo = 1"));
}

// Blank or zeros: the bank file would carry a number of zeros the bank
// cannot register, and no return could ever settle the title.
bool semNossoNumero(const QString &numero)
{
    const QString n = numero.trimmed();
    return std::all_of(n.cbegin(), n.cend(), [](QChar c) { return c == u'0'; });
}

QString membroEParcela(const TituloRemessa &t)
{
    const QString parcela = t.parcelaTexto.trimmed().isEmpty() ? QString::number(t.parcela) : t.parcelaTexto.trimmed();
    return QStringLiteral("%1, parcela %2").arg(t.nome.trimmed(), parcela);
}

QString tituloNomeado(const TituloRemessa &t)
{
    QString r = QStringLiteral("O título de ") + membroEParcela(t);
    if (!semNossoNumero(t.nossoNumero)) r += QStringLiteral(", nosso número %1,").arg(t.nossoNumero.trimmed());
    return r;
}

const QString kNadaGravado = QStringLiteral(
    ": nenhum título foi marcado e o arquivo não foi gerado. Busque os títulos novamente.");

Desfecho recusaSemNossoNumero(const QList<TituloRemessa> &titulos)
{
    QStringList sem;
    for (const TituloRemessa &t : titulos)
        if (semNossoNumero(t.nossoNumero)) sem << membroEParcela(t);
    if (sem.isEmpty()) return Desfecho::feito();
    return Desfecho::recusado(QStringLiteral("Título sem nosso número não pode ir ao banco; gere o boleto dele antes "
                                             "de enviá-lo: %1. Nenhum título foi marcado e o arquivo não foi gerado.")
                                  .arg(sem.join(QStringLiteral("; "))),
                              MsgAlerta);
}

// Why a listed title no longer goes: read again inside the generation's
// transaction, after its marking found it changed.
QString motivoForaDaRemessa(TDm &dm, const TituloRemessa &t, int conta)
{
    const Linhas l = LeLinhas(dm,
                              QStringLiteral("select r.rem_codigo, r.rpg_vlrpendente, r.rpg_agrupamento, r.cta_codigo, "
                                             "r.rpg_valor, r.rpg_dtvencimento, r.rpg_nossonumero, "
                                             "coalesce(r.pes_natureza, 1) natureza, p.pes_natureza, "
                                             "p.pes_situacao from recpag r left join pessoa p on p.pes_codigo = "
                                             "r.pes_codigo and p.pes_natureza = 1 "
                                             "where r.rpg_codigo = ? and r.rpg_parcela = ?"),
                              {t.codigo, t.parcela});
    if (l.vazio()) return QStringLiteral(" foi excluído depois da busca");
    const auto v = [&l](const char *campo) { return l.valor(0, QString::fromLatin1(campo)); };
    if (v("rem_codigo").toLongLong() != 0) return QStringLiteral(" já foi enviado em outra remessa");
    if (Money::fromVariant(v("rpg_vlrpendente")).isZero())
        return QStringLiteral(" foi baixado depois da busca e não está mais em aberto");
    if (v("rpg_agrupamento").toLongLong() != 0) return QStringLiteral(" foi agrupado em outro título depois da busca");
    if (v("natureza").toInt() != 1) return QStringLiteral(" passou a ser de um fornecedor depois da busca");
    if (v("pes_natureza").toInt() != 1 || v("pes_situacao").toInt() <= 0)
        return QStringLiteral(" é de um associado cancelado depois da busca");
    if (v("cta_codigo").toInt() != conta) return QStringLiteral(" passou para outra conta depois da busca");
    QStringList mudou;
    const Money valor = Money::fromVariant(v("rpg_valor"));
    if (valor != t.valor) mudou << QStringLiteral("valor de %1 para %2").arg(t.valor.toBr(), valor.toBr());
    const QDate vencimento = v("rpg_dtvencimento").toDate();
    if (vencimento != t.vencimento)
        mudou << QStringLiteral("vencimento de %1 para %2").arg(formataData(t.vencimento), formataData(vencimento));
    const QString numero = v("rpg_nossonumero").toString().trimmed();
    if (numero != t.nossoNumero.trimmed())
        mudou << QStringLiteral("nosso número de %1 para %2")
                     .arg(t.nossoNumero.trimmed(), numero.isEmpty() ? QStringLiteral("nenhum") : numero);
    return QStringLiteral(" foi alterado depois da busca (%1)").arg(mudou.join(QStringLiteral(", ")));
}
}  // namespace

QList<TituloRemessa> BuscaTitulosRemessa(TDm &dm, const FiltroRemessa &f)
{
    FiltroSql filtro{kTitulos, {}};
    if (f.membro) filtro.acrescenta(" and pessoa.pes_codigo = ?", *f.membro);
    if (f.emissaoDe.isValid()) filtro.acrescenta(" and rpg_dtemissao >= ?", f.emissaoDe);
    if (f.emissaoAte.isValid()) filtro.acrescenta(" and rpg_dtemissao <= ?", f.emissaoAte);
    if (f.vencimentoDe.isValid()) filtro.acrescenta(" and rpg_dtvencimento >= ?", f.vencimentoDe);
    if (f.vencimentoAte.isValid()) filtro.acrescenta(" and rpg_dtvencimento <= ?", f.vencimentoAte);
    filtro.condicao += QStringLiteral(" and coalesce(rem_codigo,0) = 0 and coalesce(rpg_vlrpendente,0) <> 0");
    filtro.acrescenta(" and recpag.cta_codigo = ?", f.conta);
    filtro.condicao += QStringLiteral(" order by pes_razao, rpg_dtvencimento, rpg_parcela");

    const Linhas l = LeLinhas(dm, filtro.condicao, filtro.valores);
    QList<TituloRemessa> r;
    r.reserve(l.tamanho());
    for (int i = 0; i < l.tamanho(); ++i) {
        const auto texto = [&](const char *c) { return l.valor(i, QString::fromLatin1(c)).toString(); };
        TituloRemessa t;
        t.codigo = l.valor(i, QStringLiteral("rpg_codigo")).toLongLong();
        t.parcela = l.valor(i, QStringLiteral("rpg_parcela")).toInt();
        t.conta = l.valor(i, QStringLiteral("cta_codigo")).toInt();
        t.nome = texto("pes_razao");
        t.contrato = texto("pes_contrato");
        t.parcelaTexto = texto("rpg_pcldesc");
        t.emissao = l.valor(i, QStringLiteral("rpg_dtemissao")).toDate();
        t.vencimento = l.valor(i, QStringLiteral("rpg_dtvencimento")).toDate();
        t.valor = Money::fromVariant(l.valor(i, QStringLiteral("rpg_valor")));
        t.nossoNumero = texto("rpg_nossonumero");
        t.numero = texto("pes_numero");
        t.endereco = texto("pes_endereco") + QStringLiteral(", ") + t.numero;
        t.bairro = texto("pes_bairro");
        t.cidade = texto("cid_descricao");
        t.uf = texto("cid_uf");
        t.cep = texto("pes_cep");
        t.cpfCnpj = SomenteDigitos(texto("pes_cpfcnpj"));
        r.append(t);
    }
    return r;
}

QString SufixoArquivoRemessa(const QDate &dia)
{
    static const char meses[] = "123456789OND";
    return QChar::fromLatin1(meses[dia.month() - 1]) + dia.toString(QStringLiteral("dd"));
}

QString NomeArquivoRemessa(const QString &banco, const QString &convenio, const QDate &dia)
{
    if (banco.trimmed() == QLatin1String("748"))
        return convenio.trimmed() + SufixoArquivoRemessa(dia) + QStringLiteral(".CRM");
    return dia.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".REM");
}

QString MarcaTemporarioRemessa(int conta, qint64 numero) { return QStringLiteral("remessa%1n%2").arg(conta).arg(numero); }

namespace {
// What became of one file an interrupted generation left.
struct Interrompida {
    bool apagada = false;  // it was not recorded, and went
    QString texto;         // empty: left alone (a generation still running holds it)
};

// The name a file of the folder takes from its record (written with the
// separators of the workstation that chose it); empty when it has none fit
// for a file of the folder.
QString nomeDoRegistro(const QString &arquivo)
{
    const qsizetype barra = std::max(arquivo.lastIndexOf(u'/'), arquivo.lastIndexOf(u'\\'));
    const QString nome = arquivo.mid(barra + 1).trimmed();
    return nomeSimples(nome) ? nome : QString();
}

// A generation's temporary file: ".<name>-remessa<account>n<number>-XXXXXX",
// the name it is to take first; while it lives, no other file takes that name.
const QRegularExpression &temporarioRemessa()
{
    static const QRegularExpression r(QStringLiteral("^\\.(.+)-remessa(\\d+)n(\\d+)-([A-Za-z0-9]{6})$"));
    return r;
}
QString nomeTemporarioRemessa(const QString &nome, int conta, qint64 numero, const QString &sufixo)
{
    return u'.' + nome + u'-' + MarcaTemporarioRemessa(conta, numero) + u'-' + sufixo;
}

// A recorded file whose name another file took (two generations chose it at
// once, before they took turns): the day's next free name, in its turn, as a
// generation chooses one. The temporary file takes the temporary name that
// holds it and the record takes the name, committed together; the file takes
// it after the commit. Whenever it stops, the record is what the next run
// completes: the file never carries a name its record does not.
QString renomeiaRegistrada(TDm &dm, const QDir &dir, TemporarioAbandonado &t, const QRegularExpressionMatch &m,
                           const QString &nome)
{
    const int conta = m.captured(2).toInt();
    const qint64 numero = m.captured(3).toLongLong();
    QString atual = m.captured(0), novo, erro;
    OpcoesGravacao opcoes;
    opcoes.form = kForm;
    opcoes.falha.clear();
    const Desfecho d = ExecutaGravacaoRepetindo(dm, opcoes, [&]() -> Desfecho {
        tomaVezDoNome(dm);
        novo = proximoNomeLivre(dir, nome, atual);
        dm.executaComando(QStringLiteral("update remessabanco set rem_arquivo = ? where cta_codigo = ? and "
                                         "rem_codigo = ?"),
                          {QDir::toNativeSeparators(dir.filePath(novo)), conta, numero});
        const QString reserva = nomeTemporarioRemessa(novo, conta, numero, m.captured(4));
        if (reserva != atual) {
            if (!t.renomeia(dir.filePath(reserva), &erro)) return Desfecho::recusado(erro);
            atual = reserva;
        }
        return Desfecho::feito();
    });
    const QString registrada = QDir::toNativeSeparators(dir.filePath(nome));
    const QString temporario = QDir::toNativeSeparators(dir.filePath(atual));
    // The record keeps the old name (or took the new one with a lost answer):
    // the next run reads which.
    if (!d.ok())
        return QStringLiteral("O arquivo %1 é a remessa registrada %2, mas outro arquivo já tem esse nome, e o novo "
                              "nome não pôde ser dado (%3): confira-o antes de enviar qualquer arquivo dessa remessa "
                              "ao banco.")
            .arg(temporario, registrada, d.texto);
    const QString novoNativo = QDir::toNativeSeparators(dir.filePath(novo));
    if (!t.renomeia(dir.filePath(novo), &erro))
        return QStringLiteral("A remessa registrada %1, de uma geração interrompida, não pôde receber esse nome, que "
                              "já era de outro arquivo: foi registrada com o nome %2, mas o arquivo ficou com o nome "
                              "temporário %3 (%4). Ele recebe o seu nome na próxima geração de remessa nesta pasta; "
                              "não o envie antes disso.")
            .arg(registrada, novoNativo, temporario, erro);
    return QStringLiteral("A remessa registrada %1, de uma geração interrompida, não pôde receber esse nome, que já "
                          "era de outro arquivo: recebeu o nome %2 e pode ser enviada ao banco.")
        .arg(registrada, novoNativo);
}

// The name the file takes is its record's (a renaming may have left the
// temporary name holding another); the temporary name's, for a record
// without one.
Interrompida concluiInterrompida(TDm &dm, const QDir &dir, const QString &arquivo, const QRegularExpressionMatch &m)
{
    Interrompida r;
    TemporarioAbandonado t(dir.filePath(arquivo));
    if (!t.abandonado()) return r;
    const QString nativo = QDir::toNativeSeparators(dir.filePath(arquivo));
    Linhas registro;
    try {
        registro = LeLinhas(dm, QStringLiteral("select rem_arquivo from remessabanco where cta_codigo = ? and "
                                               "rem_codigo = ?"),
                            {m.captured(2).toInt(), m.captured(3).toLongLong()});
    } catch (const ErroBanco &e) {
        r.texto = QStringLiteral("O arquivo %1, de uma geração de remessa interrompida, não pôde ser conferido com o "
                                 "banco de dados (%2): não o envie ao banco.")
                      .arg(nativo, e.mensagem());
        return r;
    }
    if (registro.vazio()) {
        r.apagada = t.remove();
        if (r.apagada)
            r.texto = QStringLiteral("O arquivo %1, de uma geração de remessa interrompida antes de ser registrada, "
                                     "foi apagado: os títulos dele não foram marcados como enviados.")
                          .arg(nativo);
        return r;
    }
    QString nome = nomeDoRegistro(registro.valor(0, QStringLiteral("rem_arquivo")).toString());
    if (nome.isEmpty()) nome = m.captured(1);
    QString erro;
    if (t.renomeia(dir.filePath(nome), &erro)) {
        r.texto = QStringLiteral("A remessa %1, registrada por uma geração interrompida antes de dar o nome ao "
                                 "arquivo, foi concluída: o arquivo pode ser enviado ao banco.")
                      .arg(QDir::toNativeSeparators(dir.filePath(nome)));
    } else if (!QFileInfo::exists(dir.filePath(nome))) {
        r.texto = QStringLiteral("O arquivo %1 é a remessa registrada %2, mas não recebeu esse nome (%3): confira-o "
                                 "antes de enviar qualquer arquivo dessa remessa ao banco.")
                      .arg(nativo, QDir::toNativeSeparators(dir.filePath(nome)), erro);
    } else if (nomeLidoPeloBanco(nome)) {
        r.texto = QStringLiteral("O arquivo %1 é a remessa registrada %2, mas outro arquivo já tem esse nome na pasta, "
                                 "e o banco lê o nome do arquivo: envie ao banco o arquivo %2 e retire-o da pasta; a "
                                 "próxima geração de remessa nesta pasta dá o nome a este.")
                      .arg(nativo, QDir::toNativeSeparators(dir.filePath(nome)));
    } else {
        r.texto = renomeiaRegistrada(dm, dir, t, m, nome);
    }
    return r;
}

// The files of the folder that generations left under a temporary name, by
// the final name, account and file number their name holds; with `so`, that
// one file alone.
QStringList concluiInterrompidas(TDm &dm, const QString &pasta, const QString &so = {})
{
    QStringList avisos;
    if (pasta.trimmed().isEmpty()) return avisos;
    const QDir dir(pasta.trimmed());
    for (const QString &arquivo : dir.entryList({QStringLiteral(".*-remessa*")}, QDir::Files | QDir::Hidden)) {
        if (!so.isEmpty() && arquivo != so) continue;
        const QRegularExpressionMatch m = temporarioRemessa().match(arquivo);
        if (!m.hasMatch()) continue;
        const Interrompida r = concluiInterrompida(dm, dir, arquivo, m);
        // The generation that just failed removes its own file without a word.
        if (!r.texto.isEmpty() && !(r.apagada && !so.isEmpty())) avisos << r.texto;
    }
    return avisos;
}
}  // namespace

QStringList ConcluiRemessasInterrompidas(TDm &dm, const QString &pasta) { return concluiInterrompidas(dm, pasta); }

Desfecho CaminhoArquivoRemessa(const QString &pasta, const QString &banco, const QString &convenio, const QDate &dia,
                               QString &caminho)
{
    const QDir dir(pasta);
    const QString nome = NomeArquivoRemessa(banco, convenio, dia);
    // The agreement is typed on the account: it must name a file of the folder, nothing else.
    if (!nomeSimples(nome)) {
        caminho.clear();
        return Desfecho::recusado(QStringLiteral("O convênio da conta (%1) não forma um nome de arquivo de remessa "
                                                 "válido: corrija-o no cadastro de conta corrente.")
                                      .arg(convenio.trimmed()),
                                  MsgAlerta);
    }
    caminho = dir.filePath(nome);
    if (!nomeOcupado(dir, nome)) return Desfecho::feito();
    if (banco.trimmed() == QLatin1String("748")) {
        caminho.clear();
        return Desfecho::recusado(QStringLiteral("Já existe o arquivo %1 nessa pasta, e o banco lê o nome do arquivo: "
                                                 "selecione outra pasta para a remessa.")
                                      .arg(nome),
                                  MsgAlerta);
    }
    caminho = dir.filePath(proximoNomeLivre(dir, nome));
    return Desfecho::feito();
}

QString BuscarDiretorioRemessa(TDm &dm, int conta, int usuario)
{
    // The column is named by the integer code alone, so it can be part of the statement.
    const QString coluna = QStringLiteral("CTA_DIRREM%1").arg(usuario);
    if (usuario <= 0 || !CampoExiste(QStringLiteral("CONTA"), coluna)) return {};
    const Linhas l =
        LeLinhas(dm, QStringLiteral("select %1 from conta where cta_codigo = ?").arg(coluna), {conta});
    return l.vazio() ? QString() : l.valores.front().value(0).toString();
}

bool ContaProntaParaRemessa(const TInfoCta &c)
{
    const auto vazio = [](const QString &s) { return s.trimmed().isEmpty(); };
    if (vazio(c.cta_banco) || vazio(ParteAntesHifen(c.cta_agencia)) || vazio(ParteAntesHifen(c.cta_conta)) ||
        vazio(c.cta_cedente) || SomenteDigitos(c.cta_cnpjCedente).trimmed().isEmpty())
        return false;
    if (!CarteirasBanco(c.cta_banco).isEmpty() && vazio(c.cta_carteira)) return false;
    if (BancoUsaConvenio(c.cta_banco) && vazio(c.cta_convenio)) return false;
    return true;
}

TRLBTitulo TituloParaRemessa(const TInfoCta &c, const TituloRemessa &t, const QDate &hoje)
{
    TRLBTitulo r;
    r.DataProcessamento = hoje;
    r.DataDocumento = hoje;
    r.UsoBanco.clear();
    r.TipoOcorrencia = TTipoOcorrencia::toRemessaRegistrar;

    PreencheCedenteConta(r, c);

    TRLPessoa &s = r.Sacado;
    s.SacadorAvalista.clear();
    s.SacadorAvalistaCPF.clear();
    s.Nome = t.nome;
    s.TipoInscricao = TTipoInscricao::tiPessoaFisica;
    s.NumeroCPFCGC = t.cpfCnpj;
    s.Endereco.Rua = t.endereco;
    s.Endereco.setCEP(SomenteDigitos(t.cep));
    s.Endereco.Cidade = t.cidade;
    s.Endereco.setEstado(t.uf);
    s.Endereco.Bairro = t.bairro;

    r.NossoNumero = t.nossoNumero;
    r.ValorDocumento = t.valor;
    r.DataVencimento = t.vencimento;
    // Only the days: a module that takes its protest instruction from
    // DataProtesto sends none.
    r.DiaProtesto = c.cta_protesto.trimmed().toInt();
    r.NumeroDocumento = SomenteDigitos(t.contrato);
    r.SeuNumero = t.parcelaTexto;
    r.ValorMoraJuros = Money();
    r.ValorOutrasDespesas = Money();
    r.ValorDesconto = Money();
    r.Instrucoes.clear();
    if (!c.cta_instrucao.isEmpty()) r.Instrucoes << c.cta_instrucao;
    return r;
}

Desfecho GeraArquivoRemessa(TDm &dm, const PedidoRemessa &p, QString *arquivo)
{
    if (arquivo) arquivo->clear();
    const TInfoCta &c = p.conta;
    if (!ContaProntaParaRemessa(c)) return Desfecho::recusado(ContaMalConfigurada, MsgAlerta);
    if (p.titulos.isEmpty()) return Desfecho::recusado(SemTitulosSelecionados);
    const QString pasta = p.pasta.trimmed();
    if (pasta.isEmpty()) return Desfecho::recusado(SemCaminhoRemessa);
    if (Desfecho d = recusaSemNossoNumero(p.titulos); !d.ok()) return d;
    const QDate hoje = p.agora.date();
    // Before a name is chosen: a file completed now takes its own.
    QStringList avisos = ConcluiRemessasInterrompidas(dm, pasta);
    const auto comAvisos = [&avisos](Desfecho d) {
        if (!avisos.isEmpty()) d.texto += u'\n' + avisos.join(u'\n');
        return d;
    };
    // Refused here without using up a number; chosen for good in its turn, below.
    QString caminho;
    if (Desfecho d = CaminhoArquivoRemessa(pasta, c.cta_banco, c.cta_convenio, hoje, caminho); !d.ok())
        return comAvisos(d);

    // Taken before anything else and used up whatever follows, as the bank
    // expects the numbers of the files it receives to grow.
    qint64 numero = 0;
    try {
        numero = dm.GeraCodigo(QStringLiteral("gen_remcta%1").arg(c.cta_codigo));
    } catch (const ErroBanco &e) {
        RegistraFalha(e, e.sql(), kForm);
        return comAvisos(Desfecho::erro(RemessaNaoGerada));
    }

    TRLBRemessa remessa;
    for (const TituloRemessa &t : p.titulos) remessa.Titulos.Add(TituloParaRemessa(c, t, hoje));
    remessa.LayoutArquivo = c.cta_cnab == 0 ? TLayoutArquivo::laCNAB240 : TLayoutArquivo::laCNAB400;
    remessa.NumeroArquivo = int(numero);
    remessa.DataArquivo = p.agora;
    remessa.TipoMovimento = TTipoMovimento::tmRemessa;

    // The name in this generation's turn, so another workstation choosing at
    // the same moment waits and then finds this file in the folder; the rows
    // first, so another workstation sending the same titles finds them sent;
    // the file last, before the commit, under a temporary name; its name
    // after the commit.
    std::unique_ptr<ArquivoTexto> pendente;
    OpcoesGravacao opcoes;
    opcoes.form = kForm;
    opcoes.falha = RemessaNaoGerada;
    Desfecho d = ExecutaGravacaoRepetindo(dm, opcoes, [&]() -> Desfecho {
        pendente.reset();
        tomaVezDoNome(dm);
        if (Desfecho n = CaminhoArquivoRemessa(pasta, c.cta_banco, c.cta_convenio, hoje, caminho); !n.ok()) return n;
        remessa.NomeArquivo = caminho;
        dm.executaComando(QStringLiteral("insert into remessabanco (rem_codigo, cta_codigo, rem_data, rem_hora, "
                                         "usu_nome, rem_arquivo) values (?, ?, ?, ?, ?, ?)"),
                          {numero, p.titulos.front().conta, hoje, formataHora(p.agora.time()), p.usuario,
                           QDir::toNativeSeparators(caminho)});
        // A title is marked only as it was listed: never sent, still open, of
        // the account, at the value, due date and number the file carries.
        for (const TituloRemessa &t : p.titulos) {
            int marcados = 0;
            try {
                marcados = dm.executaComando(
                    QStringLiteral("update recpag set rem_codigo = ?, rpg_dtrem = ? "
                                   "where rpg_codigo = ? and rpg_parcela = ? and coalesce(rem_codigo,0) = 0 "
                                   "and coalesce(rpg_vlrpendente,0) <> 0 and coalesce(rpg_agrupamento,0) = 0 "
                                   "and cta_codigo = ? and coalesce(rpg_valor,0) = ? "
                                   "and rpg_dtvencimento is not distinct from ? and rpg_nossonumero = ? "
                                   "and coalesce(pes_natureza,1) = 1 "
                                   "and exists (select 1 from pessoa where pessoa.pes_codigo = recpag.pes_codigo "
                                   "and pessoa.pes_natureza = 1 and coalesce(pessoa.pes_situacao,0) > 0)"),
                    {numero, hoje, t.codigo, t.parcela, c.cta_codigo, t.valor.toSql(),
                     t.vencimento.isValid() ? QVariant(t.vencimento) : QVariant(QMetaType(QMetaType::QDate)),
                     t.nossoNumero});
            } catch (const ErroBanco &e) {
                if (!e.registroEmUso()) throw;
                return Desfecho::recusado(tituloNomeado(t) +
                                              QStringLiteral(" está sendo alterado por outra estação neste momento") +
                                              kNadaGravado,
                                          MsgAlerta);
            }
            if (marcados != 1)
                return Desfecho::recusado(tituloNomeado(t) + motivoForaDaRemessa(dm, t, c.cta_codigo) + kNadaGravado,
                                          MsgAlerta);
        }
        try {
            pendente = remessa.GerarRemessaPendente(MarcaTemporarioRemessa(c.cta_codigo, numero));
            if (!pendente) return Desfecho::recusado(RemessaRecusadaPeloModulo, MsgAlerta);
            // Another program may have taken the name meanwhile: then nothing is recorded.
            if (QFileInfo::exists(caminho))
                throw ErroBoleto(QStringLiteral("Já existe um arquivo %1: a remessa não foi gravada.").arg(caminho));
        } catch (const ErroBoleto &e) {
            RegistraFalha(e, QString(), kForm);
            return Desfecho::erro(e.mensagem());
        }
        return Desfecho::feito(RemessaGerada + QDir::toNativeSeparators(caminho));
    });
    if (pendente && !d.ok()) {
        // A commit whose answer was lost may have taken the file: the
        // database decides, now or at the next generation.
        pendente->conserva();
        const QString temporario = QFileInfo(pendente->temporario()).fileName();
        pendente.reset();
        avisos << concluiInterrompidas(dm, pasta, temporario);
    } else if (pendente) {
        try {
            remessa.ConcluiRemessa(*pendente);
        } catch (const ErroBoleto &e) {
            pendente->conserva();
            RegistraFalha(e, QString(), kForm);
            d = Desfecho::recusado(QStringLiteral("A remessa foi registrada, mas o arquivo ficou com o nome temporário "
                                                  "%1: %2\nEle recebe o seu nome na próxima geração de remessa nesta "
                                                  "pasta; não o envie antes disso.")
                                       .arg(QDir::toNativeSeparators(pendente->temporario()), e.mensagem()),
                                   MsgAlerta);
        }
    }
    if (d.ok() && arquivo) *arquivo = caminho;
    return comAvisos(d);
}

}  // namespace velkor
